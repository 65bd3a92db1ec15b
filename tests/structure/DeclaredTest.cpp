// Each library declares the project's libraries it includes, and no more:
// PUBLIC the ones its headers include (it hands their types on), PRIVATE the
// ones only its .cpp files include. The declarations are what
// kq_hold_floors() (cmake/KQ.cmake) writes to build/structure/declared.txt;
// the includes are read from the folders, each folder with its sub-folders
// that no other library owns (api/models is the api's).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

struct Library {
    std::string name;
    std::set<std::string> publicDeps, privateDeps;
};
// By folder ("platform/ui", "rows/games", "api").
using Declared = std::map<std::string, Library>;

// What a library's files include of other libraries, with one include behind
// each ("games/KQX.h: shell/KQY.h"): from its headers, from its .cpp files.
struct Uses {
    std::map<std::string, std::string> fromHeaders, fromSources;
};

std::set<std::string> wordSet(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> out;
    for (std::string w; in >> w;) out.insert(w);
    return out;
}

// "folder|library|public ...|private ..." a line.
Declared readDeclared(const std::string& path) {
    std::ifstream in(path);
    Declared declared;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
        if (fields.size() < 2) continue;
        fields.resize(4);
        declared[fields[0]] = Library{fields[1], wordSet(fields[2]), wordSet(fields[3])};
    }
    return declared;
}

// The folder of `path` among the libraries' folders: the longest that it
// starts with, or "" when no library owns it.
std::string ownerOf(const Declared& declared, const std::string& path) {
    std::string best;
    for (const auto& [folder, library] : declared)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

std::map<std::string, Uses> readUses(const std::string& root, const Declared& declared) {
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::map<std::string, Uses> uses;
    for (const auto& [folder, library] : declared) {
        auto& use = uses[folder];
        for (const auto& entry : fs::recursive_directory_iterator(root + "/" + folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).string();
            if (ownerOf(declared, file) != folder) continue;  // a sub-folder's own library
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);) {
                if (!std::regex_search(line, m, include)) continue;
                const std::string owner = ownerOf(declared, m[1]);
                if (owner.empty() || owner == folder) continue;
                auto& into = ext == ".h" ? use.fromHeaders : use.fromSources;
                into.emplace(declared.at(owner).name, file + ": " + m[1].str());
            }
        }
    }
    return uses;
}

// Every difference between what is declared and what is included.
std::vector<std::string> compare(const Declared& declared, const std::map<std::string, Uses>& uses) {
    std::vector<std::string> problems;
    for (const auto& entry : declared) {
        const Library& library = entry.second;  // a name the lambda below can capture
        const Uses& use = uses.at(entry.first);
        const std::string& lib = library.name;
        auto isDeclared = [&](const std::string& dep) {
            return library.publicDeps.count(dep) || library.privateDeps.count(dep);
        };
        for (const auto& [dep, why] : use.fromHeaders) {
            if (!isDeclared(dep)) problems.push_back(lib + " includes " + dep + " without declaring it (" + why + ")");
            else if (!library.publicDeps.count(dep))
                problems.push_back(lib + " hands on a type of " + dep + " but declares it PRIVATE (" + why + ")");
        }
        for (const auto& [dep, why] : use.fromSources) {
            if (use.fromHeaders.count(dep)) continue;
            if (!isDeclared(dep)) problems.push_back(lib + " includes " + dep + " without declaring it (" + why + ")");
            else if (library.publicDeps.count(dep))
                problems.push_back(lib + " declares " + dep + " PUBLIC but only its .cpp files include it (" + why +
                                   ")");
        }
        for (const auto& deps : {library.publicDeps, library.privateDeps})
            for (const auto& dep : deps)
                if (!use.fromHeaders.count(dep) && !use.fromSources.count(dep))
                    problems.push_back(lib + " declares " + dep + " but includes nothing of it");
    }
    return problems;
}

TEST(DeclaredTest, EveryLibraryDeclaresWhatItIncludesAndNoMore) {
    const std::string path = KQ_DECLARED_FILE;
    const Declared declared = readDeclared(path);
    ASSERT_GT(declared.size(), 10u) << "no declarations read from " << path;
    for (const auto& problem : compare(declared, readUses(kqtest::sourceDir(), declared))) ADD_FAILURE() << problem;
}

// A small tree on disk: a screen library "screens" on "base" and "ground",
// with a sub-folder of its own (screens/parts) and one owned by another
// library (screens/rows, library "rows"). Each case changes the
// declarations and names the difference the comparison must report.
TEST(DeclaredTest, EachDifferenceIsNamed) {
    const std::string root = kqtest::makeTempDir("declared");
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories(fs::path(root + "/" + file).parent_path());
        std::ofstream(root + "/" + file) << text;
    };
    write("ground/G.h", "#pragma once\n");
    write("base/B.h", "#pragma once\n#include \"ground/G.h\"\n");
    write("screens/S.h", "#pragma once\n#include \"base/B.h\"\n");
    write("screens/S.cpp", "#include \"screens/S.h\"\n#include <vector>\n");
    write("screens/parts/P.cpp", "#include \"ground/G.h\"\n#include \"screens/rows/R.h\"\n");
    write("screens/rows/R.h", "#pragma once\n#include \"ground/G.h\"\n");

    const Declared fine = {{"ground", {"ground", {}, {}}},
                           {"base", {"base", {"ground"}, {}}},
                           {"screens", {"screens", {"base"}, {"ground", "rows"}}},
                           {"screens/rows", {"rows", {"ground"}, {}}}};
    const auto none = compare(fine, readUses(root, fine));
    EXPECT_TRUE(none.empty()) << none.front();

    struct Case {
        const char* name;
        std::string folder;
        std::set<std::string> publicDeps, privateDeps;
        std::string expected;
    };
    const Case cases[] = {
        {"an include not declared",
         "screens",
         {"base"},
         {"rows"},
         "screens includes ground without declaring it (screens/parts/P.cpp: ground/G.h)"},
        {"a declaration never included",
         "screens",
         {"base"},
         {"ground", "rows", "extra"},
         "screens declares extra but includes nothing of it"},
        {"a type handed on, declared PRIVATE",
         "screens",
         {},
         {"base", "ground", "rows"},
         "screens hands on a type of base but declares it PRIVATE (screens/S.h: base/B.h)"},
        {"PUBLIC though only a .cpp includes it",
         "screens",
         {"base", "ground"},
         {"rows"},
         "screens declares ground PUBLIC but only its .cpp files include it (screens/parts/P.cpp: ground/G.h)"},
        {"a sub-folder's own library not declared",
         "screens",
         {"base"},
         {"ground"},
         "screens includes rows without declaring it (screens/parts/P.cpp: screens/rows/R.h)"},
        {"the sub-folder's library declares nothing",
         "screens/rows",
         {},
         {},
         "rows includes ground without declaring it (screens/rows/R.h: ground/G.h)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Declared declared = fine;
        declared[c.folder].publicDeps = c.publicDeps;
        declared[c.folder].privateDeps = c.privateDeps;
        const auto problems = compare(declared, readUses(root, declared));
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.front());
        EXPECT_EQ(problems.front(), c.expected);
    }
}

}  // namespace
