/*
 * Drives real downloads against the shared local test service and checks what the callbacks
 * report, what lands on disk and which Range headers the service saw. Each test gets an empty
 * folder and a new session; a helper starts a download with callbacks that record into an Outcome,
 * and the main run loop is then pumped until that Outcome holds a path or an error. Continuing
 * after a break is checked from both sides, by the joined file's bytes and by the requests sent.
 * The later tests change the conditions around a download: file validators, free space, file
 * modes, the process's size limit, a listener's answer and a folder that cannot be made. The
 * service, the umask and the size limit outlive a single session, so tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/CurlURLLoader.h"
#include "platform/net/DownloadSession.h"
#include "tests/platform_net/NetTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// What one download reported. The callbacks write into it by reference, so it must outlive the
// download; a test declares it before starting and runs the loop until ended() holds.
struct Outcome {
    std::vector<std::pair<int64_t, int64_t>> progress;
    std::optional<std::string> finishedPath;
    std::optional<URLError> error;
    std::string resumeData;
    // Sticky: one progress call off the main thread turns it false for good. The finished and
    // failed callbacks do not touch it.
    bool onMain = true;
    bool ended() const { return finishedPath || error; }
};

class DownloadSessionTest : public ::testing::Test {
protected:
    // The service is shared between tests, so its request log is emptied here; otherwise ranges()
    // would also list downloads of earlier tests. The new folder keeps partial files from carrying
    // over in the same way.
    void SetUp() override {
        nettest::service().clearRequests();
        folder = kqtest::makeTempDir("downloads");
        session = std::make_shared<DownloadSession>(folder);
    }

    // The callbacks hold a reference to out, not a copy. Leaving resume out passes nullopt, which
    // still lets the session pick up a partial file it finds in its folder.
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

    // A failed ASSERT here returns from this helper only, and the test goes on. Callers therefore
    // check the optional they need before reading through it.
    void runToEnd(Outcome& out) {
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return out.ended(); }, 15));
    }

    std::string blobUrl(const std::string& query = "") {
        return nettest::service().host() + "/static/blob.bin" + (query.empty() ? "" : "?" + query);
    }

    // The Range fields of the downloads of the blob, in order.
    std::vector<std::string> ranges() {
        std::vector<std::string> out;
        // The query does not matter to the match, so downloads with rate or failAfter are listed
        // too. A request without a Range header gives an empty string, which is how a download
        // from the first byte appears.
        for (const auto& r : nettest::service().requestsTo("/static/blob.bin")) out.push_back(r.header("Range"));
        return out;
    }

    // For downloads of the plain blob address, since the last check asks for that address's
    // partial file. It requires the full content, a place directly in the session's folder and no
    // partial file left behind.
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
    // Not strictly rising: two reports may carry the same count, but the count must not go back.
    for (size_t i = 1; i < out.progress.size(); ++i) EXPECT_LE(out.progress[i - 1].first, out.progress[i].first);
    EXPECT_EQ(ranges(), (std::vector<std::string>{""}));
}

TEST_F(DownloadSessionTest, StoppedDownloadContinuesFromItsResumeData) {
    // Slow enough (about a second for 1 MB) to stop it half way.
    // A download of the slow address, stopped once some bytes are in.
    Outcome slow;
    std::string slowUrl = blobUrl("rate=1000000");
    auto t = start(slowUrl, slow);
    // At 1,000,000 bytes a second the threshold of 100,000 is passed after about a tenth of a
    // second, which leaves most of the file still to come when the download is stopped.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return !slow.progress.empty() && slow.progress.back().first > 100000; }, 10));
    std::optional<std::string> resume;
    t->cancelByProducingResumeData([&](const std::string& data) { resume = data; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return resume.has_value(); }, 5));
    EXPECT_FALSE(resume->empty());
    // The condition is never true, so this simply runs the loop for 0.2 seconds. A finished or
    // failed callback that was wrongly queued would be delivered in that time and show in ended().
    RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_FALSE(slow.ended()) << "the resume handler takes the place of the other endings";
    EXPECT_TRUE(t->isFinished());
    int64_t stoppedAt = slow.progress.back().first;
    EXPECT_LT(stoppedAt, static_cast<int64_t>(nettest::blob().size()));

    Outcome second;
    // The same address, query included, because resume data counts only for the address it was
    // made for.
    start(slowUrl, second, resume);
    runToEnd(second);
    ASSERT_TRUE(second.finishedPath.has_value());
    EXPECT_EQ(readFile(*second.finishedPath).value_or(""), nettest::blob());
    auto requests = nettest::service().requestsTo("/static/blob.bin");
    ASSERT_GE(requests.size(), 2u);
    const auto& last = requests.back();
    std::string range = last.header("Range");
    // rfind with position 0 tests for a prefix. The number then starts at character 6, and atoll
    // stops at the dash: "bytes=300000-" gives 300000.
    ASSERT_EQ(range.rfind("bytes=", 0), 0u) << range;
    int64_t from = std::atoll(range.c_str() + 6);
    // Not an equality: bytes may have been written after the last progress report, so the
    // continuation may start beyond the last count the test saw.
    EXPECT_GE(from, stoppedAt);
    EXPECT_FALSE(last.header("If-Range").empty());
    EXPECT_GT(second.progress.front().first, 0) << "progress counts the bytes already there";
}

TEST_F(DownloadSessionTest, InterruptedDownloadFailsWithResumeDataAndContinues) {
    Outcome broken;
    // The service cuts each answer after 300,000 bytes, so every attempt moves the partial file on
    // by that much: the requests start at 0, 300000, 600000 and 900000.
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
    // The fourth attempt. From 900000 on, less is left than the service sends before it cuts, so
    // this one finishes.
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
    // A redirect holding a blank, to a host the rule refuses that still
    // reaches this machine's service.
    nettest::service().setAnswer(
        "/static/spaced.bin", {302,
                               "",
                               "text/plain",
                               0,
                               {{"Location", "http://[::ffff:127.0.0.1]:" + std::to_string(nettest::service().port()) +
                                                 "/static/stolen.bin?a b"}}});
    // Each case fails before any of the file's bytes are stored, which is why the loop expects
    // empty resume data for all of them.
    std::vector<Case> cases = {
        {"missing file", nettest::service().host() + "/static/none.bin", kURLErrorBadServerResponse},
        {"plain http to another host", "http://example.com/blob.bin", kURLErrorSecureConnectionRequired},
        {"redirect to a refused host", nettest::service().host() + "/static/spaced.bin",
         kURLErrorSecureConnectionRequired},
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
    EXPECT_TRUE(nettest::service().requestsTo("/stolen").empty()) << "nothing reached the refused host";
    // Prepared answers stay in the shared service until cleared, and would otherwise reach later
    // tests.
    nettest::service().clearAnswers();
}

TEST_F(DownloadSessionTest, ResumeDataOfAnotherAddressIsNotUsed) {
    // Well-formed resume data whose only fault is the address. The download must ignore it and ask
    // for the whole file, so the one request carries no Range.
    std::string foreign = R"({"url":"http://127.0.0.1:1/other","bytes":5,"total":10})";
    Outcome out;
    start(blobUrl(), out, foreign);
    runToEnd(out);
    expectWholeBlob(out);
    EXPECT_EQ(ranges(), (std::vector<std::string>{""}));
}

TEST_F(DownloadSessionTest, StalledDownloadTimesOut) {
    // One second is far below the 15 seconds runToEnd allows, so the session's own timeout has to
    // end the download.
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

namespace {

// The mask drops the file type bits, so a regular file's 0100600 reads as 0600. A missing file
// gives 0, which fails a comparison with 0600 instead of passing unnoticed.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

TEST_F(DownloadSessionTest, AResumeContinuesOnlyTheSameVersionOfTheFile) {
    // The blob's validators as the service gives them.
    std::optional<URLResponse> head;
    CurlURLLoader loader;
    loader.start({blobUrl(), "GET", {}, "", 10}, [&](const URLResponse& r) { head = r; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return head.has_value(); }, 10));
    const std::string etag = head->header("ETag"), lastModified = head->header("Last-Modified");
    ASSERT_FALSE(etag.empty());
    const int64_t size = static_cast<int64_t>(nettest::blob().size());
    const size_t have = 300000;
    const std::string realStart = nettest::blob().substr(0, have);
    // As long as the real start but with other bytes. If the session wrongly appended to it, the
    // finished file would have the right length and the wrong content, which expectWholeBlob
    // notices.
    const std::string otherVersion(have, 'x');

    // The service answers every range with its present file and ETag, as a
    // server that ignores If-Range does.
    struct Case {
        const char* name;
        std::string etag, lastModified;
        int64_t total;
        std::string partial;
        // Two entries mean the ranged request was sent, its answer did not match the record, and a
        // second request fetched the whole file. A single empty entry means no range was tried at
        // all.
        std::vector<std::string> ranges;  // of the blob's requests
    };
    // Each row departs from the matching record in what the session can compare. The length row
    // keeps the right ETag, so the total must be checked by itself; the date row has an empty
    // ETag, so the date alone decides. The last two rows hold nothing strong enough to vouch for
    // identical bytes.
    std::vector<Case> cases = {
        {"the same version continues", etag, lastModified, size, realStart, {"bytes=300000-"}},
        {"another ETag starts over", "\"v0\"", lastModified, size, otherVersion, {"bytes=300000-", ""}},
        {"another length starts over", etag, lastModified, size + 1000, otherVersion, {"bytes=300000-", ""}},
        {"another date starts over", "", "Thu, 01 Jan 1970 00:00:00 GMT", size, otherVersion, {"bytes=300000-", ""}},
        {"no validator: no resume", "", "", size, otherVersion, {""}},
        {"a weak ETag alone: no resume", "W/\"v0\"", "", size, otherVersion, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nettest::service().clearRequests();
        // Plants the partial file and a record claiming exactly its 300,000 bytes, as if an
        // earlier download had been stopped there.
        ASSERT_TRUE(writeFileAtomic(session->partialPath(blobUrl()), c.partial));
        Json record{{"url", blobUrl()},
                    {"bytes", have},
                    {"total", c.total},
                    {"etag", c.etag},
                    {"lastModified", c.lastModified}};
        std::string resume;
        ASSERT_TRUE(jsonDump(record, resume));
        Outcome out;
        start(blobUrl(), out, resume);
        runToEnd(out);
        expectWholeBlob(out);
        EXPECT_EQ(ranges(), c.ranges);
        auto requests = nettest::service().requestsTo("/static/blob.bin");
        ASSERT_FALSE(requests.empty());
        if (c.ranges.front().empty()) continue;
        // A range always names the stored validator in If-Range.
        EXPECT_EQ(requests.front().header("If-Range"), c.etag.empty() ? c.lastModified : c.etag);
    }
}

TEST_F(DownloadSessionTest, ADownloadTheDiskHasNoRoomForStopsAboveTheReserve) {
    const int64_t size = static_cast<int64_t>(nettest::blob().size());
    const int64_t reserve = downloadReserveBytes();
    ASSERT_EQ(reserve, 200ll << 20) << "the documented reserve";
    const std::string partial = session->partialPath(blobUrl());
    struct Case {
        const char* name;
        size_t chunked;        // the service's answers without a length (bytes); 0: the blob, its length given
        int64_t aboveReserve;  // free bytes above the reserve on an empty disk
        bool fits;
        int64_t mostWritten;  // what the partial file may hold at the stop
    };
    // The first two rows sit on either side of the limit: one byte too little is refused before
    // anything is written, while an exact fit may use the room down to the reserve. In the third,
    // 6 MiB arrive without a length into 2 MiB of room, and the partial file may hold at most 3
    // MiB when the download stops.
    std::vector<Case> cases = {
        {"announced beyond the room", 0, size - 1, false, 0},
        {"announced within the room", 0, size, true, size},
        {"no length, stops while writing", 6u << 20, 2 << 20, false, (2 << 20) + (1 << 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(partial);
        // The record beside the partial file goes as well, so each case starts from nothing.
        std::filesystem::remove(partial + ".json");
        // A disk whose free space is what the downloads leave of it.
        session->setFreeSpaceProbe([&c, reserve, partial](const std::string&) -> std::optional<int64_t> {
            // With the error code, a missing file counts as nothing written instead of throwing.
            // In the third case, 1 MiB written makes the probe report the reserve plus 1 MiB.
            std::error_code ec;
            auto written = std::filesystem::file_size(partial, ec);
            return reserve + c.aboveReserve - (ec ? 0 : static_cast<int64_t>(written));
        });
        nettest::service().setHugeAnswers(c.chunked);
        Outcome out;
        start(blobUrl(), out);
        runToEnd(out);
        // Back to serving the blob before the assertions below, which can leave the test early.
        nettest::service().setHugeAnswers(0);
        if (c.fits) {
            expectWholeBlob(out);
            continue;
        }
        ASSERT_TRUE(out.error.has_value());
        EXPECT_TRUE(isOutOfSpace(*out.error))
            << out.error->domain << " " << out.error->code << " " << out.error->message;
        std::error_code ec;
        auto written = std::filesystem::file_size(partial, ec);
        EXPECT_LE(ec ? 0 : static_cast<int64_t>(written), c.mostWritten);
        EXPECT_FALSE(out.finishedPath.has_value());
    }
}

TEST_F(DownloadSessionTest, PartialAndFinishedFilesAreTheUsersAlone) {
    // With no mask, the modes seen are those the session itself sets. Under a mask of 077, a file
    // created with 0666 would also come out as 0600 and hide the difference.
    mode_t saved = ::umask(0);
    Outcome broken;
    start(blobUrl("failAfter=300000"), broken);
    runToEnd(broken);
    const std::string partial = session->partialPath(blobUrl("failAfter=300000"));
    EXPECT_EQ(modeOf(partial), 0600u);
    // A partial file an older version left readable by others.
    ::chmod(partial.c_str(), 0644);
    Outcome again;
    // Cut off again on purpose: the partial file stays in place, so its mode can be read after a
    // resume has reopened it.
    start(blobUrl("failAfter=300000"), again, broken.resumeData);
    runToEnd(again);
    EXPECT_EQ(modeOf(partial), 0600u);
    Outcome whole;
    start(blobUrl(), whole);
    runToEnd(whole);
    ::umask(saved);
    // The first assertion that can leave the test comes only after the process-wide mask is
    // restored.
    ASSERT_TRUE(whole.finishedPath.has_value());
    EXPECT_EQ(modeOf(*whole.finishedPath), 0600u);
}

// Under a file-size limit (ulimit -f) smaller than the file, the write past
// it fails and the download ends as failed; the program goes on.
TEST_F(DownloadSessionTest, ADownloadPastTheFileSizeLimitFailsAndTheProgramGoesOn) {
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    // Only the soft limit is lowered; with the hard limit untouched, the process may raise it
    // again without privileges.
    limited.rlim_cur = nettest::blob().size() / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    Outcome out;
    start(blobUrl(), out);
    // The result is not asserted here, because the limit applies to the whole process and must be
    // lifted first. By default a write past it raises SIGXFSZ, which ends the process, so reaching
    // the checks below is part of the test.
    RunLoop::main().runUntil([&] { return out.ended(); }, 15);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_TRUE(out.error.has_value()) << "the download should fail, not finish";
    EXPECT_EQ(out.error->code, kURLErrorCannotWriteToFile) << out.error->message;
    EXPECT_FALSE(out.finishedPath.has_value());
}

namespace {
// A session's listener that answers a server's challenge as told and notes
// what the session said.
class SessionListener : public DownloadSessionDelegate {
public:
    void URLSession(DownloadSession&, const AuthenticationChallenge& challenge,
                    const AuthChallengeCompletion& completionHandler) override {
        challenges.push_back(challenge.host + " " + challenge.authenticationMethod);
        // Answers at once, inside the call, with whatever answer holds at that moment. Tests
        // change the field between downloads.
        completionHandler(answer);
    }
    void URLSession(DownloadSession&, const URLError& error) override { invalid.push_back(error.code); }
    AuthChallengeDisposition answer = AuthChallengeDisposition::PerformDefaultHandling;
    std::vector<std::string> challenges;
    std::vector<long> invalid;
};
}  // namespace

// Before a download from an https server the listener hears the server's
// challenge: cancelling it refuses the download; the default handling (and
// a plain http download, which has none) goes on to the server.
TEST_F(DownloadSessionTest, AServersChallengeIsTheListenersToRefuse) {
    auto listener = std::make_shared<SessionListener>();
    session->setDelegate(listener);
    listener->answer = AuthChallengeDisposition::CancelAuthenticationChallenge;
    Outcome refused;
    // The user part is there to show that the challenge names the bare host, without user or port.
    // Nothing listens at port 1, so a cancelled error rather than a connection error shows the
    // refusal came first.
    start("https://user@127.0.0.1:1/video.mp4", refused);
    runToEnd(refused);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, kURLErrorCancelled);
    EXPECT_EQ(listener->challenges, std::vector<std::string>{"127.0.0.1 NSURLAuthenticationMethodServerTrust"});

    listener->answer = AuthChallengeDisposition::PerformDefaultHandling;
    Outcome tried;
    start("https://127.0.0.1:1/video.mp4", tried);
    runToEnd(tried);
    ASSERT_TRUE(tried.error);
    EXPECT_NE(tried.error->code, kURLErrorCancelled) << "it went to the server (which is not there)";

    Outcome plain;
    start(blobUrl(), plain);
    runToEnd(plain);
    EXPECT_TRUE(plain.finishedPath);
    // One challenge for each of the two https downloads and none for the plain http one.
    EXPECT_EQ(listener->challenges.size(), 2u);
    EXPECT_TRUE(listener->invalid.empty());
    EXPECT_TRUE(session->isValid());
}

// A session whose folder cannot be made takes no download: the listener
// hears it once and every download fails.
TEST_F(DownloadSessionTest, ASessionWithoutItsFolderIsInvalidAndSaysSoOnce) {
    // A regular file stands where the parent folder should be, so creating the folder fails
    // whatever rights the test runs with.
    const std::string file = folder + "/a-file";
    ASSERT_TRUE(writeFileAtomic(file, "x"));
    session = std::make_shared<DownloadSession>(file + "/downloads");
    auto listener = std::make_shared<SessionListener>();
    // The listener is set only after the session was built, so the failure has to reach it later
    // than the constructor.
    session->setDelegate(listener);
    // Two downloads, so that a report repeated for each failure would show up as a second entry in
    // invalid.
    for (int i = 0; i < 2; ++i) {
        Outcome out;
        start(blobUrl(), out);
        runToEnd(out);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->code, kURLErrorCannotCreateFile);
    }
    EXPECT_EQ(listener->invalid, std::vector<long>{kURLErrorCannotCreateFile});
    EXPECT_FALSE(session->isValid());
    EXPECT_TRUE(nettest::service().requests().empty());
}
