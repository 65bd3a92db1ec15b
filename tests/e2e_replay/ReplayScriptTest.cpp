// The replay player in the running application (headless window, real
// clock) against the local service, driven by automation scripts as a person
// would: from the games tab's finished games to a game's detail and its
// "全场回放", then the controls, a seek, the definitions, the related list,
// the next video, a download and back, all by taps. A venue's video (whose
// opener, the venue page, is not built yet) is opened from a small host
// screen for the favourite button, which a full playback does not have. A
// guest's download goes through the registration screen and is queued once
// the guest has registered; a guest who closes it gets the player back as
// it was. A server that answers ranges with the whole file
// still gets its video played from the start. Turning the phone turns the
// replay between its two landscapes, unless its lock holds it. Escape leaves
// it as its back button does.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>

#include "account/KQAccountScreens.h"
#include "api/KQApiContext.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCacheCatalogue.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameDetailScreens.h"
#include "games/KQGamesScreens.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemVolume.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/Launch.h"
#include "platform/host/ViewTreeInspector.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "replay/KQRecoderTableView.h"
#include "replay/KQRecoderViewCell.h"
#include "replay/KQRecoderViewController.h"
#include "replay/KQReplayScreens.h"
#include "shell/AppDelegate.h"
#include "shell/KQShellScreens.h"
#include "shell/ShellLaunch.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;

namespace {

// Stands in for the venue page until it exists: its "场馆视频" opens the
// first of the venue's videos as that page will.
class VenueHostScreen : public platform::ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(platform::Color(1, 1, 1, 1));
        auto button = std::make_shared<platform::Button>(platform::Rect{87, 300, 200, 44});
        button->setTitle("场馆视频");
        button->setTitleColor(platform::Color(0, 0, 0, 1));
        auto* self = this;
        button->addTarget(
            this, [self](platform::Control*, unsigned) { self->load(); }, platform::ControlEventTouchUpInside);
        view()->addSubview(button);
    }
    void load() {
        auto weak = std::weak_ptr<platform::ViewController>(shared_from_this());
        http->send(
            kqop::getStadiumOverview, Json{{"stadiumId", "101"}, {"pageSize", "50"}, {"pageIndex", "1"}},
            [weak](int, Json& answer) {
                auto self = std::static_pointer_cast<VenueHostScreen>(weak.lock());
                if (self) self->open(answer["data"]["videos"][0]);
            },
            [](int, const platform::URLError&) {});
    }
    void open(const Json& video) {
        auto record = Model::initWithDictionary(video);
        player = KQRecoderViewController::initWithModel(record,
                                                        [this](const std::string&, bool on) { changes.push_back(on); });
        auto s = player;
        presentViewController(player, true, [s] {
            platform::Application::shared().setStatusBarHidden(true);
            s->presentFinished();
        });
    }
    std::shared_ptr<KQHttpHelper> http = KQHttpHelper::create();
    std::shared_ptr<KQRecoderViewController> player;
    std::vector<bool> changes;
};

// Landscape points of the bottom bar's buttons (667 x 375).
const char* const kPlayButton = "35,350";
const char* const kDownloadButton = "637,350";
const char* const kFavouriteButton = "517,350";
const char* const kBackButton = "40,22";
// A point of the picture, left of the related list and away from the
// toasts in the middle.
const char* const kVideo = "150,100";

// The games tab, the finished games, a game with its full playback. (The
// unfinished games' page, "未开始" among its rows, slides away first: "火箭"
// is on both pages.)
const char* const kToTheFullPlayback =
    "expect \"已结束\" WITHIN 10\n"
    "expect \"未开始\" WITHIN 10\n"
    "tap \"已结束\"\n"
    "expect-not \"未开始\" WITHIN 10\n"
    "expect \"火箭\" WITHIN 10\n"
    "tap \"火箭\"\n"
    "expect \"全场回放\" WITHIN 10\n"
    // The round play mark above the words.
    "tap 187,146\n"
    "expect \"相关视频\" WITHIN 10\n"
    "expect \"超清\" WITHIN 10\n";

class ReplayScriptTest : public kqtest::HostedAppTest {
protected:
    ReplayScriptTest() : HostedAppTest("replay", true) {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        KelvoMediaPlayer::setCacheType(1);
        platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
        replay::registerScreens();
    }
    void TearDown() override {
        if (auto p = player()) p->releaseResource();
        if (venue && venue->player) venue->player->releaseResource();
        RunLoop::main().runFor(0.3);
        if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
        AppDelegate::setShared(nullptr);
        platform::Application::shared().setDelegate(nullptr);
        venue.reset();
        window.reset();
        HostedAppTest::TearDown();
        KQUtility::setShouldOrientationAll(false);
        KQUtility::setVideoViewController(nullptr);
        KQShellScreens::reset();
    }
    // A user who logged in before (the service knows the sample token).
    static void logIn() {
        KQUtility::setLogined("1");
        KQUtility::setUseId("90001");
        KQUtility::setToken("SAMPLETOKEN90001");
    }
    void launchApplication() {
        KQUtility::setCurrentSportType("basketball");
        account::registerScreens();
        games::registerScreens();
        game_detail::registerScreens();
        shell::registerLaunch();
        ASSERT_TRUE(platform::Launch::handler()(Json::object()));
    }
    // Taps on the picture until a tap has just shown the controls (for 5 s,
    // with the related list closed): a tap hides shown controls and closes
    // the list, the next shows them.
    ::testing::AssertionResult controlsInFront(KQRecoderViewController& p) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            const bool wasHidden = !controlsShown(p);
            auto tapped = run("tap the picture", std::string("tap ") + kVideo + "\n");
            if (!tapped) return tapped;
            if (wasHidden && controlsShown(p)) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the controls do not come to the front";
    }
    // The player has gone (once its dismissal has slid) and left nothing
    // behind: the orientation flag cleared, its engine released, no player
    // registered.
    static void expectLeft(const KQRecoderViewController& p) {
        ASSERT_TRUE(RunLoop::main().runUntil([] { return !platform::ViewTreeInspector::screensMoving(); }, 10));
        EXPECT_FALSE(KQUtility::shouldOrientationAll());
        EXPECT_FALSE(p.recordStreamingEngine());
        EXPECT_FALSE(KQUtility::videoViewController());
    }
    // A guest's full playback of a finished game, playing, its controls in front.
    void openGuestsPlayback(std::shared_ptr<KQRecoderViewController>& p) {
        ASSERT_TRUE(run("games", kToTheFullPlayback));
        p = player();
        ASSERT_TRUE(p);
        ASSERT_FALSE(KQUtility::isLogined());
        ASSERT_TRUE(playingFrom(0.3));
        ASSERT_TRUE(controlsInFront(*p));
    }
    std::shared_ptr<KQRecoderViewController> player() const {
        if (venue && venue->player) return venue->player;
        return std::dynamic_pointer_cast<KQRecoderViewController>(KQUtility::videoViewController());
    }
    bool playingFrom(double seconds, double timeout = 20) {
        return RunLoop::main().runUntil(
            [&] {
                auto p = player();
                auto& e = p->recordStreamingEngine();
                return e && e->moviePlayer() && e->currentMediaPlayTime() >= seconds;
            },
            timeout);
    }
    // The engine holds a picture at its place (after an opening or a seek,
    // playing or paused).
    bool pictureShown(double timeout = 20) {
        return RunLoop::main().runUntil(
            [&] {
                auto p = player();
                auto e = p ? p->recordStreamingEngine() : nullptr;
                return e && e->moviePlayer() && e->moviePlayer()->view()->frameCount() > 0;
            },
            timeout);
    }
    // Whether the player's controls show: its play button (by its picture,
    // playing or paused) and every view it lies in are shown.
    static bool controlsShown(KQRecoderViewController& p) {
        auto play = kqtest::buttonWithImage(p.view(), "暂停播放 .png");
        if (!play) play = kqtest::buttonWithImage(p.view(), "播放按钮.png");
        return play && kqtest::shownInTree(*play);
    }
    // What the player's related-video list view shows: its rows, and the
    // row it marks as playing (its title line red), -1 when none.
    static int relatedRows(KQRecoderViewController& p) {
        auto list = p.videoTableView();
        return list->numberOfRowsInSection(list.get(), 0);
    }
    static int markedRow(KQRecoderViewController& p) {
        auto list = p.videoTableView();
        for (int row = 0; row < relatedRows(p); ++row) {
            auto cell = list->cellForRowAtIndexPath(list.get(), platform::IndexPath(0, row));
            auto title = std::dynamic_pointer_cast<platform::Button>(
                cell ? cell->contentView()->viewWithTag(KQRecoderViewCell::kTitleTag) : nullptr);
            if (title && title->currentTitleColor() == platform::Color::rgb(255, 0, 0)) return row;
        }
        return -1;
    }
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<VenueHostScreen> venue;
};

}  // namespace

TEST_F(ReplayScriptTest, FullPlaybackFromTheGamesTabWithControlsDefinitionsRelatedListDownloadAndBack) {
    logIn();
    launchApplication();
    std::vector<std::shared_ptr<KQCachedFileModel>> queued;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "KQ_CacheVideoFileKey", nullptr, [&](const platform::Notification& n) {
            if (auto e = std::any_cast<std::shared_ptr<KQCachedFileModel>>(&n.object)) queued.push_back(*e);
        }));

    ASSERT_TRUE(run("games", kToTheFullPlayback));
    auto p = player();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isPlayBack());
    EXPECT_FALSE(kqtest::viewLabelled(p->view(), "收藏"));  // a full playback has no favourite button
    EXPECT_TRUE(KQUtility::shouldOrientationAll());
    EXPECT_EQ(platform::Application::shared().statusBarOrientation(), platform::InterfaceOrientationLandscapeLeft);
    ASSERT_TRUE(playingFrom(0.3));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return relatedRows(*p) == 4; }, 10));
    auto lists = service->requestsTo("/api/ClipInfo/getPlayBackVideoClips");
    ASSERT_EQ(lists.size(), 1u);
    auto body = platform::jsonParse(lists[0].body);
    ASSERT_TRUE(body);
    EXPECT_EQ(platform::jsonText((*body)["body"], "gameId"), p->gameID());

    // Paused (the play button keeps the controls 5 s more); a tap shows them
    // again for 5 s.
    ASSERT_TRUE(run("pause", std::string("tap ") + kPlayButton + "\n"));
    EXPECT_FALSE(p->isPlaying());
    ASSERT_TRUE(run("controls", std::string("expect-not \"相关视频\" WITHIN 10\n"
                                            "tap ") +
                                    kVideo +
                                    "\n"
                                    "expect \"相关视频\"\n" +
                                    shot("replay-controls") +
                                    // They go by themselves (their 5 s are held on the virtual
                                    // clock by the controls' own tests; here the real clock runs
                                    // under whatever load the machine has).
                                    "expect-not \"相关视频\" WITHIN 10\n"));

    // A slider seek to about half of the 6 s video; paused, the picture of
    // the new place is shown.
    uint64_t before = p->recordStreamingEngine()->moviePlayer()->view()->frameCount();
    ASSERT_TRUE(run("seek", std::string("tap ") + kVideo +
                                "\n"
                                "drag 5,320 333,320 0.3\n"));
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return std::fabs(p->recordStreamingEngine()->currentMediaPlayTime() - 3.0) < 0.7; }, 10))
        << p->recordStreamingEngine()->currentMediaPlayTime();
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return p->recordStreamingEngine()->moviePlayer()->view()->frameCount() > before; }, 10));
    p->refreshMediaControl();
    double at = p->lastMediaPlayTime();

    // The definition list, and a switch that goes on at the same place.
    // (The list opens downwards before the shot.)
    ASSERT_TRUE(run("definition",
                    "tap \"超清\"\n"
                    "wait 0.3\n" +
                        shot("replay-definitions") + "tap 540,111\n"));
    EXPECT_EQ(p->lastChooseHDDefintion(), "高清");
    EXPECT_EQ(p->recordStreamingEngine()->definition(), "高清");
    // The new engine opens paused, then knows its place.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto& e = p->recordStreamingEngine();
            return e && e->moviePlayer() && e->moviePlayer()->mediaPlayerState() == 7 && e->currentMediaPlayTime() > 0;
        },
        20));
    EXPECT_NEAR(p->recordStreamingEngine()->currentMediaPlayTime(), at, 0.7);
    // The paused engine of the new definition shows its picture.
    EXPECT_TRUE(pictureShown());

    // The related list over the paused picture; a row plays its video.
    // (Once the controls have gone: the tap brings them back. The list
    // slides in with its pictures before the shot.)
    ASSERT_TRUE(run("related", std::string("expect-not \"相关视频\" WITHIN 10\n"
                                           "tap ") +
                                   kVideo +
                                   "\n"
                                   "tap \"相关视频\"\n"
                                   "expect \"精彩集锦 2\" WITHIN 10\n"
                                   "wait 0.4\n" +
                                   shot("replay-related") + "tap \"精彩集锦 2\"\n"));
    EXPECT_EQ(platform::jsonText(p->ID()), p->gameID() + "2") << "the game's own second clip";
    EXPECT_EQ(markedRow(*p), 2);
    EXPECT_TRUE(p->isPlaying());

    // The end of the video plays the next one.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return platform::jsonText(p->ID()) == p->gameID() + "3"; }, 30));
    EXPECT_TRUE(p->isPlaying());

    // A download by a logged-in user on Wi-Fi, by its button.
    // (The clips are shorter than the 5 s of the hide timer: the controls and
    // the list stay until a tap on the picture hides them.)
    const std::string downloaded = platform::jsonText(p->ID());
    ASSERT_TRUE(controlsInFront(*p));
    ASSERT_TRUE(run("download", std::string("tap ") + kDownloadButton +
                                    "\n"
                                    "expect \"已加到缓存队列中\" WITHIN 10\n"));
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->videoId(), downloaded);
    EXPECT_TRUE(
        RunLoop::main().runUntil([&] { return KQCacheCatalogue::shared().entryForVideoId(downloaded) != nullptr; }, 5));

    // Back, by its button, to the game's detail; the orientation flag is
    // cleared. (The toast takes the touches while it is shown.)
    ASSERT_TRUE(run("toast gone", "expect-not \"已加到缓存队列中\" WITHIN 10\n"));
    ASSERT_TRUE(controlsInFront(*p));
    ASSERT_TRUE(run("back", std::string("tap ") + kBackButton +
                                "\n"
                                "expect-not \"相关视频\" WITHIN 10\n"
                                "expect \"全场回放\" WITHIN 10\n"));
    expectLeft(*p);
}

TEST_F(ReplayScriptTest, TurningThePhoneTurnsTheReplayBetweenItsLandscapesUnlessLocked) {
    logIn();
    launchApplication();
    ASSERT_TRUE(run("games", kToTheFullPlayback));
    auto p = player();
    ASSERT_TRUE(p);
    // The lock button, by its picture.
    auto lock = kqtest::buttonWithImage(p->view(), "开启锁屏.png");
    ASSERT_TRUE(lock);
    ASSERT_TRUE(playingFrom(0.3));
    auto& application = platform::Application::shared();
    // Opened, the replay turns the interface to landscape left.
    EXPECT_EQ(application.statusBarOrientation(), platform::InterfaceOrientationLandscapeLeft);

    // Turned left: the other landscape; upright: the replay stays landscape.
    ASSERT_TRUE(run("left", "turn left\n"));
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return application.statusBarOrientation() == platform::InterfaceOrientationLandscapeRight; }, 10));
    ASSERT_TRUE(run("upright", "turn portrait\nexpect \"超清\" WITHIN 10\n" + shot("replay-turned-upright")));
    EXPECT_EQ(application.statusBarOrientation(), platform::InterfaceOrientationLandscapeRight);
    EXPECT_EQ(host->screenSize().x, 667);
    EXPECT_EQ(p->view()->frame().width(), 667);
    EXPECT_TRUE(p->recordStreamingEngine()) << "still playing";

    // Locked, turning right leaves it where it is; unlocked, it follows.
    auto tapLock = [&](const std::string& name) {
        const bool was = lock->isSelected();
        for (int attempt = 0; attempt < 3 && lock->isSelected() == was; ++attempt) {
            if (!controlsInFront(*p)) return false;
            if (!run(name, kqtest::tapOn(*lock))) return false;
        }
        return lock->isSelected() != was;
    };
    ASSERT_TRUE(tapLock("lock"));
    // (A moment for a turn that must not come.)
    ASSERT_TRUE(run("locked", "turn right\nwait 0.3\n" + shot("replay-locked")));
    EXPECT_EQ(application.statusBarOrientation(), platform::InterfaceOrientationLandscapeRight);
    ASSERT_TRUE(tapLock("unlock"));
    ASSERT_TRUE(run("unlocked", "turn left\nturn right\n"));
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return application.statusBarOrientation() == platform::InterfaceOrientationLandscapeLeft; }, 10));
    EXPECT_TRUE(p->recordStreamingEngine());
}

// Escape, the desktop's back gesture, leaves the turned player as its back
// button does, its controls shown or not.
TEST_F(ReplayScriptTest, EscapeLeavesTheReplayAsItsBackButtonDoes) {
    logIn();
    launchApplication();
    ASSERT_TRUE(run("games", kToTheFullPlayback));
    auto p = player();
    ASSERT_TRUE(p);
    ASSERT_TRUE(playingFrom(0.3));
    ASSERT_TRUE(run("controls gone", "expect-not \"相关视频\" WITHIN 10\n"));
    ASSERT_TRUE(run("escape",
                    "key ESCAPE\n"
                    "expect \"全场回放\" WITHIN 10\n"
                    "expect-not \"超清\" WITHIN 10\n"));
    expectLeft(*p);
    EXPECT_EQ(platform::Application::shared().statusBarOrientation(), platform::InterfaceOrientationPortrait);
}

TEST_F(ReplayScriptTest, AVenueVideoFavouriteOnAndOffByItsButton) {
    logIn();
    window = std::make_shared<platform::Window>();
    venue = std::make_shared<VenueHostScreen>();
    window->setRootViewController(venue);
    window->makeKeyAndVisible();
    ASSERT_TRUE(run("open",
                    "tap \"场馆视频\"\n"
                    "expect \"相关视频\" WITHIN 10\n"));
    auto p = player();
    ASSERT_TRUE(p);
    ASSERT_TRUE(kqtest::viewLabelled(p->view(), "收藏"));
    // The service says the first venue video is not a favourite yet.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return !service->requestsTo("/Favourite/checkIsFavorite").empty(); }, 5));
    RunLoop::main().runFor(0.3);
    const bool wasFavourite = p->isCollect();

    auto sent = [&](const std::string& method) {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo("/api/Favourite/" + method)) {
            auto b = platform::jsonParse(r.body);
            if (b) out.push_back((*b)["body"]);
        }
        return out;
    };
    const std::string on = wasFavourite ? "removeBizFavorite" : "addBizFavorite";
    const std::string off = wasFavourite ? "addBizFavorite" : "removeBizFavorite";
    // Paused, so that the 6 s video does not end and hand the buttons to the
    // next one between the two taps.
    ASSERT_TRUE(playingFrom(0.3));
    ASSERT_TRUE(controlsInFront(*p));
    ASSERT_TRUE(run("pause", std::string("tap ") + kPlayButton + "\n"));
    ASSERT_FALSE(p->isPlaying());
    ASSERT_TRUE(controlsInFront(*p));
    ASSERT_TRUE(run("favourite", std::string("tap ") + kFavouriteButton +
                                     "\n"
                                     "expect \"" +
                                     (wasFavourite ? "已取消收藏" : "已收藏当前视频") + "\" WITHIN 10\n" +
                                     shot("replay-favourite")));
    ASSERT_EQ(sent(on).size(), 1u);
    EXPECT_TRUE(sent(on)[0]["bizId"].is_number());
    EXPECT_EQ(sent(on)[0]["bizId"], p->ID());
    EXPECT_NE(p->isCollect(), wasFavourite);

    ASSERT_TRUE(run("toast gone", std::string("expect-not \"") + (wasFavourite ? "已取消收藏" : "已收藏当前视频") +
                                      "\" WITHIN 10\n"));
    ASSERT_TRUE(controlsInFront(*p));
    ASSERT_TRUE(run("favourite again", std::string("tap ") + kFavouriteButton +
                                           "\n"
                                           "expect \"" +
                                           (wasFavourite ? "已收藏当前视频" : "已取消收藏") + "\" WITHIN 10\n"));
    ASSERT_EQ(sent(off).size(), 1u);
    EXPECT_EQ(p->isCollect(), wasFavourite);
    EXPECT_EQ(venue->changes, (std::vector<bool>{!wasFavourite, wasFavourite}));
    // Leaving after a change tells the lists to reload.
    bool reloaded = false;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "collectReloadHome", nullptr, [&](const platform::Notification&) { reloaded = true; }));
    // (The toast takes the touches while it is shown.)
    ASSERT_TRUE(run("toast gone", std::string("expect-not \"") + (wasFavourite ? "已收藏当前视频" : "已取消收藏") +
                                      "\" WITHIN 10\n"));
    ASSERT_TRUE(controlsInFront(*p));
    ASSERT_TRUE(run("back", std::string("tap ") + kBackButton +
                                "\n"
                                "expect \"场馆视频\" WITHIN 10\n"));
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return reloaded; }, 3));
}

TEST_F(ReplayScriptTest, AGuestsDownloadOpensTheRegistrationAndIsQueuedOnceRegistered) {
    platform::Settings::shared().set("rsa.publicKey", service->publicKeyPem());
    launchApplication();
    std::vector<std::shared_ptr<KQCachedFileModel>> queued;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "KQ_CacheVideoFileKey", nullptr, [&](const platform::Notification& n) {
            if (auto e = std::any_cast<std::shared_ptr<KQCachedFileModel>>(&n.object)) queued.push_back(*e);
        }));
    std::shared_ptr<KQRecoderViewController> p;
    ASSERT_NO_FATAL_FAILURE(openGuestsPlayback(p));
    const std::string downloaded = platform::jsonText(p->ID());

    // The download opens the registration (upright); the guest registers.
    std::string script = std::string("tap ") + kDownloadButton +
                         "\n"
                         "expect \"手机号码\" WITHIN 10\n" +
                         shot("replay-guest-registration") + "tap \"手机号码\"\n";
    for (char digit : std::string("13800138000")) script += std::string("type \"") + digit + "\"\n";
    script +=
        "expect \"138 0013 8000\"\n"
        "tap 276,127\n"
        // The countdown has begun ("60s重发" lasts a second, which a busy machine can miss).
        "expect \"s重发\" WITHIN 10\n"
        "tap \"验证码\"\n"
        "type \"123456\"\n"
        "tap \"密码 至少6位,包括字母和数字\"\n"
        "type \"abc123\"\n"
        "tap \"运动喜好\"\n"
        // (The sport's picker slides up, and down again, with no text to ask.)
        "expect \"完成\" WITHIN 10\n"
        "wait 0.7\n"
        "tap \"完成\"\n"
        "expect \"篮球\" WITHIN 10\n"
        "wait 0.7\n"
        "tap \"注册\"\n"
        "expect \"进入用户中心\" WITHIN 10\n"
        "tap \"进入用户中心\"\n"
        "expect-not \"运动喜好\" WITHIN 10\n"
        // Back in the player: on Wi-Fi the download is queued at once.
        "expect \"已加到缓存队列中\" WITHIN 10\n"
        "wait 0.5\n" +  // the toast fades in
        shot("replay-after-registration");
    ASSERT_TRUE(run("register", script));
    EXPECT_TRUE(KQUtility::isLogined());
    // The player is turned back to landscape, its picture across the screen.
    EXPECT_EQ(platform::Application::shared().statusBarOrientation(), platform::InterfaceOrientationLandscapeLeft);
    EXPECT_GT(p->view()->bounds().width(), p->view()->bounds().height());
    auto registrations = service->requestsTo("/api/Account/registerUser");
    ASSERT_EQ(registrations.size(), 1u);
    auto body = platform::jsonParse(registrations[0].body);
    ASSERT_TRUE(body);
    EXPECT_EQ(service->decryptPassword(platform::jsonText((*body)["body"], "password")), "abc123");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->videoId(), downloaded);
    EXPECT_TRUE(
        RunLoop::main().runUntil([&] { return KQCacheCatalogue::shared().entryForVideoId(downloaded) != nullptr; }, 5));
    EXPECT_EQ(KQUtility::videoViewController(), p);
}

// A guest who closes the registration with its cross (which tells the player
// nothing) gets the player back as it was: turned, its bars along the edges
// with every button, turning with the phone.
TEST_F(ReplayScriptTest, AGuestWhoClosesTheRegistrationGetsThePlayerBackTurnedWithItsControls) {
    launchApplication();
    std::shared_ptr<KQRecoderViewController> p;
    ASSERT_NO_FATAL_FAILURE(openGuestsPlayback(p));
    const std::string closeRegistration = std::string("tap ") + kDownloadButton +
                                          "\n"
                                          "expect \"手机号码\" WITHIN 10\n"
                                          "tap 353,42\n"
                                          "expect-not \"手机号码\" WITHIN 10\n";
    ASSERT_TRUE(run("registration closed", closeRegistration));
    auto& application = platform::Application::shared();
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return application.statusBarOrientation() == platform::InterfaceOrientationLandscapeLeft; }, 10));
    EXPECT_TRUE(KQUtility::shouldOrientationAll());
    EXPECT_GT(p->view()->bounds().width(), p->view()->bounds().height());
    // Playing again where it was.
    EXPECT_TRUE(playingFrom(0.3));
    ASSERT_TRUE(controlsInFront(*p));
    ASSERT_TRUE(run("controls whole", "expect \"超清\"\nexpect \"相关视频\"\n" + shot("replay-registration-closed")));
    EXPECT_EQ(host->screenSize().x, 667);
    // The download button is where it was: it opens the registration again.
    ASSERT_TRUE(run("registration again", closeRegistration));
    // Turned left, the other landscape.
    ASSERT_TRUE(run("left", "turn left\n"));
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return application.statusBarOrientation() == platform::InterfaceOrientationLandscapeRight; }, 10));
    EXPECT_TRUE(playingFrom(0));
    // And Escape leaves it.
    ASSERT_TRUE(run("escape", "key ESCAPE\nexpect \"全场回放\" WITHIN 10\n"));
    expectLeft(*p);
}

TEST_F(ReplayScriptTest, AServerThatIgnoresRangesPlaysTheVideoFromItsStart) {
    // Every ranged request is answered with 200 and the whole file.
    service->setIgnoreRanges(true);
    logIn();
    launchApplication();
    ASSERT_TRUE(run("games", kToTheFullPlayback));
    auto p = player();
    ASSERT_TRUE(p);
    // The full playback itself plays on, its place moving; the player does
    // not run through its related list.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto& e = p->recordStreamingEngine();
            // (the list marks no later row than the first)
            if (!e || !e->moviePlayer() || markedRow(*p) > 0) return false;
            const double at = e->currentMediaPlayTime(), length = e->mediaDuration();
            return at >= 2.0 && at < length - 0.5;
        },
        20))
        << "video " << platform::jsonText(p->ID()) << " (" << markedRow(*p) << ")";
    ASSERT_TRUE(run("playing", shot("replay-whole-file-server")));
    auto asked = service->requestsTo("/static/sample.mp4");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().header("Range").rfind("bytes=", 0), 0u) << "the engine asked for a range";
}

TEST_F(ReplayScriptTest, AVerticalPanDrivesTheSystemVolumeShownInThePanel) {
    platform::SystemVolume::setLevel(0.5);
    logIn();
    launchApplication();
    ASSERT_TRUE(run("games", kToTheFullPlayback));
    auto p = player();
    ASSERT_TRUE(p);
    // The panel's slider (the system volume view's) and its speaker icon.
    auto volume = std::dynamic_pointer_cast<const platform::Slider>(kqtest::viewOfType(p->view(), "MPVolumeSlider"));
    ASSERT_TRUE(volume);
    EXPECT_DOUBLE_EQ(volume->value(), 0.5) << "the panel shows the device's volume";

    // Up over the picture: louder; down: silent, and the icon says so.
    ASSERT_TRUE(run("louder", "drag 150,250 150,200 0.3\n"));
    const double louder = platform::SystemVolume::level();
    EXPECT_GT(louder, 0.5);
    EXPECT_DOUBLE_EQ(volume->value(), louder);
    ASSERT_TRUE(run("volume shown", shot("replay-volume")));
    ASSERT_TRUE(run("silent", "drag 150,60 150,300 0.3\n"));
    EXPECT_DOUBLE_EQ(platform::SystemVolume::level(), 0);
    EXPECT_TRUE(kqtest::pictureWithImage(p->view(), platform::Image::named("无音量 .png")->name()));
    EXPECT_FALSE(kqtest::pictureWithImage(p->view(), platform::Image::named("音量.png")->name()));

    // A change made elsewhere (the device's keys) moves the panel's slider.
    platform::SystemVolume::setLevel(0.8);
    EXPECT_DOUBLE_EQ(volume->value(), 0.8);
    platform::SystemVolume::setLevel(1);
}
