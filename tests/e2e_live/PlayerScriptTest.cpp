// The live player in the running host (headless window, real clock), made
// through its screen slot by a small stand-in of the game detail that hosts
// it in its half-screen area and presents it in full screen as the game
// detail does. The stream is the local service's live stream, which carries
// the absolute time of its pictures: a future event fed to the player shows
// its caption, strip score and card once the displayed picture reaches the
// event's second, not before. Pictures go to artifacts/e2e_live/.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLandscapeForBasketballScoreView.h"
#include "live/KQHeadToHeadPanel.h"
#include "live/KQLiveScreens.h"
#include "live/KQLiveControls.h"
#include "live/KQLiveOverlays.h"
#include "live/KQLivePolling.h"
#include "live/KQMovieViewController.h"
#include "live/KQPasterView.h"
#include "live/KQPlayersBasketballDataNormalView.h"
#include "live/KQPortraitScoreView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/KQMovieSuperViewController.h"
#include "shell/KQLivePlayer.h"
#include "shell/KQShellScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"
#include "tests/support/screens/ScreenTest.h"

using platform::RunLoop;

namespace {

// What lies over the player's picture, as found in the window.
using kqtest::viewOf;

// Stands in for the game detail: the player in its half-screen area, a
// button that takes it to full screen.
class GameHostScreen : public platform::ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(platform::Color(1, 1, 1, 1));
        auto full = std::make_shared<platform::Button>(platform::Rect{87, 400, 200, 44});
        full->setTitle("全屏观看");
        full->setTitleColor(platform::Color(0, 0, 0, 1));
        auto* self = this;
        full->addTarget(
            this, [self](platform::Control*, unsigned) { self->fullScreen(); }, platform::ControlEventTouchUpInside);
        view()->addSubview(full);
    }

    platform::Rect half() const { return {0, 0, 375, KQUtility::bgTopWHRatio()}; }

    void play(const std::shared_ptr<Model>& record) {
        player = KQShellScreens::livePlayer()(record);
        live = dynamic_cast<KQLivePlayer*>(player.get());
        auto* self = this;
        live->setDismissHandler([self](const KQLivePlayer::Event& event, const std::optional<std::string>& status,
                                       const std::optional<KQLivePlayerError>& error) {
            self->dismissed = true;
            self->dismissedEvent = event;
            self->dismissedStatus = status;
            self->dismissedError = error;
            if (error) return;
            self->live->resizeFrame(self->half(), false);
            self->view()->addSubview(self->player->view());
        });
        live->setShouldAutoReleaseResource(false);
        live->setIsFullScreen(false);
        view()->addSubview(player->view());
        player->viewWillAppear(true);
        player->viewDidAppear(true);
        live->presentFinished(false);
        live->resizeFrame(half(), false);
    }

    void fullScreen() {
        KQUtility::setShouldOrientationAll(true);
        container = std::make_shared<KQMovieSuperViewController>();
        container->setFrame({0, 0, 667, 375});
        auto* self = this;
        presentViewController(container, false, [self] {
            platform::Application::shared().setDeviceOrientation(platform::DeviceOrientationLandscapeRight);
            self->live->resizeFrame({0, 0, 667, 375}, true);
            self->container->view()->addSubview(self->player->view());
            platform::Application::shared().setStatusBarHidden(true);
            self->live->presentFinished(true);
        });
    }

    std::shared_ptr<platform::ViewController> player;
    KQLivePlayer* live = nullptr;
    std::shared_ptr<KQMovieSuperViewController> container;
    bool dismissed = false;
    KQLivePlayer::Event dismissedEvent;
    std::optional<std::string> dismissedStatus;
    std::optional<KQLivePlayerError> dismissedError;
};

class PlayerScriptTest : public kqtest::HostedAppTest {
protected:
    PlayerScriptTest() : HostedAppTest("e2e_live", true) {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        live::registerScreens();
        window = std::make_shared<platform::Window>();
        screen = std::make_shared<GameHostScreen>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }

    void TearDown() override {
        if (screen && screen->live) screen->live->releaseResource();
        screen.reset();
        window.reset();
        KQUtility::setShouldOrientationAll(false);
        KQShellScreens::reset();
        HostedAppTest::TearDown();
    }

    std::shared_ptr<Model> record() const {
        auto m = std::make_shared<Model>();
        m->setID("5013");
        m->setGameName("雷霆 vs 猛龙");
        m->setHomeTeamName("雷霆");
        m->setGuestTeamName("猛龙");
        m->setHomeTeamId("201");
        m->setGuestTeamId("203");
        m->setSportType("basketball");
        m->setUseCloudPatch("0");
        m->setLeagueName("城市篮球联赛");
        m->setLivePullUrlHi(service->host() + "/static/live/index.m3u8");
        m->setLivePullUrlLow(service->host() + "/static/live/index.m3u8");
        return m;
    }

    static std::shared_ptr<KQGameEventDescripsModel> event(const std::string& id, double second, const std::string& a,
                                                           const std::string& b, const std::string& text) {
        auto e = std::make_shared<KQGameEventDescripsModel>();
        e->setEventId(id);
        e->setEventAbsoluteTime(KQUtility::stringFromDate(second, "yyyy-MM-dd HH:mm:ss").value_or(""));
        e->setTeamAScore(a);
        e->setTeamBScore(b);
        e->setCompetitionNode("B2");
        e->setEventNodeTime("300");
        e->setEventDescription(text);
        return e;
    }

    KQMovieViewController& player() const { return static_cast<KQMovieViewController&>(*screen->player); }

    double shownSecond() const {
        return KQMovieViewController::displaySecond(player().currentMediaAbsoluteTime(), platform::wallNow());
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<GameHostScreen> screen;
};

}  // namespace

TEST_F(PlayerScriptTest, FutureEventsShowWithThePictureInHalfAndFullScreen) {
    screen->play(record());
    // The picture's absolute time arrives with the stream.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto t = player().currentMediaAbsoluteTime();
            return t && t->size() == 9u;
        },
        30))
        << "no picture time";
    // Once the picture runs steadily (its time moves with the clock).
    double now = 0;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            const double before = shownSecond();
            RunLoop::main().runFor(1);
            now = shownSecond();
            return now - before >= 0.5 && now - before <= 1.5;
        },
        20));
    const auto start = event("21", now - 60, "18", "20", "第二节开始");
    const auto three = event("5", now + 3, "21", "20", "雷霆 23号 三分命中");
    const auto end = event("22", now + 5, "21", "20", "第二节结束");
    screen->live->appEventDescripsAvaiableIncreaseArray({start}, {end, three}, {start});
    screen->live->refreshNodeDuration({start});
    screen->live->showLiveScorePanel(start);

    // The caption and the strip's score come with the picture, not before:
    // the displayed second when the caption first shows.
    double shownAtCaption = 0;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            if (!kqtest::containsText(player().view(), "雷霆 23号 三分命中") ||
                player().polling().lastAvaiableEventDescripsModel != three)
                return false;
            shownAtCaption = shownSecond();
            return true;
        },
        12));
    EXPECT_GE(shownAtCaption, now + 3) << "never before the picture reaches the event";
    EXPECT_LE(shownAtCaption, now + 3 + 2) << "within a tick of it";
    ASSERT_TRUE(run("caption", "expect \"雷霆 23号 三分命中\"\n"));
    ASSERT_TRUE(viewOf<KQPortraitScoreView>(player().view()));
    EXPECT_EQ(viewOf<KQPortraitScoreView>(player().view())->hostTeamScoreLabel()->visibleText(), "21");
    ASSERT_TRUE(run("card", "expect \"城市篮球联赛\" WITHIN 10\n" + shot("player-half-screen")));
    EXPECT_EQ(player().polling().lastAvaiableEventDescripsModel, end);

    // Full screen: the landscape strip, the controls on a tap, a board.
    ASSERT_TRUE(run("full", "tap \"全屏观看\"\nexpect \"雷霆 vs 猛龙\" WITHIN 10\n" + shot("player-full-screen-guide") +
                                "tap 300,200\nexpect \"超清\" WITHIN 10\n"));
    ASSERT_TRUE(screen->live->isFullScreen());
    ASSERT_TRUE(viewOf<KQLandscapeForBasketballScoreView>(player().view()));
    EXPECT_FALSE(viewOf<KQLandscapeForBasketballScoreView>(player().view())->isHidden());
    player().getTeamsPlayers();
    // The board's lists come with the players' answer.
    ASSERT_TRUE(
        run("board", "expect \"城市篮球联赛\" WITHIN 10\nexpect \"王亮\" WITHIN 10\nexpect \"赵军\" WITHIN 10\n" +
                         shot("player-full-screen-board")));
    // The home team's players on the left, the guests' on the right.
    ASSERT_TRUE(viewOf<KQPlayersBasketballDataNormalView>(player().view()));
    EXPECT_EQ(viewOf<KQPlayersBasketballDataNormalView>(player().view())->hostPlayersArray().size(), 5u);
    EXPECT_EQ(viewOf<KQPlayersBasketballDataNormalView>(player().view())->guestPlayersArray().size(), 5u);

    // Back to half screen: the host hears the last event and the status.
    // The board's dark mask covers the picture and the controls: its close
    // button first, then the button on the controls a tap on the picture
    // shows.
    ASSERT_TRUE(
        run("close-board", kqtest::tapOn(*viewOf<KQPlayersBasketballDataNormalView>(player().view())->closeButton())));
    EXPECT_FALSE(viewOf<KQHeadToHeadPanel>(player().view()));
    // The back-to-half-screen button as a person finds it: the one that says "小屏".
    auto back = std::dynamic_pointer_cast<const platform::Button>(kqtest::viewLabelled(player().view(), "小屏"));
    ASSERT_TRUE(back);
    ASSERT_TRUE(tapShownControl(
        "back-button", *back, [&] { return kqtest::shownInTree(*back); }, "tap 330,200\n",
        [&] { return screen->dismissed; }));
    ASSERT_TRUE(run("back", "expect \"全屏观看\" WITHIN 10\n" + shot("player-back-half-screen")));
    ASSERT_TRUE(screen->dismissed);
    EXPECT_EQ(screen->dismissedEvent, end);
    EXPECT_EQ(screen->dismissedStatus.value_or("none"), "-1");
    EXPECT_FALSE(screen->dismissedError);
    EXPECT_FALSE(screen->live->isFullScreen());
}
