// Above the api, answers travel as records: a record of api/models/ reads
// its object through its field table, and what the code above hands on is
// that record. These tests read every folder above the api (the foundation,
// the widgets, the shell, the downloads, the monitoring kit, the playback,
// the rows and the screens) and fail where a file reads a JSON value by key
// (a reader of platform/core/Json.h or of the field table's support called
// with a key, an index or a lookup by a written key, or a reader of its own
// that takes a JSON value and a key), where the shell's slots take or give
// JSON, and where a team travels as a dictionary.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "tests/structure/CodeText.h"
#include "tests/support/TestSupport.h"

namespace kqrecordstest {

namespace fs = std::filesystem;

// The folders above the api: of the base folders those after the api but
// the media engine (which is beside it), then the rows and the screens.
std::vector<std::string> foldersAboveTheApi() {
    std::vector<std::string> folders;
    bool above = false;
    for (const auto& folder : words(KQ_BASE_FOLDERS)) {
        if (above && folder != "engine") folders.push_back(folder);
        if (folder == "api") above = true;
    }
    for (const auto& rows : words(KQ_ROWS_FOLDERS)) folders.push_back(rows);
    for (const auto& screens : words(KQ_SCREEN_FOLDERS)) folders.push_back(screens);
    return folders;
}

// The places where code reads a JSON value by a written key.
std::vector<std::string> readsByKey(const std::string& text) {
    static const std::regex reads[] = {
        // A reader of the platform's JSON or of the field table's support
        // (and the foundation's wrapper of one) with a key.
        std::regex(
            R"re(\b(jsonText|jsonFind|jsonHas|jsonNotNull|present|isNotNull)\s*\([^;{}()]*(\([^;{}()]*\))?[^;{}()]*,\s*"[^"]*"\s*\))re"),
        // nlohmann's own lookups by key.
        std::regex(R"re(\.(value|contains)\s*\(\s*"[A-Za-z_][A-Za-z0-9_]*"\s*[,)])re"),
        // An index by key that is read, not written.
        std::regex(R"re(\[\s*"[A-Za-z_][A-Za-z0-9_]*"\s*\](?!\s*=[^=]))re"),
    };
    std::vector<std::string> out;
    const std::string code = codeOf(text);
    for (const auto& read : reads)
        for (std::sregex_iterator m(code.begin(), code.end(), read), end; m != end; ++m) out.push_back(m->str());
    return out;
}

// Readers of a file's own: a function that takes a JSON value and a key.
std::vector<std::string> ownKeyReaders(const std::string& text) {
    static const std::regex reader(
        R"re(\w+\s*\(\s*const\s+(platform::)?Json\s*&\s*\w*\s*,\s*(const\s+char\s*\*|std::string_view|const\s+std::string\s*&)\s*key\w*\s*\))re");
    std::vector<std::string> out;
    const std::string code = codeOf(text);
    for (std::sregex_iterator m(code.begin(), code.end(), reader), end; m != end; ++m) out.push_back(m->str());
    return out;
}

// Maps open by design, read by key in one documented place each: the push
// notification's payload ("aps", its "alert" and the alert's "body"), the
// keyboard notification's user information (a platform notification, not
// an answer) and the social kit's user information (the kit's own map).
const std::map<std::string, size_t>& openMapReads() {
    static const std::map<std::string, size_t> reads = {
        {"shell/KQPushFetch.cpp", 3},
        {"widgets/VNAlertView.cpp", 1},
        {"account/KQSocialKit.cpp", 2},
    };
    return reads;
}

// The foundation's own presence test of a value by key (`KQUtility::isNotNull`,
// the field table's test offered on the helper class): defined there alone;
// a call to it with a written key is still a read by key, caught above.
bool offeredReader(const std::string& file, const std::string& reader) {
    return (file == "foundation/KQUtility.h" || file == "foundation/KQUtilityStrings.cpp") &&
           reader.rfind("isNotNull(", 0) == 0;
}

TEST(RecordsTest, NoFolderAboveTheApiReadsJsonByKey) {
    for (const auto& folder : foldersAboveTheApi()) {
        for (const auto& [file, text] : sourcesOf(folder)) {
            const auto reads = readsByKey(text);
            auto readers = ownKeyReaders(text);
            std::erase_if(readers, [&file = file](const std::string& r) { return offeredReader(file, r); });
            if (reads.empty() && readers.empty()) continue;
            if (auto open = openMapReads().find(file); open != openMapReads().end() && readers.empty()) {
                EXPECT_LE(reads.size(), open->second) << file << " reads more of its open map than documented";
                continue;
            }
            if (!reads.empty())
                ADD_FAILURE() << file << " reads JSON by key (" << reads.front() << ", " << reads.size()
                              << " in all): read the answer through its record's field table";
            if (!readers.empty())
                ADD_FAILURE() << file << " has a reader of JSON by key (" << readers.front()
                              << "): read the answer through its record's field table";
        }
    }
}

TEST(RecordsTest, TheShellsSlotsTakeRecords) {
    const std::string text = platform::readFile(kqtest::sourceDir() + "/shell/KQShellScreens.h").value_or("");
    ASSERT_FALSE(text.empty());
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string code = codeOf(line);
        if (code.find("Json") == std::string::npos) continue;
        const std::string trimmed = line.substr(line.find_first_not_of(' '));
        ADD_FAILURE() << "shell/KQShellScreens.h:" << number << " hands JSON through a slot: " << trimmed;
    }
}

TEST(RecordsTest, TeamsTravelAsRecords) {
    static const std::regex teamDictionary(R"re(Json\s*&?\s*(team\w*|\w*Team\w*)\b(?!\s*(\(|::)))re");
    for (const auto& folder : foldersAboveTheApi()) {
        for (const auto& [file, text] : sourcesOf(folder)) {
            const std::string code = codeOf(text);
            std::smatch m;
            if (std::regex_search(code, m, teamDictionary))
                ADD_FAILURE() << file << " hands a team on as a dictionary (" << m.str()
                              << "): hand on its KQTeamProfileModel";
        }
    }
}

// Every folder above the api is read: the foundation, the downloads, the
// monitoring kit, the widgets, the shell and the playback among the base
// folders (the platform, the api and the media engine beside it are not),
// then the rows and the screens.
TEST(RecordsTest, EveryFolderAboveTheApiIsRead) {
    const auto folders = foldersAboveTheApi();
    const std::set<std::string> read(folders.begin(), folders.end());
    for (const char* folder : {"foundation", "downloads", "monitoring", "widgets", "shell", "playback", "rows/games",
                               "teams", "venues", "personal"})
        EXPECT_TRUE(read.count(folder)) << folder;
    for (const char* folder : {"api", "engine", "platform/core", "platform/ui"})
        EXPECT_FALSE(read.count(folder)) << folder;
    EXPECT_EQ(read.size(), folders.size()) << "each folder once";
}

// The reading rules themselves, on small texts.
TEST(RecordsTest, WhatCountsAsAReadByKey) {
    struct Case {
        const char* text;
        size_t reads;
    };
    const Case cases[] = {
        {R"(jsonText(team, "teamId"))", 1},
        {R"(platform::jsonFind(*data, "pros"))", 1},
        {R"(jsonNotNull(KQUtility::userInfo(), "alias"))", 1},
        {R"(answer["data"]["list"])", 2},
        {R"(x.value("name", ""))", 1},
        {R"(params["pageSize"] = "20";)", 0},
        {R"(if (a["k"] == b) {})", 1},
        {R"(jsonText(value))", 0},
        {R"(// jsonText(team, "teamId"))", 0},
        {R"(showInfo(view, "text"))", 0},
        {R"x(const char* s = "jsonText(team, \"teamId\")";)x", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(readsByKey(c.text).size(), c.reads) << c.text;
    EXPECT_EQ(ownKeyReaders("std::string text(const Json& object, const char* key) {").size(), 1u);
    EXPECT_EQ(ownKeyReaders("bool has(const platform::Json& o, std::string_view key);").size(), 1u);
    EXPECT_EQ(ownKeyReaders("void fill(const Json& object, int row)").size(), 0u);
}

}  // namespace kqrecordstest
