// The offline download glue (launch repair, start, pause and resume, the
// notices to the cache screens), the video transfer-log upload and the share
// panel's tab-bar hook.

#include <cerrno>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQFileCacheModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/DownloadSession.h"
#include "platform/ui/Window.h"
#include "tests/shell/ShellTestSupport.h"
#include "widgets/KQShareView.h"

using platform::Json;
using platform::RunLoop;

namespace shelltest {
namespace {

// Plays the parts around the shell's glue: a test posts the notices that screens would post, or
// calls the delegate's engine callbacks itself, and then looks at the catalogue, the engine and
// the recorded requests. The download tests start from entries built here, and their fixture
// collects the progress and finished notices the glue sends back. The transfer-log tests keep
// records in the user defaults, post the same records and check what is left once the answer has
// come. Delays pass only as the main run loop is advanced, so a notice or answer due later must be
// waited for that way.
std::shared_ptr<KQCachedFileModel> entry(const std::string& id, uint64_t status, double progress = 0.5) {
    auto e = std::make_shared<KQCachedFileModel>();
    e->setVideoId(id);
    e->setVideoTitle("title " + id);
    e->setVideoUrl(std::string(kApiBase) + "static/" + id + ".mp4");
    e->setDownStatus(status);
    e->setDownloadProgress(progress);
    return e;
}

// Keeps the notices in the order they came, so a test can count them and compare the very objects
// they carried.
class DownloadGlueTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The catalogue is one shared object that outlives a test, so it is read again before the
        // app starts and observes anything.
        KQCacheCatalogue::shared().reload();
        launch();  // the start-up observes the download requests
        progress_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
            "KQ_CacheVideoProgressKey", nullptr, [this](const platform::Notification& n) {
                // This form of any_cast throws when the notice carries another type, so the glue
                // must post exactly a shared_ptr to KQFileCacheModel; a pointer to another model
                // class would not match.
                progress.push_back(std::any_cast<std::shared_ptr<KQFileCacheModel>>(n.object));
            }));
        finished_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
            "KQ_CacheVideoFinishedKey", nullptr, [this](const platform::Notification& n) {
                finished.push_back(std::any_cast<std::shared_ptr<KQFileCacheModel>>(n.object));
            }));
    }
    void TearDown() override {
        // A change to the catalogue may still be on its way to storage when the test body ends. It
        // is waited for before the base class takes the test's surroundings down.
        KQCacheCatalogue::shared().waitUntilStored();
        ShellTest::TearDown();
    }
    std::vector<std::shared_ptr<KQFileCacheModel>> progress, finished;
    // The callbacks capture the fixture. The tokens are declared after the two lists, so they are
    // destroyed before the lists the callbacks fill.
    platform::ObserverToken progress_, finished_;
};

// One entry for each status from 1 to 5, all with progress 0.5, shows which ones the repair
// touches: the status changes for 1 and 2 only, the progress for all five.
TEST_F(DownloadGlueTest, LaunchRepairPausesWaitingAndRunningEntriesAndZeroesProgress) {
    auto& catalogue = KQCacheCatalogue::shared();
    catalogue.putEntries({entry("1", 1), entry("2", 2), entry("3", 3), entry("4", 4), entry("5", 5)});
    catalogue.waitUntilStored();
    // Reading the entries back first makes the repair work on what was stored, as it would after a
    // real launch, and not on the objects made above.
    catalogue.reload();
    app->changeReadyAndDownloadingCacheVideoToPause();
    catalogue.waitUntilStored();
    auto stored = KQCacheCatalogue::readStored();
    std::vector<uint64_t> statuses;
    for (const auto& [id, e] : stored) {
        statuses.push_back(e->downStatus());
        EXPECT_EQ(e->downloadProgress(), 0.0);
    }
    // Statuses 1 and 2 become 3, while 3, 4 and 5 stay. The comparison relies on the entries
    // coming back in the order of their ids.
    EXPECT_EQ(statuses, (std::vector<uint64_t>{3, 3, 3, 4, 5}));
}

// Follows one download through three callbacks, each of which adds one progress record: half the
// bytes, all the bytes, and the file in place. Only the last may set status 5 and lead to the
// finished notice.
TEST_F(DownloadGlueTest, ProgressRecordsAndTheEndOfADownload) {
    auto e = entry("8815", 2);
    // The notice is what brings the engine into being; before the first one with a usable entry
    // the delegate has none.
    platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoFileKey", nullptr, std::any(e));
    ASSERT_TRUE(app->fileCacheEngine);
    EXPECT_TRUE(app->fileCacheEngine->doesContainFileWithFileId("8815"));
    EXPECT_TRUE(KQCacheCatalogue::shared().contains("8815"));

    auto& engine = *app->fileCacheEngine;
    // The callback gets bytes and the record holds units of 1048576 bytes: 5242880 gives 5.0,
    // 10485760 gives 10.0, and their quotient is the progress 0.5.
    app->downloadProgress(engine, 5242880, 10485760, "8815");
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0]->downStatus(), 2u);
    EXPECT_DOUBLE_EQ(progress[0]->downloadProgress(), 0.5);
    EXPECT_DOUBLE_EQ(progress[0]->fileWrittenSize(), 5.0);
    EXPECT_DOUBLE_EQ(progress[0]->fileTotalSize(), 10.0);

    // All bytes arrived, but the file is not in place yet: not finished.
    app->downloadProgress(engine, 10485760, 10485760, "8815");
    RunLoop::main().advance(2);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(KQCacheCatalogue::shared().entryForVideoId("8815")->downStatus(), 2u);

    // The callback at the full byte count already made the second record, so this one is the
    // third. It gets no sizes, so the total of 10.0 checked below was kept from the earlier
    // callbacks.
    app->downloadFinished(engine, "8815");
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[2]->downStatus(), 5u);
    auto stored = KQCacheCatalogue::shared().entryForVideoId("8815");
    EXPECT_EQ(stored->downStatus(), 5u);
    EXPECT_DOUBLE_EQ(stored->fileTotalSize(), 10.0);
    // The finished notice follows about a second after the end: not yet there at 0.9 s, there at
    // 1.1 s. Code that moves this delay must keep it between the two.
    RunLoop::main().advance(0.9);
    EXPECT_TRUE(finished.empty());
    RunLoop::main().advance(0.2);
    ASSERT_EQ(finished.size(), 1u);
    // Compares pointers: both notices must hand out the same record, not equal copies.
    EXPECT_EQ(finished[0], progress[2]);
}

// Any error, the disk's want of room too, marks the entry failed and tells
// the rows; nothing is shown over the window (the list decides that).
TEST_F(DownloadGlueTest, AnErrorMarksTheEntryFailedAndTellsTheRows) {
    ASSERT_TRUE(app->window);
    const platform::URLError errors[] = {platform::URLError{},
                                         platform::URLError{"NSPOSIXErrorDomain", ENOSPC, "no room"}};
    // Makes sure the second error really counts as a full disk; otherwise the loop would only try
    // two ordinary errors.
    ASSERT_TRUE(platform::isOutOfSpace(errors[1]));
    for (const auto& error : errors) {
        SCOPED_TRACE(error.domain);
        progress.clear();
        // The round before left the entry at status 4, so it is handed over again as running.
        // Posting it adds no progress record, which is why exactly one is expected after the
        // error.
        platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoFileKey", nullptr, std::any(entry("9", 2)));
        // Counted after the entry is handed over, so the comparison sees only what the error
        // itself adds to the window.
        const size_t shown = app->window->subviews().size();
        app->downloadError(*app->fileCacheEngine, "9", error);
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0]->downStatus(), 4u);
        EXPECT_EQ(progress[0]->fileId(), "9");
        EXPECT_EQ(KQCacheCatalogue::shared().entryForVideoId("9")->downStatus(), 4u);
        EXPECT_EQ(app->window->subviews().size(), shown) << "no toast";
    }
}

// The id is one the delegate's own engine knows, so only the identity of the engine passed in can
// make the callbacks be dropped.
TEST_F(DownloadGlueTest, CallbacksOfAnotherEngineAreIgnored) {
    platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoFileKey", nullptr, std::any(entry("9", 2)));
    KQFileCacheEngine other(std::weak_ptr<KQFileCacheEngineDelegate>{});
    app->downloadProgress(other, 1, 2, "9");
    app->downloadFinished(other, "9");
    app->downloadError(other, "9", platform::URLError{});
    EXPECT_TRUE(progress.empty());
}

// Each id would lead out of the cache folder, into a nested path, or, when empty, to no folder of
// its own. It must be refused before the catalogue, the engine or the network sees it.
TEST_F(DownloadGlueTest, IdsThatNameAPlaceOutsideTheCacheDownloadNothing) {
    for (const std::string id : {"../../../escaped", "a/b", "..", ""}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(KQFileCacheEngine::videoFilePath(id, "http://h/v.mp4"));
        auto e = entry(id, 1);
        e->setScreenshotUrl(std::string(kApiBase) + "static/shot.png");
        platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoFileKey", nullptr, std::any(e));
        RunLoop::main().advance(1);
        // The engine may not exist at all after a refused id, so it is tested for null before it
        // is asked.
        EXPECT_FALSE(app->fileCacheEngine && app->fileCacheEngine->doesContainFileWithFileId(id));
        EXPECT_FALSE(KQCacheCatalogue::shared().contains(id));
    }
    EXPECT_TRUE(requestsTo("shot.png").empty()) << "the still picture was not fetched";
    EXPECT_TRUE(requestsTo(".mp4").empty()) << "the video was not fetched";
    // A plain id gives a folder and a file named after it, and the query "?x=1" leaves no trace in
    // the file's name.
    EXPECT_EQ(KQFileCacheEngine::videoFilePath("8815", "http://h/v.mp4?x=1"),
              platform::joinPath(KQUtility::cacheFileDirectory(), "8815/8815_video.mp4"));
}

TEST_F(DownloadGlueTest, PauseOrResumeTogglesTheFileWhateverTheFlag) {
    answer("static/7.mp4", "", 1000);  // a download that keeps running
    app->pauseOrResumeCacheWithFileId("", true);
    EXPECT_FALSE(app->fileCacheEngine) << "an empty id does nothing";

    auto& catalogue = KQCacheCatalogue::shared();
    catalogue.putEntry(entry("7", 3));
    // A paused entry the engine does not know yet is handed to it and runs;
    // each request after that toggles it, whatever the flag says.
    struct Step {
        bool isPause, runningAfter;
    };
    // Each flag value appears once with the file starting and once with it stopping, so code that
    // obeyed the flag would fail in two of the four steps.
    for (const Step s : {Step{false, true}, Step{false, false}, Step{true, true}, Step{true, false}}) {
        app->pauseOrResumeCacheWithFileId("7", s.isPause);
        ASSERT_TRUE(app->fileCacheEngine);
        EXPECT_EQ(app->fileCacheEngine->isDownloadingFileWithFileId("7"), s.runningAfter) << s.isPause;
    }
    // An id in neither the engine nor the catalogue reaches the engine,
    // which knows nothing of it.
    app->pauseOrResumeCacheWithFileId("unknown", false);
    EXPECT_FALSE(app->fileCacheEngine->doesContainFileWithFileId("unknown"));
}

// The notice's object is empty here, so the handler must check it before it creates the engine.
TEST_F(DownloadGlueTest, ANoticeWithoutAnEntryStartsNothing) {
    platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoFileKey", nullptr);
    EXPECT_FALSE(app->fileCacheEngine);
}

class TransferLogTest : public ShellTest {
protected:
    // Posting does not store anything: a test that checks the removal has to put the records under
    // the defaults key as well.
    void post(const Json& records) {
        platform::NotificationCenter::defaultCenter().post("KQ_VideoTransferLogNotification", nullptr,
                                                           std::any(records));
    }
};

// The code counts as zero both as text and as a number. Another code, an answer without a code and
// a failed request all keep the records for a later upload.
TEST_F(TransferLogTest, UploadsAndRemovesOnCodeZero) {
    struct Case {
        const char* reply;  // nullptr: the request fails
        bool removed;
    };
    const Case cases[] = {{R"({"code":"0"})", true},
                          {R"({"code":0})", true},
                          {R"({"code":"2"})", false},
                          {R"({})", false},
                          {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "failure");
        // The fixture is taken down and set up by hand to give each case a new app and request
        // list. The loop ends on a set-up fixture, which the test framework then takes down.
        TearDown();
        SetUp();
        launch();
        Json records = Json::array({{{"@timestamp", "t"}, {"@version", "1"}, {"speed", 3}}});
        platform::UserDefaults::standard().set("KQ_VideoTransferModel_Key", records);
        if (c.reply) answer("log/uploadAppLog", c.reply);
        else loader->fail(std::string(kLogBase) + "log/uploadAppLog", platform::kURLErrorTimedOut);
        post(records);
        RunLoop::main().runFor(0.01);
        auto uploads = requestsTo("log/uploadAppLog");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(body(uploads[0]), (Json{{"appName", "logoneexception"}, {"logModels", records}}));
        EXPECT_EQ(!platform::UserDefaults::standard().has("KQ_VideoTransferModel_Key"), c.removed);
    }
}

// The answer takes 1 s, and a third record is stored meanwhile. Only the two that were sent may
// go, so clearing the whole key on success would lose {"n":3}.
TEST_F(TransferLogTest, RecordsStoredDuringTheUploadAreKept) {
    launch();
    Json records = Json::array({{{"n", 1}}, {{"n", 2}}});
    platform::UserDefaults::standard().set("KQ_VideoTransferModel_Key", records);
    answer("log/uploadAppLog", R"({"code":"0"})", 1.0);
    post(records);
    Json more = records;
    more.push_back({{"n", 3}});
    platform::UserDefaults::standard().set("KQ_VideoTransferModel_Key", more);
    RunLoop::main().advance(1.1);
    EXPECT_EQ(platform::UserDefaults::standard().object("KQ_VideoTransferModel_Key"), Json::array({{{"n", 3}}}));
}

TEST_F(TransferLogTest, TheSharePanelHidesAndShowsTheTabBarThroughTheShell) {
    // The handler is static and may be left from an earlier test; clearing it proves that this
    // launch installs it.
    KQShareView::hiddenTabbarHandler() = nullptr;
    platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
    launch();
    ASSERT_TRUE(KQShareView::hiddenTabbarHandler());
    auto tabs = AppDelegate::shared()->tabBarController;
    ASSERT_TRUE(tabs);
    KQShareView::hiddenTabbarHandler()(true, false);
    EXPECT_TRUE(tabs->isTabBarHidden());
    KQShareView::hiddenTabbarHandler()(false, false);
    EXPECT_FALSE(tabs->isTabBarHidden());
}

}  // namespace
}  // namespace shelltest
