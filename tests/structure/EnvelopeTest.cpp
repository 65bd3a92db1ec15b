// Above the api, answers arrive as records: KQHttpHelper::send checks the
// service's envelope ({"code", "message", "data"}) and hands over what the
// operation's row of the catalogue names. These tests read the screen
// folders, the shell and the rows and fail where a file reads the envelope
// itself ("code" or "data" taken out of an answer by key), and where a list
// screen writes its own paging instead of standing on the list screen
// (shell/KQListViewController.h): a screen that drives the refresh header or
// footer itself, writes the list screen's page state or does not ask for its
// pages through the list's model.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "tests/structure/CodeText.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The folders above the api whose code handles answers: the screens, the
// shell and the rows.
std::vector<std::string> foldersAboveTheApi() {
    std::vector<std::string> folders = kqrecordstest::words(KQ_SCREEN_FOLDERS);
    for (const auto& rows : kqrecordstest::words(KQ_ROWS_FOLDERS)) folders.push_back(rows);
    folders.push_back("shell");
    return folders;
}

// The places where a text reads "code" or "data" by key: as an argument of a
// call (jsonText(answer, "code"), jsonFind(answer, "data")) or an index
// (answer["data"]).
std::vector<std::string> envelopeReads(const std::string& text) {
    static const std::regex read(R"re((,\s*"(code|data)"\s*\))|(\[\s*"(code|data)"\s*\]))re");
    std::vector<std::string> out;
    for (std::sregex_iterator m(text.begin(), text.end(), read), end; m != end; ++m) out.push_back(m->str());
    return out;
}

TEST(EnvelopeTest, NoFolderAboveTheApiReadsTheEnvelope) {
    for (const auto& folder : foldersAboveTheApi()) {
        for (const auto& [file, text] : kqrecordstest::sourcesOf(folder)) {
            const auto reads = envelopeReads(text);
            if (!reads.empty())
                ADD_FAILURE() << file << " reads the answer's envelope (" << reads.front()
                              << "): send hands over the record its operation names";
        }
    }
}

TEST(EnvelopeTest, ListsPageOnTheListScreen) {
    static const std::regex ownPaging(R"re(::loadMoreData\s*\()re");
    // The refresh header and footer are the list screen's.
    static const std::regex refreshViews(R"re(#include\s*"widgets/(QPRefresh\w*|ULMRefreshTableHeaderView)\.h")re");
    // A write of the list screen's page state.
    static const std::regex pageStateWrite(
        R"re(\b(currentPage|isNoMoreData|pageIndex)\s*(=[^=]|\+\+|--|\+=|-=)|(\+\+|--)\s*(currentPage|pageIndex)\b)re");
    for (const auto& folder : kqrecordstest::words(KQ_SCREEN_FOLDERS)) {
        const auto sources = kqrecordstest::sourcesOf(folder);
        for (const auto& [file, text] : sources) {
            if (std::regex_search(text, ownPaging))
                ADD_FAILURE() << file << " writes its own paging: derive from KQListViewController";
            std::smatch m;
            if (std::regex_search(text, m, refreshViews))
                ADD_FAILURE() << file << " includes " << m.str().substr(m.str().find('"'))
                              << ": the list screen owns its header and footer";
            // The page state is a list's: a file of a class that derives from
            // the list screen.
            const auto header = sources.find(fs::path(file).replace_extension(".h").string());
            const bool isList = header != sources.end() &&
                                header->second.find("public KQListViewController") != std::string::npos;
            if (isList && std::regex_search(text, m, pageStateWrite))
                ADD_FAILURE() << file << " writes the list screen's page state (" << m.str()
                              << "): hand the list screen a model (askPage) instead";
        }
    }
}

// Every list stands on the list screen's model: a class that derives from
// the list screen asks for its pages through `askPage`, and no screen folder
// reaches the refresh header or footer (not even through another include).
TEST(EnvelopeTest, EveryListStandsOnTheModel) {
    static const std::regex refreshUse(R"re(\b(QPRefresh|ULMRefreshTableHeaderView)\b)re");
    size_t lists = 0;
    for (const auto& folder : kqrecordstest::words(KQ_SCREEN_FOLDERS)) {
        for (const auto& [file, text] : kqrecordstest::sourcesOf(folder)) {
            std::smatch m;
            if (std::regex_search(text, m, refreshUse))
                ADD_FAILURE() << file << " uses " << m.str() << ": the list screen owns its header and footer";
            if (fs::path(file).extension() != ".h" || text.find("public KQListViewController") == std::string::npos)
                continue;
            ++lists;
            EXPECT_NE(text.find("void askPage(const PageReply& reply)"), std::string::npos)
                << file << " derives from the list screen without asking for its pages through askPage";
        }
    }
    EXPECT_GE(lists, 20u) << "the lists were not found";
}

// The list screen keeps its page state, table, header and footer private:
// a list reads them (atEnd, pageToAsk, listTable, pullDownHeader) and never
// writes them.
TEST(EnvelopeTest, TheListScreenKeepsItsPageStatePrivate) {
    const std::string text = platform::readFile(kqtest::sourceDir() + "/shell/KQListViewController.h").value_or("");
    ASSERT_FALSE(text.empty());
    const size_t classStart = text.find("class KQListViewController ");
    ASSERT_NE(classStart, std::string::npos);
    // The outer class's last private section (the reply's own comes before it).
    const size_t privateStart = text.rfind("\nprivate:\n");
    ASSERT_NE(privateStart, std::string::npos);
    ASSERT_GT(privateStart, classStart);
    for (const char* member : {"currentPage_", "isNoMoreData_", "isRefresh_", "requestNumber_", "shownKeys_",
                               "listTable_", "refreshHeaderView_", "shape_"}) {
        const std::regex declared(std::string(R"re(\n\s+[\w:<>, ]+\b)re") + member + R"re(( = [^;]*)?;)re");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, declared)) << member << " is not declared";
        EXPECT_GT(static_cast<size_t>(m.position(0)), privateStart) << member << " is not private";
    }
}

}  // namespace
