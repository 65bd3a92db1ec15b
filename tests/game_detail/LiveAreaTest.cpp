// The half-screen live area: the player built at once on Wi-Fi, the bars
// hidden after 3.0 s, pause and resume through the gate, full screen and
// back (states 4 and 5 excepted), the error alert, the full-time panel for
// 10 s, the volume pan, device turns and clips about to play.

#include <gtest/gtest.h>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/VolumeView.h"
#include "platform/core/SystemVolume.h"
#include "shell/KQMovieSuperViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/game_detail/DetailTestSupport.h"
#include "tests/game_detail/TestLivePlayer.h"
#include "tests/support/Taps.h"

using namespace platform;
using namespace detailtest;

namespace {

// Replaces the real live player with TestLivePlayer and keeps each one built, so tests can read
// what the page told it and play its part in return, such as failing playback or leaving full
// screen. The number of players tells whether the page resumed, because a resume builds a new
// player and does not restart the old one.
class LiveAreaTest : public DetailTest {
protected:
    void SetUp() override {
        DetailTest::SetUp();
        // Each build adds one entry to both lists, so players[i] was built from records[i] until a
        // test clears one of them.
        KQShellScreens::livePlayer() = [this](const std::shared_ptr<Model>& record) {
            auto player = std::make_shared<TestLivePlayer>();
            // On Wi-Fi this runs inside open(), when host is still null; openLive fills it in
            // afterwards. Players built later get it here.
            player->host = host;
            players.push_back(player);
            records.push_back(record);
            return player;
        };
    }
    void TearDown() override {
        // Alerts still showing are closed with button 0, the one that does not confirm, so none is
        // left for the next test to count.
        for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        players.clear();
        DetailTest::TearDown();
    }
    std::shared_ptr<KQCompetitionDetailViewController> openLive(const std::string& status = "11",
                                                                const std::string& sport = "basketball") {
        Json g = game("30", status, sport);
        // The answer has to be in place before the screen opens and asks for it.
        answerGame(g);
        auto screen = open(g);
        host = screen.get();
        // Reaches the players built while the screen was opening, before its pointer was known.
        for (auto& p : players) p->host = host;
        return screen;
    }
    // Position among the parent's children, where a higher index lies nearer to the viewer. A view
    // that is not a child gives SIZE_MAX, and the superview checks cover that case.
    static size_t indexIn(const std::shared_ptr<View>& parent, const std::shared_ptr<const View>& child) {
        const auto& subs = parent->subviews();
        for (size_t i = 0; i < subs.size(); ++i)
            if (subs[i] == child) return i;
        return SIZE_MAX;
    }
    // A tap of a finger on the live picture, under the top bar.
    ::testing::AssertionResult tapMask(KQCompetitionDetailViewController& screen) {
        // The point is given in the screen's coordinates and converted, because taps are sent in
        // those of the window. The result also fails if another view takes the finger, so it
        // checks the stacking too.
        const Point picture = screen.view()->convertPoint(Point(187, 120), window.get());
        return kqtest::tapReaches(*window, picture, *screen.liveArea().halfVideoMaskView());
    }
    // Without the check on want, a misspelt picture name could match a button that has no picture
    // at all.
    static bool shows(const std::shared_ptr<const Button>& b, const std::string& name) {
        auto want = Image::named(name);
        return want && b->imageForState(ControlStateNormal) == want;
    }
    std::vector<std::shared_ptr<TestLivePlayer>> players;
    std::vector<std::shared_ptr<Model>> records;
    // Not owned: it is valid only while the screen returned by openLive lives.
    platform::ViewController* host = nullptr;
};

TEST_F(LiveAreaTest, OnWifiTheVideoPlaysAtOnceAndTheBarsHideAfterThreeSeconds) {
    auto screen = openLive();
    ASSERT_EQ(players.size(), 1u);
    auto player = players[0];
    EXPECT_EQ(screen->liveArea().movie(), player);
    EXPECT_FALSE(screen->isVideoPause);
    EXPECT_FALSE(player->autoRelease);
    EXPECT_TRUE(player->showScorePanelHandler) << "the page hands its player the score panel callback";
    EXPECT_EQ(player->presentedFullScreen, std::vector<bool>{false});
    EXPECT_EQ(player->lastFrame, Rect(0, 0, 375, 210));
    // Stacking: picture, player, mask, top bar.
    auto root = screen->view();
    EXPECT_LT(indexIn(root, screen->header().bgImageView()), indexIn(root, player->view()));
    // The mask lies directly on the player, with nothing between them to take its taps.
    EXPECT_EQ(indexIn(root, player->view()) + 1, indexIn(root, screen->liveArea().halfVideoMaskView()));
    EXPECT_LT(indexIn(root, screen->liveArea().halfVideoMaskView()), indexIn(root, screen->navigationBar()));
    EXPECT_EQ(screen->backImageName(), "icon_back_white");

    // open() has already run 0.5 s, so the bars are checked at about 2.5 s and 3.5 s, on either
    // side of the 3.0 s limit.
    advance(2.0);
    EXPECT_FALSE(screen->navigationBar()->isHidden());
    advance(1.0);
    EXPECT_TRUE(screen->navigationBar()->isHidden());
    EXPECT_TRUE(screen->liveArea().pauseButton()->isHidden());
    EXPECT_TRUE(screen->liveArea().maxButton()->isHidden());
    // A tap shows them for another 3.0 s; a tap while they show hides them.
    ASSERT_TRUE(tapMask(*screen));
    EXPECT_FALSE(screen->liveArea().maxButton()->isHidden());
    // Just short of the 3.0 s counted from the tap, which shows that the tap started a new period.
    // The next tap then hides the bars at once and does not prolong them.
    advance(2.9);
    EXPECT_FALSE(screen->navigationBar()->isHidden());
    ASSERT_TRUE(tapMask(*screen));
    EXPECT_TRUE(screen->navigationBar()->isHidden());
    // Scrolling a page leaves the header alone while the video plays.
    screen->headerAnimation(Point(0, -100));
    EXPECT_FALSE(screen->header().isHeaderSmall());
}

TEST_F(LiveAreaTest, PauseReleasesThePlayerAndARefusedResumeStaysPaused) {
    auto screen = openLive();
    auto first = players.at(0);
    ASSERT_FALSE(screen->liveArea().pauseButton()->isHidden()) << "the bars show at first";
    ASSERT_TRUE(tapView(*screen->liveArea().pauseButton()));
    // A pause is a full release: the player stops, ends and leaves the view tree, so it cannot be
    // resumed later.
    EXPECT_TRUE(first->released);
    EXPECT_TRUE(first->ended);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(screen->isVideoPause);
    EXPECT_TRUE(shows(screen->liveArea().pauseButton(), "播放按钮"));
    EXPECT_FALSE(first->view()->superview());
    auto root = screen->view();
    // Paused, the order turns round: the picture, which lay under the player, now lies over the
    // mask, and the header's start button takes the next tap.
    EXPECT_GT(indexIn(root, screen->header().bgImageView()), indexIn(root, screen->liveArea().halfVideoMaskView()));
    EXPECT_EQ(screen->backImageName(), "icon_back");
    advance(0.5);
    // The page scrolls back to its top, which is -254: the header of 210 and the menu of 44.
    // Checked only if a page with a scroll view exists.
    if (screen->tabs().lastScrollView())
        EXPECT_DOUBLE_EQ(screen->tabs().lastScrollView()->contentOffset().y, -(210 + 44));

    // Mobile data with "Wi-Fi only": the gate refuses and the area stays paused.
    Reachability::forceStatus(1);
    UserDefaults::standard().setString("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
    ASSERT_TRUE(tapView(*screen->header().startButton()));
    // Still the first player only, so the refusal came before anything was built.
    EXPECT_EQ(players.size(), 1u);
    EXPECT_TRUE(screen->isVideoPause);
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！");
    alerts[0]->dismissWithClickedButtonIndex(0, false);
    // A landscape turn after the refusal presents nothing.
    Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
    settle();
    EXPECT_FALSE(nav->presentedViewController());
    // Back to portrait, so the rest of the test does not run with the device on its side.
    Application::shared().setDeviceOrientation(DeviceOrientationPortrait);

    // Mobile data that asks: "确定" builds a new player.
    UserDefaults::standard().setString("user_netState_key", "");
    ASSERT_TRUE(tapView(*screen->header().startButton()));
    alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title, "是否观看");
    // Button 1 confirms; button 0, used above, only closes the alert.
    alerts[0]->dismissWithClickedButtonIndex(1, false);
    settle();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(screen->liveArea().movie(), players[1]);
    EXPECT_FALSE(screen->isVideoPause);
    // The space at the end belongs to the picture's name. Without it the lookup would ask for
    // another name, and shows() is false when no picture is found.
    EXPECT_TRUE(shows(screen->liveArea().pauseButton(), "暂停播放 "));
}

TEST_F(LiveAreaTest, NotOnWifiTheStartButtonGoesThroughTheGate) {
    // Set before the screen opens, because the choice to play at once is made while the page is
    // being built.
    Reachability::forceStatus(1);
    auto screen = openLive();
    EXPECT_TRUE(players.empty());
    EXPECT_TRUE(screen->isVideoPause);
    ASSERT_TRUE(screen->liveArea().startButton_small());
    EXPECT_FALSE(screen->liveArea().pauseButton());  // only on Wi-Fi at the container build
    ASSERT_TRUE(tapView(*screen->header().startButton()));
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->dismissWithClickedButtonIndex(1, false);
    // The new player comes only after the alert's answer has gone through the run loop.
    settle();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_FALSE(screen->isVideoPause);
}

TEST_F(LiveAreaTest, FullScreenAndBackAfterTheFullTimeEventShowsThePanelForTenSeconds) {
    std::shared_ptr<View> panel;
    // Stands in for the panel and keeps hold of it, so the test can see it leave its superview.
    // hideBySelf must be false: the page takes the panel away after its time, and a panel that
    // also hid itself would compete with that.
    KQShellScreens::fullTimePanel() = [&panel](const std::shared_ptr<KQGameEventDescripsModel>&,
                                               const std::shared_ptr<Model>&, bool hideBySelf) {
        EXPECT_FALSE(hideBySelf);
        panel = std::make_shared<Label>(Rect(10, 50, 355, 103));
        std::static_pointer_cast<Label>(panel)->setText("全场结束");
        return panel;
    };
    auto screen = openLive();
    auto player = players.at(0);
    ASSERT_TRUE(tapView(*screen->liveArea().maxButton()));
    settle();
    auto container = std::dynamic_pointer_cast<KQMovieSuperViewController>(nav->presentedViewController());
    ASSERT_TRUE(container);
    // The container is given the landscape screen.
    EXPECT_EQ(container->frame(), Rect(0, 0, 667, 375));
    EXPECT_TRUE(screen->liveArea().willFullScreen());
    EXPECT_TRUE(screen->header().bgImageView()->isHidden());
    // The same player moves between the two layouts and is only given a new frame, so the stream
    // goes on. The way back gives it the half-screen frame again.
    EXPECT_EQ(player->lastFrame, Rect(0, 0, 667, 375));
    EXPECT_EQ(player->presentedFullScreen.back(), true);
    // Built from teamAScore and teamBScore of the record in game().
    EXPECT_EQ(player->scores, "12:10");
    EXPECT_TRUE(Application::shared().isStatusBarHidden());
    // Leaving the display for full screen keeps the player playing.
    EXPECT_TRUE(player->isPlaying());

    // The event handed back is what brings up the panel; the test that returns paused passes none.
    auto finalEvent = std::make_shared<KQGameEventDescripsModel>();
    player->backToHalfScreen(finalEvent, "100");
    settle();
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_FALSE(screen->liveArea().willFullScreen());
    EXPECT_FALSE(screen->header().bgImageView()->isHidden());
    EXPECT_EQ(player->lastFrame, Rect(0, 0, 375, 210));
    EXPECT_EQ(player->view()->superview(), screen->view());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->superview());
    // 9.9 s and then 0.2 s more step over the limit of 10 s, so both a removal that is too early
    // and one that is too late would fail.
    advance(9.9);
    EXPECT_TRUE(panel->superview());
    advance(0.2);
    EXPECT_FALSE(panel->superview());
}

// Another screen pushed over the page pauses the playing video and stops the
// bar's timer; the page shown again stays paused, and its appearing stops
// the full-time panel's pending removal.
TEST_F(LiveAreaTest, LeavingForAnotherScreenPausesAndComingBackKeepsThePanel) {
    std::shared_ptr<View> panel;
    KQShellScreens::fullTimePanel() = [&panel](const std::shared_ptr<KQGameEventDescripsModel>&,
                                               const std::shared_ptr<Model>&, bool) {
        panel = std::make_shared<View>(Rect(10, 50, 355, 103));
        return panel;
    };
    auto screen = openLive();
    auto player = players.at(0);
    // The trip to full screen and back is the way to get the panel onto the page with its removal
    // pending.
    ASSERT_TRUE(tapView(*screen->liveArea().maxButton()));
    settle();
    player->backToHalfScreen(std::make_shared<KQGameEventDescripsModel>(), "100");
    settle();
    ASSERT_TRUE(panel && panel->superview());

    nav->pushViewController(std::make_shared<ViewController>(), false);
    settle();
    EXPECT_TRUE(player->released);
    EXPECT_TRUE(screen->isVideoPause);
    EXPECT_FALSE(screen->hideNavigationBarTimer());
    nav->popViewControllerAnimated(false);
    settle();
    // Longer than the 10 s after which the panel would otherwise have been removed.
    advance(11);
    EXPECT_TRUE(panel->superview()) << "the removal was stopped as the page appeared";
    EXPECT_EQ(players.size(), 1u) << "nothing but a start button resumes";
    EXPECT_TRUE(screen->isVideoPause);
}

TEST_F(LiveAreaTest, FullScreenDoesNothingInFinishedStatesAndAPlaybackErrorAlerts) {
    auto screen = openLive();
    // In both states the button still sets isChanging, but nothing is presented and willFullScreen
    // stays false.
    for (unsigned long state : {4ul, 5ul}) {
        screen->competitionStatus = state;
        ASSERT_TRUE(tapView(*screen->liveArea().maxButton()));
        settle();
        EXPECT_FALSE(nav->presentedViewController());
        EXPECT_TRUE(screen->isChanging);
        EXPECT_FALSE(screen->liveArea().willFullScreen());
    }
    // Leaves the finished states again before the error is tried.
    screen->competitionStatus = 2;
    // A playback error ends like a pause, with the player released and the area paused, and adds
    // one alert.
    players.at(0)->failPlayback();
    settle();
    EXPECT_TRUE(screen->isVideoPause);
    EXPECT_TRUE(players[0]->released);
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "抱歉，视频不能播放~");
}

TEST_F(LiveAreaTest, BackFromFullScreenWhilePausedThereLeavesTheAreaPaused) {
    auto screen = openLive();
    auto player = players.at(0);
    ASSERT_TRUE(tapView(*screen->liveArea().maxButton()));
    settle();
    // The page goes by this flag on the way back: a player that still plays is kept and put into
    // the half screen, as in the full-time test, while one that does not is released.
    player->setIsPlaying(false);  // paused in full screen
    player->backToHalfScreen(nullptr, "");
    settle();
    EXPECT_TRUE(player->released);
    EXPECT_TRUE(screen->isVideoPause);
    EXPECT_TRUE(shows(screen->liveArea().pauseButton(), "播放按钮"));
}

TEST_F(LiveAreaTest, DeviceTurnsGoFullScreenOnlyWhilePlayingAndNotAfterDoNotRotate) {
    auto screen = openLive();
    // After this notification a landscape turn presents nothing, even though the video is playing.
    NotificationCenter::defaultCenter().post("DONOTROTATE", nullptr);
    Application::shared().setDeviceOrientation(DeviceOrientationLandscapeRight);
    settle();
    EXPECT_FALSE(nav->presentedViewController());
    // The device returns to portrait first, so that the second landscape turn is a real change of
    // orientation.
    Application::shared().setDeviceOrientation(DeviceOrientationPortrait);
    // Cleared by hand to end the block; the next turn then goes to full screen.
    screen->isChanging = false;
    Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
    settle();
    EXPECT_TRUE(nav->presentedViewController());
}

TEST_F(LiveAreaTest, AVerticalPanMovesTheVolumeAndAHorizontalOneDoesNot) {
    auto screen = openLive();
    SystemVolume::setLevel(0.5);
    ASSERT_NEAR(screen->liveArea().mpVolumeSlider()->value(), 0.5, 1e-6) << "the slider follows the device";
    // The change is the value divided by 8000, and downward is positive: 800 takes 0.5 to 0.4,
    // then -1600 adds 0.2 and gives 0.6.
    screen->verticalMoved(800);
    EXPECT_NEAR(screen->liveArea().mpVolumeSlider()->value(), 0.4, 1e-6);
    screen->verticalMoved(-1600);
    EXPECT_NEAR(screen->liveArea().mpVolumeSlider()->value(), 0.6, 1e-6);
    EXPECT_NEAR(SystemVolume::level(), 0.6, 1e-6);  // the device's volume follows
}

// A finger on the mask: the pan recogniser's action (the screen's
// panDirection) takes the direction as it begins; a downward pan lowers the
// volume, a sideways one leaves it.
TEST_F(LiveAreaTest, APanOfAFingerOnTheMaskMovesTheVolumeOnlyWhenVertical) {
    auto screen = openLive();
    SystemVolume::setLevel(0.5);
    // Below the screen's top bar, on the mask (in the window).
    const double x = 187, top = screen->view()->frame().y() + 100;
    // Confirms that the starting point lies on the mask; otherwise the sideways drag could pass
    // simply because it never reached the recogniser.
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(x, top), *screen->liveArea().halfVideoMaskView()));
    // 150 across and 10 down, so the pan counts as horizontal and its small downward part must not
    // change the volume.
    window->simulateDrag(Point(x, top), Point(x + 150, top + 10), 0.4, 8);
    EXPECT_NEAR(screen->liveArea().mpVolumeSlider()->value(), 0.5, 1e-6) << "sideways";
    window->simulateDrag(Point(x, top), Point(x, top + 100), 0.4, 8);
    // A bound and not an exact value, since the drag arrives as several moves whose sum is not
    // fixed here.
    EXPECT_LT(screen->liveArea().mpVolumeSlider()->value(), 0.45) << "down";
    // The slider and the device must agree after a real drag too, not only after a direct call.
    EXPECT_NEAR(SystemVolume::level(), screen->liveArea().mpVolumeSlider()->value(), 1e-6);
}

TEST_F(LiveAreaTest, AClipAboutToPlayPausesThePlayingVideoOnceUnlessGoingFullScreen) {
    auto screen = openLive();
    // Going to full screen: nothing pauses and the bar's timer runs on.
    auto timer = screen->hideNavigationBarTimer();
    ASSERT_TRUE(timer);
    // Set by hand, to test the flag alone without presenting the full-screen container.
    screen->liveArea().setWillFullScreen(true);
    screen->shouldCloseMoviePlayer();
    EXPECT_FALSE(screen->isVideoPause);
    EXPECT_TRUE(timer->isValid());
    EXPECT_EQ(screen->hideNavigationBarTimer(), timer);
    screen->liveArea().setWillFullScreen(false);

    screen->shouldCloseMoviePlayer();
    EXPECT_TRUE(screen->isVideoPause);
    EXPECT_TRUE(players.at(0)->released);
    // Both are needed: the old timer must not fire again, and the screen must let go of it.
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(screen->hideNavigationBarTimer());
    // The call only pauses and never toggles. A toggle would go through the resume path here and
    // build a second player or raise an alert.
    screen->shouldCloseMoviePlayer();  // already paused: no resume
    EXPECT_EQ(players.size(), 1u);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(LiveAreaTest, TheEventsReachThePlayerAndAFinishTearsItDown) {
    auto screen = openLive();
    auto player = players.at(0);
    auto goal = std::make_shared<KQGameEventDescripsModel>();
    // One point more than the 12 in the record, so the header's 13 can only have come from this
    // event.
    goal->setTeamAScore("13");
    goal->setTeamBScore("10");
    screen->appEventDescripsHandler({goal}, {goal}, {});
    EXPECT_EQ(player->lastIncrease.size(), 1u);
    // Status "11" hands the event on to the player and the header, while "21" below ends the
    // stream: the player is released and the state becomes 4.
    screen->nodeDurationHandler({goal}, "11");
    EXPECT_EQ(player->panelEvent, goal);
    EXPECT_EQ(screen->header().leftScore()->text(), "13");
    screen->nodeDurationHandler({goal}, "21");
    EXPECT_TRUE(player->released);
    EXPECT_TRUE(screen->liveStreamingFinished());
    EXPECT_EQ(screen->competitionStatus, 4u);
    // After the tear-down a tap toggles the top bar only (the mask has left
    // the screen with the stream: its action is called as its tap would).
    const bool barHidden = screen->navigationBar()->isHidden();
    screen->videoMaskViewTapped();
    EXPECT_NE(screen->navigationBar()->isHidden(), barHidden);
    // A button may be gone or merely hidden after the tear-down; either will do, as long as the
    // tap does not bring it back.
    for (const auto& button : std::initializer_list<std::shared_ptr<const Button>>{screen->liveArea().pauseButton(),
                                                                                   screen->liveArea().maxButton()})
        EXPECT_TRUE(!button || button->isHidden());
}

TEST_F(LiveAreaTest, TapsOnThePictureAndThePauseButtonReachTheArea) {
    auto screen = openLive();
    auto player = players.at(0);
    // Screen points in the window: the picture under the top bar, the pause
    // button (10, 160, 48, 48).
    const Point picture = screen->view()->convertPoint(Point(187, 120), window.get());
    // The middle of the button: 10 + 24 = 34 across and 160 + 24 = 184 down.
    const Point pause = screen->view()->convertPoint(Point(34, 184), window.get());
    advance(3.0);
    ASSERT_TRUE(screen->navigationBar()->isHidden());
    // A tap on the picture shows the bars for 3.0 s; a second one hides them.
    ASSERT_TRUE(kqtest::tapReaches(*window, picture, *screen->liveArea().halfVideoMaskView()));
    EXPECT_FALSE(screen->navigationBar()->isHidden());
    EXPECT_FALSE(screen->liveArea().pauseButton()->isHidden());
    ASSERT_TRUE(kqtest::tapReaches(*window, picture, *screen->liveArea().halfVideoMaskView()));
    EXPECT_TRUE(screen->navigationBar()->isHidden());
    // Shown once more, so that this time the bars go by their timer and not by a tap.
    ASSERT_TRUE(kqtest::tapReaches(*window, picture, *screen->liveArea().halfVideoMaskView()));
    advance(3.0);
    EXPECT_TRUE(screen->navigationBar()->isHidden());
    // The pause button pauses, and the screen hears it.
    ASSERT_TRUE(kqtest::tapReaches(*window, picture, *screen->liveArea().halfVideoMaskView()));
    ASSERT_TRUE(kqtest::tapReaches(*window, pause, *screen->liveArea().pauseButton()));
    EXPECT_TRUE(player->released);
    EXPECT_TRUE(screen->isVideoPause);
    EXPECT_TRUE(shows(screen->liveArea().pauseButton(), "播放按钮"));
}

// Looks at the record each player was built from and at the one it is handed later. The gameModel
// is "1" for the sport "other", and also for a player built before the answer, even though game()
// sends "0" in each case.
TEST_F(LiveAreaTest, BuiltBeforeTheAnswerOrForSportOtherThePlayerHasNoHeadToHeadUntilTheAnswer) {
    struct Case {
        const char* sport;
        const char* url;  // with a stream address the player is built at loading
        const char* gameModel;
    };
    const Case cases[] = {
        {"basketball", "", "0"}, {"other", "", "1"}, {"football", "http://127.0.0.1:9/live.m3u8", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sport) + " " + c.url);
        // Only the records are cleared, so their count is that of this case, while players keeps
        // growing and is read from its end.
        records.clear();
        Json g = game("31", "11", c.sport);
        g["livePullUrlHi"] = c.url;
        // The answer is held back for 0.5 s, so a stream address in the record lets the player be
        // built before it; advance(1) below then brings it in.
        answerGame(g, 0.5);
        open(g);
        advance(1);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]->gameModel(), c.gameModel);
        // A player built at loading gets the fresh record once the answer
        // came, and with it the events (gameModel "0").
        ASSERT_FALSE(players.empty());
        // Without a stream address the player is built only once the answer is there. It starts
        // with the fresh record and gets no second one.
        if (std::string(c.url).empty()) {
            EXPECT_TRUE(players.back()->models.empty());
        } else {
            ASSERT_EQ(players.back()->models.size(), 1u);
            EXPECT_EQ(players.back()->models[0]->gameModel(), "0");
            EXPECT_EQ(players.back()->models[0]->sportType(), c.sport);
        }
        // Leaves the detail, so the next case opens its own from the root screen.
        nav->popViewControllerAnimated(false);
        settle();
    }
}

}  // namespace
