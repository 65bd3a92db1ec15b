/*
 * Checks the documented list of setting defaults from two sides: the list itself and the sources
 * that read settings. The source scan collects the program's text files, builds a table of named
 * key constants from them, then resolves the key of each read it recognises and looks it up in the
 * list. The other tests exercise the lookup order: a set value, then the documented default, then
 * null. Settings::shared() is one object for the whole process, so the tests that touch it clear
 * it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/kits/SettingsDefaults.h"
#include "platform/kits/SettingsKeys.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {
std::string documentPath() { return kqtest::sourceDir() + "/resources/settings.defaults.json"; }
}  // namespace

// Every entry of the documented list has a default and says what it is.
TEST(SettingsDefaults, EveryDocumentedEntryHasADefaultAndSaysWhatItIs) {
    // The assertion on the next line matters because the loop walks key and value pairs, which
    // only an object has. The trace then names the failing key.
    Json doc = SettingsDefaults::readDocument(documentPath());
    ASSERT_TRUE(doc.is_object());
    for (auto& [key, entry] : doc.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(entry.is_object());
        EXPECT_TRUE(entry.contains("default"));
        EXPECT_FALSE(jsonText(entry, "about").empty());
    }
}

// The program's sources read every setting as Settings::shared().string(KEY)
// (or number, boolean, get), KEY a text or a named constant. Each key
// read is documented in the list, and no reader passes a default of its own.
TEST(SettingsDefaults, EveryKeyTheSourcesReadIsDocumentedWithNoDefaultAtTheReader) {
    Json doc = SettingsDefaults::readDocument(documentPath());
    ASSERT_TRUE(doc.is_object());
    const std::string root = kqtest::sourceDir();
    // These are top-level directory names only. A folder called docs deeper inside a scanned tree
    // is still read.
    const std::vector<std::string> skip = {"tests", "bench", "build", "scripts", "resources", "docs", "cmake"};
    std::vector<std::pair<std::string, std::string>> files;  // path, text
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string rel = std::filesystem::relative(entry.path(), root).string();
        std::string top = rel.substr(0, rel.find('/'));
        // For platform/core/Files.h the top part is "platform", so the file is kept. A file lying
        // directly in the root has no slash and is left out, as is anything under a directory
        // whose name starts with a dot.
        if (rel.find('/') == std::string::npos || top.empty() || top[0] == '.' ||
            std::find(skip.begin(), skip.end(), top) != skip.end())
            continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        auto text = readFile(entry.path().string());
        ASSERT_TRUE(text.has_value()) << rel;
        files.emplace_back(rel, *text);
    }
    // Without this floor a wrong root would give an empty file list, and the loops below would
    // pass without checking anything.
    ASSERT_GT(files.size(), 100u) << "the program's sources are not where the test looks";

    // Named texts, constexpr char kName[] = "..." and constexpr const char*
    // kName = "...": those of the reading file first, then any file's.
    const std::regex constant(
        R"re(constexpr\s+(?:const\s+)?char\s*(?:\*\s*|const\s*\*\s*)?(k\w+)\s*(?:\[\])?\s*=\s*"([^"]*)")re");
    // The entry under the empty file name merges all files. When two files define the same name,
    // the one visited last wins there, and directory order is unspecified, so the per-file table
    // is needed to resolve such a name correctly.
    std::map<std::string, std::map<std::string, std::string>> constants;  // file, name, text
    for (const auto& [rel, text] : files) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, constant)) {
                constants[rel][m[1]] = m[2];
                constants[""][m[1]] = m[2];
            }
        }
    }

    // The bounds read through settingBound("KEY") or settingBound(kName).
    const std::regex bound(R"re(settingBound\(\s*("([^"]*)"|[\w:]+)\s*\))re");
    for (const auto& [rel, text] : files) {
        // rfind with start position 0 is a "starts with" test, so Settings.h and Settings.cpp are
        // both passed over.
        if (rel.rfind("platform/core/Settings", 0) == 0) continue;  // its definition
        for (std::sregex_iterator it(text.begin(), text.end(), bound), end; it != end; ++it) {
            const std::smatch& m = *it;
            // Group 2 takes part only when the argument is quoted. For a name it stays unmatched,
            // which is different from the matched but empty text of settingBound("").
            std::string key = m[2].matched ? m[2].str() : std::string();
            if (!m[2].matched) {
                // Qualifiers are cut at the last colon: in keys::kFoo that colon is at index 5, so
                // the name starts at 6. An unqualified name is kept whole.
                std::string name = m[1].str().substr(
                    m[1].str().rfind(':') == std::string::npos ? 0 : m[1].str().rfind(':') + 1);
                auto any = constants[""].find(name);
                ASSERT_NE(any, constants[""].end())
                    << rel << " reads a bound that is neither a text nor a named constant";
                key = any->second;
            }
            EXPECT_TRUE(doc.contains(key)) << rel << ": \"" << key << "\" is read but not documented";
        }
    }

    // Each read: Settings::shared() . string|number|boolean|get ( KEY ) with
    // white space anywhere between.
    const std::string marker = "Settings::shared()";
    size_t reads = 0;
    for (const auto& file : files) {
        const std::string& rel = file.first;
        const std::string& text = file.second;  // a name the lambda below can capture
        // Searching again from at + 1 rather than from the end of the parsed call means an early
        // continue below can't skip a later read.
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
            size_t i = at + marker.size();
            auto skipSpace = [&] {
                while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            };
            skipSpace();
            // Only calls chained directly onto shared() are examined. A line that merely binds the
            // object to a reference has no dot here and is passed over.
            if (i >= text.size() || text[i] != '.') continue;
            ++i;
            skipSpace();
            size_t nameStart = i;
            while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
            std::string method = text.substr(nameStart, i - nameStart);
            // Calls such as set, has, clear and load aren't reads with a default, so they are not
            // counted.
            if (method != "string" && method != "number" && method != "boolean" && method != "get") continue;
            skipSpace();
            if (i >= text.size() || text[i] != '(') continue;
            // The argument ends at the first comma or closing bracket. In number("a.b", 5) it is
            // "a.b" and the scan stops on the comma, which is what marks a default as given; in
            // number("a.b") it stops on the bracket.
            size_t argStart = ++i;
            while (i < text.size() && text[i] != ',' && text[i] != ')') ++i;
            std::string arg = text.substr(argStart, i - argStart);
            while (!arg.empty() && std::isspace(static_cast<unsigned char>(arg.back()))) arg.pop_back();
            while (!arg.empty() && std::isspace(static_cast<unsigned char>(arg.front()))) arg.erase(0, 1);
            const bool defaultGiven = i < text.size() && text[i] == ',';
            // Newlines before the match plus one give the 1-based line for the trace.
            size_t line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
            SCOPED_TRACE(rel + ":" + std::to_string(line) + " reads " + arg);
            std::string key;
            if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') {
                key = arg.substr(1, arg.size() - 2);
            } else {
                std::string name = arg.substr(arg.rfind(':') == std::string::npos ? 0 : arg.rfind(':') + 1);
                // Indexing creates an empty table for a file without constants, so both lookups
                // have a table to search. Adding map entries doesn't invalidate iterators already
                // held.
                auto own = constants[rel].find(name);
                auto any = constants[""].find(name);
                // A key that is computed, or held in a variable, can't be checked against the
                // list, so it ends the test instead of being passed over.
                ASSERT_TRUE(own != constants[rel].end() || any != constants[""].end())
                    << "the key is neither a text nor a named constant";
                key = own != constants[rel].end() ? own->second : any->second;
            }
            ++reads;
            EXPECT_TRUE(doc.contains(key)) << "\"" << key << "\" is read but not documented in settings.defaults.json";
            EXPECT_FALSE(defaultGiven) << "a default at the reader: the default of \"" << key
                                       << "\" belongs in settings.defaults.json";
        }
    }
    // Guards the scan itself: if the marker or the call syntax changed, no read would be found and
    // the checks inside the loop would never run.
    EXPECT_GT(reads, 30u);
}

// A key the list does not document reads as null (and warns); a documented
// one reads as its default until a value is set, and again after clear().
TEST(SettingsDefaults, ReadsFallBackToTheDocumentedDefaultOnly) {
    Settings::shared().clear();
    EXPECT_TRUE(Settings::isDocumented(keys::kApiBase));
    EXPECT_FALSE(Settings::isDocumented("no.such.key"));
    EXPECT_TRUE(Settings::shared().get("no.such.key").is_null());
    EXPECT_EQ(Settings::shared().string(keys::kApiBase), "https://api.kelvo.example/api/");
    // has() reports only values that were set, so it stays false even though string() has just
    // answered with the default.
    EXPECT_FALSE(Settings::shared().has(keys::kApiBase));
    Settings::shared().set(keys::kApiBase, "http://x/api/");
    EXPECT_EQ(Settings::shared().string(keys::kApiBase), "http://x/api/");
    Settings::shared().set(keys::kApiBase, nullptr);
    EXPECT_EQ(Settings::shared().string(keys::kApiBase), "https://api.kelvo.example/api/") << "null counts as unset";
    Settings::shared().clear();
    EXPECT_EQ(Settings::shared().number("screen.width"), 375);
    EXPECT_TRUE(Settings::shared().get(keys::kLocationPlace).is_null());
}

TEST(SettingsDefaults, KeyValuesHaveTheFormsTheKitsExpect) {
    // The length must match exactly, and both letter cases count as hexadecimal.
    auto hexOf = [](const std::string& s, size_t n) {
        return s.size() == n && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    };
    // The lambda takes unsigned char because isalnum is undefined for negative values, which a
    // plain char may hold.
    auto alnumOf = [](const std::string& s, size_t n) {
        return s.size() == n && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c); });
    };
    Settings::shared().clear();
    EXPECT_TRUE(hexOf(Settings::shared().string(keys::kPushAppKey), 24));
    EXPECT_TRUE(hexOf(Settings::shared().string(keys::kShareAppKey), 24));
    EXPECT_TRUE(alnumOf(Settings::shared().string(keys::kMapKey), 24));
    std::string wx = Settings::shared().string(keys::kShareWechatAppId);
    // The id is the prefix wx followed by 16 hexadecimal digits, 18 characters in all.
    EXPECT_EQ(wx.substr(0, 2), "wx");
    EXPECT_TRUE(hexOf(wx.substr(2), 16));
    EXPECT_TRUE(hexOf(Settings::shared().string(keys::kShareWechatAppSecret), 32));
    std::string qq = Settings::shared().string(keys::kShareQQAppId);
    EXPECT_EQ(qq.size(), 10u);
    EXPECT_EQ(qq.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(alnumOf(Settings::shared().string(keys::kShareQQAppKey), 16));
    EXPECT_EQ(Settings::shared().string(keys::kPushChannel), "Publish channel");
    EXPECT_TRUE(Settings::shared().boolean(keys::kPushProduction));
}

TEST(SettingsDefaults, SettingsFileOverridesAndApplyFillsOnlyWhatIsMissing) {
    Settings::shared().clear();
    std::string dir = kqtest::makeTempDir("settings");
    std::string file = joinPath(dir, "mine.json");
    ASSERT_TRUE(writeFileAtomic(file, R"({"push.appKey": "00112233445566778899aabb", "api.base": "http://x/api/"})"));
    // The order is the point: the file is loaded first, then apply() runs over it. The two keys in
    // the file must keep their values, while the map key, absent from it, must come from the
    // document.
    ASSERT_TRUE(Settings::shared().load(file));
    ASSERT_TRUE(SettingsDefaults::apply(documentPath()));
    EXPECT_EQ(Settings::shared().string(keys::kPushAppKey), "00112233445566778899aabb");
    EXPECT_EQ(Settings::shared().string(keys::kApiBase), "http://x/api/");
    EXPECT_EQ(Settings::shared().string(keys::kMapKey), "Kq7mP2xR9tW4vB6nH8jL3sDf");
    EXPECT_EQ(Settings::shared().number("screen.width"), 375);
    // A null default is left unset.
    EXPECT_FALSE(Settings::shared().has(keys::kLocationPlace));
    Settings::shared().clear();
}

TEST(SettingsDefaults, BrokenDocumentIsRefusedAndChangesNothing) {
    Settings::shared().clear();
    std::string dir = kqtest::makeTempDir("settings");
    std::string file = joinPath(dir, "broken.json");
    // The text breaks off after the colon, so it can't be parsed although it names a real key.
    ASSERT_TRUE(writeFileAtomic(file, "{\"api.base\": "));
    EXPECT_FALSE(SettingsDefaults::apply(file));
    EXPECT_FALSE(SettingsDefaults::apply(joinPath(dir, "missing.json")));
    // Asks has() and not string(), because string() would answer with the documented default and
    // hide whether anything had been set.
    EXPECT_FALSE(Settings::shared().has(keys::kApiBase));
}
