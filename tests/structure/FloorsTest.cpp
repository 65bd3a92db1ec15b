// The includes drawn as a house. Each folder stands one floor above the
// highest folder it includes from; the platform's folders are one floor, the
// ground. The rules: at most seven floors, no arrow pointing up (no folders
// that include each other, however far round), the rows on the widgets and
// below, and every screen folder on one floor, which holds only when no
// screen folder includes another's headers. The real tree's house is written
// to build/artifacts/structure/house.txt.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { Ground, Base, Rows, Screens, Program };

// A folder, what it includes from other folders, and one include behind each
// arrow ("games/KQX.cpp: teams/KQY.h").
struct Folder {
    Kind kind = Kind::Base;
    std::map<std::string, std::string> includes;
};
using Tree = std::map<std::string, Folder>;

struct House {
    std::map<std::string, int> floorOf;
    int floors = 0;
    std::vector<std::string> problems;
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The platform's folders are one: the ground.
std::string groupOf(const std::string& folder) { return folder.rfind("platform/", 0) == 0 ? "platform" : folder; }

// The tree as its includes draw it: every library folder and the program,
// each with the folders its own files (not its sub-folders') include from.
Tree readTree(const std::string& root) {
    std::map<std::string, Kind> kinds;
    for (const auto& f : words(KQ_BASE_FOLDERS)) kinds[f] = f.rfind("platform/", 0) == 0 ? Kind::Ground : Kind::Base;
    for (const auto& f : words(KQ_ROWS_FOLDERS)) kinds[f] = Kind::Rows;
    for (const auto& f : words(KQ_SCREEN_FOLDERS)) kinds[f] = Kind::Screens;
    kinds["app"] = Kind::Program;
    // The folder a header belongs to: the longest folder its path starts with.
    auto ownerOf = [&](const std::string& header) {
        std::string best;
        for (const auto& [folder, kind] : kinds)
            if (header.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
        return best;
    };
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    Tree tree;
    for (const auto& [folder, kind] : kinds) {
        auto& node = tree[groupOf(folder)];
        node.kind = kind;
        for (const auto& entry : fs::directory_iterator(root + "/" + folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);) {
                if (!std::regex_search(line, m, include)) continue;
                const std::string owner = ownerOf(m[1]);
                if (owner.empty() || groupOf(owner) == groupOf(folder)) continue;
                node.includes.emplace(groupOf(owner), folder + "/" + entry.path().filename().string() + ": " +
                                                          m[1].str());
            }
        }
    }
    return tree;
}

// Floors from the ground up, and what breaks the rules.
House build(const Tree& tree) {
    House house;
    std::map<std::string, int> state;  // 1 on the way, 2 done
    std::vector<std::string> path;
    std::function<int(const std::string&)> floorOf = [&](const std::string& name) -> int {
        if (state[name] == 2) return house.floorOf[name];
        if (state[name] == 1) {
            // A ring: each arrow of it, with the include behind it.
            std::vector<std::string> ring(std::find(path.begin(), path.end(), name), path.end());
            ring.push_back(name);
            std::string text = "an arrow pointing up, in the ring " + ring.front();
            std::string whys;
            for (size_t i = 1; i < ring.size(); ++i) {
                text += " -> " + ring[i];
                whys += (i > 1 ? "; " : "") + tree.at(ring[i - 1]).includes.at(ring[i]);
            }
            house.problems.push_back(text + " (" + whys + ")");
            return 0;
        }
        state[name] = 1;
        path.push_back(name);
        int floor = 1;
        auto it = tree.find(name);
        if (it != tree.end())
            for (const auto& [below, why] : it->second.includes) floor = std::max(floor, floorOf(below) + 1);
        path.pop_back();
        state[name] = 2;
        return house.floorOf[name] = floor;
    };
    for (const auto& [name, folder] : tree) house.floors = std::max(house.floors, floorOf(name));

    if (house.floors > 7) house.problems.push_back(std::to_string(house.floors) + " floors, more than 7");
    const std::set<std::string> rowsMay = {"platform", "api", "foundation", "widgets"};
    std::set<int> screenFloors;
    for (const auto& [name, folder] : tree) {
        if (folder.kind == Kind::Screens) screenFloors.insert(house.floorOf[name]);
        for (const auto& [below, why] : folder.includes) {
            const Kind kind = tree.count(below) ? tree.at(below).kind : Kind::Base;
            if (folder.kind == Kind::Rows && !rowsMay.count(below))
                house.problems.push_back("rows above the widgets: " + why);
            if (folder.kind == Kind::Screens && kind == Kind::Screens)
                house.problems.push_back("a screen folder includes another's screens: " + why);
        }
    }
    if (screenFloors.size() > 1) house.problems.push_back("the screen folders stand on more than one floor");
    return house;
}

std::string drawing(const House& house) {
    std::string out;
    for (int floor = house.floors; floor >= 1; --floor) {
        out += std::to_string(floor) + " ";
        for (const auto& [name, f] : house.floorOf)
            if (f == floor) out += " " + name;
        out += "\n";
    }
    return out;
}

TEST(FloorsTest, TheTreeStandsOnAtMostSevenFloorsWithEveryScreenFolderOnOne) {
    House house = build(readTree(kqtest::sourceDir()));
    const std::string picture = drawing(house);
    platform::writeFileAtomic(kqtest::artifactsDir("structure") + "/house.txt", picture, 0644);
    for (const auto& problem : house.problems) ADD_FAILURE() << problem;
    EXPECT_LE(house.floors, 7) << picture;
    // The floors the guide draws.
    EXPECT_EQ(house.floorOf["platform"], 1);
    EXPECT_EQ(house.floorOf["shell"], house.floorOf["rows/games"]);
    EXPECT_EQ(house.floorOf["games"], house.floorOf["shell"] + 1);
    EXPECT_EQ(house.floorOf["app"], house.floors);
}

// Small trees with one fault each: the house names it (and, for a ring,
// every include of the ring).
TEST(FloorsTest, EachBreachIsNamed) {
    auto folder = [](Kind kind, std::map<std::string, std::string> includes = {}) {
        return Folder{kind, std::move(includes)};
    };
    const Tree fine = {{"platform", folder(Kind::Ground)},
                       {"widgets", folder(Kind::Base, {{"platform", "widgets/W.cpp: platform/ui/View.h"}})},
                       {"shell", folder(Kind::Base, {{"widgets", "shell/S.cpp: widgets/W.h"}})},
                       {"rows/games", folder(Kind::Rows, {{"widgets", "rows/games/R.cpp: widgets/W.h"}})},
                       {"games", folder(Kind::Screens, {{"shell", "g"}, {"rows/games", "g"}})},
                       {"teams", folder(Kind::Screens, {{"shell", "t"}, {"rows/games", "t"}})}};
    ASSERT_TRUE(build(fine).problems.empty()) << build(fine).problems.front();
    EXPECT_EQ(build(fine).floors, 4);

    struct Case {
        const char* name;
        std::string folder, below, why;
        std::string expected;
    };
    const Case cases[] = {
        {"a screen includes another's screen", "teams", "games", "teams/T.cpp: games/KQList.h",
         "a screen folder includes another's screens: teams/T.cpp: games/KQList.h"},
        {"a row includes the shell", "rows/games", "shell", "rows/games/R.cpp: shell/S.h",
         "rows above the widgets: rows/games/R.cpp: shell/S.h"},
        {"the widgets include the shell", "widgets", "shell", "widgets/W.cpp: shell/S.h",
         "widgets/W.cpp: shell/S.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree = fine;
        tree[c.folder].includes[c.below] = c.why;
        auto problems = build(tree).problems;
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(c.expected) != std::string::npos; }))
            << (problems.empty() ? "none" : problems.front());
    }

    // Eight floors of plain folders.
    Tree tall = {{"f1", folder(Kind::Ground)}};
    for (int i = 2; i <= 8; ++i)
        tall["f" + std::to_string(i)] = folder(Kind::Base, {{"f" + std::to_string(i - 1), "x"}});
    auto problems = build(tall).problems;
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), "8 floors, more than 7");
}

}  // namespace
