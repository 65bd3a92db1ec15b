// Every picture the product code names in its text is in resources/: a name
// with no file draws nothing where a button's icon or a tick should be.
// Names are read where the code writes them: `Image::named("NAME")` and the
// `...ImageName = ...` fields that hold the names of a screen's button
// pictures ("icon_back_white" while the video plays).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "platform/core/Files.h"
#include "platform/ui/Image.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Each name with one place that writes it ("teams/KQX.cpp").
std::map<std::string, std::string> namedPictures() {
    static const std::regex named(R"re(Image::named\("([^"]+)"\))re");
    static const std::regex field(R"re(ImageName\s*=[^;]*)re");
    static const std::regex literal(R"re("([^"]+)")re");
    std::map<std::string, std::string> names;
    const fs::path root = kqtest::sourceDir();
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string top = it->path().lexically_relative(root).begin()->string();
        if (it->is_directory() && (top == "tests" || top == "bench" || top.rfind("build", 0) == 0 || top[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string where = it->path().lexically_relative(root).string();
        const std::string text = platform::readFile(it->path().string()).value_or("");
        for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m) names.emplace((*m)[1], where);
        for (std::sregex_iterator f(text.begin(), text.end(), field), end; f != end; ++f) {
            const std::string assigned = f->str();
            for (std::sregex_iterator l(assigned.begin(), assigned.end(), literal); l != end; ++l)
                names.emplace((*l)[1], where);
        }
    }
    return names;
}

TEST(PicturesTest, EveryPictureTheCodeNamesIsInTheResources) {
    const auto names = namedPictures();
    ASSERT_GT(names.size(), 50u) << "the product code was not found under " << kqtest::sourceDir();
    for (const auto& [name, where] : names) EXPECT_TRUE(platform::Image::named(name)) << name << " (" << where << ")";
}

}  // namespace
