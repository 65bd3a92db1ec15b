// The video lists and the local videos screen: the two service modes'
// paging, the cache lists read from the catalogue, editing, deleting (folders
// and catalogue entries, never outside the cache folder), the finish notice,
// and the storage bar's texts and width.

#include <gtest/gtest.h>

#include <filesystem>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQFileCacheModel.h"
#include "cache/KQCacheScreens.h"
#include "cache/KQLocalVideoViewControllerManager.h"
#include "cache/KQMyVideoViewController.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KQShellScreens.h"
#include "tests/cache/CacheTestSupport.h"
#include "tests/support/TestSupport.h"
#include "widgets/QPRefresh.h"

using namespace cachetest;
using platform::Json;
using platform::RunLoop;
namespace fs = std::filesystem;

namespace {

// Returns the parameters of each recorded request for a method, oldest first, so the size of the
// result is also the number of requests sent.
std::vector<Json> paramsOf(const std::string& method) {
    std::vector<Json> out;
    for (const auto& r : service().requestsTo(method)) {
        // With exceptions turned off, a body that is no JSON yields a discarded value. That is not
        // an object, so it is passed on as it is and still counts as a request.
        Json body = Json::parse(r.body, nullptr, false);
        out.push_back(body.is_object() && body.contains("body") ? body["body"] : body);
    }
    return out;
}

// Builds records numbered from 9000 + first. A start of 100 gives 9100 onwards, so a second page
// shares no id with the first one's 9000 to 9019.
Json videoItems(int count, int first = 0) {
    Json items = Json::array();
    for (int i = first; i < first + count; ++i)
        items.push_back({{"id", 9000 + i}, {"videoId", std::to_string(9000 + i)}, {"title", "v"}});
    return items;
}

// Runs the real screens in a window against a local service. The catalogue, settings, run loop and
// screen hooks are shared by the whole process, so SetUp and TearDown have to bring each back to a
// known state.
class CacheScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        platform::Application::shared().reset();
        platform::Reachability::forceStatus(2);
        platform::Settings::shared().set("api.base", service().baseUrl());
        service().clearRequests();
        service().clearAnswers();
        // Comes after the state reset, so entries that an earlier test left in memory are not
        // carried into this one.
        KQCacheCatalogue::shared().reload();
        // Fills the KQShellScreens factories through which the tests open their screens, so it has
        // to run before a test asks for one.
        cache::registerScreens();
        window = std::make_shared<platform::Window>();
        nav = platform::NavigationController::withRoot(std::make_shared<platform::ViewController>());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    // Lets go of the screens first, then waits for a catalogue write still under way, so that it
    // cannot land in the next test's storage.
    void TearDown() override {
        nav.reset();
        window.reset();
        KQCacheCatalogue::shared().waitUntilStored();
        platform::Application::shared().reset();
        platform::Reachability::forceStatus(std::nullopt);
        platform::Settings::shared().set("api.base", nullptr);
        KQShellScreens::reset();
        RunLoop::main().reset();
    }
    // Entries in the catalogue with a folder each.
    void catalogue(const std::vector<std::shared_ptr<KQCachedFileModel>>& entries) {
        for (const auto& e : entries) {
            // An id that names no cache folder gets no directory here but is still put in the
            // catalogue; the test with ids such as "../x" relies on that.
            if (auto dir = KQUtility::cacheVideoDirectory(e->videoId())) {
                fs::create_directories(*dir);
                platform::writeFileAtomic(*dir + "/" + e->videoId() + "_video.mp4", "x");
            }
        }
        KQCacheCatalogue::shared().putEntries(entries);
        // The write finishes in the background, so without this wait a test could open a screen or
        // read the store too early.
        KQCacheCatalogue::shared().waitUntilStored();
    }
    // Builds the screen through its registered factory, as the app would, and runs the loop
    // briefly so that work queued by the push is done before the caller looks at the lists.
    std::shared_ptr<KQLocalVideoViewControllerManager> openLocalVideos() {
        auto screen = std::dynamic_pointer_cast<KQLocalVideoViewControllerManager>(KQShellScreens::localVideos()());
        nav->pushViewController(screen, false);
        RunLoop::main().advance(0.1);
        return screen;
    }
    // Sorted, so that comparisons do not depend on the order in which the list holds its entries.
    static std::vector<std::string> ids(const KQMyVideoViewController& list) {
        std::vector<std::string> out;
        for (const auto& e : list.videoDataArray()) out.push_back(e->videoId());
        std::sort(out.begin(), out.end());
        return out;
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;
};

TEST_F(CacheScreensTest, TheTwoServiceModesPageWithNumericPageIndexAndTheirPageSizes) {
    struct Case {
        int type;
        const char* path;
        const char* method;
        int pageSize;
    };
    // Type 0 asks for 20 records a page and type 2 for 10, each through its own service method;
    // the same steps run for both.
    for (const Case c : {Case{0, "/api/my/getMyVideoClips", "getMyVideoClips", 20},
                         Case{2, "/api/ClipInfo/getVideoClipsByTeamId", "getVideoClipsByTeamId", 10}}) {
        SCOPED_TRACE(c.type);
        service().clearRequests();
        // A full page of the mode's records, numbered from `first`.
        auto fullPage = [&](int first) {
            if (c.type == 0) return videoItems(c.pageSize, first);
            Json items = Json::array();
            for (int i = first; i < first + c.pageSize; ++i)
                items.push_back({{"gameId", "1"}, {"video", {{"id", i}, {"videoId", std::to_string(i)}}}});
            return items;
        };
        const Json full = fullPage(0);
        // The two modes wrap their lists differently: type 0 has the array directly under "data",
        // type 2 has it under "data.wrappers". The answer stays in place for later requests until
        // it is replaced.
        auto answer = [&](const Json& items) {
            Json data = c.type == 0 ? items : Json{{"wrappers", items}};
            service().setAnswer(c.path, {200, Json{{"code", "0"}, {"data", data}}.dump()});
        };
        // Has to be set before the push, because opening the screen already requests the first
        // page.
        answer(full);
        auto screen = c.type == 0
                          ? std::dynamic_pointer_cast<KQMyVideoViewController>(KQShellScreens::myVideos()())
                          : std::dynamic_pointer_cast<KQMyVideoViewController>(KQShellScreens::teamVideos()("77"));
        nav->pushViewController(screen, false);
        // The answers come over the loopback in real time.
        auto rowsBecome = [&](int n) {
            return RunLoop::main().runUntil([&] { return screen->videoTableView()->numberOfRowsInSection(0) == n; },
                                            10);
        };
        EXPECT_TRUE(rowsBecome(c.pageSize));
        EXPECT_EQ(paramsOf(c.method).size(), 1u);
        EXPECT_EQ(screen->titleLabel()->text(), c.type == 2 ? "球队视频" : "我的视频");
        answer(fullPage(100));
        screen->loadMoreData();
        // Waits only until the second request has reached the service. Its rows arrive later,
        // which is why they are awaited separately below.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return paramsOf(c.method).size() == 2; }));
        auto params = paramsOf(c.method);
        EXPECT_EQ(params[0]["pageIndex"], 1);
        EXPECT_EQ(params[1]["pageIndex"], 2) << "a number, not a text";
        EXPECT_EQ(params[1]["pageSize"], c.pageSize);
        if (c.type == 2) EXPECT_EQ(params[0]["teamId"], "77");
        if (c.type == 0) EXPECT_EQ(params[0]["sportType"], "basketball");
        // The second page is added to the first: 40 rows for type 0, 20 for type 2.
        EXPECT_TRUE(rowsBecome(2 * c.pageSize));
        // An empty page stops the asking.
        answer(Json::array());
        screen->loadMoreData();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return paramsOf(c.method).size() == 3; }));
        // The condition is never true, so the loop runs for the full half second. A request that
        // was received does not mean its answer was handled, and the list must know the page was
        // empty before it is asked again.
        RunLoop::main().runUntil([] { return false; }, 0.5);
        screen->loadMoreData();
        RunLoop::main().advance(1.5);
        // Still three: the last call to loadMoreData sent nothing.
        EXPECT_EQ(paramsOf(c.method).size(), 3u);
        EXPECT_EQ(QPRefresh::footerRefreshingText(screen->videoTableView()).value_or(""), "没有更多视频了");
        // A refresh starts over at page 1 and replaces the list.
        answer(videoItems(3));
        // Replaces the answer just set, whose flat records do not fit type 2, with a single
        // wrapped record. The refreshed list therefore has 3 rows for type 0 and 1 for type 2.
        if (c.type == 2) answer(Json::array({full[0]}));
        screen->refreshData();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return paramsOf(c.method).size() == 4; }));
        EXPECT_TRUE(rowsBecome(c.type == 0 ? 3 : 1));
        EXPECT_EQ(paramsOf(c.method)[3]["pageIndex"], 1);
        nav->popToRootViewControllerAnimated(false);
    }
}

// A tapped video of each mode is presented; the presentation's completion
// hides the status bar and starts the player.
TEST_F(CacheScreensTest, EachModesVideoIsStartedByItsPresentation) {
    // Players handed out by the factories, and players reported as presented. Equal lists mean
    // that each player made was started exactly once and in the same order.
    std::vector<KQShellScreens::Screen> made, started;
    auto player = [&made] {
        made.push_back(std::make_shared<platform::ViewController>());
        return made.back();
    };
    // The three factories differ in their parameters but return a plain controller from the same
    // helper, so one list covers the service videos, the team videos and the cached ones.
    KQShellScreens::videoPlayer() = [&](const std::shared_ptr<Model>&, KQShellScreens::VideoPlayerMode,
                                        KQShellScreens::VideoFavorite) { return player(); };
    KQShellScreens::teamVideoPlayer() = [&](const std::shared_ptr<KQGameClipsModel>&, const std::string&,
                                            const std::string&, KQShellScreens::TeamVideoFavorite) { return player(); };
    KQShellScreens::cachedVideoPlayer() = [&](const std::shared_ptr<KQCachedFileModel>&,
                                              KQShellScreens::VideoFavorite) { return player(); };
    // Checks the status bar inside the hook, which pins the order: it has to be hidden before the
    // player is started.
    KQShellScreens::replayPresented() = [&](const KQShellScreens::Screen& screen) {
        EXPECT_TRUE(platform::Application::shared().isStatusBarHidden());
        started.push_back(screen);
    };
    // Shows the status bar again as well as closing the player. Left hidden, it would let the next
    // round's check pass without the screen having done anything.
    auto dismiss = [&] {
        if (nav->presentedViewController()) nav->dismissViewControllerAnimated(false);
        platform::Application::shared().setStatusBarHidden(false);
        RunLoop::main().advance(0.5);
    };

    service().setAnswer("/api/my/getMyVideoClips", {200, Json{{"code", "0"}, {"data", videoItems(1)}}.dump()});
    // The additional braces around the gameId record make "wrappers" an array of one element
    // rather than an object.
    service().setAnswer(
        "/api/ClipInfo/getVideoClipsByTeamId",
        {200,
         Json{{"code", "0"}, {"data", {{"wrappers", {{{"gameId", "1"}, {"video", {{"id", 7}, {"videoId", "7"}}}}}}}}}
             .dump()});
    for (auto screen : {std::dynamic_pointer_cast<KQMyVideoViewController>(KQShellScreens::myVideos()()),
                        std::dynamic_pointer_cast<KQMyVideoViewController>(KQShellScreens::teamVideos()("77"))}) {
        nav->pushViewController(screen, false);
        ASSERT_TRUE(
            RunLoop::main().runUntil([&] { return screen->videoTableView()->numberOfRowsInSection(0) == 1; }, 10));
        // Calls the table's selection handler directly, which stands in for a tap on the first
        // row.
        screen->didSelectRowAtIndexPath(screen->videoTableView().get(), platform::IndexPath(0, 0));
        RunLoop::main().advance(0.5);
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(nav->presentedViewController(), made.back());
        EXPECT_EQ(started, made);
        dismiss();
        nav->popToRootViewControllerAnimated(false);
    }

    catalogue({entry("a", 5, 100)});
    auto local = openLocalVideos();
    auto finished = local->cachedVideoViewController();
    finished->didSelectRowAtIndexPath(finished->videoTableView().get(), platform::IndexPath(0, 0));
    RunLoop::main().advance(0.5);
    // Two players from the service modes and one from the cached video.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(nav->presentedViewController(), made.back());
    EXPECT_EQ(started, made);
    dismiss();
}

// Both answers arrive with HTTP status 200 and an empty list; only the code in the body differs.
// "0" leads to the view with tag 300, "5" to the error view.
TEST_F(CacheScreensTest, AnEmptyFirstPageShowsTheNoVideosViewAndAFailureTheErrorView) {
    service().setAnswer("/api/my/getMyVideoClips", {200, R"({"code":"0","data":[]})"});
    auto screen = std::dynamic_pointer_cast<KQMyVideoViewController>(KQShellScreens::myVideos()());
    nav->pushViewController(screen, false);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->view()->viewWithTag(300) != nullptr; }));
    service().setAnswer("/api/my/getMyVideoClips", {200, R"({"code":"5","data":[]})"});
    screen->refreshData();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->errorView != nullptr; }));
}

TEST_F(CacheScreensTest, TheTabsSplitTheCatalogueByStateAndDeletingRemovesFoldersAndEntriesOnly) {
    // Only state 5 belongs on the finished tab. The other tab takes the rest, including 7, which
    // is not among the row's states 1 to 5.
    catalogue({entry("a", 5, 100), entry("b", 5, 50), entry("c", 3, 10), entry("d", 4, 10), entry("e", 7, 10)});
    auto screen = openLocalVideos();
    auto finished = screen->cachedVideoViewController();
    ASSERT_TRUE(finished);
    EXPECT_EQ(ids(*finished), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(screen->rightItem()->isHidden());
    screen->JHeaderMenuSelectedAtIndex(1);
    auto running = screen->cachingVideoViewController();
    ASSERT_TRUE(running);
    EXPECT_EQ(ids(*running), (std::vector<std::string>{"c", "d", "e"}));
    // Both lists know which tab is shown.
    EXPECT_EQ(finished->currentCacheStatus(), 2u);
    // The status is the tab index plus one, and it is set on the hidden list as well as the
    // visible one.
    EXPECT_EQ(running->currentCacheStatus(), 2u);
    screen->JHeaderMenuSelectedAtIndex(0);
    EXPECT_EQ(finished->currentCacheStatus(), 1u);
    EXPECT_EQ(running->currentCacheStatus(), 1u);

    // Edit, select two, delete.
    screen->rightItemPressed();
    EXPECT_EQ(screen->leftItem()->titleForState(platform::ControlStateNormal), "取消");
    // The right item has two roles: the first press starts editing, and a press with videos
    // selected deletes them. In between, with nothing selected, it is hidden.
    EXPECT_TRUE(screen->rightItem()->isHidden());
    finished->didSelectRowAtIndexPath(finished->videoTableView().get(), platform::IndexPath(0, 0));
    finished->didSelectRowAtIndexPath(finished->videoTableView().get(), platform::IndexPath(0, 1));
    EXPECT_EQ(screen->rightItem()->titleForState(platform::ControlStateNormal), "删除(2)");
    EXPECT_FALSE(screen->rightItem()->isHidden());
    // A second tap on a selected row takes it out of the selection again, so the count drops from
    // 2 to 1; the next tap puts it back.
    finished->didSelectRowAtIndexPath(finished->videoTableView().get(), platform::IndexPath(0, 1));
    EXPECT_EQ(screen->rightItem()->titleForState(platform::ControlStateNormal), "删除(1)");
    finished->didSelectRowAtIndexPath(finished->videoTableView().get(), platform::IndexPath(0, 1));
    screen->rightItemPressed();
    RunLoop::main().advance(1);
    // Deletion reaches the store in the background, so the checks below have to wait for it.
    KQCacheCatalogue::shared().waitUntilStored();
    EXPECT_TRUE(finished->videoDataArray().empty());
    EXPECT_FALSE(screen->isEditing());
    EXPECT_TRUE(screen->rightItem()->isHidden());
    EXPECT_FALSE(fs::exists(*KQUtility::cacheVideoDirectory("a")));
    EXPECT_FALSE(fs::exists(*KQUtility::cacheVideoDirectory("b")));
    EXPECT_TRUE(fs::exists(*KQUtility::cacheVideoDirectory("c")));
    // Reads what was stored instead of the catalogue in memory, so a deletion that was never
    // written would be noticed.
    auto stored = KQCacheCatalogue::readStored();
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_FALSE(stored.count("a"));
    EXPECT_TRUE(stored.count("c"));
    // The remaining c, d and e add up to 10 + 10 + 10. The files on disk hold one byte each, so
    // the sum has to come from the catalogue's sizes.
    EXPECT_EQ(screen->usedMemoryLabel()->text(), "占用空间30.0M");
}

TEST_F(CacheScreensTest, DeletingAnEntryWhoseIdNamesNoCacheFolderRemovesNothingOnDisk) {
    // Entries a corrupt or foreign catalogue might hold.
    const std::string outside = fs::path(KQUtility::cacheFileDirectory()).parent_path().string() + "/x";
    fs::create_directories(outside);
    fs::create_directories(KQUtility::cacheFileDirectory() + "/keep");
    catalogue({entry("../x", 5), entry("", 5), entry("a/b", 5), entry("keep", 3)});
    auto screen = openLocalVideos();
    auto finished = screen->cachedVideoViewController();
    // Such entries are still listed, so the user can get rid of them; deleting them takes them out
    // of the catalogue while the disk stays as it was.
    ASSERT_EQ(finished->videoDataArray().size(), 3u);
    finished->deleteCacheArrayWithIndexArray({"../x", "", "a/b"});
    RunLoop::main().advance(1);
    KQCacheCatalogue::shared().waitUntilStored();
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(KQUtility::cacheFileDirectory()));
    EXPECT_TRUE(fs::exists(KQUtility::cacheFileDirectory() + "/keep"));
    auto stored = KQCacheCatalogue::readStored();
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored.count("keep"));
    // The last entries gone: the stored catalogue goes.
    screen->JHeaderMenuSelectedAtIndex(1);
    screen->cachingVideoViewController()->deleteCacheArrayWithIndexArray({"keep"});
    KQCacheCatalogue::shared().waitUntilStored();
    // The key itself has to be gone, not merely hold an empty collection.
    EXPECT_TRUE(platform::UserDefaults::standard().object("KQ_CacheVideoFileKey").is_null());
}

// The checks follow each notice without running the loop, so the screen has to react while the
// notice is being posted.
TEST_F(CacheScreensTest, AFinishNoticeMovesAFinishedEntryOnceAndIgnoresOthers) {
    catalogue({entry("a", 5, 1), entry("c", 2, 10)});
    auto screen = openLocalVideos();
    screen->JHeaderMenuSelectedAtIndex(1);
    screen->rightItemPressed();
    auto running = screen->cachingVideoViewController();
    running->didSelectRowAtIndexPath(running->videoTableView().get(), platform::IndexPath(0, 0));
    EXPECT_EQ(screen->rightItem()->titleForState(platform::ControlStateNormal), "删除(1)");
    // Sets only the file id. The notice says nothing about the state, so the screen has to look up
    // in the catalogue whether the video is finished.
    auto post = [](const std::string& id) {
        auto r = std::make_shared<KQFileCacheModel>();
        r->setFileId(id);
        platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoFinishedKey", nullptr, std::any(r));
    };
    post("c");  // still running in the catalogue: not finished
    EXPECT_EQ(screen->cachedVideoViewController()->videoDataArray().size(), 1u);
    auto finishedC = entry("c", 5, 10);
    // Puts c in the catalogue as finished, which makes the same notice count from now on.
    KQCacheCatalogue::shared().putEntry(finishedC);
    post("c");
    post("c");  // twice: listed once
    post("a");  // already listed
    EXPECT_EQ(screen->cachedVideoViewController()->videoDataArray().size(), 2u);
    EXPECT_TRUE(running->videoDataArray().empty());
    // c was selected for deletion while it was running. It has to leave the selection together
    // with the list, or the delete item would go on offering a video that is no longer there.
    EXPECT_TRUE(running->deleteVideoArray().empty());
    EXPECT_TRUE(screen->rightItem()->isHidden());
}

TEST_F(CacheScreensTest, StorageTextsAndTheUsedPartOfTheBar) {
    struct Text {
        double mb;
        const char* text;
    };
    // The unit changes at exactly 1024: 1023.9 stays in megabytes, and 1536 / 1024 gives "1.5G".
    for (const Text t : {Text{0, "0.0M"}, Text{1023.9, "1023.9M"}, Text{1024, "1.0G"}, Text{1536, "1.5G"}}) {
        EXPECT_EQ(KQLocalVideoViewControllerManager::memoryText(t.mb), t.text);
    }
    struct Bar {
        double used, free, width;
    };
    // The width is the used share of the whole: 375 * 300 / (300 + 100) = 281.25. With both sizes
    // zero the result has to be 0 rather than a division by zero, and with nothing free the bar is
    // full.
    for (const Bar b : {Bar{0, 100, 0}, Bar{0, 0, 0}, Bar{300, 100, 281.25}, Bar{50, 0, 375}, Bar{100, 300, 93.75}}) {
        SCOPED_TRACE(b.used);
        EXPECT_DOUBLE_EQ(KQLocalVideoViewControllerManager::usedBarWidth(375, b.used, b.free), b.width);
    }
    catalogue({entry("a", 5, 1536)});
    auto screen = openLocalVideos();
    EXPECT_EQ(screen->usedMemoryLabel()->text(), "占用空间1.5G");
    // Free space depends on the machine, so only the start of the text is checked: rfind from
    // position 0 gives 0 just when the text begins with the prefix. The bar's width depends on it
    // too, hence only an upper limit.
    EXPECT_EQ(screen->canUsedMemoryLabel()->text().rfind("可用空间", 0), 0u);
    EXPECT_LE(screen->usedMemoryBar()->frame().width(), 375);
}

}  // namespace
