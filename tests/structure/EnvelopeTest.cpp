// Above the api, answers arrive as records: KQHttpHelper::send checks the
// service's envelope ({"code", "message", "data"}) and hands over what the
// operation's row of the catalogue names. These tests read the screen
// folders, the shell and the rows and fail where a file reads the envelope
// itself ("code" or "data" taken out of an answer by key), and where a list
// screen writes its own paging instead of standing on the list screen
// (shell/KQListViewController.h).

#include <gtest/gtest.h>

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

TEST(EnvelopeTest, ListsPageOnTheListScreen) {
    static const std::regex ownPaging(R"re(::loadMoreData\s*\()re");
    for (const auto& folder : envelopeWords(KQ_SCREEN_FOLDERS)) {
        for (const auto& [file, text] : sourcesOf(folder)) {
            if (std::regex_search(text, ownPaging))
                ADD_FAILURE() << file << " writes its own paging: derive from KQListViewController";
        }
    }
}

}  // namespace
