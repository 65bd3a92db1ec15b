// The download engine against the local service: a whole download, a pause
// and a resume with a ranged request, an error mid-download, a failed copy,
// refused addresses and ids, deletion, and the catalogue merge; the local
// notification at the end of the downloads, not after a failed one.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQFileCacheModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/LocalNotifications.h"
#include "platform/net/DownloadSession.h"
#include "tests/cache/CacheTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace cachetest;
using platform::RunLoop;

namespace {

// Gives each test a new listener, session and engine, while the service, the catalogue and the
// notification log are shared and so are reset in SetUp. The engine's work moves on while the main
// run loop runs, so a test that expects a result has to go through waitFor or advance the loop
// itself.
class FileCacheEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is reset before the catalogue reloads, so the catalogue does not keep entries
        // of the test before.
        kqtest::resetState();
        KQCacheCatalogue::shared().reload();
        // The service lives as long as the process, so its request list would otherwise still
        // count the downloads of earlier tests.
        service().clearRequests();
        listener = std::make_shared<RecordingListener>();
        // The growing number gives every test its own folder name, downloads1, then downloads2, so
        // no partial download is picked up by a later test.
        session = std::make_shared<platform::DownloadSession>(kqtest::makeTempDir("downloads" + std::to_string(++n)));
        engine = std::make_shared<KQFileCacheEngine>(listener, session);
        // Wait first, then remove: a notification still being recorded could otherwise bring the
        // log back after it was deleted and be counted in this test.
        platform::LocalNotifications::waitUntilRecorded();
        std::remove(platform::LocalNotifications::logPath().c_str());
    }
    // The engine goes first, then the loop runs for half a second so that work already queued is
    // spent here and not in the next test. The last wait keeps a late catalogue write from landing
    // after the next reset.
    void TearDown() override {
        engine.reset();
        RunLoop::main().advance(0.5);
        KQCacheCatalogue::shared().waitUntilStored();
    }
    // Gives an empty string both when the id or address has no path and when no file can be read
    // there.
    std::string placedFile(const std::string& id, const std::string& url) {
        auto path = KQFileCacheEngine::videoFilePath(id, url);
        return path ? platform::readFile(*path).value_or("") : "";
    }
    // Runs the main loop until the condition holds and returns false when the seconds run out.
    // Tests wrap it in ASSERT_TRUE where the later checks make no sense without the result.
    bool waitFor(const std::function<bool()>& done, double seconds = 20) {
        return RunLoop::main().runUntil(done, seconds);
    }
    // The local notifications "All files have been downloaded!" given so far.
    static size_t allDownloadedNotices() {
        size_t n = 0;
        // Notifications are recorded with a delay, so a count taken without this wait could be too
        // low. A missing log, as SetUp leaves it, reads as empty text and counts 0.
        platform::LocalNotifications::waitUntilRecorded();
        const std::string text = platform::readFile(platform::LocalNotifications::logPath()).value_or("");
        for (size_t at = text.find("All files have been downloaded!"); at != std::string::npos;
             at = text.find("All files have been downloaded!", at + 1))
            ++n;
        return n;
    }

    std::shared_ptr<RecordingListener> listener;
    std::shared_ptr<platform::DownloadSession> session;
    std::shared_ptr<KQFileCacheEngine> engine;
    static inline int n = 0;
};

TEST_F(FileCacheEngineTest, ADownloadReportsProgressAndEndsByteIdenticalInTheVideosFolder) {
    const std::string url = sampleUrl();
    engine->addCacheFileWithTitle("标题", url, "8815");
    engine->startCachesWithFileId("8815");
    EXPECT_TRUE(engine->isDownloadingFileWithFileId("8815"));
    engine->startCachesWithFileId("8815");  // running: left alone
    engine->startCachesWithFileId("");      // nothing
    engine->startCachesWithFileId("other");
    // Waiting for either outcome lets an unexpected error end the wait at once instead of using up
    // the 20 seconds.
    ASSERT_TRUE(waitFor([&] { return !listener->finished.empty() || !listener->errors.empty(); }));
    EXPECT_EQ(listener->finished, std::vector<std::string>{"8815"});
    EXPECT_TRUE(listener->errors.empty());
    EXPECT_FALSE(listener->progressIds.empty());
    // The last progress report has to cover the whole file, not stop at some earlier chunk.
    EXPECT_EQ(listener->lastWritten, listener->lastExpected);
    EXPECT_EQ(placedFile("8815", url), sampleBytes());
    EXPECT_EQ(*KQFileCacheEngine::videoFilePath("8815", url), KQUtility::cacheFileDirectory() + "/8815/8815_video.mp4");
    EXPECT_FALSE(engine->doesContainFileWithFileId("8815")) << "a placed file leaves the list";
    // One request in all shows that the repeated start above did not open a second transfer.
    EXPECT_EQ(service().requestsTo("sample.mp4").size(), 1u);
    EXPECT_EQ(listener->allFinished, 1);
    EXPECT_EQ(allDownloadedNotices(), 1u);
}

TEST_F(FileCacheEngineTest, APauseKeepsResumeDataAndTheResumeAsksForTheRestWithARange) {
    // The rate in the query is there so that the pause falls in the middle of the transfer and not
    // after its end.
    const std::string url = sampleUrl("rate=400000");
    engine->addCacheFileWithTitle("t", url, "v-1");
    engine->startCachesWithFileId("v-1");
    ASSERT_TRUE(waitFor([&] { return listener->lastWritten > 100000; }));
    engine->pauseOrResumeCacheWithFileId("v-1");
    EXPECT_FALSE(engine->isDownloadingFileWithFileId("v-1"));
    // The file stops counting as downloading at once, but its resume data may come later. Resuming
    // before it is there would leave nothing to build the ranged request from.
    ASSERT_TRUE(waitFor([&] { return !engine->files().empty() && !engine->files()[0].taskResume().empty(); }, 5));
    const int64_t pausedAt = listener->lastWritten;
    engine->pauseOrResumeCacheWithFileId("v-1");
    EXPECT_TRUE(engine->isDownloadingFileWithFileId("v-1"));
    ASSERT_TRUE(waitFor([&] { return !listener->finished.empty(); }, 30));
    EXPECT_TRUE(listener->errors.empty());
    auto requests = service().requestsTo("sample.mp4");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Range"), "");
    // With 0 as the start position rfind can match only at the very beginning, so this checks that
    // the header starts with "bytes=".
    EXPECT_EQ(requests[1].header("Range").rfind("bytes=", 0), 0u) << "the resume asks for the rest";
    EXPECT_GT(pausedAt, 0);
    EXPECT_EQ(placedFile("v-1", url), sampleBytes());
}

TEST_F(FileCacheEngineTest, AnErrorMidDownloadIsReportedStopsTheFileAndKeepsWhatWasReceived) {
    const std::string url = sampleUrl("failAfter=200000");
    engine->addCacheFileWithTitle("t", url, "e1");
    engine->startCachesWithFileId("e1");
    ASSERT_TRUE(waitFor([&] { return !listener->errors.empty(); }));
    EXPECT_EQ(listener->errors, std::vector<std::string>{"e1"});
    EXPECT_GE(listener->allErrors, 1);
    EXPECT_TRUE(listener->finished.empty());
    EXPECT_FALSE(engine->isDownloadingFileWithFileId("e1"));
    ASSERT_TRUE(engine->doesContainFileWithFileId("e1"));
    // The listener hears that all is finished even though the only file failed: the call means
    // that nothing is left running, not that everything arrived. That is why the notification is
    // checked apart from it.
    EXPECT_GE(listener->allFinished, 1);
    EXPECT_EQ(allDownloadedNotices(), 0u) << "a failed download is not announced as downloaded";
    // Every resume continues where the last one stopped, until the whole file is in.
    for (int i = 0; i < 40 && listener->finished.empty(); ++i) {
        // Errors pile up in the listener, so a new failure shows only as a count above the one
        // taken before the resume. Each round ends with either one more error or the finish, and
        // 40 rounds is the limit.
        size_t errorsBefore = listener->errors.size();
        engine->pauseOrResumeCacheWithFileId("e1");
        ASSERT_TRUE(waitFor([&] { return listener->errors.size() > errorsBefore || !listener->finished.empty(); }));
    }
    ASSERT_EQ(listener->finished, std::vector<std::string>{"e1"});
    EXPECT_EQ(placedFile("e1", url), sampleBytes());
    // The count covers the whole test, so 1 also proves that none of the failed rounds announced
    // anything.
    EXPECT_EQ(allDownloadedNotices(), 1u) << "announced once it is all in";
}

// The session's reports as the engine answers them, for the task a file
// carries and for one no file carries (passed over); a challenge gets the
// default handling, an invalid session changes nothing.
TEST_F(FileCacheEngineTest, TheSessionsReportsActOnTheFileOfTheirTask) {
    // From here on the session's callbacks are called by hand. The test does not run the loop
    // between them, so the listener's counts come from these calls and not from the transfer that
    // was really started.
    const std::string url = sampleUrl();
    engine->addCacheFileWithTitle("t", url, "s1");
    engine->startCachesWithFileId("s1");
    // The engine matches reports to files by this number, so it is read from the entry; task +
    // 1000 then serves as a task that belongs to no file.
    const uint64_t task = engine->files().at(0).taskIdentifier();
    const platform::URLError timedOut{"NSURLErrorDomain", platform::kURLErrorTimedOut, "timed out"};

    std::optional<platform::AuthChallengeDisposition> answered;
    engine->URLSession(*session, platform::AuthenticationChallenge{"127.0.0.1", "NSURLAuthenticationMethodServerTrust"},
                       [&](platform::AuthChallengeDisposition d) { answered = d; });
    EXPECT_EQ(answered, platform::AuthChallengeDisposition::PerformDefaultHandling);
    engine->URLSession(*session, timedOut);                 // invalid: nothing
    engine->URLSession(*session, task, 10, 10, -1);         // no whole length: no progress
    engine->URLSession(*session, task + 1000, 10, 10, 40);  // no file's task
    EXPECT_TRUE(listener->progressIds.empty());
    // The three numbers are the bytes just received, the bytes so far and the whole length: 20 of
    // 40 gives the progress of 0.5 checked below.
    engine->URLSession(*session, task, 10, 20, 40);
    EXPECT_EQ(listener->progressIds, std::vector<std::string>{"s1"});
    EXPECT_EQ(listener->lastWritten, 20);
    EXPECT_DOUBLE_EQ(engine->files().at(0).downloadProgress(), 0.5);
    engine->URLSession(*session, task + 1000, timedOut, "resume");
    // An end without an error changes nothing by itself; the entry is finished by the report that
    // hands over the downloaded file.
    engine->URLSession(*session, task, std::nullopt, "");
    EXPECT_TRUE(listener->errors.empty());
    EXPECT_EQ(listener->allErrors, 0);
    EXPECT_TRUE(engine->isDownloadingFileWithFileId("s1"));

    // An error stops the file and keeps its resume data.
    engine->URLSession(*session, task, timedOut, "resume");
    EXPECT_EQ(listener->errors, std::vector<std::string>{"s1"});
    EXPECT_EQ(listener->allErrors, 1);
    EXPECT_FALSE(engine->isDownloadingFileWithFileId("s1"));
    // The resume data is kept byte for byte as the session gave it, ready for the next resume.
    EXPECT_EQ(engine->files().at(0).taskResume(), platform::Bytes({'r', 'e', 's', 'u', 'm', 'e'}));

    // A whole file of the task goes into the video's folder and ends the entry.
    const std::string temp = session->folder() + "/whole.tmp";
    ASSERT_TRUE(platform::writeFileAtomic(temp, "whole file"));
    engine->URLSession(*session, task + 1000, temp);
    EXPECT_TRUE(listener->finished.empty());
    // Written again so that the real report has a file to move whatever the stray report did with
    // the first one.
    ASSERT_TRUE(platform::writeFileAtomic(temp, "whole file"));
    // The file was stopped by the error above but still carries its task number, so a whole file
    // reported for that task is still accepted.
    engine->URLSession(*session, task, temp);
    EXPECT_EQ(listener->finished, std::vector<std::string>{"s1"});
    EXPECT_EQ(placedFile("s1", url), "whole file");
    EXPECT_FALSE(engine->doesContainFileWithFileId("s1"));
}

// The engine is its session's listener from its first download: a session
// that cannot take downloads tells it so (nothing changes) and the file
// fails as an error of its own.
TEST_F(FileCacheEngineTest, ASessionThatCannotTakeDownloadsFailsTheFile) {
    // The session's folder is placed beneath a regular file, where no directory can be created, so
    // the failure does not depend on permissions or disk space.
    const std::string blocked = kqtest::makeTempDir("blocked") + "/a-file";
    ASSERT_TRUE(platform::writeFileAtomic(blocked, "x"));
    // Replaces the session and engine from SetUp; the listener stays the same, so the new engine's
    // reports arrive in the same lists.
    session = std::make_shared<platform::DownloadSession>(blocked + "/downloads");
    engine = std::make_shared<KQFileCacheEngine>(listener, session);
    engine->addCacheFileWithTitle("t", sampleUrl(), "v1");
    engine->startCachesWithFileId("v1");
    ASSERT_TRUE(waitFor([&] { return !listener->errors.empty(); }));
    EXPECT_EQ(listener->errors, std::vector<std::string>{"v1"});
    EXPECT_FALSE(session->isValid());
    EXPECT_FALSE(engine->isDownloadingFileWithFileId("v1"));
    EXPECT_TRUE(listener->finished.empty());
}

TEST_F(FileCacheEngineTest, AFileThatCannotBePlacedIsAnErrorNotAFinish) {
    const std::string url = sampleUrl();
    auto target = *KQFileCacheEngine::videoFilePath("c1", url);
    // The download itself succeeds here; only the move to the final path fails, because a
    // directory already has that name.
    std::filesystem::create_directories(target);  // a folder where the file would go
    engine->addCacheFileWithTitle("t", url, "c1");
    engine->startCachesWithFileId("c1");
    ASSERT_TRUE(waitFor([&] { return !listener->errors.empty() || !listener->finished.empty(); }));
    EXPECT_EQ(listener->errors, std::vector<std::string>{"c1"});
    EXPECT_TRUE(listener->finished.empty());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // The entry stays in the list after the failed move, which is what lets the same id be tried
    // again below.
    EXPECT_TRUE(engine->doesContainFileWithFileId("c1"));
    EXPECT_FALSE(engine->isDownloadingFileWithFileId("c1"));
    EXPECT_EQ(allDownloadedNotices(), 0u);

    // A file already in place is replaced by a new download.
    std::filesystem::remove_all(target);
    // The old content differs from the sample, so equal bytes at the end prove that the file was
    // replaced and not merely left in place.
    ASSERT_TRUE(platform::writeFileAtomic(target, "old"));
    engine->pauseOrResumeCacheWithFileId("c1");
    ASSERT_TRUE(waitFor([&] { return !listener->finished.empty(); }));
    EXPECT_EQ(placedFile("c1", url), sampleBytes());
}

TEST_F(FileCacheEngineTest, OnlyHttpAddressesAndSafeIdsAreFetched) {
    struct Case {
        const char* id;
        std::string url;
    };
    // The first three cases pair a good id with a bad address and the others a bad id with a good
    // address, so each refusal has a single cause.
    const Case cases[] = {{"f1", "file:///etc/passwd"}, {"f2", "ftp://127.0.0.1/x.mp4"},
                          {"f3", "/static/sample.mp4"}, {"../x", sampleUrl()},
                          {"a/b", sampleUrl()},         {"", sampleUrl()},
                          {"a b", sampleUrl()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.url);
        // Cleared for each case, because the check below expects this id alone in the list.
        listener->errors.clear();
        engine->addCacheFileWithTitle("t", c.url, c.id);
        // The refusal is reported during this call: the errors are checked right after it, without
        // running the loop.
        engine->pauseOrResumeCacheWithFileId(c.id);
        // An empty id has no entry to report on, so only the idle state is checked for it.
        if (std::string(c.id).empty()) {
            EXPECT_FALSE(engine->isDownloadingFileWithFileId(c.id));
        } else {
            EXPECT_EQ(listener->errors, std::vector<std::string>{c.id});
        }
        EXPECT_FALSE(engine->isDownloadingFileWithFileId(c.id));
    }
    // Gives a request that was sent in spite of the refusal time to reach the service before its
    // list is checked.
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(service().requestsTo("sample.mp4").empty());
    // An id of ".." would lead out of the cache folder, so it gets no path at all.
    EXPECT_FALSE(KQFileCacheEngine::videoFilePath("..", sampleUrl()));
    // An extension that is not letters and digits is dropped.
    EXPECT_EQ(KQUtility::cacheVideoFileName("7", "http://h/v.m%2Fp4"), "7_video.");
    // An address without an extension ends up with the same name, and the dot stays in both cases.
    EXPECT_EQ(KQUtility::cacheVideoFileName("7", "http://h/v"), "7_video.");
}

TEST_F(FileCacheEngineTest, RemovingAnEntryCancelsItsDownloadAndRegisteringAgainReplacesIt) {
    const std::string url = sampleUrl("rate=200000");
    engine->addCacheFileWithTitle("t", url, "r1");
    engine->startCachesWithFileId("r1");
    // Bytes must already be arriving, or there would be no running transfer for the new
    // registration to stop.
    ASSERT_TRUE(waitFor([&] { return listener->lastWritten > 0; }));
    // Registering a running id again swaps the entry instead of adding a second one: the list
    // still holds one file, now titled t2, idle and without a task.
    engine->addCacheFileWithTitle("t2", url, "r1");
    auto files = engine->files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].fileTitle(), "t2");
    EXPECT_FALSE(files[0].isDownloading());
    EXPECT_EQ(files[0].taskIdentifier(), KQFileCacheModel::kNoTask);
    engine->removeCacheFileWithFileId("r1");
    EXPECT_FALSE(engine->doesContainFileWithFileId("r1"));
    // Two seconds in which the cancelled transfer, were it still alive, could go on and report or
    // place its file.
    RunLoop::main().advance(2);
    EXPECT_TRUE(listener->finished.empty());
    EXPECT_FALSE(std::filesystem::exists(*KQFileCacheEngine::videoFilePath("r1", url)));
}

TEST_F(FileCacheEngineTest, DeletingAFileThrowsAwayItsPartialDownload) {
    // Running in this engine, or paused in an earlier run (the engine holds
    // no entry; the address comes from the catalogue).
    for (bool inEngine : {true, false}) {
        SCOPED_TRACE(inEngine ? "running" : "from an earlier run");
        const std::string id = inEngine ? "d1" : "d2";
        // The id in the query makes the two addresses differ, so the second round does not meet
        // the partial file of the first.
        const std::string url = sampleUrl(std::string("rate=200000&n=") + id);
        const std::string partial = session->partialPath(url);
        engine->addCacheFileWithTitle("t", url, id);
        engine->startCachesWithFileId(id);
        ASSERT_TRUE(waitFor([&] {
            // The read gives no value until the partial file exists, so a missing file just keeps
            // the wait going.
            auto bytes = platform::readFile(partial);
            return bytes && bytes->size() > 100000;
        }));
        if (!inEngine) {
            engine->pauseOrResumeCacheWithFileId(id);
            // The record beside the partial file shows that the pause is complete; only then is
            // the engine exchanged.
            ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(partial + ".json"); }));
            // A new engine on the same session starts with an empty list, as after a restart, so
            // the partial file can be found only through the address passed to the deletion.
            engine = std::make_shared<KQFileCacheEngine>(listener, session);
        }
        engine->deleteCacheFileWithFileId(id, url);
        EXPECT_FALSE(engine->doesContainFileWithFileId(id));
        EXPECT_TRUE(waitFor(
            [&] { return !std::filesystem::exists(partial) && !std::filesystem::exists(partial + ".json"); }, 5))
            << "the partial download and its record go";
        // Gone once is not enough: a transfer still running could create the file again, so it is
        // looked for once more a second later.
        RunLoop::main().advance(1);
        EXPECT_FALSE(std::filesystem::exists(partial)) << "the stopped transfer writes nothing after";
    }
    EXPECT_TRUE(listener->finished.empty());
}

TEST_F(FileCacheEngineTest, TheCatalogueMergeReplacesEntriesKeepsOthersAndNeverUndoesAFinish) {
    auto& catalogue = KQCacheCatalogue::shared();
    KQFileCacheEngine::saveDicDataArray({});
    catalogue.waitUntilStored();
    EXPECT_TRUE(KQCacheCatalogue::readStored().empty()) << "an empty merge stores nothing";

    // Entry 1 is to be replaced, 2 is already finished with status 5, and 3 is absent from the
    // merged list.
    catalogue.putEntries({entry("1", 2, 10), entry("2", 5, 20), entry("3", 3, 30)});
    auto paused1 = entry("1", 3, 11);
    auto paused2 = entry("2", 3, 20);  // the list still shows it running; the glue stored the finish
    // Entry 1 takes the new status 3 and size 11. Entry 2 keeps 5 although the list says 3, and
    // entry 3 stays because a merge does not remove what the list leaves out.
    KQFileCacheEngine::saveDicDataArray({paused1, paused2});
    // Storing runs in the background, and readStored sees only what has been written.
    catalogue.waitUntilStored();
    auto stored = KQCacheCatalogue::readStored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored["1"]->downStatus(), 3u);
    EXPECT_DOUBLE_EQ(stored["1"]->fileTotalSize(), 11);
    EXPECT_EQ(stored["2"]->downStatus(), 5u);
    EXPECT_EQ(stored["3"]->downStatus(), 3u);
}

}  // namespace
