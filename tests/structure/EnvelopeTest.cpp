// Above the api, answers arrive as records: KQHttpHelper::send checks the
// service's envelope ({"code", "message", "data"}) and hands over what the
// operation's row of the catalogue names. These tests read the screen
// folders, the shell and the rows and fail where a file reads the envelope
// itself ("code" or "data" taken out of an answer by key), and where a list
// screen writes its own paging instead of standing on the list screen
// (shell/KQListViewController.h): a screen that drives the refresh header or
// footer itself, or writes the list screen's page state.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> envelopeWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The folders above the api whose code handles answers: the screens, the
// shell and the rows.
std::vector<std::string> foldersAboveTheApi() {
    std::vector<std::string> folders = envelopeWords(KQ_SCREEN_FOLDERS);
    for (const auto& rows : envelopeWords(KQ_ROWS_FOLDERS)) folders.push_back(rows);
    folders.push_back("shell");
    return folders;
}

// Each source file of `folder` ("teams/KQX.cpp") with its text.
std::map<std::string, std::string> sourcesOf(const std::string& folder) {
    std::map<std::string, std::string> out;
    const fs::path root = kqtest::sourceDir();
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) return out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        out[entry.path().lexically_relative(root).string()] = platform::readFile(entry.path().string()).value_or("");
    }
    return out;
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
        for (const auto& [file, text] : sourcesOf(folder)) {
            const auto reads = envelopeReads(text);
            if (!reads.empty())
                ADD_FAILURE() << file << " reads the answer's envelope (" << reads.front()
                              << "): send hands over the record its operation names";
        }
    }
}

// The lists that still send their own pages through the former interface
// of the list screen; each leaves this list when it stands on the list's
// model (askPage and its reply).
const std::vector<std::string> kListsNotYetOnTheModel = {
    "discovery/KQSearchViewController",
    "players/KQPlayerDataViewController",
    "teams/KQTeamCompsDetailViewController",
};

bool notYetOnTheModel(const std::string& file) {
    const std::string stem = fs::path(file).replace_extension().string();
    return std::find(kListsNotYetOnTheModel.begin(), kListsNotYetOnTheModel.end(), stem) !=
           kListsNotYetOnTheModel.end();
}

TEST(EnvelopeTest, ListsPageOnTheListScreen) {
    static const std::regex ownPaging(R"re(::loadMoreData\s*\()re");
    // The refresh header and footer are the list screen's.
    static const std::regex refreshViews(R"re(#include\s*"widgets/(QPRefresh\w*|ULMRefreshTableHeaderView)\.h")re");
    // A write of the list screen's page state.
    static const std::regex pageStateWrite(
        R"re(\b(currentPage|isNoMoreData|pageIndex)\s*(=[^=]|\+\+|--|\+=|-=)|(\+\+|--)\s*(currentPage|pageIndex)\b)re");
    for (const auto& folder : envelopeWords(KQ_SCREEN_FOLDERS)) {
        const auto sources = sourcesOf(folder);
        for (const auto& [file, text] : sources) {
            if (std::regex_search(text, ownPaging))
                ADD_FAILURE() << file << " writes its own paging: derive from KQListViewController";
            if (notYetOnTheModel(file)) continue;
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

// Each list still on the former interface exists: a list that moved leaves
// the list above.
TEST(EnvelopeTest, TheListsNotYetOnTheModelAreStillThere) {
    for (const auto& stem : kListsNotYetOnTheModel) {
        const auto text = platform::readFile((fs::path(kqtest::sourceDir()) / (stem + ".h")).string()).value_or("");
        EXPECT_FALSE(text.empty()) << stem;
        EXPECT_EQ(text.find("void askPage("), std::string::npos)
            << stem << " stands on the model: take it off the list";
    }
}

}  // namespace
