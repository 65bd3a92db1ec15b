// The venue camera viewer in the running host (headless window, real
// clock), opened from a small stand-in of the venue detail that asks the
// local service for the venue's courts and presents the viewer as the venue
// detail does; automation scripts tap and read the screen as a person would.
// The cameras are the local service's live stream.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "api/KQHttpHelper.h"
#include "api/KQOperations.h"
#include "api/models/KQCourtListModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "shell/KQMovieSuperViewController.h"
#include "viewer/VNMovieViewController.h"
#include "playback/VNRecordStreamingEngine.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"
#include "widgets/VNScrollView.h"

using platform::Json;
using platform::RunLoop;

namespace {

// Stands in for the venue detail: its camera button loads the courts of
// venue 101 and presents the viewer over those that have cameras.
class VenueHostScreen : public platform::ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(platform::Color(1, 1, 1, 1));
        auto button = std::make_shared<platform::Button>(platform::Rect{87, 300, 200, 44});
        button->setTitle("场馆直播");
        button->setTitleColor(platform::Color(0, 0, 0, 1));
        auto* self = this;
        button->addTarget(
            this, [self](platform::Control*, unsigned) { self->openCameras(); }, platform::ControlEventTouchUpInside);
        view()->addSubview(button);
        auto full = std::make_shared<platform::Button>(platform::Rect{87, 360, 200, 44});
        full->setTitle("全屏直播");
        full->setTitleColor(platform::Color(0, 0, 0, 1));
        full->addTarget(
            this, [self](platform::Control*, unsigned) { self->openFullScreen(); },
            platform::ControlEventTouchUpInside);
        view()->addSubview(full);
    }

    // As the game detail does for full-screen live viewing: the container
    // over the landscape screen, with a live stream playing in it.
    void openFullScreen() {
        KQUtility::setShouldOrientationAll(true);
        container = std::make_shared<KQMovieSuperViewController>();
        auto size = platform::Device::screenSize();
        container->setFrame({0, 0, size.height, size.width});
        auto weak = std::weak_ptr<platform::ViewController>(shared_from_this());
        presentViewController(container, false, [weak] {
            auto self = std::static_pointer_cast<VenueHostScreen>(weak.lock());
            if (!self) return;
            auto c = self->container;
            auto player = std::make_shared<platform::View>(c->view()->bounds());
            c->view()->addSubview(player);
            self->stream = VNRecordStreamingEngine::initWithLiveStreamingUrl(self->liveUrl, player, {}, "高清", "g101");
        });
    }

    void openCameras() {
        auto weak = std::weak_ptr<platform::ViewController>(shared_from_this());
        http->send(
            kqop::getCourtList, Json{{"stadiumId", "101"}},
            [weak](std::shared_ptr<KQCourtListModel>& found) {
                auto self = std::static_pointer_cast<VenueHostScreen>(weak.lock());
                if (self && found) self->present(*found);
            },
            [](const KQApiError&) {});
    }

    void present(const KQCourtListModel& found) {
        std::vector<std::shared_ptr<Model>> courts;
        for (const auto& court : found.courtList())
            if (court->cameraList() && !court->cameraList()->empty()) courts.push_back(court);
        const KQCourtStadiumModel& stadium = *found.stadium();
        viewer = VNMovieViewController::initWithCourtArray(courts, stadium.name(), stadium.mainLivePath(), stadium);
        auto v = viewer;
        presentViewController(viewer, true, [v] {
            platform::Application::shared().setStatusBarHidden(true);
            v->presentFinished();
        });
    }

    std::shared_ptr<KQHttpHelper> http = KQHttpHelper::create();
    std::shared_ptr<VNMovieViewController> viewer;
    std::shared_ptr<KQMovieSuperViewController> container;
    std::string liveUrl;  // the game's live stream
    std::shared_ptr<VNRecordStreamingEngine> stream;
};

class ViewerScriptTest : public kqtest::HostedAppTest {
protected:
    ViewerScriptTest() : HostedAppTest("viewer", true) {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        KelvoMediaPlayer::setCacheType(1);
        window = std::make_shared<platform::Window>();
        screen = std::make_shared<VenueHostScreen>();
        screen->liveUrl = service->host() + "/static/live/index.m3u8";
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }

    void TearDown() override {
        if (screen && screen->viewer) screen->viewer->releaseResource();
        if (screen && screen->stream) screen->stream->releaseResource();
        screen.reset();
        window.reset();
        KQUtility::setShouldOrientationAll(false);
        HostedAppTest::TearDown();
    }

    // The viewer has gone (once its dismissal has slid), the status bar and
    // the portrait interface back, its cameras let go.
    void expectLeft(const VNMovieViewController& viewer) {
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->presentedViewController(); }, 10));
        EXPECT_FALSE(platform::Application::shared().isStatusBarHidden());
        EXPECT_FALSE(KQUtility::shouldOrientationAll());
        EXPECT_FALSE(viewer.liveStreamingEngine());
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<VenueHostScreen> screen;
};

}  // namespace

TEST_F(ViewerScriptTest, OpensOnTheMainCourtSwitchesCourtPagesAndLeaves) {
    // The venue opens on its main court with the picker over the cameras.
    ASSERT_TRUE(run("open",
                    "tap \"场馆直播\"\n"
                    "expect \"星光篮球馆\" WITHIN 10\n"
                    "expect \"1号场\" WITHIN 10\n"
                    "expect \"2号场\"\n"
                    "expect \"3号场\"\n"
                    "expect \"网络类型: 光纤\"\n"));
    auto viewer = screen->viewer;
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->selectedCourtIndex(), 0);
    EXPECT_EQ(viewer->courtArray().size(), 2u);
    EXPECT_EQ(platform::Application::shared().statusBarOrientation(), platform::InterfaceOrientationLandscapeLeft);
    EXPECT_EQ(service->requestsTo("/api/BaseData/getCourtList").size(), 1u);
    // Every camera of the court shows its picture.
    auto everyPicture = [&] {
        auto engine = viewer->liveStreamingEngine();
        if (!engine) return false;
        for (auto& [i, p] : engine->mediaPlayerDic())
            if (!p->view() || p->view()->frameCount() == 0) return false;
        return true;
    };
    ASSERT_TRUE(RunLoop::main().runUntil(everyPicture, 30));

    // The controls and the picker go by themselves; a tap brings the
    // controls back and the switch button the picker, where the third court
    // (three cameras) is chosen.
    ASSERT_TRUE(run("switch",
                    "expect-not \"1号场\" WITHIN 10\n"
                    "expect-not \"星光篮球馆\" WITHIN 10\n"
                    "tap 300,200\n"
                    "expect \"星光篮球馆\"\n"
                    "tap 333,345\n"
                    "expect \"3号场\" WITHIN 10\n" +
                        shot("viewer-picker") +
                        "tap \"3号场\"\n"
                        "expect-not \"1号场\" WITHIN 10\n"));
    EXPECT_EQ(viewer->selectedCourtIndex(), 2);
    EXPECT_EQ(viewer->courtArray().size(), 3u);
    EXPECT_EQ(viewer->liveStreamingEngine()->mediaPlayerDic().size(), 3u);

    // Every camera's picture comes; a drag to the next camera shows the tip.
    ASSERT_TRUE(RunLoop::main().runUntil(everyPicture, 30));
    ASSERT_TRUE(run("page",
                    "drag 560,200 100,200 0.3\n"
                    "expect \"3\" WITHIN 10\n" +
                        shot("viewer-page-tip")));
    ASSERT_TRUE(viewer->pagesTipView());
    EXPECT_EQ(viewer->scrollView()->contentOffset().x, 667);

    // The controls come back with a tap; the back button leaves the viewer.
    ASSERT_TRUE(run("leave",
                    "expect-not \"星光篮球馆\" WITHIN 10\n"
                    "tap 300,200\n"
                    "expect \"星光篮球馆\"\n"
                    "tap 40,25\n"
                    "expect \"场馆直播\" WITHIN 10\n"
                    "expect-not \"星光篮球馆\"\n"));
    expectLeft(*viewer);
}

// The back gesture (Escape on the desktop) leaves the viewer as its back
// button does, as it leaves the other players.
TEST_F(ViewerScriptTest, TheBackGestureLeavesAsTheBackButtonDoes) {
    ASSERT_TRUE(run("open", "tap \"场馆直播\"\nexpect \"星光篮球馆\" WITHIN 10\n"));
    auto viewer = screen->viewer;
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(run("escape",
                    "key ESCAPE\n"
                    "expect \"场馆直播\" WITHIN 10\n"
                    "expect-not \"星光篮球馆\"\n"));
    expectLeft(*viewer);
}

TEST_F(ViewerScriptTest, FullScreenContainerPlaysALiveStreamWithItsLoadingView) {
    // The loading view with its byte rate is up from the tap until the
    // stream has buffered; on a busy machine that can pass before a script
    // step looks, so the tap's own moment is checked.
    ASSERT_TRUE(run("open", "tap \"全屏直播\"\n" + shot("fullscreen-loading")));
    bool loadingSeen = false;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto s = screen->stream;
            if (s && s->activity()) loadingSeen = true;
            return loadingSeen || (s && s->moviePlayer() && s->moviePlayer()->view()->frameCount() > 0);
        },
        30));
    auto container = screen->container;
    ASSERT_TRUE(container);
    EXPECT_EQ(platform::Application::shared().statusBarOrientation(), platform::InterfaceOrientationLandscapeLeft);
    EXPECT_EQ(container->frame(), (platform::Rect{0, 0, 667, 375}));
    EXPECT_EQ(container->view()->backgroundColor(), platform::Color(0, 0, 0, 1));
    auto stream = screen->stream;
    ASSERT_TRUE(stream && stream->moviePlayer());
    EXPECT_EQ(stream->moviePlayer()->view()->frame(), (platform::Rect{0, 0, 667, 375}));

    // Ready: the loading view goes and the stream is timed to the picture.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return !stream->activity() && stream->moviePlayer()->view()->frameCount() > 0; }, 30));
    ASSERT_TRUE(run("playing", "expect-not \"KB/S\"\n" + shot("fullscreen-playing")));
    // The picture's time of day ("0" until the engine knows it).
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto time = stream->currentMediaAbsoluteTime();
            return time && time->size() == 9u;
        },
        10));

    // Closing hands the transfer records to whoever uploads them.
    platform::Json posted;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "KQ_VideoTransferLogNotification", nullptr,
        [&](const platform::Notification& n) { posted = std::any_cast<platform::Json>(n.object); }));
    stream->engineWillClosed();
    stream->releaseResource();
    ASSERT_TRUE(posted.is_array());
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted[0]["SubType"], "1");
    EXPECT_EQ(posted[0]["TraceId"], "g101");
}
