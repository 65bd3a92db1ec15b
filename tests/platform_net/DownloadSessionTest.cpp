#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/net/DownloadSession.h"
#include "tests/platform_net/NetTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

struct Outcome {
    std::vector<std::pair<int64_t, int64_t>> progress;
    std::optional<std::string> finishedPath;
    std::optional<URLError> error;
    std::string resumeData;
    bool onMain = true;
    bool ended() const { return finishedPath || error; }
};

class DownloadSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        nettest::service().clearRequests();
        folder = kqtest::makeTempDir("downloads");
        session = std::make_shared<DownloadSession>(folder);
    }

    std::shared_ptr<DownloadTask> start(const std::string& url, Outcome& out,
                                        std::optional<std::string> resume = std::nullopt) {
        DownloadCallbacks cb;
        cb.progress = [&out](int64_t written, int64_t total) {
            out.progress.emplace_back(written, total);
            out.onMain = out.onMain && RunLoop::main().isMainThread();
        };
        cb.finished = [&out](const std::string& path) { out.finishedPath = path; };
        cb.failed = [&out](const URLError& e, const std::string& data) {
            out.error = e;
            out.resumeData = data;
        };
        return session->start(url, std::move(resume), cb);
    }

    void runToEnd(Outcome& out) { ASSERT_TRUE(RunLoop::main().runUntil([&] { return out.ended(); }, 15)); }

    std::string blobUrl(const std::string& query = "") {
        return nettest::service().host() + "/static/blob.bin" + (query.empty() ? "" : "?" + query);
    }

    // The Range fields of the downloads of the blob, in order.
    std::vector<std::string> ranges() {
        std::vector<std::string> out;
        for (const auto& r : nettest::service().requestsTo("/static/blob.bin")) out.push_back(r.header("Range"));
        return out;
    }

    void expectWholeBlob(const Outcome& out) {
        ASSERT_TRUE(out.finishedPath.has_value()) << (out.error ? out.error->message : "");
        EXPECT_EQ(readFile(*out.finishedPath).value_or(""), nettest::blob());
        EXPECT_EQ(std::filesystem::path(*out.finishedPath).parent_path(), std::filesystem::path(folder));
        EXPECT_FALSE(fileExists(session->partialPath(blobUrl())));
    }

    std::string folder;
    std::shared_ptr<DownloadSession> session;
};

}  // namespace

TEST_F(DownloadSessionTest, DownloadsWithProgressOnTheMainThread) {
    Outcome out;
    start(blobUrl(), out);
    runToEnd(out);
    expectWholeBlob(out);
    ASSERT_FALSE(out.progress.empty());
    EXPECT_TRUE(out.onMain);
    const int64_t size = static_cast<int64_t>(nettest::blob().size());
    EXPECT_EQ(out.progress.back(), std::make_pair(size, size));
    for (size_t i = 1; i < out.progress.size(); ++i) EXPECT_LE(out.progress[i - 1].first, out.progress[i].first);
    EXPECT_EQ(ranges(), (std::vector<std::string>{""}));
}

TEST_F(DownloadSessionTest, StoppedDownloadContinuesFromItsResumeData) {
    // Slow enough (about a second for 1 MB) to stop it half way.
    // A download of the slow address, stopped once some bytes are in.
    Outcome slow;
    std::string slowUrl = blobUrl("rate=1000000");
    auto t = start(slowUrl, slow);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !slow.progress.empty() && slow.progress.back().first > 100000; }, 10));
    std::optional<std::string> resume;
    t->cancelByProducingResumeData([&](const std::string& data) { resume = data; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return resume.has_value(); }, 5));
    EXPECT_FALSE(resume->empty());
    RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_FALSE(slow.ended()) << "the resume handler takes the place of the other endings";
    EXPECT_TRUE(t->isFinished());
    int64_t stoppedAt = slow.progress.back().first;
    EXPECT_LT(stoppedAt, static_cast<int64_t>(nettest::blob().size()));

    Outcome second;
    start(slowUrl, second, resume);
    runToEnd(second);
    ASSERT_TRUE(second.finishedPath.has_value());
    EXPECT_EQ(readFile(*second.finishedPath).value_or(""), nettest::blob());
    auto requests = nettest::service().requestsTo("/static/blob.bin");
    ASSERT_GE(requests.size(), 2u);
    const auto& last = requests.back();
    std::string range = last.header("Range");
    ASSERT_EQ(range.rfind("bytes=", 0), 0u) << range;
    int64_t from = std::atoll(range.c_str() + 6);
    EXPECT_GE(from, stoppedAt);
    EXPECT_FALSE(last.header("If-Range").empty());
    EXPECT_GT(second.progress.front().first, 0) << "progress counts the bytes already there";
}

TEST_F(DownloadSessionTest, InterruptedDownloadFailsWithResumeDataAndContinues) {
    Outcome broken;
    start(blobUrl("failAfter=300000"), broken);
    runToEnd(broken);
    ASSERT_TRUE(broken.error.has_value());
    EXPECT_EQ(broken.error->code, kURLErrorNetworkConnectionLost) << broken.error->message;
    ASSERT_FALSE(broken.resumeData.empty());

    Outcome resumed;
    start(blobUrl("failAfter=300000"), resumed, broken.resumeData);
    runToEnd(resumed);
    // The server drops this one after another 300000 bytes as well.
    ASSERT_TRUE(resumed.error.has_value());
    EXPECT_EQ(ranges(), (std::vector<std::string>{"", "bytes=300000-"}));

    // The rest, through a new session on the same folder, as after the end of
    // the process: no resume data, the partial file is found again.
    session = std::make_shared<DownloadSession>(folder);
    Outcome rest;
    start(blobUrl("failAfter=300000"), rest);
    runToEnd(rest);
    ASSERT_TRUE(rest.error.has_value());
    EXPECT_EQ(ranges().back(), "bytes=600000-");
    Outcome last;
    start(blobUrl("failAfter=300000"), last);
    runToEnd(last);
    ASSERT_TRUE(last.finishedPath.has_value()) << (last.error ? last.error->message : "");
    EXPECT_EQ(readFile(*last.finishedPath).value_or(""), nettest::blob());
    EXPECT_EQ(ranges().back(), "bytes=900000-");
}

TEST_F(DownloadSessionTest, FailuresEndWithAnError) {
    struct Case {
        const char* name;
        std::string url;
        long code;
    };
    std::vector<Case> cases = {
        {"missing file", nettest::service().host() + "/static/none.bin", kURLErrorBadServerResponse},
        {"plain http to another host", "http://example.com/blob.bin", kURLErrorSecureConnectionRequired},
        {"refused connection", "http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x",
         kURLErrorCannotConnectToHost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out;
        start(c.url, out);
        runToEnd(out);
        ASSERT_TRUE(out.error.has_value());
        EXPECT_EQ(out.error->code, c.code) << out.error->message;
        EXPECT_TRUE(out.resumeData.empty());
        EXPECT_FALSE(out.finishedPath.has_value());
    }
}

TEST_F(DownloadSessionTest, ResumeDataOfAnotherAddressIsNotUsed) {
    std::string foreign = R"({"url":"http://127.0.0.1:1/other","bytes":5,"total":10})";
    Outcome out;
    start(blobUrl(), out, foreign);
    runToEnd(out);
    expectWholeBlob(out);
    EXPECT_EQ(ranges(), (std::vector<std::string>{""}));
}

TEST_F(DownloadSessionTest, StalledDownloadTimesOut) {
    session->setStallTimeout(1);
    Outcome out;
    // At one byte a second the server waits hours before its first chunk.
    start(blobUrl("rate=1"), out);
    runToEnd(out);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.error->code, kURLErrorTimedOut) << out.error->message;
    EXPECT_TRUE(out.resumeData.empty()) << "nothing arrived, nothing to resume";
    EXPECT_FALSE(out.finishedPath.has_value());
}
