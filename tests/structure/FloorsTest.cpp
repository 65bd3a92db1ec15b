// The includes drawn as a house, by top folder. Each top folder stands one
// floor above the highest folder it includes from; the platform is the
// ground. The rules: at most eight floors, no arrow pointing up (no folders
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
#include "tests/structure/CodeText.h"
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

// A folder of the house: the top folder a library's folder stands in
// ("platform/ui" and "platform/core" are "platform", "rows/games" is "rows").
// A top folder holds one library or one family of libraries of one kind.
std::string groupOf(const std::string& folder) { return folder.substr(0, folder.find('/')); }

// The tree as its includes draw it by top folder: every library's top folder
// and the program, each with the top folders its files include from.
Tree readTree(const std::string& root) {
    std::map<std::string, Kind> kinds;
    for (const auto& f : kqrecordstest::words(KQ_BASE_FOLDERS))
        kinds[groupOf(f)] = f.rfind("platform/", 0) == 0 ? Kind::Ground : Kind::Base;
    for (const auto& f : kqrecordstest::words(KQ_ROWS_FOLDERS)) kinds[groupOf(f)] = Kind::Rows;
    for (const auto& f : kqrecordstest::words(KQ_SCREEN_FOLDERS)) kinds[groupOf(f)] = Kind::Screens;
    kinds["app"] = Kind::Program;
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    Tree tree;
    for (const auto& [group, kind] : kinds) {
        auto& node = tree[group];
        node.kind = kind;
        for (const auto& entry : fs::recursive_directory_iterator(root + "/" + group)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).string();
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);) {
                if (!std::regex_search(line, m, include)) continue;
                const std::string owner = groupOf(m[1]);
                if (m[1].str().find('/') == std::string::npos || !kinds.count(owner) || owner == group) continue;
                node.includes.emplace(owner, file + ": " + m[1].str());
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

    if (house.floors > 8) house.problems.push_back(std::to_string(house.floors) + " floors, more than 8");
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

TEST(FloorsTest, TheTreeStandsOnAtMostEightFloorsWithEveryScreenFolderOnOne) {
    House house = build(readTree(kqtest::sourceDir()));
    const std::string picture = drawing(house);
    platform::writeFileAtomic(kqtest::artifactsDir("structure") + "/house.txt", picture, 0644);
    for (const auto& problem : house.problems) ADD_FAILURE() << problem;
    EXPECT_LE(house.floors, 8) << picture;
    // The floors the guide draws.
    EXPECT_EQ(house.floorOf["platform"], 1);
    EXPECT_EQ(house.floorOf["shell"], house.floorOf["rows"]);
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
                       {"rows", folder(Kind::Rows, {{"widgets", "rows/games/R.cpp: widgets/W.h"}})},
                       {"games", folder(Kind::Screens, {{"shell", "g"}, {"rows", "g"}})},
                       {"teams", folder(Kind::Screens, {{"shell", "t"}, {"rows", "t"}})}};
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
        {"a row includes the shell", "rows", "shell", "rows/games/R.cpp: shell/S.h",
         "rows above the widgets: rows/games/R.cpp: shell/S.h"},
        {"the widgets include the shell", "widgets", "shell", "widgets/W.cpp: shell/S.h", "widgets/W.cpp: shell/S.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree = fine;
        tree[c.folder].includes[c.below] = c.why;
        auto problems = build(tree).problems;
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(c.expected) != std::string::npos;
        })) << (problems.empty() ? "none" : problems.front());
    }

    // Nine floors of plain folders.
    Tree tall = {{"f1", folder(Kind::Ground)}};
    for (int i = 2; i <= 9; ++i)
        tall["f" + std::to_string(i)] = folder(Kind::Base, {{"f" + std::to_string(i - 1), "x"}});
    auto problems = build(tall).problems;
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), "9 floors, more than 8");
}

}  // namespace
