// The offline cache in the running application (headless window, real
// clock) against the local service, which serves the sample video with
// ranges and at a set rate: a download asked for in the replay player runs,
// is paused and resumed from the local videos screen by taps (the resume
// asks for the rest with a range), ends byte-identical to the source, moves
// to "已下载" and plays offline without the network gate. A stop of the
// program mid-download (the engine and its transfer gone, the partial file
// left) completes on the next start. An error mid-download and a file that
// cannot be placed end in state 4, never 5, and with no "All files have
// been downloaded!", which the end of a good download shows as a banner and
// records in notices.log; a failure shows at once in the open list, whose
// button then resumes. Deleting an unfinished video throws away its partial
// download and the storage bar follows. A resume after the file changed on
// the server starts over and ends with the new file; a download announced
// larger than the disk can take stops at once in state 4, with no toast.
// The files of a download are the user's alone. The local videos screen is
// opened through the shell's slot, over the tab bar, as the personal tab's
// "本地视频" row opens it (the personal tab's own run taps that row).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/Model.h"
#include "cache/KQCacheScreens.h"
#include "downloads/KQFileCacheEngine.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/kits/LocalNotifications.h"
#include "platform/net/DownloadSession.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "replay/KQRecoderViewController.h"
#include "replay/KQReplayScreens.h"
#include "shell/AppDelegate.h"
#include "shell/KQShellScreens.h"
#include "shell/KQTabBarController.h"
#include "shell/ShellLaunch.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;
namespace fs = std::filesystem;

namespace {

// The first row's start/pause button on the local videos screen.
const char* const kRowButton = "350,184";
// The first row's picture.
const char* const kRow = "90,166";

class CacheScriptTest : public kqtest::HostedAppTest {
protected:
    CacheScriptTest() : HostedAppTest("cache", true) {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        KQCacheCatalogue::shared().reload();
        platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
        KQUtility::setLogined("1");
        KQUtility::setUseId("90001");
        KQUtility::setToken("SAMPLETOKEN90001");
        KQUtility::setCurrentSportType("basketball");
        replay::registerScreens();
        cache::registerScreens();
        shell::registerLaunch();
        ASSERT_TRUE(platform::Launch::handler()(Json::object()));
        RunLoop::main().runFor(0.5);
    }
    void TearDown() override {
        platform::DownloadSession::shared()->setFreeSpaceProbe(nullptr);
        if (player) player->releaseResource();
        player.reset();
        local.reset();
        RunLoop::main().runFor(0.3);
        if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
        AppDelegate::setShared(nullptr);
        platform::Application::shared().setDelegate(nullptr);
        KQCacheCatalogue::shared().waitUntilStored();
        HostedAppTest::TearDown();
        KQShellScreens::reset();
    }

    std::string videoUrl(const std::string& query, const std::string& file = "sample.mp4") const {
        return service->host() + "/static/" + file + (query.empty() ? "" : "?" + query);
    }
    // The player of a video asks for its download, as its download button does.
    void askDownload(const std::string& id, const std::string& query, const std::string& file = "sample.mp4") {
        auto record = Model::initWithDictionary({{"id", std::stoi(id)},
                                                 {"videoId", id},
                                                 {"title", "集锦 " + id},
                                                 {"path", videoUrl(query, file)},
                                                 {"snapshot", service->host() + "/static/img/clip2.png"},
                                                 {"videoType", "集锦"},
                                                 {"date", "2026-12-01 10:00:00"}});
        player = KQRecoderViewController::initWithModel(record, [](const std::string&, bool) {});
        player->downloadVideo();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return KQCacheCatalogue::shared().contains(id); }, 5));
    }
    void openLocalVideos() {
        local = KQShellScreens::localVideos()();
        // The application's stacks hide the system bar: the screens draw their own.
        auto nav = platform::NavigationController::withRoot(local);
        nav->setNavigationBarHidden(true);
        AppDelegate::shared()->tabBarController->presentViewController(nav, false);
        RunLoop::main().runFor(0.3);
    }
    uint64_t storedState(const std::string& id) {
        KQCacheCatalogue::shared().waitUntilStored();
        auto e = KQCacheCatalogue::readStored();
        return e.count(id) ? e[id]->downStatus() : 0;
    }
    std::string placed(const std::string& id, const std::string& query) {
        auto path = KQFileCacheEngine::videoFilePath(id, videoUrl(query));
        return path ? platform::readFile(*path).value_or("") : "";
    }
    static std::string source(const std::string& file = "sample.mp4") {
        return platform::readFile(std::string(KQ_SERVICE_MEDIA_DIR) + "/" + file).value_or("");
    }
    static unsigned modeOf(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
    int64_t partialSize(const std::string& query) {
        std::error_code ec;
        auto size = fs::file_size(platform::DownloadSession::shared()->partialPath(videoUrl(query)), ec);
        return ec ? -1 : static_cast<int64_t>(size);
    }
    bool running(const std::string& id) {
        auto app = AppDelegate::shared();
        return app && app->fileCacheEngine && app->fileCacheEngine->isDownloadingFileWithFileId(id);
    }
    std::vector<kqservice::RecordedRequest> videoRequests() { return service->requestsTo("/static/sample.mp4"); }

    KQRecoderViewController::Ptr player;
    std::shared_ptr<platform::ViewController> local;
};

TEST_F(CacheScriptTest, ADownloadPausesResumesWithARangeEndsIdenticalAndPlaysOffline) {
    const std::string q = "rate=60000";
    askDownload("6001", q);
    openLocalVideos();
    ASSERT_TRUE(run("the running tab",
                    "expect \"本地视频\" WITHIN 10\n"
                    "expect \"已下载\"\n"
                    "expect \"您还没有缓存任何视频\" WITHIN 10\n"
                    "tap \"下载中\"\n"
                    "expect \"集锦 6001\" WITHIN 10\n"
                    // The row's picture loads (no text says when).
                    "wait 1\n" +
                        shot("downloading")));
    ASSERT_TRUE(running("6001"));
    ASSERT_TRUE(run("pause", std::string("tap ") + kRowButton + "\nexpect \"下载暂停\" WITHIN 10\n"));
    EXPECT_FALSE(running("6001"));
    EXPECT_EQ(storedState("6001"), 3u);
    RunLoop::main().runFor(0.5);
    ASSERT_TRUE(run("resume", std::string("tap ") + kRowButton +
                                  "\n"
                                  "expect-not \"下载暂停\" WITHIN 10\n"));
    EXPECT_TRUE(running("6001"));
    ASSERT_TRUE(run("finished",
                    "expect \"您还没有缓存任何视频\" WITHIN 40\n"
                    "tap \"已下载\"\n"
                    "expect \"集锦 6001\" WITHIN 10\n"
                    "wait 0.5\n" +  // its picture loads
                        shot("downloaded")));
    EXPECT_EQ(storedState("6001"), 5u);
    EXPECT_EQ(placed("6001", q), source());
    auto requests = videoRequests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.back().header("Range").rfind("bytes=", 0), 0u) << "the resume asks for the rest";

    // Editing, on the finished tab.
    ASSERT_TRUE(run("editing",
                    "tap \"编辑\"\n"
                    "expect \"取消\" WITHIN 10\n"
                    "tap " +
                        std::string(kRow) +
                        "\n"
                        "expect \"删除(1)\" WITHIN 10\n" +
                        shot("editing") + "tap \"取消\"\nexpect \"编辑\" WITHIN 10\n"));

    // Offline: the finished video plays from its file without the gate.
    platform::Reachability::forceStatus(0);
    ASSERT_TRUE(run("play offline", std::string("tap ") + kRow + "\n"));
    // Presented from the local videos screen (by its stack), once it has come up.
    auto presentedPlayer = [&] {
        auto presented = local->presentedViewController();
        if (!presented && local->navigationController())
            presented = local->navigationController()->presentedViewController();
        return std::dynamic_pointer_cast<KQRecoderViewController>(presented);
    };
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto shown = presentedPlayer();
            return shown && shown->presentationFinished();
        },
        10));
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty()) << "no network notice";
    auto shown = presentedPlayer();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->collectRecoderFlag, 1) << "a cached file plays alone";
    ASSERT_TRUE(shown->url());
    EXPECT_EQ(*shown->url(), *KQFileCacheEngine::videoFilePath("6001", videoUrl(q)));
    shown->releaseResource();
    platform::Reachability::forceStatus(2);
}

TEST_F(CacheScriptTest, TheEndOfTheDownloadsShowsTheLocalNotificationAndRecordsIt) {
    platform::LocalNotifications::waitUntilRecorded();
    std::remove(platform::LocalNotifications::logPath().c_str());
    askDownload("6005", "rate=400000");
    openLocalVideos();
    ASSERT_TRUE(run("downloading",
                    "tap \"下载中\"\n"
                    "expect \"集锦 6005\" WITHIN 10\n"
                    "expect-not \"All files have been downloaded!\"\n"));
    // The banner at the top for 3 s, as the phone shows a local notification.
    ASSERT_TRUE(run("notice", "expect \"All files have been downloaded!\" WITHIN 30\n" + shot("all-downloaded") +
                                  "expect-not \"All files have been downloaded!\" WITHIN 10\n"));
    EXPECT_EQ(storedState("6005"), 5u);
    platform::LocalNotifications::waitUntilRecorded();
    auto log = platform::readFile(platform::LocalNotifications::logPath());
    ASSERT_TRUE(log) << "notices.log in the data folder";
    EXPECT_EQ(platform::LocalNotifications::logPath(), platform::Paths::dataDir() + "/notices.log");
    ASSERT_FALSE(log->empty());
    EXPECT_EQ(log->back(), '\n');
    EXPECT_EQ(log->find('\n'), log->size() - 1) << "one line";
    auto line = platform::jsonParse(*log);
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)["alertBody"], "All files have been downloaded!");
    EXPECT_TRUE((*line)["time"].is_string());
}

TEST_F(CacheScriptTest, AStopMidDownloadCompletesOnTheNextStart) {
    const std::string q = "rate=200000";
    askDownload("6002", q);
    auto app = AppDelegate::shared();
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto partial = platform::readFile(platform::DownloadSession::shared()->partialPath(videoUrl(q)));
            return partial && partial->size() > 200000;
        },
        20));
    // The program stops: its engine and transfer end, the partial file stays,
    // the catalogue is what was stored.
    app->fileCacheEngine->removeCacheFileWithFileId("6002");
    app->fileCacheEngine.reset();
    app->applicationWillTerminate();
    AppDelegate::setShared(nullptr);
    KQCacheCatalogue::shared().waitUntilStored();
    KQCacheCatalogue::shared().reload();
    ASSERT_TRUE(platform::Launch::handler()(Json::object()));
    RunLoop::main().runFor(0.5);
    EXPECT_EQ(storedState("6002"), 3u) << "a download running at the stop is paused at the start";
    service->clearRequests();
    openLocalVideos();
    ASSERT_TRUE(run("resume after the start",
                    "tap \"下载中\"\n"
                    "expect \"下载暂停\" WITHIN 10\n"
                    "tap " +
                        std::string(kRowButton) +
                        "\n"
                        "expect-not \"下载暂停\" WITHIN 10\n"))
        << "running " << running("6002") << " state " << storedState("6002");
    ASSERT_TRUE(run("finished after the start", "expect \"您还没有缓存任何视频\" WITHIN 40\n"))
        << "running " << running("6002") << " state " << storedState("6002") << " requests " << videoRequests().size();
    EXPECT_EQ(storedState("6002"), 5u);
    EXPECT_EQ(placed("6002", q), source());
    auto requests = videoRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().header("Range").rfind("bytes=", 0), 0u) << "continued, not started over";
}

TEST_F(CacheScriptTest, AnErrorMidDownloadAndAFileThatCannotBePlacedEndFailedNeverFinished) {
    platform::LocalNotifications::waitUntilRecorded();
    std::remove(platform::LocalNotifications::logPath().c_str());
    askDownload("6003", "failAfter=150000");
    fs::create_directories(*KQFileCacheEngine::videoFilePath("6004", videoUrl("")));
    askDownload("6004", "");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return storedState("6003") == 4 && storedState("6004") == 4; }, 20));
    openLocalVideos();
    ASSERT_TRUE(run("failed rows",
                    "tap \"下载中\"\n"
                    "expect \"下载失败\" WITHIN 10\n"
                    // The rows' pictures load (no text says when).
                    "wait 0.5\n" +
                        shot("failed")));
    RunLoop::main().runFor(1.5);
    EXPECT_EQ(storedState("6003"), 4u);
    EXPECT_EQ(storedState("6004"), 4u);
    EXPECT_FALSE(running("6003"));
    EXPECT_FALSE(running("6004"));
    // Nothing was downloaded: no "All files have been downloaded!".
    platform::LocalNotifications::waitUntilRecorded();
    EXPECT_EQ(platform::readFile(platform::LocalNotifications::logPath()).value_or("").find("All files"),
              std::string::npos);
}

TEST_F(CacheScriptTest, AFailureWhileTheListIsOpenShowsAtOnceAndTheButtonResumes) {
    askDownload("6005", "rate=60000&failAfter=150000");
    openLocalVideos();
    ASSERT_TRUE(run("running",
                    "tap \"下载中\"\n"
                    "expect \"集锦 6005\" WITHIN 10\n"
                    "expect \"/\" WITHIN 10\n"));
    // The failure reaches the open list: no reopening.
    ASSERT_TRUE(run("failed",
                    "expect \"下载失败\" WITHIN 15\n"
                    "expect-not \"/\"\n" +
                        shot("failed-while-open")));
    EXPECT_EQ(storedState("6005"), 4u);
    EXPECT_FALSE(running("6005"));
    // Its button resumes (from what was received); it never stores a pause.
    ASSERT_TRUE(run("resume", std::string("tap ") + kRowButton +
                                  "\n"
                                  "expect-not \"下载失败\" WITHIN 10\n"));
    EXPECT_NE(storedState("6005"), 3u);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !running("6005"); }, 15)) << "the download fails again";
    ASSERT_TRUE(run("failed again", "expect \"下载失败\" WITHIN 10\n"));
    EXPECT_EQ(storedState("6005"), 4u);
    auto requests = videoRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().header("Range").rfind("bytes=", 0), 0u) << "the resume asks for the rest";
}

TEST_F(CacheScriptTest, DeletingAnUnfinishedVideoThrowsAwayItsPartialDownloadAndFreesItsSpace) {
    const std::string q = "rate=60000";
    const std::string partial = platform::DownloadSession::shared()->partialPath(videoUrl(q));
    askDownload("6006", q);
    openLocalVideos();
    ASSERT_TRUE(run("running",
                    "tap \"下载中\"\n"
                    "expect \"集锦 6006\" WITHIN 10\n"
                    "expect \"/\" WITHIN 10\n"));
    // Paused once enough of it has arrived to count in the storage bar (a
    // tenth of a megabyte and more).
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return partialSize(q) > 150000; }, 20));
    ASSERT_TRUE(run("pause", std::string("tap ") + kRowButton + "\nexpect \"下载暂停\" WITHIN 10\n"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return fs::exists(partial + ".json"); }, 5));
    EXPECT_GT(fs::file_size(partial), 0u);
    // Opened again, the storage bar counts the paused video.
    AppDelegate::shared()->tabBarController->dismissViewControllerAnimated(false);
    openLocalVideos();
    ASSERT_TRUE(run("counted", "expect-not \"占用空间0.0M\" WITHIN 10\n"));
    ASSERT_TRUE(run("delete",
                    "tap \"下载中\"\n"
                    "expect \"集锦 6006\" WITHIN 10\n"
                    "tap \"编辑\"\n"
                    "tap " +
                        std::string(kRow) +
                        "\n"
                        "tap \"删除(1)\"\n"
                        "expect \"您还没有缓存任何视频\" WITHIN 10\n"
                        "expect \"占用空间0.0M\" WITHIN 10\n" +
                        shot("deleted-unfinished")));
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !fs::exists(partial) && !fs::exists(partial + ".json"); }, 5))
        << "the partial download and its record go";
    EXPECT_EQ(storedState("6006"), 0u);
}

TEST_F(CacheScriptTest, AResumeAfterTheFileChangedOnTheServerEndsWithTheNewFile) {
    const std::string q = "rate=60000";
    askDownload("6005", q);
    openLocalVideos();
    ASSERT_TRUE(run("running", "tap \"下载中\"\nexpect \"集锦 6005\" WITHIN 10\n"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return partialSize(q) > 100000; }, 20));
    ASSERT_TRUE(run("pause", std::string("tap ") + kRowButton + "\nexpect \"下载暂停\" WITHIN 10\n"));
    RunLoop::main().runFor(0.5);
    // The video is replaced on the server by another version of the same
    // length, and the server answers ranges of the new file whatever
    // If-Range says: only the ETag tells the versions apart.
    std::string replaced = source();
    ASSERT_FALSE(replaced.empty());
    for (auto& c : replaced) c = static_cast<char>(~c);
    service->setAnswer("/static/sample.mp4", {200, replaced, "video/mp4", 0, {{"ETag", "\"v2\""}}, true});
    service->clearRequests();
    ASSERT_TRUE(run("resume", std::string("tap ") + kRowButton + "\nexpect-not \"下载暂停\" WITHIN 10\n"));
    ASSERT_TRUE(run("finished", "expect \"您还没有缓存任何视频\" WITHIN 40\n"));
    EXPECT_EQ(storedState("6005"), 5u);
    EXPECT_TRUE(placed("6005", q) == replaced) << "the new file whole, not the old one's start and the new one's rest";
    auto requests = videoRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Range").rfind("bytes=", 0), 0u) << "the resume asks for the rest";
    EXPECT_FALSE(requests[0].header("If-Range").empty()) << "naming the version it has";
    EXPECT_NE(requests[0].header("If-Range"), "\"v2\"");
    EXPECT_EQ(requests[1].header("Range"), "") << "then the whole new file";
}

TEST_F(CacheScriptTest, ADownloadAnnouncedBeyondTheFreeSpaceStopsWithNoSpace) {
    // A 420 MB volume: enough for the check when the download is asked for,
    // not for a video the server announces as 20 GB.
    platform::DownloadSession::shared()->setFreeSpaceProbe([](const std::string&) { return 420ll << 20; });
    kqservice::LocalService::Answer huge{200, std::string(64 * 1024, 'v'), "video/mp4", 0};
    huge.announcedLength = 20ll << 30;
    service->setAnswer("/static/huge.mp4", huge);
    askDownload("6007", "", "huge.mp4");
    // The download stops at once; nothing is shown over the screen.
    ASSERT_TRUE(run("no space", "wait 1\nexpect-not \"存储空间不足\"\n" + shot("no-space")));
    EXPECT_EQ(storedState("6007"), 4u);
    EXPECT_FALSE(running("6007"));
    std::error_code ec;
    auto written = fs::file_size(platform::DownloadSession::shared()->partialPath(videoUrl("", "huge.mp4")), ec);
    EXPECT_EQ(ec ? 0u : written, 0u) << "nothing written";
    openLocalVideos();
    ASSERT_TRUE(run("failed row", "tap \"下载中\"\nexpect \"下载失败\" WITHIN 10\n"));
}

TEST_F(CacheScriptTest, TheFilesOfADownloadAreTheUsersAlone) {
    const std::string q = "rate=400000";
    mode_t saved = ::umask(0);
    askDownload("6006", q);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return partialSize(q) > 0; }, 20));
    EXPECT_EQ(modeOf(platform::DownloadSession::shared()->partialPath(videoUrl(q))), 0600u) << "the partial file";
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return storedState("6006") == 5; }, 40));
    ::umask(saved);
    EXPECT_EQ(modeOf(*KQFileCacheEngine::videoFilePath("6006", videoUrl(q))), 0600u) << "the video";
    auto still = KQUtility::cacheVideoSnapshotLocalPathBy("6006");
    ASSERT_TRUE(still);
    EXPECT_EQ(modeOf(*still), 0600u) << "its still picture";
}

}  // namespace
