// The replay player in the running host (headless window, real clock),
// opened through the shell's replay slot from a small stand-in of the game
// detail's "全场回放" entry with the local service's finished game; the
// automation script taps and reads the screen as a person would.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>

#include "api/KQApiContext.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQGameClipsModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayer.h"
#include "replay/KQRecoderViewController.h"
#include "replay/ReplayScreens.h"
#include "shell/KQShellScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;

namespace {

// Stands in for the game detail: its "全场回放" entry opens the game's full
// playback (the first video of the game's playback list) through the slot.
class GameHostScreen : public platform::ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(platform::Color(1, 1, 1, 1));
        auto button = std::make_shared<platform::Button>(platform::Rect{87, 300, 200, 44});
        button->setTitle("全场回放");
        button->setTitleColor(platform::Color(0, 0, 0, 1));
        auto* self = this;
        button->addTarget(
            this, [self](platform::Control*, unsigned) { self->load(); }, platform::ControlEventTouchUpInside);
        view()->addSubview(button);
    }
    void load() {
        auto weak = std::weak_ptr<platform::ViewController>(shared_from_this());
        http->getStadiumGamesRequest(KQApiContext::apiUrl("ClipInfo", "getPlayBackVideoClips"), Json{{"gameId", "5001"}},
                                     [weak](int, Json& answer) {
                                         auto self = std::static_pointer_cast<GameHostScreen>(weak.lock());
                                         if (self) self->open(answer["data"]["videoList"][0]);
                                     },
                                     [](int, const platform::URLError&) {});
    }
    void open(const Json& replay) {
        auto made = KQShellScreens::replayPlayer()(KQGameClipsModel::initWithDictionary(replay), "5001");
        player = std::dynamic_pointer_cast<KQRecoderViewController>(made);
        presentViewController(made, true);
    }
    std::shared_ptr<KQHttpHelper> http = KQHttpHelper::create();
    std::shared_ptr<KQRecoderViewController> player;
};

class ReplayScriptTest : public kqtest::HostedAppTest {
protected:
    ReplayScriptTest() : HostedAppTest("replay", true) {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        KelvoMediaPlayer::setCacheType(1);
        replay::registerScreens();
        window = std::make_shared<platform::Window>();
        screen = std::make_shared<GameHostScreen>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        if (screen && screen->player) screen->player->releaseResource();
        screen.reset();
        window.reset();
        KQUtility::setShouldOrientationAll(false);
        KQShellScreens::reset();
        HostedAppTest::TearDown();
    }
    bool playingFrom(double seconds, double timeout = 20) {
        return RunLoop::main().runUntil(
            [&] {
                auto& e = screen->player->recordStreamingEngine;
                return e && e->moviePlayer() && e->currentMediaPlayTime() >= seconds;
            },
            timeout);
    }
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<GameHostScreen> screen;
};

}  // namespace

TEST_F(ReplayScriptTest, FullPlaybackFromTheGameWithControlsDefinitionsRelatedListAndDownload) {
    KQUtility::setLogined("1");
    KQUtility::setUseId("90011");
    std::vector<std::shared_ptr<KQCachedFileModel>> queued;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "KQ_CacheVideoFileKey", nullptr, [&](const platform::Notification& n) {
            if (auto e = std::any_cast<std::shared_ptr<KQCachedFileModel>>(&n.object)) queued.push_back(*e);
        }));

    // Opens in landscape and plays; the related list arrives.
    ASSERT_TRUE(run("open", "tap \"全场回放\"\n"
                            "expect \"相关视频\" WITHIN 10\n"
                            "expect \"超清\" WITHIN 3\n"));
    auto player = screen->player;
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isPlayBack);
    EXPECT_FALSE(player->collectButton);  // a full playback has no favourite button
    EXPECT_EQ(platform::Application::shared().statusBarOrientation(), platform::InterfaceOrientationLandscapeLeft);
    ASSERT_TRUE(playingFrom(0.3));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return player->dataArray->size() == 4; }, 10));
    EXPECT_EQ(service->requestsTo("/api/ClipInfo/getPlayBackVideoClips").size(), 2u);

    // Paused (the play button keeps the controls 5 s more); a tap shows them
    // again for 5 s.
    ASSERT_TRUE(run("pause", "tap 35,345\n"));
    EXPECT_FALSE(player->isPlaying);
    ASSERT_TRUE(run("controls", "wait 5.3\n"
                                "expect-not \"相关视频\"\n"
                                "tap 300,180\n"
                                "expect \"相关视频\"\n" +
                                    shot("replay-controls") +
                                    "wait 4.6\n"
                                    "expect \"相关视频\"\n"
                                    "wait 0.8\n"
                                    "expect-not \"相关视频\"\n"));

    // A slider seek to about half of the 6 s video.
    ASSERT_TRUE(run("seek", "tap 300,180\n"
                            "drag 5,320 333,320 0.3\n"
                            "wait 0.6\n"));
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return std::fabs(player->recordStreamingEngine->currentMediaPlayTime() - 3.0) < 0.7; }, 10))
        << player->recordStreamingEngine->currentMediaPlayTime();
    player->refreshMediaControl();
    double at = player->lastMediaPlayTime;

    // The definition list, and a switch that goes on at the same place.
    ASSERT_TRUE(run("definition", "tap \"超清\"\n"
                                  "wait 0.3\n" +
                                      shot("replay-definitions") + "tap 540,111\n"
                                                                   "wait 0.3\n"));
    EXPECT_EQ(player->lastChooseHDDefintion, "高清");
    EXPECT_EQ(player->recordStreamingEngine->definition(), "高清");
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto& e = player->recordStreamingEngine;
            return e && e->moviePlayer() && e->moviePlayer()->mediaPlayerState() == 7;
        },
        20));
    EXPECT_NEAR(player->recordStreamingEngine->currentMediaPlayTime(), at, 0.7);

    // The related list; a row plays its video.
    ASSERT_TRUE(run("related", "wait 5.5\n"
                               "tap 300,180\n"
                               "tap \"相关视频\"\n"
                               "expect \"精彩集锦 2\" WITHIN 2\n"
                               "wait 0.4\n" +
                                   shot("replay-related") + "tap \"精彩集锦 2\"\n"));
    EXPECT_EQ(platform::jsonText(player->ID), "50012");
    EXPECT_EQ(player->index, 2);

    // The end of the video plays the next one.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return platform::jsonText(player->ID) == "50013"; }, 30));
    EXPECT_TRUE(player->isPlaying);

    // A download by a logged-in user on Wi-Fi.
    player->downloadButton->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_TRUE(run("download", "expect \"已加到缓存队列中\" WITHIN 2\n"));
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->videoId(), platform::jsonText(player->ID));

    // Back leaves the player and clears the orientation flag.
    player->doBack();
    ASSERT_TRUE(run("back", "expect-not \"相关视频\" WITHIN 3\n"
                            "wait 0.6\n"));
    EXPECT_FALSE(KQUtility::shouldOrientationAll());
    EXPECT_FALSE(player->recordStreamingEngine);
    EXPECT_FALSE(KQUtility::videoViewController());
}
