// A live football game in the running application with the real live
// player, against the local service and its live stream: on Wi-Fi the video
// plays in the header without a tap and the bars hide after 3 s; full screen
// and back keep the event poller running; on mobile data the start button
// goes through the network gate with each setting; the road of one event:
// the service adds a goal, which reaches the strip, the caption and the
// events tab when the picture shows it, then the full time (the full-screen
// panel, the 10 s panel back in the page) and the state "21", which tears
// the player down. Turning the phone takes the video to full screen and
// back, unless the player's lock holds it, and a quarter turn (Ctrl+Left)
// after full screen was left by its back button or Escape takes it there
// again, and so does the first one on a live game's page after a page
// without a video refused one. Driven by automation scripts from the games
// tab; pictures go to artifacts/game_detail/.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameDetailScreens.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "game_events/KQCompetitionEventViewController.h"
#include "game_events/KQGameEventsScreens.h"
#include "games/KQAllCompetitonViewController.h"
#include "games/KQBothCompetitionViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQGamesScreens.h"
#include "live/KQLiveScreens.h"
#include "live/KQMovieViewController.h"
#include "live/KQPlayersFootballDataNormalView.h"
#include "live/KQPortraitScoreView.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/Launch.h"
#include "platform/host/ViewTreeInspector.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceHold.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/KQMovieSuperViewController.h"
#include "shell/AppDelegate.h"
#include "shell/KQLivePlayer.h"
#include "shell/KQNavigationViewController.h"
#include "shell/ShellLaunch.h"
#include "tests/service/LocalService.h"
#include "tests/support/screens/ScreenTest.h"
#include "tests/e2e_game_detail/GameDetailAppTest.h"

using kqtest::viewOf;
using platform::RunLoop;
using Detail = KQCompetitionDetailViewController;

namespace {

class LiveScriptTest : public GameDetailAppTest {
protected:
    LiveScriptTest() : GameDetailAppTest("game_detail", true) {}

    void SetUp() override {
        GameDetailAppTest::SetUp();
        if (HasFatalFailure()) return;
        launch("football", [] {
            games::registerScreens();
            game_detail::registerScreens();
            game_events::registerScreens();
            live::registerScreens();
        });
    }

    void TearDown() override {
        if (auto d = shownDetail()) d->removeMoviePlayer();
        platform::Reachability::forceStatus(std::nullopt);
        KQUtility::setShouldOrientationAll(false);
        GameDetailAppTest::TearDown();
    }

    // The point of the live football game's row (5012).
    std::string liveRow() { return rowOf(false, "5012"); }

    // A live event of game 5012 as the service sends it, at the second `at`
    // (in the service's time zone, as the program reads it).
    static std::string eventOf(long long autoId, const std::string& eventId, const std::string& description,
                               const std::string& templateName, int a, int b, double at) {
        const std::string when = KQUtility::stringFromDate(at, "yyyy-MM-dd HH:mm:ss").value_or("") + ".0";
        platform::Json event = {{"id", autoId},
                                {"gameId", "5012"},
                                {"eventId", eventId},
                                {"autoId", autoId},
                                {"competitionNode", "FS"},
                                {"eventTime", 5400.0},
                                {"eventAbsoluteTime", when},
                                {"description", description},
                                {"playerATeamId", "205"},
                                {"playerAId", ""},
                                {"teamAScore", a},
                                {"teamBScore", b},
                                {"teamScore", std::to_string(a) + ":" + std::to_string(b)},
                                {"eventNodeTime", "0"},
                                {"gameEventId", std::to_string(autoId)},
                                {"sequenceNo", "90"},
                                {"groupSequenceNo", "0"},
                                {"templateNameApp", templateName},
                                {"templateScore", ""}};
        return event.dump();
    }

    // The second of the picture on screen, as the player counts it.
    static double shownSecond(KQMovieViewController& movie) {
        return KQMovieViewController::displaySecond(movie.currentMediaAbsoluteTime(), platform::wallNow());
    }
    // Waits (running the application) until the picture on screen runs with the clock.
    ::testing::AssertionResult pictureRuns(KQMovieViewController& movie) {
        for (int i = 0; i < 30; ++i) {
            const double before = shownSecond(movie);
            if (!run("picture", "wait 1\n")) return ::testing::AssertionFailure() << "the script stopped";
            const double step = shownSecond(movie) - before;
            if (movie.currentMediaAbsoluteTime() && step >= 0.5 && step <= 1.5) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no steady picture time";
    }

    // The window's root view, where a person looks.
    static std::shared_ptr<platform::View> screen() {
        auto window = platform::Application::shared().keyWindow();
        return window ? std::static_pointer_cast<platform::View>(window) : nullptr;
    }
    // A control of the live player's controls as a person finds it on the
    // screen: the button that says `label` ("小屏", "锁屏").
    static std::shared_ptr<const platform::Button> control(const std::string& label) {
        return std::dynamic_pointer_cast<const platform::Button>(kqtest::viewLabelled(screen(), label));
    }
    // The first-use tip of full screen: its picture on the screen.
    static bool tipShown() {
        auto tip = kqtest::pictureWithImage(screen(), "新手指引.png");
        return tip && kqtest::shownInTree(*tip) && tip->window();
    }

    static KQLivePlayer* player(const std::shared_ptr<Detail>& detail) {
        return detail ? dynamic_cast<KQLivePlayer*>(detail->liveArea().movie().get()) : nullptr;
    }

    // Runs the application until the shown game's page has slid in and its
    // live video plays (on Wi-Fi it starts without a tap once the game's
    // answer is in), up to 10 s.
    void untilTheVideoPlays() {
        RunLoop::main().runUntil(
            [&] {
                auto* playing = player(shownDetail());
                return playing && playing->isPlaying() && !platform::ViewTreeInspector::screensMoving();
            },
            10);
    }

    // The live game's page opened from the games tab, once its video plays,
    // the first-use tip of full screen seen enough; null when it did not open.
    std::shared_ptr<Detail> openPlayingLiveGame() {
        platform::UserDefaults::standard().setString("KQ_NewbieVisitCount_Live_Key", "5");
        if (!run("tab", "expect \"未结束\" WITHIN 10\n")) return nullptr;
        const std::string row = liveRow();
        if (row.empty() || !run("open", "tap " + row + "\nexpect \"进行中\" WITHIN 10\n")) return nullptr;
        untilTheVideoPlays();
        return shownDetail();
    }
    // The full-screen container is presented over the page.
    static bool fullScreen() {
        return std::dynamic_pointer_cast<KQMovieSuperViewController>(
                   AppDelegate::shared()->navigationController->presentedViewController()) != nullptr;
    }

    size_t polls() const {
        size_t n = 0;
        for (const char* path :
             {"/api/QueryGameData/getFootballEventDescrips", "/api/QueryGameData/getAppGameEventDescrips"})
            n += service->requestsTo(path).size();
        return n;
    }
};

TEST_F(LiveScriptTest, OnWifiTheVideoPlaysAtOnceAndFullScreenAndBackKeepThePollerRunning) {
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\n"));
    const std::string row = liveRow();
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(run("open", "tap " + row + "\nexpect \"进行中\" WITHIN 10\n"));
    untilTheVideoPlays();
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    auto* player = dynamic_cast<KQLivePlayer*>(detail->liveArea().movie().get());
    ASSERT_TRUE(player) << "the video plays without a tap";
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(detail->isVideoPause);
    EXPECT_EQ(detail->liveArea().movie()->view()->superview(), detail->view());
    // The bars hide 3 s after the video starts: hidden for sure.
    ASSERT_TRUE(run("bars", "wait 3.5\n" + shot("e2e-live-header")));
    EXPECT_TRUE(detail->navigationBar()->isHidden());
    EXPECT_TRUE(detail->liveArea().maxButton()->isHidden());

    // A tap on the picture shows the bars; the full-screen button.
    ASSERT_TRUE(run("full", "tap 187,100\ntap 351,184\nwait 2\n" + shot("e2e-live-full-screen")));
    auto app = AppDelegate::shared();
    ASSERT_TRUE(
        std::dynamic_pointer_cast<KQMovieSuperViewController>(app->navigationController->presentedViewController()));
    EXPECT_TRUE(detail->liveArea().willFullScreen());
    EXPECT_TRUE(player->isFullScreen());
    const size_t before = polls();
    ASSERT_TRUE(run("polling", "wait 7\n"));
    EXPECT_GT(polls(), before) << "the poller runs in full screen";

    auto back = control("小屏");
    ASSERT_TRUE(back);
    // The first full screen's tip covers the picture until a tap on it.
    ASSERT_TRUE(tipShown());
    ASSERT_TRUE(run("tip", "tap 400,80\n"));
    EXPECT_FALSE(tipShown()) << "the tip closes on a tap";
    // The back-to-half-screen button, on the controls a tap on the picture shows.
    ASSERT_TRUE(tapShownControl(
        "back-button", *back, [&] { return kqtest::shownInTree(*back); }, "tap 330,200\n",
        [&] { return !app->navigationController->presentedViewController(); }));
    ASSERT_TRUE(run("back", "wait 2\n" + shot("e2e-live-back")));
    EXPECT_FALSE(detail->liveArea().willFullScreen());
    EXPECT_FALSE(app->navigationController->presentedViewController());
    EXPECT_EQ(detail->liveArea().movie()->view()->superview(), detail->view());
    const size_t after = polls();
    ASSERT_TRUE(run("polling-after", "wait 7\n"));
    EXPECT_GT(polls(), after);

    // Full screen again; the back gesture (Escape) leaves it as its back
    // button does.
    ASSERT_TRUE(run("full-again", "tap 187,100\ntap 351,184\nwait 2\n"));
    ASSERT_TRUE(player->isFullScreen());
    ASSERT_TRUE(run("escape", "key ESCAPE\nwait 2\n" + shot("e2e-live-escape")));
    EXPECT_FALSE(app->navigationController->presentedViewController()) << "Escape leaves full screen";
    EXPECT_FALSE(detail->liveArea().willFullScreen());
    EXPECT_FALSE(player->isFullScreen());
    EXPECT_EQ(detail->liveArea().movie()->view()->superview(), detail->view());

    // In the page, the video playing: the share button the bars show with
    // a tap on the picture opens the share panel.
    ASSERT_TRUE(run("share", "wait 3.5\ntap 187,100\ntap 311,42\nexpect \"分享到\" WITHIN 2\n"));
}

TEST_F(LiveScriptTest, TurningThePhoneTakesTheLiveVideoToFullScreenAndBackUnlessTheLockHoldsIt) {
    auto detail = openPlayingLiveGame();
    ASSERT_TRUE(detail);
    auto* movie = dynamic_cast<KQMovieViewController*>(detail->liveArea().movie().get());
    ASSERT_TRUE(movie) << "the video plays without a tap";
    auto& application = platform::Application::shared();

    // Turned left: full screen, the window landscape; upright: back in the page.
    ASSERT_TRUE(run("left", "turn left\nexpect-not \"热线\" WITHIN 10\nwait 1\n" + shot("e2e-live-turned-left")));
    EXPECT_TRUE(fullScreen());
    EXPECT_TRUE(movie->isFullScreen());
    EXPECT_EQ(application.statusBarOrientation(), platform::InterfaceOrientationLandscapeRight);
    EXPECT_EQ(host->screenSize().x, 667);
    ASSERT_TRUE(run("upright", "turn portrait\nexpect \"热线\" WITHIN 10\nwait 1\n" + shot("e2e-live-turned-back")));
    EXPECT_FALSE(fullScreen());
    EXPECT_FALSE(detail->liveArea().willFullScreen());
    EXPECT_EQ(detail->liveArea().movie()->view()->superview(), detail->view());
    EXPECT_EQ(host->screenSize().x, 375);
    EXPECT_TRUE(movie->isPlaying());

    // Turned right, then locked: upright keeps full screen.
    ASSERT_TRUE(run("right", "turn right\nexpect-not \"热线\" WITHIN 10\nwait 1\n"));
    ASSERT_TRUE(fullScreen());
    EXPECT_EQ(application.statusBarOrientation(), platform::InterfaceOrientationLandscapeLeft);
    auto lock = control("锁屏");
    ASSERT_TRUE(lock);
    // The lock button, on the controls a tap on the picture shows (they
    // hide again after 3 s: tried again if they went first); its picture
    // tells locked from free.
    auto tapLock = [&](const std::string& name) {
        const bool was = lock->isSelected();
        return tapShownControl(
            name, *lock, [&] { return kqtest::shownInTree(*lock); }, "tap 330,200\n",
            [&] { return lock->isSelected() != was; });
    };
    ASSERT_TRUE(tapLock("lock"));
    ASSERT_TRUE(run("locked", shot("e2e-live-locked")));
    ASSERT_TRUE(run("locked-upright", "turn portrait\nwait 1.5\nexpect-not \"热线\"\n"));
    EXPECT_TRUE(fullScreen()) << "the lock holds full screen";
    EXPECT_TRUE(platform::isLandscape(application.statusBarOrientation()));

    // Unlocked, the next turn upright leaves full screen.
    ASSERT_TRUE(tapLock("unlock"));
    ASSERT_TRUE(run("unlocked", "turn left\nwait 0.5\nturn portrait\nexpect \"热线\" WITHIN 10\n"));
    // Full screen gone (its slide over).
    EXPECT_TRUE(RunLoop::main().runUntil([] { return !platform::ViewTreeInspector::screensMoving(); }, 10));
    EXPECT_FALSE(fullScreen());
    EXPECT_FALSE(detail->liveArea().willFullScreen());
    EXPECT_EQ(application.statusBarOrientation(), platform::InterfaceOrientationPortrait);
}

TEST_F(LiveScriptTest, AQuarterTurnLeftAfterLeavingFullScreenGoesToFullScreenAgain) {
    ASSERT_TRUE(player(openPlayingLiveGame()));
    // Ctrl+Left at the window: the phone a quarter to the left.
    auto quarterLeft = [&](const std::string& name) {
        client->turnDevice(platform::DeviceTurn::QuarterLeft);
        return run(name, "expect-not \"热线\" WITHIN 10\nwait 1\n");
    };
    auto back = [&] {
        auto button = control("小屏");
        return button && tapShownControl(
                             "back-button", *button, [&] { return kqtest::shownInTree(*button); }, "tap 330,200\n",
                             [&] { return !fullScreen(); });
    };
    // Turned into full screen, left by the back gesture and by the back
    // button (the window turns upright with the page): the next quarter to
    // the left takes the video to full screen again.
    const struct {
        const char* way;
        std::function<bool()> leave;
    } ways[] = {{"escape", [&] { return bool(run("escape", "key ESCAPE\nwait 1\n")); }}, {"back-button", back}};
    ASSERT_TRUE(quarterLeft("left"));
    ASSERT_TRUE(fullScreen());
    for (const auto& way : ways) {
        ASSERT_TRUE(way.leave()) << way.way;
        ASSERT_TRUE(run(std::string(way.way) + "-page", "expect \"热线\" WITHIN 10\nwait 1\n")) << way.way;
        EXPECT_FALSE(fullScreen()) << way.way;
        EXPECT_EQ(host->screenSize().x, 375) << way.way;
        ASSERT_TRUE(quarterLeft(std::string(way.way) + "-left")) << "after " << way.way << ", Ctrl+Left does nothing";
        EXPECT_TRUE(fullScreen()) << way.way;
        EXPECT_EQ(host->screenSize().x, 667) << way.way;
    }
}

// A quarter turn that a game's page without a video refuses stays with that
// page: on another game's page, the first Ctrl+Left takes its live video to
// full screen.
TEST_F(LiveScriptTest, ATurnAPageWithoutVideoRefusedDoesNotDecideTheNextPagesFirstTurn) {
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\n"));
    const std::string upcoming = rowOf(false, "5016");
    ASSERT_FALSE(upcoming.empty());
    ASSERT_TRUE(run("upcoming", "tap " + upcoming + "\nexpect \"比赛时间\" WITHIN 10\nwait 1\n"));
    auto& application = platform::Application::shared();
    // Ctrl+Left at the window: the page stays upright.
    client->turnDevice(platform::DeviceTurn::QuarterLeft);
    ASSERT_TRUE(run("refused", "wait 1\n"));
    EXPECT_EQ(application.statusBarOrientation(), platform::InterfaceOrientationPortrait);
    EXPECT_EQ(host->screenSize().x, 375);
    EXPECT_EQ(platform::DeviceHold::orientation(), platform::DeviceOrientationLandscapeLeft);
    // Back to the games and into the live game: its first Ctrl+Left turns.
    ASSERT_TRUE(run("back", "key ESCAPE\nexpect \"未结束\" WITHIN 10\nwait 1\n"));
    ASSERT_TRUE(player(openPlayingLiveGame()));
    client->turnDevice(platform::DeviceTurn::QuarterLeft);
    ASSERT_TRUE(run("left", "expect-not \"热线\" WITHIN 10\nwait 1\n")) << "the first Ctrl+Left does nothing";
    EXPECT_TRUE(fullScreen());
    EXPECT_EQ(host->screenSize().x, 667);
    EXPECT_EQ(application.statusBarOrientation(), platform::InterfaceOrientationLandscapeRight);
}

TEST_F(LiveScriptTest, OnMobileDataTheStartButtonAsksOrRefusesByTheSetting) {
    platform::Reachability::forceStatus(1);
    // Without Wi-Fi the games tab, then the game's page, say so as they load;
    // "取消" closes the alert.
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\n" KQ_CLOSE_NO_NETWORK_ALERT));
    const std::string row = liveRow();
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(run("open", "tap " + row + "\nexpect \"进行中\" WITHIN 10\n" KQ_CLOSE_NO_NETWORK_ALERT "wait 1\n"));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->liveArea().movie()) << "not on Wi-Fi: the start button waits";

    platform::UserDefaults::standard().setString("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
    ASSERT_TRUE(run("refused",
                    "tap 187,146\n"
                    "expect \"已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！\" WITHIN 10\n"
                    "tap \"知道了\"\n"
                    "expect-not \"已设置非WIFI网络\" WITHIN 10\n"));
    EXPECT_FALSE(detail->liveArea().movie());
    EXPECT_TRUE(detail->isVideoPause);

    platform::UserDefaults::standard().setString("user_netState_key", "");
    ASSERT_TRUE(run(
        "asked", "tap 187,146\nexpect \"是否观看\" WITHIN 10\ntap \"确定\"\nwait 2\n" + shot("e2e-live-mobile-data")));
    auto* player = dynamic_cast<KQLivePlayer*>(detail->liveArea().movie().get());
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(detail->isVideoPause);
}

TEST_F(LiveScriptTest, OneEventRoadAGoalThenFullTimeThenTheFinishedHeader) {
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\n"));
    const std::string row = liveRow();
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(run("open", "tap " + row + "\nexpect \"进行中\" WITHIN 10\n"));
    untilTheVideoPlays();
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    auto* movie = dynamic_cast<KQMovieViewController*>(detail->liveArea().movie().get());
    ASSERT_TRUE(movie) << "the video plays without a tap";

    // The goal, 10 s ahead of the picture's own time: the poller has it at
    // once and holds it back; the caption and the strip wait until the
    // picture on screen reaches it.
    ASSERT_TRUE(pictureRuns(*movie));
    const double goalAt =
        std::floor(KQMovieViewController::convertVideoAbsoluteTimeIntoNumber(movie->currentMediaAbsoluteTime())) + 10;
    ASSERT_TRUE(service->addGameEvent("5012", eventOf(5012101, "53", " 9号张伟进球\n", "进球", 2, 0, goalAt)));
    const size_t polled = polls();
    ASSERT_TRUE(run("before", "wait 3.5\nexpect-not \"9号张伟进球\"\n"));
    EXPECT_GT(polls(), polled) << "the poller has the goal, which waits for its second";
    ASSERT_TRUE(run("goal", "expect \"9号张伟进球\" WITHIN 40\n" + shot("e2e-live-goal")));
    EXPECT_GE(shownSecond(*movie), goalAt) << "never before the picture reaches the goal";
    // The score strip over the picture shows the goal.
    auto strip = viewOf<KQPortraitScoreView>(screen());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->hostTeamScoreLabel()->text(), "2");
    EXPECT_EQ(strip->guestTeamScoreLabel()->text(), "0");
    // The events tab has the goal's row once the poller has it among the shown ones.
    ASSERT_TRUE(run("events", "tap \"事件\"\nexpect \"9号张伟进球\" WITHIN 10\nwait 3.5\n" + shot("e2e-live-events")));
    EXPECT_EQ(detail->model->teamAScore(), "2");
    auto events = std::dynamic_pointer_cast<KQCompetitionEventViewController>(detail->tabs().competitionEventVC());
    ASSERT_TRUE(events);
    bool goalRow = false;
    for (const auto& e : events->footballDataArray) goalRow = goalRow || (e && e->autoId() == 5012101);
    EXPECT_TRUE(goalRow) << "the goal's row on the events tab";

    // Full screen (the bars hidden again); the full time reaches the player
    // there: its full-time panel.
    ASSERT_TRUE(run("full", "tap 187,100\ntap 351,184\nwait 2\n"));
    ASSERT_TRUE(player(detail) && player(detail)->isFullScreen());
    // Ahead of the picture, so the poller has it before the picture does:
    // an event the picture has passed by the time it is polled gets no
    // overlay, only its row.
    ASSERT_TRUE(
        service->addGameEvent("5012", eventOf(5012102, "100", " 全场结束\n", "全场结束", 2, 0,
                                              std::floor(KQMovieViewController::convertVideoAbsoluteTimeIntoNumber(
                                                  movie->currentMediaAbsoluteTime())) +
                                                  10)));
    // The full-time panel on the screen.
    auto board = [] { return viewOf<KQPlayersFootballDataNormalView>(screen()); };
    for (int i = 0; i < 450 && !board(); ++i) ASSERT_TRUE(run("wait-full-time", "wait 0.1\n"));
    ASSERT_TRUE(board()) << "the full-time panel in full screen";
    ASSERT_TRUE(run("full-time", "wait 1\n" + shot("e2e-live-full-screen-full-time")));

    // Back in the page, the 10 s panel; the state "21" then ends the live area.
    auto back = control("小屏");
    ASSERT_TRUE(back);
    // The panel's dark mask covers the picture and the controls: its close
    // button first, then the back-to-half-screen button on the controls a
    // tap on the picture shows.
    ASSERT_TRUE(run("close-panel", kqtest::tapOn(*board()->closeButton())));
    EXPECT_FALSE(board()) << "the panel closed";
    auto app = AppDelegate::shared();
    ASSERT_TRUE(tapShownControl(
        "back-button", *back, [&] { return kqtest::shownInTree(*back); }, "tap 330,200\n",
        [&] { return !app->navigationController->presentedViewController(); }));
    // Back once full screen has gone.
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] {
            return !platform::ViewTreeInspector::screensMoving() && detail->liveArea().pasterFinishedScoreView() &&
                   detail->liveArea().pasterFinishedScoreView()->superview();
        },
        10));
    service->setGameMixStatus("5012", "21");
    ASSERT_TRUE(run("finished", "expect \"已结束\" WITHIN 10\nwait 0.5\n" + shot("e2e-live-finished")));
    ASSERT_TRUE(detail->liveArea().movie());
    EXPECT_FALSE(detail->liveArea().movie()->view()->superview()) << "the player is torn down";
    EXPECT_TRUE(detail->liveStreamingFinished());
    EXPECT_EQ(detail->model->gameMixStatus(), "21");
    ASSERT_TRUE(detail->header().leftScore());
    EXPECT_EQ(detail->header().leftScore()->text(), "2");
    // The poller stopped with the game.
    const size_t stopped = polls();
    ASSERT_TRUE(run("no-more-polls", "wait 7\n"));
    EXPECT_EQ(polls(), stopped);
}

}  // namespace
