// The live player in a test host on the virtual clock: its stream addresses
// and qualities (the stream requests reach a local service that never
// answers them), the time base and the due test, the feed and the 1 s
// refresh with a picture time the test sets (a test subclass), the clock
// texts, full screen and back, the network notices, the activity notices,
// praise, favourite and sharing, and the first-use tip.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLandscapeForBasketballScoreView.h"
#include "live/KQLiveControls.h"
#include "live/KQLiveOverlays.h"
#include "live/KQLivePolling.h"
#include "live/KQHeadToHeadPanel.h"
#include "live/KQMovieViewController.h"
#include "live/KQPasterView.h"
#include "live/KQPlayersBasketballPanel.h"
#include "live/KQPlayersFootballDataNormalView.h"
#include "live/KQPortraitScoreView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemVolume.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "shell/KQMovieSuperViewController.h"
#include "widgets/KQShareView.h"
#include "widgets/VNAlertView.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/playback/SilentServer.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"
#include "tests/support/screens/ScreenTest.h"
#include "tests/support/Taps.h"

using namespace platform;
using Player = KQMovieViewController;
using EventPtr = std::shared_ptr<KQGameEventDescripsModel>;
using EventList = std::vector<EventPtr>;
using ViewPtrConst = std::shared_ptr<const View>;

namespace {

// A player whose picture time the test sets (none: no engine), and which
// counts the times its controls were hidden by hideTopBottom.
class PicturePlayer : public KQMovieViewController {
public:
    std::optional<std::string> currentMediaAbsoluteTime() override { return picture; }
    void hideTopBottom() override {
        ++hidTopBottom;
        KQMovieViewController::hideTopBottom();
    }
    std::optional<std::string> picture;
    int hidTopBottom = 0;
};

// The alert of a praise, favourite or share tap off Wi-Fi.
constexpr const char* kNotConnected = "未连接到互联网，请检查网络配置";

// 2026-06-13 14:30:20 in the test's time zone (Asia/Shanghai).
constexpr double kAt143020 = 1781332220.0;

EventPtr goal(const std::string& id, const std::string& at, const std::string& a, const std::string& b,
              const std::string& text = "进球！") {
    auto e = std::make_shared<KQGameEventDescripsModel>();
    e->setEventId(id);
    e->setEventAbsoluteTime(at);
    e->setTeamAScore(a);
    e->setTeamBScore(b);
    e->setCompetitionNode("FF");
    e->setEventDescription(text);
    return e;
}

class MovieTest : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        VirtualClock::setWall(kAt143020);
        // The first-use tip has had its turns (its own test sets the count).
        UserDefaults::standard().setString(KQMovieViewController::kNewbieKey, "5");
        root = std::make_shared<ViewController>();
        window->setRootViewController(root);
        settle();
    }

    void TearDown() override {
        // An alert left queued would come back in a later test over a
        // window that is gone: each one closes here (closing one brings
        // back the one shown before it).
        for (int i = 0; i < 10 && dismissAlerts(); ++i) {
        }
        if (player) player->releaseResource();
        player.reset();
        AnimationClock::finishAll();
        if (service) service->stop();
        Settings::shared().set("share.mobileSite", nullptr);
        LiveTest::TearDown();
    }

    std::shared_ptr<Model> record(const std::string& sport, const std::string& cloudPatch = "0") {
        auto m = std::make_shared<Model>();
        m->setID("5013");
        m->setGameName("雷霆 vs 猛龙");
        m->setHomeTeamName("雷霆");
        m->setGuestTeamName("猛龙");
        m->setSportType(sport);
        m->setUseCloudPatch(cloudPatch);
        // Addresses that never answer: the engines keep opening.
        m->setLivePullUrlHi(playbacktest::SilentServer::shared().url("live/hi.m3u8"));
        m->setLivePullUrlLow(playbacktest::SilentServer::shared().url("live/low.m3u8"));
        return m;
    }

    // Creates the player as the game detail does and places it in half screen.
    void host(const std::shared_ptr<Model>& m) {
        player = std::make_shared<PicturePlayer>();
        player->initCompetitionVideo(
            m,
            [this](const EventPtr& e, const std::optional<std::string>& status,
                   const std::optional<KQLivePlayerError>& error) {
                dismissed = true;
                dismissedEvent = e;
                dismissedStatus = status;
                dismissedError = error;
            },
            [] {});
        player->setShouldAutoReleaseResource(false);
        root->view()->addSubview(player->view());
        player->viewWillAppear(true);
        player->viewDidAppear(true);
        player->presentFinished(false);
        player->resizeFrame(Rect(0, 0, 375, KQUtility::bgTopWHRatio()), false);
        settle();
    }

    // The game detail's way into full screen.
    void enterFullScreen() {
        container = std::make_shared<KQMovieSuperViewController>();
        root->presentViewController(container, false);
        settle();
        Application::shared().setDeviceOrientation(DeviceOrientationLandscapeRight);
        settle();
        player->resizeFrame(Rect(0, 0, 667, 375), true);
        container->view()->addSubview(player->view());
        player->presentFinished(true);
        settle();
    }

    // A finger on the full-screen control that says `label` ("暂停", "赞",
    // "收藏", "分享", "小屏"): while the controls are hidden, a tap on the
    // picture shows them first, as a person does.
    void tapControl(const std::string& label) {
        auto control = button(label);
        ASSERT_TRUE(control) << label;
        revealControls();
        ASSERT_TRUE(tapView(*control)) << label;
    }
    // A finger on the picture, away from the controls.
    ::testing::AssertionResult tapPicture() {
        return kqtest::tapReaches(*window, player->view()->convertPoint(Point(300, 200), nullptr), *player->view());
    }
    // While the full-screen controls are hidden, a tap on the picture shows them.
    void revealControls() {
        ASSERT_TRUE(player->isFullScreen()) << "the controls show in full screen only";
        if (!livetest::controlsShown(player->view()))
            ASSERT_TRUE(
                kqtest::tapReaches(*window, player->view()->convertPoint(Point(600, 200), nullptr), *player->view()));
        ASSERT_TRUE(livetest::controlsShown(player->view()));
    }

    // The player's control that says `label`, as a person finds it.
    std::shared_ptr<const Button> button(const std::string& label) const {
        return livetest::liveButton(player->view(), label);
    }
    // The praise count beside the praise button.
    std::string praiseCount() const {
        auto praise = button("赞");
        if (!praise || !praise->superview()) return "<none>";
        for (const auto& v : praise->superview()->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(v)) return label->visibleText();
        return "<none>";
    }

    // The share panel over the player, if one shows.
    std::shared_ptr<KQShareView> sharePanel() const {
        for (const auto& v : player->view()->subviews())
            if (auto p = std::dynamic_pointer_cast<KQShareView>(v)) return p;
        return nullptr;
    }
    void closeSharePanel() {
        if (auto panel = sharePanel()) panel->dismiss();
        advance(0.5);
    }

    // Closes every alert on screen; false when there was none.
    bool dismissAlerts() {
        std::vector<std::shared_ptr<VNAlertView>> alerts;
        std::function<void(const std::shared_ptr<View>&)> walk = [&](const std::shared_ptr<View>& v) {
            if (auto a = std::dynamic_pointer_cast<VNAlertView>(v)) alerts.push_back(a);
            for (const auto& sub : v->subviews()) walk(sub);
        };
        for (const auto& w : Application::shared().windows()) walk(w);
        for (const auto& a : alerts) a->dismissWithClickedButtonIndex(0, false);
        advance(0.5);
        return !alerts.empty();
    }

    void tick(const std::string& picture) {
        player->picture = picture;
        advance(1.0);
    }

    // Whether the player shows the text; whether the text is anywhere under
    // it, shown or hidden.
    bool showing(const std::string& text) const { return livetest::containsText(player->view(), text); }
    bool holding(const std::string& text) const {
        return livetest::containsText(player->view(), text, livetest::Hidden::Included);
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<PicturePlayer> player;
    std::shared_ptr<KQMovieSuperViewController> container;
    std::unique_ptr<kqservice::LocalService> service;
    bool dismissed = false;
    EventPtr dismissedEvent;
    std::optional<std::string> dismissedStatus;
    std::optional<KQLivePlayerError> dismissedError;
};

// ---- Addresses and qualities -------------------------------------------------------------

TEST_F(MovieTest, StreamAddressesOfTheThreeQualities) {
    struct {
        const char* cloud;
        std::optional<std::string> patch;
        const char* high;
    } cases[] = {{"1", std::string("rtmp://cloud/a"), "rtmp://cloud/a"},
                 {"1", std::string(""), "http://hi"},
                 {"1", std::nullopt, "http://hi"},
                 {"0", std::string("rtmp://cloud/a"), "http://hi"}};
    for (const auto& c : cases) {
        auto m = std::make_shared<Model>();
        m->setUseCloudPatch(c.cloud);
        m->setLivePullUrlHi("http://hi");
        m->setLivePullUrlLow("http://low");
        if (c.patch) m->setLivePullPatch(*c.patch);
        auto p = Player::initCompetitionVideoWithModel(m, nullptr, nullptr);
        EXPECT_EQ(p->highUrl(), c.high) << c.cloud << " " << c.patch.value_or("none");
        EXPECT_EQ(p->lowUrl(), std::string(c.high) + "_550");
        EXPECT_EQ(p->fluencyUrl(), "http://low");
    }
    auto empty = Player::initCompetitionVideoWithModel(std::make_shared<Model>(), nullptr, nullptr);
    EXPECT_EQ(empty->lowUrl(), "") << "no main address, no \"_550\"";
}

TEST_F(MovieTest, EachQualityPlaysItsOwnAddress) {
    kqservice::LocalService::Options options;
    options.makeMedia = false;
    service = std::make_unique<kqservice::LocalService>(options);
    ASSERT_TRUE(service->start());
    for (const char* path : {"/static/live/hi.m3u8", "/static/live/hi.m3u8_550", "/static/live/low.m3u8"})
        service->setAnswer(path, {200, "", "application/vnd.apple.mpegurl", 600});
    auto m = record("football");
    m->setLivePullUrlHi(service->host() + "/static/live/hi.m3u8");
    m->setLivePullUrlLow(service->host() + "/static/live/low.m3u8");
    host(m);
    auto asked = [&](const std::string& path) {
        return RunLoop::main().runUntil([&] { return !service->requestsTo(path).empty(); }, 10);
    };
    ASSERT_TRUE(player->recoderEngine());
    EXPECT_TRUE(asked("/static/live/hi.m3u8"));
    EXPECT_EQ(player->lastChooseHDDefintion().value_or(""), "超清");
    auto title = livetest::qualityTitle(player->view());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->visibleText(), "超清");

    // The quality list opens from the full screen's top bar.
    enterFullScreen();
    struct {
        const char* quality;
        const char* path;
    } menu[] = {
        {"高清", "/static/live/hi.m3u8_550"}, {"标清", "/static/live/low.m3u8"}, {"高清", "/static/live/hi.m3u8_550"}};
    for (const auto& choice : menu) {
        SCOPED_TRACE(choice.quality);
        service->clearRequests();
        auto engineBefore = player->recoderEngine();
        revealControls();
        ASSERT_TRUE(tapView(*livetest::qualityTitle(player->view())));
        auto entry = livetest::qualityEntry(player->view(), choice.quality);
        ASSERT_TRUE(entry && kqtest::shownInTree(*entry)) << "the list opens";
        ASSERT_TRUE(tapView(*entry));
        EXPECT_TRUE(asked(choice.path));
        EXPECT_NE(player->recoderEngine(), engineBefore) << "a new engine, also for the quality in force";
        EXPECT_EQ(player->lastChooseHDDefintion().value_or(""), choice.quality);
        EXPECT_EQ(player->recoderEngine()->definition(), choice.quality);
        EXPECT_EQ(livetest::qualityTitle(player->view())->visibleText(), choice.quality);
        EXPECT_FALSE(kqtest::shownInTree(*entry)) << "the list closes";
    }
}

// At a person's pace, a second between taps: the controls shown, a lock
// and an unlock of the rotation, then the quality title and "高清". Each tap
// on the controls gives them their time again, so the title and the list
// are still there and the quality's stream is asked at once.
TEST_F(MovieTest, AQualityChosenAfterALockAndAnUnlockPlaysItsAddress) {
    kqservice::LocalService::Options options;
    options.makeMedia = false;
    service = std::make_unique<kqservice::LocalService>(options);
    ASSERT_TRUE(service->start());
    for (const char* path : {"/static/live/hi.m3u8", "/static/live/hi.m3u8_550"})
        service->setAnswer(path, {200, "", "application/vnd.apple.mpegurl", 600});
    auto m = record("basketball");
    m->setLivePullUrlHi(service->host() + "/static/live/hi.m3u8");
    host(m);
    enterFullScreen();
    revealControls();
    for (const bool locked : {true, false}) {
        advance(1);
        ASSERT_TRUE(tapView(*button("锁屏")));
        ASSERT_EQ(container->isLock(), locked);
    }
    advance(1.5);
    ASSERT_TRUE(livetest::controlsShown(player->view())) << "the lock's taps keep the controls";
    service->clearRequests();
    ASSERT_TRUE(tapView(*livetest::qualityTitle(player->view())));
    advance(1);
    auto entry = livetest::qualityEntry(player->view(), "高清");
    ASSERT_TRUE(entry && kqtest::shownInTree(*entry)) << "the list opens";
    ASSERT_TRUE(tapView(*entry));
    EXPECT_EQ(player->lastChooseHDDefintion().value_or(""), "高清");
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !service->requestsTo("/static/live/hi.m3u8_550").empty(); }, 10));
}

TEST_F(MovieTest, WithoutNetworkNoEngineAndNoQualityTitle) {
    Reachability::forceStatus(0);
    host(record("football"));
    EXPECT_FALSE(player->recoderEngine());
    EXPECT_FALSE(player->lastChooseHDDefintion());
    auto title = livetest::qualityTitle(player->view());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->visibleText(), "");
}

// ---- Time base ------------------------------------------------------------------------------

TEST_F(MovieTest, TimeBaseTable) {
    const double now = kAt143020;
    const double at142900 = kAt143020 - 80;  // today 14:29:00
    struct {
        const char* normal;     // NormalDelayTime, null when empty
        const char* exception;  // ExceptionDelayTime
        std::optional<std::string> picture;
        double second;
    } cases[] = {
        {nullptr, nullptr, std::string("143025123"), kAt143020 + 4},  // 14:30:24
        {"3", nullptr, std::string("143025123"), kAt143020 + 2},
        {nullptr, nullptr, std::string("0"), now - 15},
        {nullptr, "20", std::string("0"), now - 20},
        {nullptr, nullptr, std::string("12345"), -1},  // too short: 1970
        {nullptr, nullptr, std::nullopt, -1},          // no engine: 1970
        {nullptr, nullptr, std::string("142900000"), at142900 - 1},
    };
    for (const auto& c : cases) {
        KQUtility::setNormalDelayTime(c.normal ? Json(c.normal) : Json());
        KQUtility::setExceptionDelayTime(c.exception ? Json(c.exception) : Json());
        EXPECT_DOUBLE_EQ(Player::displaySecond(c.picture, now), c.second)
            << c.picture.value_or("none") << " normal " << (c.normal ? c.normal : "-");
    }
    KQUtility::setNormalDelayTime(Json());
    KQUtility::setExceptionDelayTime(Json());

    EXPECT_DOUBLE_EQ(Player::convertDateIntoNumber("2026-06-13 14:30:24.500"), kAt143020 + 4);
    EXPECT_DOUBLE_EQ(Player::convertDateIntoNumber(""), 0);
    EXPECT_DOUBLE_EQ(Player::convertDateIntoNumber("later"), 0);
}

TEST_F(MovieTest, DueTestTable) {
    const auto e = goal("53", "2026-06-13 14:30:24.500", "1", "0");
    struct {
        std::optional<std::string> picture;
        const char* exception;
        bool due;
    } cases[] = {
        {std::string("143025000"), nullptr, false},  // 14:30:24 is not before 14:30:24
        {std::string("143026000"), nullptr, true},
        {std::string("0"), nullptr, false},  // now - 15 = 14:30:05
        {std::string("0"), "-5", true},      // now + 5
        {std::string("12345"), nullptr, false},
        {std::nullopt, nullptr, true},  // no engine
    };
    for (const auto& c : cases) {
        KQUtility::setExceptionDelayTime(c.exception ? Json(c.exception) : Json());
        EXPECT_EQ(Player::eventIsDue(e, c.picture, kAt143020), c.due) << c.picture.value_or("none");
    }
    KQUtility::setExceptionDelayTime(Json());
    KQUtility::setNormalDelayTime(Json("3"));
    EXPECT_TRUE(Player::eventIsDue(e, std::string("143026000"), kAt143020)) << "the due test keeps its 1 s";
    KQUtility::setNormalDelayTime(Json());
    EXPECT_FALSE(Player::eventIsDue(nullptr, std::nullopt, kAt143020));
    EXPECT_TRUE(Player::doesEventShouldDisplay(e, nullptr)) << "no player: every event";
}

// ---- Feed, refresh and strips ------------------------------------------------------------------

TEST_F(MovieTest, AFutureGoalShowsWhenThePictureReachesItsSecondEvenAfterASkippedTick) {
    host(record("football"));
    player->picture = "143020000";
    const auto kickOff = goal("23", "2026-06-13 14:00:00", "0", "0", "上半场开始");
    const auto first = goal("53", "2026-06-13 14:30:24", "1", "0", "雷霆 10号 进球");
    const auto second = goal("53", "2026-06-13 14:30:26.300", "2", "0", "雷霆 7号 进球");
    player->appEventDescripsAvaiableIncreaseArray({}, {second, first}, {kickOff});
    player->refreshNodeDuration({kickOff});
    player->showLiveScorePanel(kickOff);
    settle();
    ASSERT_TRUE(livetest::viewOf<KQPortraitScoreView>(player->view()));
    EXPECT_EQ(livetest::viewOf<KQPortraitScoreView>(player->view())->hostTeamScoreLabel()->visibleText(), "0");
    ASSERT_EQ(player->polling().mutableScoreDic.size(), 2u);

    tick("143024900");  // shows 14:30:23
    EXPECT_FALSE(holding("雷霆 10号 进球"));
    EXPECT_EQ(livetest::viewOf<KQPortraitScoreView>(player->view())->hostTeamScoreLabel()->visibleText(), "0");
    tick("143025100");  // shows 14:30:24
    EXPECT_TRUE(showing("雷霆 10号 进球"));
    EXPECT_EQ(livetest::viewOf<KQPortraitScoreView>(player->view())->hostTeamScoreLabel()->visibleText(), "1");
    EXPECT_EQ(player->polling().lastAvaiableEventDescripsModel, first);
    ASSERT_TRUE(livetest::writeSnapshot(player->view(), "player-half-screen-goal").size());

    // The tick that would show 14:30:26 never comes: the next one still shows it.
    tick("143028000");  // shows 14:30:27
    EXPECT_TRUE(showing("雷霆 7号 进球"));
    EXPECT_EQ(livetest::viewOf<KQPortraitScoreView>(player->view())->hostTeamScoreLabel()->visibleText(), "2");
    EXPECT_TRUE(player->polling().mutableScoreDic.empty());

    // The caption goes 6 s later.
    advance(6.5);
    EXPECT_FALSE(holding("雷霆 7号 进球"));
}

TEST_F(MovieTest, FeedRulesTable) {
    // The first feed shows the newest available event; "100" ends the game.
    host(record("football"));
    const auto end = goal("100", "2026-06-13 14:00:00", "3", "2", "全场结束");
    player->appEventDescripsAvaiableIncreaseArray({end}, {}, {end});
    EXPECT_EQ(player->gameStatus(), "100");
    EXPECT_EQ(end->competitionNode(), "全场结束");
    EXPECT_TRUE(livetest::viewOf<KQPasterView>(player->view())) << "\"100\" raises the team card in half screen";

    // Two future events in one second: the newer is kept.
    const auto older = goal("53", "2026-06-13 14:40:00", "4", "2", "older");
    const auto newer = goal("55", "2026-06-13 14:40:00.900", "4", "2", "newer");
    player->appEventDescripsAvaiableIncreaseArray({}, {newer, older}, {end});
    ASSERT_EQ(player->polling().mutableScoreDic.size(), 1u);
    EXPECT_EQ(player->polling().mutableScoreDic.begin()->second, newer);
    player->liveStreamingEventDescripsEnd();
    EXPECT_EQ(player->gameStatus(), "-10000");
    ASSERT_TRUE(livetest::qualityTitle(player->view()));
    EXPECT_FALSE(livetest::qualityTitle(player->view())->isUserInteractionEnabled());
    EXPECT_FALSE(button("暂停")->isUserInteractionEnabled());
}

TEST_F(MovieTest, AGameKeptWithoutEventsIgnoresTheFeedAndCloudGamesShowNoStrip) {
    auto simple = record("football");
    simple->setGameModel("1");
    host(simple);
    player->appEventDescripsAvaiableIncreaseArray({}, {goal("53", "2026-06-13 15:00:00", "1", "0")},
                                                  {goal("23", "2026-06-13 14:00:00", "0", "0")});
    EXPECT_TRUE(player->polling().mutableScoreDic.empty());
    EXPECT_FALSE(player->polling().lastAvaiableEventDescripsModel);
    player->releaseResource();

    host(record("football", "1"));
    player->showLiveScorePanel(goal("53", "2026-06-13 14:00:00", "1", "0"));
    player->setupLiveIconImageView();
    EXPECT_FALSE(livetest::viewOf<KQPortraitScoreView>(player->view()));
    EXPECT_FALSE(kqtest::pictureWithImage(player->view(), "直播标签.png"));
}

TEST_F(MovieTest, ClockTexts) {
    struct {
        const char* sport;
        std::vector<std::pair<std::string, std::string>> events;  // newest first: id, node time
        double eventTime;
        const char* clock;
    } cases[] = {
        // Football: "24" stands at its minutes; "25" runs on by the elapsed seconds (4 here).
        {"football", {{"24", "0"}}, 2700 + 59, "45:00"},
        {"football", {{"25", "0"}}, 2700 + 59, "46:00"},
        // Basketball: the newest stop or run event decides.
        {"basketball", {{"5", "130"}, {"201", "0"}, {"202", "0"}}, 0, " 2:00"},
        {"basketball", {{"5", "130"}, {"202", "0"}, {"201", "0"}}, 0, "02:00"},
        {"basketball", {{"5", "118"}, {"202", "0"}}, 0, "02:00"},
        {"basketball", {{"100", "0"}}, 0, "--:--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sport) + " " + c.events.front().first);
        host(record(c.sport));
        player->picture = "143025000";  // shows 14:30:24, 4 s after each event
        EventList total;
        for (const auto& [id, node] : c.events) {
            auto e = goal(id, "2026-06-13 14:30:20", "1", "1");
            e->setEventTime(c.eventTime);
            e->setEventNodeTime(node);
            total.push_back(e);
        }
        player->showLiveScorePanel(total.front());
        player->refreshNodeDuration(total);
        const std::string label =
            livetest::viewOf<KQPortraitScoreView>(player->view())->gameNodeDurationLabel()->visibleText();
        if (c.events.front().first == "100") {
            EXPECT_EQ(label, "全场结束");
        } else {
            EXPECT_EQ(label, "上半场 " + std::string(c.clock));
        }
        player->releaseResource();
        player->view()->removeFromSuperview();
    }
}

// The game page writes the clock of the first poll's answer before it shows
// the strips (refreshNodeDuration, then showLiveScorePanel): the strips it
// makes show that period and clock with their first scores, not an empty
// middle until the next poll.
TEST_F(MovieTest, TheFirstPollsStripsShowTheirClockWithTheirScores) {
    struct {
        const char* sport;
        bool fullScreen;
        const char* node;
        const char* shown;
    } cases[] = {{"basketball", false, "B3", "第三节 04:00"},
                 {"football", false, "FS", "下半场 45:00"},
                 {"basketball", true, "B3", "第三节 04:00"}};  // full screen last: its container stays
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sport) + (c.fullScreen ? " full screen" : " half screen"));
        host(record(c.sport));
        if (c.fullScreen) enterFullScreen();
        player->picture = "143025000";  // shows 14:30:24, 4 s after the event
        auto latest = goal("5", "2026-06-13 14:30:20", "44", "42", "雷霆 23号 三分命中");
        latest->setCompetitionNode(c.node);
        latest->setEventTime(2700);
        latest->setEventNodeTime("240");
        player->appEventDescripsAvaiableIncreaseArray({latest}, {}, {latest});
        player->refreshNodeDuration({latest});
        player->showLiveScorePanel(latest);
        settle();
        std::vector<std::shared_ptr<const KQScoreStripView>> strips;
        if (auto portrait = livetest::viewOf<KQPortraitScoreView>(player->view())) strips.push_back(portrait);
        if (auto landscape = livetest::viewOf<KQLandscapeForBasketballScoreView>(player->view()))
            strips.push_back(landscape);
        ASSERT_FALSE(strips.empty());
        for (const auto& strip : strips) {
            EXPECT_EQ(strip->hostTeamScoreLabel()->visibleText(), "44");
            EXPECT_EQ(strip->gameNodeDurationLabel()->visibleText(), c.shown);
        }
        player->releaseResource();
        player->view()->removeFromSuperview();
    }
}

// ---- Full screen ----------------------------------------------------------------------------------

TEST_F(MovieTest, FullScreenAndBackHandTheLastEventAndStatus) {
    host(record("basketball"));
    const auto shot = goal("5", "2026-06-13 14:30:00", "21", "19", "雷霆 23号 三分命中");
    player->appEventDescripsAvaiableIncreaseArray({shot}, {}, {shot});
    player->showLiveScorePanel(shot);
    enterFullScreen();
    ASSERT_TRUE(player->isFullScreen());
    EXPECT_EQ(player->viewController(), container);
    ASSERT_TRUE(livetest::viewOf<KQLandscapeForBasketballScoreView>(player->view()));
    EXPECT_FALSE(livetest::viewOf<KQLandscapeForBasketballScoreView>(player->view())->isHidden());
    EXPECT_TRUE(livetest::viewOf<KQPortraitScoreView>(player->view())->isHidden());
    EXPECT_EQ(livetest::viewOf<KQLandscapeForBasketballScoreView>(player->view())->frame(),
              Rect(667 - 115, 375 - 91, 100, 59));
    EXPECT_TRUE(player->topViewBG()->isHidden()) << "the picture without controls at first";

    // A tap shows the controls; 3 s later they hide.
    ASSERT_TRUE(tapPicture());
    EXPECT_FALSE(player->topViewBG()->isHidden());
    advance(3.1);
    EXPECT_TRUE(player->topViewBG()->isHidden());

    // A board over the picture.
    answer("QueryGameData/getBasketballStatistics", Json{{"code", "0"}, {"data", {{"statisticsList", Json::array()}}}});
    player->getTeamsPlayers();
    advance(0.1);
    EXPECT_TRUE(livetest::viewOf<KQHeadToHeadPanel>(player->view()));
    EXPECT_TRUE(livetest::viewOf<KQLandscapeForBasketballScoreView>(player->view())->isHidden());
    ASSERT_TRUE(livetest::writeSnapshot(container->view(), "player-full-screen-board").size());

    // Back to half screen through the back-to-half-screen button. The board's
    // dark mask covers the picture and the controls until the board's close
    // button takes it away.
    ASSERT_TRUE(livetest::viewOf<KQPlayersBasketballPanel>(player->view()));
    ASSERT_TRUE(tapView(*livetest::viewOf<KQPlayersBasketballPanel>(player->view())->closeButton()));
    EXPECT_FALSE(livetest::viewOf<KQHeadToHeadPanel>(player->view()));
    tapControl("小屏");
    advance(0.5);
    ASSERT_TRUE(dismissed);
    EXPECT_EQ(dismissedEvent, shot);
    EXPECT_EQ(dismissedStatus.value_or("none"), "-1");
    EXPECT_FALSE(dismissedError);
}

TEST_F(MovieTest, FullScreenFootballStripAndAStreamErrorHandsOnlyTheError) {
    host(record("football"));
    const auto g = goal("53", "2026-06-13 14:30:00", "1", "0");
    player->appEventDescripsAvaiableIncreaseArray({g}, {}, {g});
    enterFullScreen();
    player->showLiveScorePanel(g);
    ASSERT_TRUE(livetest::viewOf<KQPortraitScoreView>(player->view()));
    EXPECT_EQ(livetest::viewOf<KQPortraitScoreView>(player->view())->frame(), Rect(15, 10, 200, 34));
    ASSERT_TRUE(tapPicture());
    EXPECT_TRUE(livetest::viewOf<KQPortraitScoreView>(player->view())->isHidden()) << "hidden while the controls show";
    ASSERT_TRUE(tapPicture());
    EXPECT_FALSE(livetest::viewOf<KQPortraitScoreView>(player->view())->isHidden());
    ASSERT_TRUE(livetest::writeSnapshot(container->view(), "player-full-screen-football").size());

    player->mediaPlayerError(player->recoderEngine().get());
    advance(0.5);
    ASSERT_TRUE(dismissed);
    EXPECT_FALSE(dismissedEvent);
    EXPECT_FALSE(dismissedStatus);
    ASSERT_TRUE(dismissedError);
    EXPECT_EQ(dismissedError->domain, "com.kelvo.player.error");
    EXPECT_EQ(dismissedError->code, -1);
}

TEST_F(MovieTest, TheFullScreenFootballStripNeverShowsWithTheTopBar) {
    UserDefaults::standard().setString(KQMovieViewController::kNewbieKey, "0");
    host(record("football"));
    const auto g = goal("53", "2026-06-13 14:30:00", "1", "0");
    player->appEventDescripsAvaiableIncreaseArray({g}, {}, {g});
    player->showLiveScorePanel(g);
    auto strip = livetest::viewOf<KQPortraitScoreView>(player->view());
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->isHidden()) << "half screen";
    auto bar = player->topViewBG();

    // The first full screen puts up the tip with the top bar: the strip stays
    // off while they show, whatever the stream and the feed do meanwhile.
    enterFullScreen();
    ASSERT_TRUE(livetest::tipShown(player->view()));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(strip->isHidden()) << "under the tip's top bar";
    player->showLiveScorePanel(g);
    player->bufferingDone(player->recoderEngine().get());
    EXPECT_TRUE(strip->isHidden());
    ASSERT_TRUE(livetest::writeSnapshot(container->view(), "player-full-screen-football-tip").size());
    // The tip tapped away: the bar goes and the strip shows.
    ASSERT_TRUE(kqtest::tapReaches(*window, *kqtest::pictureWithImage(player->view(), "新手指引.png")));
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(strip->isHidden());

    // A board opened from the controls and closed before they hide: the
    // strip waits for the controls to go.
    ASSERT_TRUE(tapPicture());
    EXPECT_TRUE(strip->isHidden());
    answer("QueryGameData/getFootBallStatistics", Json{{"code", "0"}});
    player->getTeamsPlayers();
    advance(0.1);
    ASSERT_TRUE(livetest::viewOf<KQHeadToHeadPanel>(player->view()));
    player->removeTeamsStatisticPanel();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(strip->isHidden()) << "the board closed under the controls";
    advance(3.1);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(strip->isHidden());
}

TEST_F(MovieTest, AFootballStripMadeInFullScreenUnderTheControlsWaitsForThemToHide) {
    host(record("football"));
    enterFullScreen();
    ASSERT_TRUE(tapPicture());
    ASSERT_FALSE(player->topViewBG()->isHidden());
    const auto g = goal("53", "2026-06-13 14:30:00", "1", "0");
    player->appEventDescripsAvaiableIncreaseArray({g}, {}, {g});
    player->showLiveScorePanel(g);
    auto strip = livetest::viewOf<KQPortraitScoreView>(player->view());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->frame(), Rect(15, 10, 200, 34));
    EXPECT_TRUE(strip->isHidden()) << "made while the controls show";
    advance(3.1);
    EXPECT_TRUE(player->topViewBG()->isHidden());
    EXPECT_FALSE(strip->isHidden());
}

TEST_F(MovieTest, PauseInFullScreenReturnsToHalfScreen) {
    host(record("football"));
    enterFullScreen();
    ASSERT_TRUE(player->isPlaying());
    tapControl("暂停");
    advance(0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(dismissedError);
}

// The controls' 3 s reach hideTopBottom, which hides them and brings the
// live marks back.
TEST_F(MovieTest, TheControlsTimeRunsOutThroughHideTopBottom) {
    host(record("football"));
    enterFullScreen();
    const auto g = goal("53", "2026-06-13 14:30:00", "1", "0");
    player->showLiveScorePanel(g);
    player->setupLiveIconImageView();
    revealControls();
    auto strip = livetest::viewOf<KQPortraitScoreView>(player->view());
    auto mark = kqtest::pictureWithImage(player->view(), "直播标签.png");
    ASSERT_TRUE(strip && mark);
    EXPECT_TRUE(strip->isHidden() && mark->isHidden()) << "under the controls' bar";
    player->hidTopBottom = 0;
    advance(KQLiveControls::kHideDelay + 0.1);
    EXPECT_EQ(player->hidTopBottom, 1);
    EXPECT_FALSE(livetest::controlsShown(player->view()));
    EXPECT_FALSE(strip->isHidden());
    EXPECT_FALSE(mark->isHidden());
}

TEST_F(MovieTest, TheQualityListClosesWithTheControlsByTapOrByTime) {
    host(record("football"));
    enterFullScreen();
    EXPECT_FALSE(livetest::controlsShown(player->view())) << "the picture without controls at first";
    for (const bool byTap : {false, true}) {
        SCOPED_TRACE(byTap ? "a tap on the picture" : "their time");
        revealControls();
        ASSERT_TRUE(tapView(*livetest::qualityTitle(player->view())));
        auto entry = livetest::qualityEntry(player->view(), "标清");
        ASSERT_TRUE(entry && kqtest::shownInTree(*entry)) << "the list opens";
        if (byTap) {
            ASSERT_TRUE(
                kqtest::tapReaches(*window, player->view()->convertPoint(Point(300, 300), nullptr), *player->view()));
        } else {
            advance(KQLiveControls::kHideDelay + 0.1);
        }
        EXPECT_FALSE(livetest::controlsShown(player->view()));
        EXPECT_FALSE(kqtest::shownInTree(*entry)) << "the list closes with the controls";
    }
}

TEST_F(MovieTest, ANewQualitysPictureLiesBeneathTheLockTheStripAndTheLiveMark) {
    host(record("football"));
    const auto g = goal("53", "2026-06-13 14:30:00", "1", "0");
    player->appEventDescripsAvaiableIncreaseArray({g}, {}, {g});
    enterFullScreen();
    player->showLiveScorePanel(g);
    for (const char* quality : {"标清", "超清"}) {
        SCOPED_TRACE(quality);
        revealControls();
        ASSERT_TRUE(tapView(*livetest::qualityTitle(player->view())));
        ASSERT_TRUE(tapView(*livetest::qualityEntry(player->view(), quality)));
        ASSERT_TRUE(player->recoderEngine() && player->recoderEngine()->moviePlayer());
        const std::shared_ptr<const View> picture = player->recoderEngine()->moviePlayer()->view();
        EXPECT_TRUE(livetest::drawnOver(button("锁屏"), picture));
        // A tap on the lock, at its place in the window, reaches it.
        tapControl("锁屏");
        EXPECT_TRUE(container->isLock());
        tapControl("锁屏");
        EXPECT_FALSE(container->isLock());
        // The controls gone, the strip and the live mark show over the picture.
        advance(KQLiveControls::kHideDelay + 0.1);
        auto strip = livetest::viewOf<KQPortraitScoreView>(player->view());
        ASSERT_TRUE(strip);
        EXPECT_FALSE(strip->isHidden());
        EXPECT_TRUE(livetest::drawnOver(strip, picture));
        EXPECT_TRUE(livetest::drawnOver(kqtest::pictureWithImage(player->view(), "直播标签.png"), picture));
    }
    ASSERT_TRUE(livetest::writeSnapshot(container->view(), "player-full-screen-new-quality").size());
}

// What lies over the picture lies beneath the shown controls, whatever
// brought it forward: the basketball strip under the bottom bar before and
// after a new quality's picture came, an event's caption under the bar's
// buttons.
TEST_F(MovieTest, TheStripAndTheCaptionLieUnderTheShownBottomBar) {
    host(record("basketball"));
    const auto shot = goal("5", "2026-06-13 14:30:00", "21", "19", "雷霆 23号 三分命中");
    player->appEventDescripsAvaiableIncreaseArray({shot}, {}, {shot});
    player->showLiveScorePanel(shot);
    enterFullScreen();
    auto strip = livetest::viewOf<KQLandscapeForBasketballScoreView>(player->view());
    ASSERT_TRUE(strip && !strip->isHidden());
    const auto under = [&](const std::shared_ptr<const View>& overlay) {
        for (const char* label : {"暂停", "赞", "收藏", "分享", "小屏"})
            EXPECT_TRUE(livetest::drawnOver(button(label), overlay)) << label;
    };
    revealControls();
    under(strip);

    // A new quality: its picture, once ready, brings the shown strip forward.
    ASSERT_TRUE(tapView(*livetest::qualityTitle(player->view())));
    ASSERT_TRUE(tapView(*livetest::qualityEntry(player->view(), "标清")));
    ASSERT_TRUE(player->recoderEngine());
    player->mediaPreparedToPlay(player->recoderEngine().get());
    ASSERT_TRUE(livetest::controlsShown(player->view()));
    under(strip);
    ASSERT_TRUE(livetest::writeSnapshot(container->view(), "player-full-screen-strip-under-bar").size());

    // The controls hidden by a tap, the strip comes forward among the
    // overlays; shown again, the bar is over it.
    ASSERT_TRUE(tapPicture());
    EXPECT_FALSE(livetest::controlsShown(player->view()));
    revealControls();
    under(strip);

    // An event's caption along the bottom while the controls show.
    const auto next = goal("5", "2026-06-13 14:30:24", "24", "19", "雷霆 7号 三分命中");
    player->appEventDescripsAvaiableIncreaseArray({}, {next}, {shot});
    tick("143025100");
    ASSERT_TRUE(showing("雷霆 7号 三分命中"));
    std::shared_ptr<const View> caption;
    for (const auto& v : player->view()->subviews())
        if (auto paster = std::dynamic_pointer_cast<const KQPasterView>(v); paster && !paster->isHidden())
            caption = paster;
    ASSERT_TRUE(caption);
    ASSERT_TRUE(livetest::controlsShown(player->view()));
    under(caption);
    ASSERT_TRUE(livetest::writeSnapshot(container->view(), "player-full-screen-caption-under-bar").size());
    ASSERT_TRUE(kqtest::tapReaches(*window, *button("小屏")));
    advance(0.5);
    EXPECT_TRUE(dismissed);
}

TEST_F(MovieTest, TheLockHoldsFullScreenWhenThePhoneTurnsUpright) {
    host(record("football"));
    enterFullScreen();
    tapControl("锁屏");
    EXPECT_TRUE(container->isLock());
    EXPECT_TRUE(button("锁屏")->isSelected());
    Application::shared().setDeviceOrientation(DeviceOrientationPortrait);
    advance(0.5);
    EXPECT_FALSE(dismissed) << "locked";
    Application::shared().setDeviceOrientation(DeviceOrientationLandscapeRight);
    advance(0.5);
    tapControl("锁屏");
    EXPECT_FALSE(container->isLock());
    Application::shared().setDeviceOrientation(DeviceOrientationPortrait);
    advance(0.5);
    EXPECT_TRUE(dismissed) << "free: upright leaves full screen";
}

// ---- Network and activity -------------------------------------------------------------------------

TEST_F(MovieTest, CheckNetNoticesWithEachRule) {
    struct {
        int status;
        const char* rule;
        const char* alert;  // "" none
        bool reloads;
    } cases[] = {
        {0, "KQ_Allow_WWAN_PlayVideo", "未连接到互联网请检查网络", false},
        {1, "KQ_Allow_Wifi_PlayVideo", "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！", false},
        {1, "KQ_Allow_WWAN_PlayVideo", "当前网络无wifi，继续观看可能会被运营商收取流量费用", false},
        {1, "", "", false},
        {2, "KQ_Allow_Wifi_PlayVideo", "", true},
        {7, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.rule);
        UserDefaults::standard().setString("user_netState_key", c.rule);
        host(record("football"));
        auto before = player->recoderEngine();
        NotificationCenter::defaultCenter().post("checkNet", nullptr, std::any(c.status));
        settle();
        std::string seen;
        for (const auto& w : Application::shared().windows())
            for (const auto& t : livetest::texts(w)) seen += t + "|";
        const bool alerted = std::string(c.alert).empty() || seen.find(std::string(c.alert) + "|") != std::string::npos;
        EXPECT_TRUE(alerted) << c.alert << " seen: " << seen;
        EXPECT_EQ(player->recoderEngine() != before, c.reloads);
        dismissAlerts();
        player->releaseResource();
        player->view()->removeFromSuperview();
    }
}

TEST_F(MovieTest, ResignAndBecomeActiveRebuildTheStreamUnlessReleased) {
    host(record("football"));
    ASSERT_TRUE(player->recoderEngine());
    NotificationCenter::defaultCenter().post("VN_APP_RESIGNACTIVE");
    EXPECT_FALSE(player->recoderEngine());
    EXPECT_EQ(player->lastNetState(), 2);
    NotificationCenter::defaultCenter().post("checkNet", nullptr, std::any(2));
    EXPECT_FALSE(player->recoderEngine()) << "no \"checkNet\" while resigned";
    NotificationCenter::defaultCenter().post("VN_APP_BECOMEACTIVE");
    advance(0.9);
    EXPECT_FALSE(player->recoderEngine());
    advance(0.2);
    EXPECT_TRUE(player->recoderEngine()) << "rebuilt 1 s after becoming active";

    // Released before the rebuild: it never plays again.
    NotificationCenter::defaultCenter().post("VN_APP_RESIGNACTIVE");
    NotificationCenter::defaultCenter().post("VN_APP_BECOMEACTIVE");
    player->releaseResource();
    advance(1.5);
    EXPECT_FALSE(player->recoderEngine());
}

// ---- Praise and tip ---------------------------------------------------------------------------------

TEST_F(MovieTest, PraiseCountAndOneWayPraise) {
    struct {
        const char* count;
        const char* shown;
    } cases[] = {{"999", "999"}, {"1000", "999+"}, {"", ""}};
    host(record("football"));
    for (const auto& c : cases) {
        player->setPraiseCount(c.count);
        player->dealWithPraiseItems();
        EXPECT_EQ(praiseCount(), c.shown) << c.count;
    }
    std::vector<std::string> heard;
    player->setPraiseHander([&](const std::string& id, bool praised, const std::string& count) {
        heard.push_back(id + (praised ? " yes " : " no ") + count);
    });
    answer("Praise/addBizPraise", Json{{"code", 0}});
    // The praise button is on the full screen's bar.
    enterFullScreen();
    tapControl("赞");
    advance(0.1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "5013 yes 1");
    EXPECT_EQ(praiseCount(), "1");
    EXPECT_FALSE(button("赞")->isUserInteractionEnabled()) << "no withdrawal from the bar";
    auto sent = requestsTo("Praise/addBizPraise");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(body(sent[0])["bizId"], "5013");
    EXPECT_EQ(body(sent[0])["bizType"], "2");

    // Without any network the tap is refused.
    Reachability::forceStatus(0);
    player->setIsPraised(false);
    player->clickPraiseGame();
    advance(0.1);
    EXPECT_EQ(requestsTo("Praise").size(), 1u);
}

// The tip stands with the top bar alone; a board taking its dimming layer
// ends it at once: the bar goes, and the statistics button under the tip
// comes back for the rest of the player's life.
TEST_F(MovieTest, ABoardTakingTheTipsDimmingLayerEndsTheTip) {
    UserDefaults::standard().setString(KQMovieViewController::kNewbieKey, "0");
    host(record("football"));
    const auto g = goal("53", "2026-06-13 14:30:00", "1", "0");
    player->appEventDescripsAvaiableIncreaseArray({g}, {}, {g});
    player->showLiveScorePanel(g);
    enterFullScreen();
    ASSERT_TRUE(livetest::tipShown(player->view()));
    auto strip = livetest::viewOf<KQPortraitScoreView>(player->view());
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isHidden()) << "under the tip's bar";
    EXPECT_TRUE(kqtest::shownInTree(*player->topViewBG()));
    EXPECT_FALSE(livetest::controlsShown(player->view())) << "the top bar alone";
    EXPECT_TRUE(player->collectView()->isHidden());
    EXPECT_TRUE(button("对战双方")->isHidden()) << "under the tip";

    // One dimming layer at a time: the board's takes the tip's place, and
    // its close button takes a finger.
    answer("QueryGameData/getFootBallStatistics", Json{{"code", "0"}});
    player->getTeamsPlayers();
    advance(0.1);
    EXPECT_FALSE(livetest::tipShown(player->view()));
    EXPECT_TRUE(player->topViewBG()->isHidden()) << "the tip's bar went with it";
    EXPECT_TRUE(strip->isHidden()) << "the football strip stays off while the board is open";
    auto board = livetest::viewOf<KQHeadToHeadPanel>(player->view());
    ASSERT_TRUE(board && board->closeButton());
    ASSERT_TRUE(kqtest::tapReaches(*window, *board->closeButton()));
    EXPECT_FALSE(livetest::viewOf<KQHeadToHeadPanel>(player->view()));
    EXPECT_FALSE(button("对战双方")->isHidden()) << "the statistics button is back";
    EXPECT_FALSE(strip->isHidden());

    // A tap on the picture shows the whole controls for their time, the next hides them.
    ASSERT_TRUE(tapPicture());
    EXPECT_TRUE(livetest::controlsShown(player->view()));
    EXPECT_FALSE(player->collectView()->isHidden());
    EXPECT_TRUE(kqtest::shownInTree(*button("对战双方")));
    ASSERT_TRUE(tapPicture());
    EXPECT_FALSE(livetest::controlsShown(player->view()));
    EXPECT_TRUE(player->topViewBG()->isHidden());
}

TEST_F(MovieTest, ATapOnTheTipTakesItAndItsBarAway) {
    UserDefaults::standard().setString(KQMovieViewController::kNewbieKey, "0");
    host(record("football"));
    enterFullScreen();
    auto tip = kqtest::pictureWithImage(player->view(), "新手指引.png");
    ASSERT_TRUE(tip);
    EXPECT_TRUE(button("对战双方")->isHidden()) << "under the tip";
    ASSERT_TRUE(kqtest::tapReaches(*window, *tip));
    EXPECT_FALSE(livetest::tipShown(player->view()));
    EXPECT_TRUE(player->topViewBG()->isHidden());
    EXPECT_FALSE(livetest::controlsShown(player->view()));
    EXPECT_FALSE(button("对战双方")->isHidden());
    // No dimming layer stays: a tap on the picture shows the controls.
    ASSERT_TRUE(tapPicture());
    EXPECT_TRUE(livetest::controlsShown(player->view()));
}

TEST_F(MovieTest, ABoardKeepsItsCloseButtonWhenTheStreamOpensAgainAndItsLayerGoesWithFullScreen) {
    host(record("basketball"));
    enterFullScreen();
    answer("QueryGameData/getBasketballStatistics", Json{{"code", "0"}, {"data", {{"statisticsList", Json::array()}}}});
    player->getTeamsPlayers();
    advance(0.1);
    // The stream ends and opens again under the board: its new picture puts
    // nothing of the controls over the board.
    ASSERT_TRUE(player->recoderEngine());
    const auto first = player->recoderEngine();
    player->mediaPlayBackDidFinish(first.get());
    advance(0.1);
    ASSERT_TRUE(player->recoderEngine() && player->recoderEngine() != first);
    auto board = livetest::viewOf<KQHeadToHeadPanel>(player->view());
    ASSERT_TRUE(board && board->closeButton());
    EXPECT_TRUE(kqtest::tapReaches(*window, *board->closeButton()));
    EXPECT_FALSE(livetest::viewOf<KQHeadToHeadPanel>(player->view()));

    // Full screen left with a board open: its dimming layer goes too, so
    // back in full screen a tap on the picture shows the controls.
    player->getTeamsPlayers();
    advance(0.1);
    ASSERT_TRUE(livetest::viewOf<KQHeadToHeadPanel>(player->view()));
    player->doBack();
    advance(0.5);
    player->resizeFrame(Rect(0, 0, 375, KQUtility::bgTopWHRatio()), false);
    enterFullScreen();
    EXPECT_TRUE(kqtest::tapReaches(*window, player->view()->convertPoint(Point(300, 200), nullptr), *player->view()));
    EXPECT_TRUE(livetest::controlsShown(player->view()));
}

TEST_F(MovieTest, TheControlsTapsAndPansReachTheirOperations) {
    host(record("football"));
    enterFullScreen();
    EXPECT_EQ(player->viewWidth(), 667);
    EXPECT_EQ(player->viewHeight(), 375);
    const std::vector<std::pair<const char*, std::function<ViewPtrConst()>>> panels = {
        {"top bar", [&] { return ViewPtrConst(player->topViewBG()); }},
        {"bottom bar", [&] { return ViewPtrConst(player->bottomViewBG()); }},
        {"lock panel", [&] { return ViewPtrConst(player->collectView()); }},
        {"volume panel", [&] { return ViewPtrConst(player->volumeViewBG()); }}};
    for (const auto& [name, panel] : panels) EXPECT_TRUE(panel()->isHidden()) << name;
    // A tap on the picture shows them.
    revealControls();
    for (const auto& [name, panel] : panels) EXPECT_FALSE(panel()->isHidden()) << name;
    EXPECT_TRUE(kqtest::shownInTree(*player->bottomViewBG()));

    // The quality title opens or closes the menu and the 3 s start again.
    advance(2);
    const bool closed = player->definitionView()->isHidden();
    ASSERT_TRUE(tapView(*livetest::qualityTitle(player->view())));
    EXPECT_NE(player->definitionView()->isHidden(), closed);
    advance(2);
    EXPECT_FALSE(player->topViewBG()->isHidden()) << "3 s from the menu's tap";
    advance(1.1);
    for (const auto& [name, panel] : panels) EXPECT_TRUE(panel()->isHidden()) << name;
    EXPECT_TRUE(player->definitionView()->isHidden()) << "the menu closes with the controls";

    // hideTopBottom hides what a tap showed.
    revealControls();
    player->hideTopBottom();
    for (const auto& [name, panel] : panels) EXPECT_TRUE(panel()->isHidden()) << name;
    EXPECT_FALSE(livetest::controlsShown(player->view()));

    // The lock button: the container turns no more, then again.
    tapControl("锁屏");
    EXPECT_TRUE(container->isLock());
    EXPECT_TRUE(button("锁屏")->isSelected());
    tapControl("锁屏");
    EXPECT_FALSE(container->isLock());

    // A finger pulled up the picture: its pan moves the volume and the
    // volume picture follows; pulled across, the volume stays; pulled down
    // far, the picture shows no sound.
    advance(KQLiveControls::kHideDelay + 0.1);
    SystemVolume::setLevel(0.2);
    const Point from = player->view()->convertPoint(Point(300, 250), nullptr);
    window->simulateDrag(from, Point(from.x, from.y - 150), 0.3, 10);
    EXPECT_GT(SystemVolume::level(), 0.2);
    EXPECT_EQ(livetest::volumePicture(player->view())->image()->name(), Image::named("音量.png")->name());
    const double raised = SystemVolume::level();
    window->simulateDrag(from, Point(from.x - 150, from.y), 0.3, 10);
    EXPECT_DOUBLE_EQ(SystemVolume::level(), raised);
    window->simulateDrag(from, Point(from.x, from.y + 100), 0.05, 10);
    EXPECT_DOUBLE_EQ(SystemVolume::level(), 0);
    EXPECT_EQ(livetest::volumePicture(player->view())->image()->name(), Image::named("无音量 .png")->name());
    SystemVolume::setLevel(1);
}

TEST_F(MovieTest, TheTipShowsOnAtMostFivePlayers) {
    UserDefaults::standard().setString(KQMovieViewController::kNewbieKey, "3");
    for (int i = 0; i < 3; ++i) {
        host(record("football"));
        enterFullScreen();
        const bool tip = livetest::tipShown(player->view());
        EXPECT_EQ(tip, i < 2) << "player " << i;
        // A second full screen of the same player never shows it.
        player->doBack();
        advance(0.1);
        player->resizeFrame(Rect(0, 0, 375, KQUtility::bgTopWHRatio()), false);
        enterFullScreen();
        EXPECT_FALSE(livetest::tipShown(player->view()));
        player->doBack();
        advance(0.1);
        player->releaseResource();
        player->view()->removeFromSuperview();
    }
    EXPECT_EQ(UserDefaults::standard().string(KQMovieViewController::kNewbieKey), "5");
}

TEST_F(MovieTest, TheGuidePictureCarriesWordsAndTheStatisticsButtonWhereItIs) {
    auto guide = Image::named("新手指引.png");
    ASSERT_TRUE(guide);
    const double s = guide->scale();
    auto at = [&](double x, double y) { return guide->pixelColor(int(x * s), int(y * s)); };
    // The words ("点这个按钮", "查看对战双方数据"): opaque white strokes
    // on the left half, where a picture without words has none.
    int strokes = 0, samples = 0;
    for (double y = 34; y < 92; y += 0.5)
        for (double x = 18; x < 200; x += 0.5, ++samples) {
            Color c = at(x, y);
            if (c.a > 0.9 && c.r > 0.9 && c.g > 0.9 && c.b > 0.9) ++strokes;
        }
    EXPECT_GT(strokes, samples / 50) << strokes << " of " << samples;
    // Over the statistics button (hidden while the guide shows: 150 to 100
    // points from the screen's right end, the picture's right end 102 from
    // it, 15 down): the button's picture, its blue bar and its red one.
    Color blue = at(291, 12), red = at(303, 12);
    EXPECT_GT(blue.b, blue.r);
    EXPECT_GT(red.r, red.b);
}

TEST_F(MovieTest, TheVisitRecordIsStoredOnceWithItsKeys) {
    Reachability::forceStatus(1);  // not uploaded on mobile data
    host(record("football"));
    const Json list = UserDefaults::standard().object("visitStatistics");
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["dataid"], "5013");
    EXPECT_EQ(list[0]["appid"], "1000000");
    EXPECT_EQ(list[0]["recordtype"], "game");
    EXPECT_FALSE(list[0].contains("userid"));
    EXPECT_TRUE(loader->requestsTo("uploadAppLog").empty());
}

TEST_F(MovieTest, OnWiFiTheVisitRecordsGoUpAsTheVisitAppLog) {
    Reachability::forceStatus(2);
    const std::string upload = std::string(kqtest::kLogBase) + "log/uploadAppLog";
    loader->answerJson(upload, R"({"code":"0"})");
    const Json earlier = {{"dataid", "77"}, {"appid", "1000000"}, {"recordtype", "video"}, {"clientid", "c"}};
    UserDefaults::standard().set("visitStatistics", Json::array({earlier}));
    host(record("football"));
    advance(0.1);
    const auto sent = loader->requestsTo(upload);
    ASSERT_EQ(sent.size(), 1u);
    const Json posted = body(sent[0]);
    EXPECT_EQ(posted["appName"], "visitrecord");
    ASSERT_EQ(posted["logModels"].size(), 2u) << "the pending record and this screen's";
    EXPECT_EQ(posted["logModels"][0]["dataid"], "77");
    EXPECT_EQ(posted["logModels"][1]["dataid"], "5013");
    for (const auto& model : posted["logModels"]) {
        EXPECT_EQ(model["@version"], "1");
        EXPECT_FALSE(jsonText(model, "@timestamp").empty());
    }
    EXPECT_TRUE(UserDefaults::standard().object("visitStatistics").is_null()) << "code \"0\" takes them off";

    // Another code leaves them for a later upload.
    loader->clear();
    loader->answerJson(upload, R"({"code":"1"})");
    UserDefaults::standard().set("visitStatistics", Json::array({earlier}));
    KQMovieViewController::uploadMovieDetailVisitStatisticsData(Json::array({earlier}));
    advance(0.1);
    EXPECT_EQ(loader->requestsTo(upload).size(), 2u);
    EXPECT_EQ(UserDefaults::standard().object("visitStatistics").size(), 1u);
}

TEST_F(MovieTest, VolumePanDrivesTheDeviceVolumeAndTheMobileDataAlertIsAnswered) {
    host(record("football"));
    auto slider = livetest::volumeSlider(player->view());
    ASSERT_TRUE(slider);
    SystemVolume::setLevel(0.5);
    EXPECT_DOUBLE_EQ(slider->value(), 0.5) << "the slider follows the device";
    player->verticalMoved(-1000);  // upward, 1000 points a second
    EXPECT_NEAR(SystemVolume::level(), 0.6, 1e-9);
    EXPECT_EQ(livetest::volumePicture(player->view())->image()->name(), Image::named("音量.png")->name());
    player->verticalMoved(20000);
    EXPECT_DOUBLE_EQ(SystemVolume::level(), 0);
    EXPECT_EQ(livetest::volumePicture(player->view())->image()->name(), Image::named("无音量 .png")->name());
    SystemVolume::setLevel(1);

    UserDefaults::standard().setString("user_netState_key", "KQ_Allow_WWAN_PlayVideo");
    NotificationCenter::defaultCenter().post("checkNet", nullptr, std::any(1));
    ASSERT_TRUE(player->wwanAlertView());
    auto engine = player->recoderEngine();
    player->alertView(nullptr, 1);
    EXPECT_EQ(player->recoderEngine(), engine) << "another alert: nothing";
    player->alertView(player->wwanAlertView().get(), 0);
    EXPECT_EQ(player->recoderEngine(), engine) << "\"取消\" leaves it paused";
    player->alertView(player->wwanAlertView().get(), 1);
    EXPECT_NE(player->recoderEngine(), engine) << "\"继续\" reloads";
    dismissAlerts();
}

TEST_F(MovieTest, FavouriteSucceedsOnlyOnTheNumberZero) {
    struct {
        Json answer;
        bool adding;
        const char* toast;
        bool favourite;
    } cases[] = {{Json{{"code", 0}}, true, "收藏成功", true},
                 {Json{{"code", "0"}}, true, "未收藏成功", false},
                 {Json{{"code", 0}}, false, "取消收藏", false},
                 {Json{{"code", 1}}, false, "取消收藏失败", true}};
    host(record("football"));
    std::vector<std::string> heard;
    player->setFavoriteHandler([&](const std::string& id, bool on) { heard.push_back(id + (on ? " on" : " off")); });
    enterFullScreen();  // the favourite button is on the full screen's bar
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.dump());
        clearAnswers();
        answer(c.adding ? "Favourite/addBizFavorite" : "Favourite/removeBizFavorite", c.answer);
        player->setIsFavorited(!c.adding);
        heard.clear();
        tapControl("收藏");
        advance(0.1);
        EXPECT_EQ(kqtest::toastText(player->view()), c.toast);
        EXPECT_EQ(player->isFavorited(), c.favourite);
        EXPECT_EQ(heard.size(), c.favourite != !c.adding ? 1u : 0u);
        advance(3);
    }
    auto sent = requestsTo("Favourite/removeBizFavorite");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(body(sent.back()), (Json{{"bizId", "5013"}, {"bizType", "3"}, {"clientId", KQUtility::clientId()}}))
        << "logged out: no user id";
}

TEST_F(MovieTest, ShareLinkAndTexts) {
    auto m = record("football");
    m->setStadiumName("星光体育中心篮球馆");
    m->setLeagueName("");
    host(m);
    enterFullScreen();  // the share button is on the full screen's bar
    struct {
        int network;
        const char* site;
        const char* link;  // the panel's link
    } taps[] = {
        // Off Wi-Fi before any link: the game's page all the same.
        {1, "https://a.example.org/", "https://a.example.org/game/5013?h_source=2"},
        // On Wi-Fi each share makes the link.
        {2, "https://b.example.org", "https://b.example.org/game/5013?h_source=2"},
        // Off Wi-Fi (mobile data or nothing) the last link stays.
        {1, "https://c.example.org", "https://b.example.org/game/5013?h_source=2"},
        {0, "https://c.example.org", "https://b.example.org/game/5013?h_source=2"},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(std::to_string(t.network) + " " + t.site);
        Settings::shared().set("share.mobileSite", t.site);
        Reachability::forceStatus(t.network);
        tapControl("分享");
        settle();
        EXPECT_EQ(showing(kNotConnected), t.network != 2);
        auto panel = sharePanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->linkUrl, t.link);
        EXPECT_EQ(panel->sinaContext, std::string("@青岚运动馆 正在直播:星光体育中心 雷霆 vs 猛龙 直播链接:") + t.link +
                                          "&channel=sina_weibo下载青岚运动馆，关注更多精彩赛事：" + t.site +
                                          (std::string(t.site).back() == '/' ? "" : "/") + "download");
        EXPECT_EQ(panel->wechatTitle, "雷霆 vs 猛龙-青岚运动馆为您直播");
        EXPECT_EQ(panel->wechatTimeLineContext, "星光体育中心 雷霆 vs 猛龙-青岚运动馆正在为您直播");
        EXPECT_EQ(panel->wechatSessionContext, "星光体育中心 雷霆 vs 猛龙 正在青岚运动馆进行直播，快来和我一起看");
        EXPECT_EQ(panel->qqContext, "星光体育中心篮球馆 雷霆 vs 猛龙,快来和我一起看！");
        dismissAlerts();
        closeSharePanel();
    }
}

// Praise, favourite and share ask whether the phone is on Wi-Fi: on mobile
// data alone, as without any network, every tap gets the alert; praise and
// favourite send nothing, the share panel still opens.
TEST_F(MovieTest, OffWiFiEveryPraiseFavouriteAndShareTapGetsTheAlert) {
    host(record("football"));
    answer("Praise/addBizPraise", Json{{"code", 0}});
    answer("Favourite/addBizFavorite", Json{{"code", 0}});
    enterFullScreen();  // the three buttons are on the full screen's bar
    for (int network : {1, 0}) {
        Reachability::forceStatus(network);
        for (const char* label : {"赞", "收藏", "分享", "赞", "收藏", "分享"}) {
            SCOPED_TRACE(std::to_string(network) + " " + label);
            tapControl(label);
            advance(0.1);
            EXPECT_TRUE(showing(kNotConnected));
            EXPECT_EQ(bool(sharePanel()), std::string(label) == "分享");
            dismissAlerts();
            closeSharePanel();
        }
    }
    EXPECT_TRUE(requestsTo("Praise").empty());
    EXPECT_TRUE(requestsTo("Favourite").empty());
    EXPECT_TRUE(button("赞")->isUserInteractionEnabled()) << "not praised";
    EXPECT_FALSE(player->isFavorited());

    // On Wi-Fi the same taps go through without the alert.
    Reachability::forceStatus(2);
    tapControl("赞");
    advance(0.1);
    tapControl("收藏");
    advance(0.1);
    EXPECT_FALSE(showing(kNotConnected));
    EXPECT_EQ(requestsTo("Praise/addBizPraise").size(), 1u);
    EXPECT_EQ(requestsTo("Favourite/addBizFavorite").size(), 1u);
    EXPECT_FALSE(button("赞")->isUserInteractionEnabled()) << "praised";
    EXPECT_TRUE(player->isFavorited());
}

}  // namespace
