// The replay player on the virtual clock against the local service, with
// streams that never answer (the engine stays loading): the initialisers by
// origin and the related-list request each one makes, the definition choice,
// the hide timers, the network and application state, the first-use tips,
// favourite and share, the caching request and the related-video list.

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCachedFileModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "replay/KQRecoderTableView.h"
#include "replay/KQRecoderViewCell.h"
#include "replay/KQRecoderViewController.h"
#include "replay/KQReplayScreens.h"
#include "shell/KQShellScreens.h"
#include "tests/replay/ReplayTestSupport.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/screens/ScreenTest.h"
#include "widgets/ButtonExtension.h"
#include "widgets/VNAlertView.h"

using platform::Json;
using platform::RunLoop;
using replaytest::ReplayTest;
using replaytest::service;

namespace {

// Builds a clip that has three addresses to tell apart: the bare path, path plus "?d=720" and,
// unless both is false, path plus "?d=480". A test can then read from the suffix which one the
// player took. The id passes through std::stoi, so text that does not begin with a number throws.
std::shared_ptr<KQGameClipsModel> clip(const std::string& id, const std::string& path, bool both = true) {
    Json paths = Json::array({{{"resolution", "720p"}, {"videoPath", path + "?d=720"}}});
    if (both) paths.push_back({{"resolution", "480p"}, {"videoPath", path + "?d=480"}});
    return KQGameClipsModel::initWithDictionary({{"id", std::stoi(id)},
                                                 {"videoTitle", "全场回放"},
                                                 {"title", "回放"},
                                                 {"path", path},
                                                 {"videoPaths", paths},
                                                 {"isFavourite", 1},
                                                 {"date", "2026-12-13"},
                                                 {"videoType", "全场"}});
}

// Runs the main loop until the service has a request for this method on record, or the limit of 10
// is reached. It asserts nothing itself, so a caller must check the list before indexing into it.
void waitFor(const std::string& method) {
    RunLoop::main().runUntil([&] { return !replaytest::paramsOf(method).empty(); }, 10);
}

}  // namespace

// ------------------------------------------------------------ initialisers

TEST_F(ReplayTest, EachOriginSetsItsFlagsAndAsksForItsRelatedList) {
    std::string path = stalled("v.mp4");
    auto record = replaytest::videoRecord("8001", path, true, true);
    // The favourite mark and the stadium are needed further down: the venue case must send
    // "stadiumId" "101", and isCollect is later read from a player made with this same record.
    record->setIsFavorite(Json(1));
    record->setStadiumId("101");
    struct Case {
        const char* name;
        std::function<KQRecoderViewController::Ptr()> make;
        unsigned origin;
        const char* method;  // nothing when no request is made
        Json params;
    };
    // The chart request carries the current sport type, so it has to be set before that case runs;
    // the expected "football" comes from here.
    KQUtility::setCurrentSportType("football");
    std::string client = KQUtility::clientId();
    std::vector<Case> cases = {
        {"chart",
         [&] { return KQRecoderViewController::initWithModel(record, nullptr, 0); },
         0,
         "getVideoClipsByDay",
         {{"day", "7"}, {"pageSize", "20"}, {"sportType", "football"}, {"pageIndex", "1"}}},
        {"venue",
         [&] { return KQRecoderViewController::initWithModel(record, nullptr); },
         1,
         "getStadiumOverview",
         {{"stadiumId", "101"}, {"pageSize", "50"}, {"pageIndex", "1"}, {"clientId", client}}},
        {"billboard",
         [&] {
             // A billboard brings its list along, which is why this case names no method: opening
             // it must not ask the service for related videos.
             return KQRecoderViewController::initWithVideoBillboardArray(
                 {replaytest::videoRecord("1", path, true, false), record}, record, nullptr);
         },
         1,
         nullptr,
         {}},
        {"playback",
         [&] { return KQRecoderViewController::initWithPlaybackModel(clip("77", path), "g7", nullptr); },
         1,
         "getPlayBackVideoClips",
         {{"gameId", "g7"}}},
        {"game clip",
         [&] { return KQRecoderViewController::initWithClipModelForCompetition(clip("77", path), "g7", nullptr); },
         1,
         "getGameClips",
         {{"gameId", "g7"}, {"clientId", client}}},
        {"team",
         [&] { return KQRecoderViewController::initWitheClipModelForTeamVideo(clip("77", path), "g7", "t9", nullptr); },
         1,
         "getGameOverVideoClips",
         {{"gameId", "g7"}, {"teamId", "t9"}, {"displayFlag", "0"}, {"pageSize", "50"}, {"pageIndex", "1"}}},
        {"league",
         [&] { return KQRecoderViewController::initWithClipModelForLeague(clip("77", path), "L3", nullptr); },
         1,
         "getVideoesByLeagueId",
         {{"leagueId", "L3"}, {"pageIndex", "1"}, {"pageSize", "50"}}},
    };
    // One round per origin: the request log is emptied, the player is made and opened, its single
    // request is compared in full, and the player is left by its back action so that the next
    // round starts from the root screen.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        service().clearRequests();
        auto player = c.make();
        EXPECT_EQ(player->origin(), c.origin);
        // Read before the player is opened, so making it must be enough to let the screen turn
        // with the phone.
        EXPECT_TRUE(KQUtility::shouldOrientationAll());
        open(player);
        if (c.method) {
            waitFor(c.method);
            auto sent = replaytest::paramsOf(c.method);
            // An ASSERT because the next line indexes the list; it also catches a player that asks
            // for its first page twice.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], c.params);
        } else {
            // There is no request to wait for, so the loop runs for 0.1 s to give an unwanted one
            // the time to go out before the check.
            RunLoop::main().advance(0.1);
            EXPECT_TRUE(replaytest::paramsOf("ClipInfo").empty());
        }
        screen->doBack();
        RunLoop::main().advance(0.5);
    }
    // The flags of each kind.
    auto playback = KQRecoderViewController::initWithPlaybackModel(clip("77", path), "g7", nullptr);
    // From here on the players are made but never opened, so what is read comes from the
    // initialisers alone.
    EXPECT_TRUE(playback->isPlayBack());
    EXPECT_TRUE(playback->isFavorite_old());
    EXPECT_FALSE(playback->isCollect());  // the clip family sets only the carried state
    EXPECT_EQ(playback->url(), path);
    // The addresses are picked by resolution out of videoPaths: "720p" becomes the high one and
    // "480p" the standard one, while url stays the bare path as long as the player has not been
    // opened.
    EXPECT_EQ(playback->highQuietyUrl(), path + "?d=720");
    EXPECT_EQ(playback->standardQuietyUrl(), path + "?d=480");
    ASSERT_TRUE(playback->videoModel());
    EXPECT_TRUE(playback->videoModel()->stadiumName().empty());
    EXPECT_EQ(playback->videoTime(), "2026-12-13");
    auto venue = KQRecoderViewController::initWithModel(record, nullptr);
    // The counterpart of the playback case above: a video record marked as favourite does set
    // isCollect at once.
    EXPECT_TRUE(venue->isCollect());
    // A venue player carries none of the four kind flags, so code that branches on them must treat
    // their absence as a case of its own.
    EXPECT_FALSE(venue->isPlayBack() || venue->isCompetitionRecoder() || venue->isLeague() || venue->isTeamVideo());
    auto board = KQRecoderViewController::initWithVideoBillboardArray({record}, record, nullptr);
    EXPECT_TRUE(board->isVideoBillboard());
    EXPECT_EQ(board->videoBillboardArray().size(), 1u);
    auto team = KQRecoderViewController::initWitheClipModelForTeamVideo(clip("77", path), "g7", "t9", nullptr);
    // The kinds exclude one another: the team flag comes without the playback, competition and
    // league flags, although the same clip is used for all of them.
    EXPECT_TRUE(team->isTeamVideo());
    EXPECT_FALSE(team->isPlayBack() || team->isCompetitionRecoder() || team->isLeague());
    auto league = KQRecoderViewController::initWithClipModelForLeague(clip("77", path), "L3", nullptr);
    EXPECT_TRUE(league->isLeague());
    EXPECT_EQ(league->leagueId(), "L3");
}

// Goes through the shell's slot instead of calling an initialiser, because the slot is where a
// mode is turned into the collect flag, the search flag and the choice of favourite handler. The
// screens have to be registered before the slot is used.
TEST_F(ReplayTest, TheVideoPlayerSlotSetsTheModesFlags) {
    replay::registerScreens();
    using Mode = KQShellScreens::VideoPlayerMode;
    struct Case {
        Mode mode;
        int collectFlag;
        bool fromSearch;
        bool callerHandler;
    };
    // Listed is the plain case, Favourite differs by a collect flag of 1, and Search sets
    // fromSearch and cuts the caller's handler off.
    for (const Case& c : {Case{Mode::Listed, 0, false, true}, Case{Mode::Favourite, 1, false, true},
                          Case{Mode::Search, 0, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        int told = 0;
        auto video = Model::initWithDictionary({{"videoID", 77}, {"name", "集锦"}});
        auto made = KQShellScreens::videoPlayer()(video, c.mode, [&](const std::string&, bool) { ++told; });
        // The slot hands back a more general screen type, so the player is reached by a cast; a
        // null result has to end the test before it is dereferenced.
        auto player = std::dynamic_pointer_cast<KQRecoderViewController>(made);
        ASSERT_TRUE(player);
        EXPECT_EQ(player->collectRecoderFlag, c.collectFlag);
        EXPECT_EQ(player->fromSearch, c.fromSearch);
        // The caller's handler hears of a favourite, except from a found video.
        ASSERT_TRUE(player->favoriteHandler());
        // The handler is called by hand, so no favourite request is involved. In Search mode a
        // handler still exists, but calling it must leave told at 0.
        player->favoriteHandler()("77", true);
        EXPECT_EQ(told, c.callerHandler ? 1 : 0);
    }
}

// A cached video is found by its id: the initialiser looks in the cache directory of "4242" for
// "4242_video.mp4". The test follows such an entry from the file to the opened player with the
// network down, then tries ids that must not lead to any file.
TEST_F(ReplayTest, CachedVideoPlaysItsFileWithoutNetworkAndRefusesForeignIds) {
    auto entry = std::make_shared<KQCachedFileModel>();
    entry->setVideoId("4242");
    entry->setVideoTitle("缓存视频");
    entry->setStadiumId("123");
    entry->setIsFavorite(true);
    std::string dir = *KQUtility::cacheVideoDirectory("4242");
    platform::makeDirectories(dir);
    // One byte is enough, since the test looks at the address and at the presence of an engine,
    // not at playing.
    platform::writeFileAtomic(dir + "/4242_video.mp4", "x");
    auto player = KQRecoderViewController::initWithLocalFileInfo(entry, nullptr);
    EXPECT_EQ(player->url(), dir + "/4242_video.mp4");
    EXPECT_TRUE(player->isLocalPath);
    // A cached player shares the league flag but has an empty league id, so code that acts on
    // isLeague must be ready for that empty id.
    EXPECT_TRUE(player->isLeague());
    EXPECT_EQ(player->leagueId(), "");
    EXPECT_FALSE(player->standardQuietyUrl() || player->highQuietyUrl());
    EXPECT_FALSE(player->videoTime());
    EXPECT_TRUE(player->isCollect());
    // The entry holds its ids as text, and they arrive as numbers: "4242" is compared with the
    // number 4242 here, and "123" with 123 on the next line.
    EXPECT_EQ(player->ID(), Json(4242));
    EXPECT_EQ(player->clipModel()->stadiumId(), 123);
    player->collectRecoderFlag = 1;
    // Status 0 stands for no network in these tests, 1 for mobile data and 2 for Wi-Fi. It is
    // forced before opening, so the engine checked below was started without any link.
    platform::Reachability::forceStatus(0);
    open(player);
    EXPECT_TRUE(screen->recordStreamingEngine());  // no network needed
    // With nothing to fetch, the list holds the video itself as its one row, which also makes it
    // the last video.
    EXPECT_EQ(replaytest::relatedRows(*screen), 1);
    EXPECT_TRUE(screen->isLastVideoBegin());
    // No network notice reaches a cached file.
    platform::NotificationCenter::defaultCenter().post("checkNet", nullptr, std::any(0));
    EXPECT_TRUE(screen->recordStreamingEngine());

    // The id becomes part of a directory and a file name, so an id with a slash or made of dots
    // must give no address; "../4242" would otherwise name a place outside the cache directory. A
    // player object is still returned, just without a url.
    for (std::string bad : {"../4242", "a/b", ".."}) {
        entry->setVideoId(bad);
        EXPECT_FALSE(KQRecoderViewController::initWithLocalFileInfo(entry, nullptr)->url()) << bad;
    }
}

// The player starts when its presenter tells it the presentation has
// completed (the slot every other folder's presenter calls), never on its
// own at its first appearance.
TEST_F(ReplayTest, ThePlayerStartsWhenItsPresenterSaysSo) {
    replay::registerScreens();
    auto entry = std::make_shared<KQCachedFileModel>();
    entry->setVideoId("4343");
    std::string dir = *KQUtility::cacheVideoDirectory("4343");
    platform::makeDirectories(dir);
    platform::writeFileAtomic(dir + "/4343_video.mp4", "x");
    auto player = KQRecoderViewController::initWithLocalFileInfo(entry, nullptr);
    // Presented directly on the root screen, because the test is about the gap between appearing
    // and being told that the presentation has finished.
    root->presentViewController(player, false, nullptr);
    RunLoop::main().advance(1);
    // The view must really be in the window by now; if it were not, the missing engine below would
    // prove nothing about waiting for the presenter.
    ASSERT_TRUE(player->view()->window());
    EXPECT_FALSE(player->presentationFinished());
    EXPECT_FALSE(player->recordStreamingEngine()) << "not on its own";
    // The same call other presenters make through the slot. It marks the presentation as finished
    // and the engine exists as soon as it returns, with no run of the loop in between.
    KQShellScreens::replayPresented()(player);
    EXPECT_TRUE(player->presentationFinished());
    EXPECT_TRUE(player->recordStreamingEngine());
    player->releaseResource();
}

// ------------------------------------------------------------- definitions

TEST_F(ReplayTest, DefinitionChoiceByAddressesAndNetwork) {
    // For one mix of addresses and network: title is the text of the definition button, urlSuffix
    // what follows the bare path in the address played, offered whether the arrow that opens the
    // choice is visible, and chosen the remembered definition, empty when none applies.
    struct Case {
        bool with480, with720;
        int status;
        const char* title;
        std::string urlSuffix;
        bool offered;
        std::optional<std::string> chosen;
    };
    // The best address wins: with both, 720 plays and the arrow is offered; with one, that one
    // plays and the arrow is hidden. Without either, the bare path plays as "流畅" and no choice is
    // remembered. The last row shows that with the network down the player stays at that bare
    // state even though both addresses exist.
    std::vector<Case> cases = {
        {true, true, 2, "超清", "?d=720", true, "超清"},   {false, true, 2, "超清", "?d=720", false, "超清"},
        {true, false, 1, "高清", "?d=480", false, "高清"}, {false, false, 2, "流畅", "", true, std::nullopt},
        {true, true, 0, "流畅", "", true, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " status " + std::to_string(c.status));
        // Set before the player is made and opened, since the definition is settled during opening
        // and depends on the link at that moment.
        platform::Reachability::forceStatus(c.status);
        std::string path = stalled("d.mp4");
        auto player = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", path, c.with480, c.with720),
                                                             nullptr);
        player->fromSearch = true;
        open(player);
        ASSERT_TRUE(replaytest::definitionButton(window));
        EXPECT_EQ(replaytest::definitionButton(window)->currentTitle(), c.title);
        EXPECT_EQ(screen->url(), path + c.urlSuffix);
        EXPECT_EQ(screen->lastChooseHDDefintion(), c.chosen);
        EXPECT_EQ(!kqtest::buttonWithImage(window, "高清下拉箭头.png")->isHidden(), c.offered);
        // The engine's existence follows the network alone: the row without any 480 or 720 address
        // still gets one, and the row with status 0 does not.
        EXPECT_EQ(screen->recordStreamingEngine() != nullptr, c.status != 0);
        screen->releaseResource();
        root->dismissViewControllerAnimated(false);
    }
}

// Walks through three videos with different addresses: the first has both, the second 720 alone
// and the third 480 alone. The digit added to each path shows which video an address belongs to,
// so "2?d=720" is the second video in high definition.
TEST_F(ReplayTest, DefinitionCarriesToTheNextVideoAndNeverKeepsAnOldAddress) {
    std::string path = stalled("n.mp4");
    auto first = replaytest::videoRecord("1", path + "1", true, true);
    auto player = KQRecoderViewController::initWithVideoBillboardArray(
        {first, replaytest::videoRecord("2", path + "2", false, true),
         replaytest::videoRecord("3", path + "3", true, false)},
        first, nullptr);
    open(player);
    EXPECT_EQ(screen->lastChooseHDDefintion(), "超清");
    ASSERT_TRUE(tapView(*replaytest::definitionButton(window)));
    RunLoop::main().advance(0.2);
    auto high = replaytest::definitionEntry(window, "超清");
    ASSERT_TRUE(high && high->superview());
    EXPECT_EQ(high->superview()->frame().height(), 89);
    // Red marks the definition in use, here the high one that was picked by itself on opening.
    EXPECT_EQ(high->currentTitleColor(), platform::Color::rgb(255, 0, 0));
    // The arrow opens it again.
    ASSERT_TRUE(tapView(*kqtest::buttonWithImage(window, "高清下拉箭头.png")));
    RunLoop::main().advance(0.2);
    EXPECT_EQ(high->superview()->frame().height(), 89);
    ASSERT_TRUE(tapView(*replaytest::definitionEntry(window, "高清")));
    // Looked up afresh, because the variable high still holds the old button and would keep it
    // alive after the list is removed.
    EXPECT_FALSE(replaytest::definitionEntry(window, "超清")) << "the list has gone";
    EXPECT_EQ(screen->lastChooseHDDefintion(), "高清");
    // The choice must reach the engine as well as the screen, or the two would disagree about what
    // is playing.
    EXPECT_EQ(screen->recordStreamingEngine()->definition(), "高清");
    // The next video has only the high address: it plays that one.
    screen->makeNextStadium();
    // "高清" was chosen on the first video, but the second has no such address, so the player falls
    // back to 720 and the button's title follows what really plays.
    EXPECT_EQ(screen->url(), path + "2?d=720");
    EXPECT_EQ(replaytest::definitionButton(window)->currentTitle(), "超清");
    // The standard address has to be cleared when moving on. If the first video's "1?d=480" were
    // left behind, the remembered "高清" would play the first video again under the second one's
    // title.
    EXPECT_FALSE(screen->standardQuietyUrl());
    // The third has only the standard one; the second's high address is gone.
    screen->makeNextStadium();
    EXPECT_EQ(screen->url(), path + "3?d=480");
    // The same rule in the other direction: the 720 address of the second video must not survive
    // into the third, and with a single address left there is nothing to choose, so the arrow
    // hides.
    EXPECT_FALSE(screen->highQuietyUrl());
    EXPECT_TRUE(kqtest::buttonWithImage(window, "高清下拉箭头.png")->isHidden());
}

// ------------------------------------------------------------------ timers

TEST_F(ReplayTest, ControlsHideAfterTwoSecondsThenFiveAfterEachShow) {
    // The time limits are tested from both sides, once just before and once just after. After
    // opening, 1.9 s still shows the controls and 1.9 + 0.2 = 2.1 s does not; after a tap the same
    // is done with 4.9 s and 5.1 s.
    auto player = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", stalled("t.mp4"), true, true),
                                                         nullptr);
    player->fromSearch = true;
    open(player);
    RunLoop::main().advance(1.9);
    EXPECT_TRUE(replaytest::controlsShown(window));
    EXPECT_TRUE(kqtest::containsText(window, "星光篮球馆 视频5"));
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(replaytest::controlsShown(window));
    EXPECT_FALSE(kqtest::containsText(window, "星光篮球馆 视频5")) << "the top bar hid too";
    ASSERT_TRUE(tapView(*screen->view()));
    EXPECT_TRUE(replaytest::controlsShown(window));
    RunLoop::main().advance(4.9);
    EXPECT_TRUE(replaytest::controlsShown(window));
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(replaytest::controlsShown(window));
    // A play tap restarts the 5 s timer.
    ASSERT_TRUE(tapView(*screen->view()));
    // The play tap comes 3 s into the 5 s. The check 4.9 s later is 7.9 s after the controls were
    // shown, so they can still be there only if the tap started the time anew.
    RunLoop::main().advance(3);
    // The video is ready to play: the play button takes touches.
    screen->mediaPreparedToPlay(screen->recordStreamingEngine().get());
    ASSERT_TRUE(tapView(*replaytest::playButton(window)));
    RunLoop::main().advance(4.9);
    EXPECT_TRUE(replaytest::controlsShown(window));
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(replaytest::controlsShown(window));
}

// Which steps give the controls their 5 s again: the end of a video moving
// on to the next does; the lock, favourite, download and share buttons do
// not (the time shown by the last tap runs out as it would have); dragging
// the open related list stops the time, and its end starts none, so the
// list stays open over the bars until a tap.
TEST_F(ReplayTest, TheNextVideoGivesTheControlsTheirTimeAndTheBarsButtonsDoNot) {
    // Logged in, because a guest who presses download is sent to the registration screen, which
    // would cover the controls being timed.
    KQUtility::setLogined("1");
    KQUtility::setUseId("u77");
    std::string path = stalled("tm.mp4");
    auto a = replaytest::videoRecord("1", path, true, true);
    auto b = replaytest::videoRecord("2", path, true, true);
    open(KQRecoderViewController::initWithVideoBillboardArray({a, b}, a, nullptr));
    // Gets past the first 2 s, so that every time measured below starts from a tap on hidden
    // controls.
    RunLoop::main().advance(2.1);
    ASSERT_FALSE(replaytest::controlsShown(window));

    // The end of the video: the next one starts with 5 s of controls.
    ASSERT_TRUE(tapView(*screen->view()));
    // Uses up 3 s of the tap's 5 s. Without a restart the controls would go 2 s after the video
    // ends; the check at 4.9 s after the end therefore proves a new time.
    RunLoop::main().advance(3);
    // The streams never load, so the end of the video is reported by calling the player's callback
    // directly with its current engine.
    screen->mediaPlayBackDidFinish(screen->recordStreamingEngine().get());
    ASSERT_EQ(platform::jsonText(screen->ID()), "2");
    RunLoop::main().advance(4.9);
    EXPECT_TRUE(replaytest::controlsShown(window)) << "the next video restarted the time";
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(replaytest::controlsShown(window));

    // The buttons that leave the time as the tap set it (share last: its
    // panel stays over the picture).
    for (std::string image : {"开启锁屏.png", "收藏", "下载.png", "icon_share.png"}) {
        SCOPED_TRACE(image);
        RunLoop::main().advance(3);  // the last button's notice gone
        ASSERT_TRUE(tapView(*screen->view()));
        ASSERT_TRUE(replaytest::controlsShown(window));
        // The button is pressed 3 s after the tap. Shown at 3 + 1.9 = 4.9 s and hidden at 5.1 s
        // means that the press neither restarted the time nor stopped it.
        RunLoop::main().advance(3);
        // The heart by what it says to a reader (its picture waits for the check's answer).
        auto button = image == "收藏" ? kqtest::viewLabelled(window, image)
                                      : std::shared_ptr<const platform::View>(kqtest::buttonWithImage(window, image));
        ASSERT_TRUE(button);
        ASSERT_TRUE(tapView(*button));
        RunLoop::main().advance(1.9);
        EXPECT_TRUE(replaytest::controlsShown(window));
        RunLoop::main().advance(0.2);
        EXPECT_FALSE(replaytest::controlsShown(window)) << "the button gave the controls no new time";
    }
    // The login is kept in KQUtility and not in the fixture's screen, so it is undone here.
    KQUtility::quitLogin();
}

// Both videos have three clips, which gives the list some content to drag. The open or closed
// state is read from the list's width, which is 0 when it is closed.
TEST_F(ReplayTest, DraggingTheRelatedListStopsTheControlsTimeForGood) {
    std::string path = stalled("td.mp4");
    auto a = replaytest::videoRecord("1", path, true, true, 3);
    auto b = replaytest::videoRecord("2", path, true, true, 3);
    open(KQRecoderViewController::initWithVideoBillboardArray({a, b}, a, nullptr));
    auto list = screen->videoTableView();
    screen->showSelectList();
    // Leaves time for the list to slide in; the ASSERT that follows makes sure that it is open
    // before the drag is sent.
    RunLoop::main().advance(0.4);
    ASSERT_GT(list->frame().width(), 0);
    // The drag is sent through the window, so the centre of the list is converted to the window's
    // coordinates first.
    const platform::Point middle = list->convertPoint(
        platform::Point(list->bounds().width() / 2, list->bounds().height() / 2), nullptr);
    window->simulateDrag(middle, platform::Point(middle.x, middle.y - 120), 0.3, 6);
    // Twice the 5 s the controls normally get, so a time that was merely restarted by the drag
    // would have run out by now.
    RunLoop::main().advance(10);
    EXPECT_GT(list->frame().width(), 0) << "no time ran out to close the list";
    // A tap on the picture beside it closes it with the controls.
    const platform::Point beside = screen->view()->convertPoint(platform::Point(150, 100), nullptr);
    // The touch goes to the window and not straight to a view, so whatever lies under that point
    // receives it, just as with a finger.
    window->sendTouch(platform::TouchPhase::Began, beside);
    window->sendTouch(platform::TouchPhase::Ended, beside);
    RunLoop::main().advance(0.4);
    EXPECT_EQ(list->frame().width(), 0);
}

// A release of the progress slider away from it, or one that finds no
// network, and a horizontal pan that finds none, leave the controls shown
// without a time until tapped; the next play or pause gives them their 5 s.
TEST_F(ReplayTest, ASeeklessReleaseLeavesTheControlsWithoutATimeUntilPlayOrPause) {
    auto player = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", stalled("ts.mp4"), true, true),
                                                         nullptr);
    player->fromSearch = true;
    open(player);
    // Reported by hand, as the stream never gets this far. Until then the play button takes no
    // touches, and the tap that ends this test needs it.
    screen->mediaPreparedToPlay(screen->recordStreamingEngine().get());
    // Gives a point on the slider in window coordinates by share of its width: 0 is the left end
    // and 0.5 the middle. The slider is looked up on each call instead of being held.
    auto slider = [this](double fraction) {
        auto s = replaytest::progressSlider(window);
        return s->convertPoint(platform::Point(s->bounds().width() * fraction, 7), nullptr);
    };
    const platform::Point picture = screen->view()->convertPoint(
        platform::Point(screen->view()->bounds().width() / 2, screen->view()->bounds().height() / 2), nullptr);
    // Three ways to let go without seeking. The first fails because the finger ends over the
    // picture although the network is up; the other two end where a seek would be possible but
    // have no network.
    struct Release {
        const char* what;
        bool network;
        std::function<void()> act;
    } releases[] = {
        {"the slider let go over the picture", true, [&] { window->simulateDrag(slider(0.5), picture, 0.3, 6); }},
        {"the slider let go on it, off the network", false,
         [&] { window->simulateDrag(slider(0.5), slider(0.7), 0.3, 6); }},
        {"a horizontal pan, off the network", false,
         [&] { window->simulateDrag(picture, platform::Point(picture.x + 150, picture.y), 0.3, 6); }},
    };
    for (const auto& release : releases) {
        SCOPED_TRACE(release.what);
        // Tapped only when the controls are hidden, because a tap while they are shown would hide
        // them.
        if (!replaytest::controlsShown(window)) ASSERT_TRUE(tapView(*screen->view()));
        platform::Reachability::forceStatus(release.network ? 2 : 0);
        release.act();
        // Twice the normal 5 s, so that the controls still being there means no time is running at
        // all.
        RunLoop::main().advance(10);
        EXPECT_TRUE(replaytest::controlsShown(window)) << "no time runs";
        // Wi-Fi is restored after each case, so the next one and the final play tap do not inherit
        // a missing link.
        platform::Reachability::forceStatus(2);
    }
    // The next pause gives them their time.
    ASSERT_TRUE(tapView(*replaytest::playButton(window)));
    RunLoop::main().advance(4.9);
    EXPECT_TRUE(replaytest::controlsShown(window));
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(replaytest::controlsShown(window));
}

// Opens and closes the player seven times. The hint picture must be there on visits 1 to 5 and
// missing on 6 and 7, which tests both sides of the limit.
TEST_F(ReplayTest, FirstUseTipsOnFiveVisitsOnly) {
    for (int visit = 1; visit <= 7; ++visit) {
        SCOPED_TRACE(visit);
        auto player = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", stalled("f.mp4"), true, true),
                                                             nullptr);
        player->fromSearch = true;
        open(player);
        EXPECT_EQ(kqtest::pictureWithImage(window, "横屏进度指引.png") != nullptr, visit <= 5);
        screen->releaseResource();
        root->dismissViewControllerAnimated(false);
    }
    // The count is stored as text and stops at the limit: after seven visits it reads "5", not
    // "7".
    EXPECT_EQ(platform::UserDefaults::standard().string(KQRecoderViewController::kNewbieKey), "5");
}

// --------------------------------------------------------- network and state

TEST_F(ReplayTest, NetworkNoticesBySettingAndCachedFile) {
    struct Case {
        int notice;
        const char* setting;  // "" absent
        bool cached;
        bool enginePlays;     // an engine exists and is meant to play after the notice
        const char* message;  // what is shown, "" nothing
        double controlsAlpha;
    };
    // Notice 0 shows the message and dims the controls to 0.6 but leaves the player meant to play.
    // Notice 1 stops it, with a question if mobile data is allowed and a refusal if not; an absent
    // setting acts like the Wi-Fi one. Notices 2 and -1 change nothing, and neither does any
    // notice for a cached video.
    std::vector<Case> cases = {
        {0, "", false, true, "未连接到互联网，请检查网络配置", 0.6},
        {1, "", false, false, "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！", 1},
        {1, "KQ_Allow_Wifi_PlayVideo", false, false,
         "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！", 1},
        {1, "KQ_Allow_WWAN_PlayVideo", false, false, "当前网络无wifi，继续观看可能会被运营商收取流量费用", 1},
        {2, "", false, true, "", 1},
        {-1, "KQ_Allow_WWAN_PlayVideo", false, true, "", 1},
        {0, "", true, true, "", 1},
        {1, "", true, true, "", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.notice) + " " + c.setting + (c.cached ? " cached" : ""));
        // The test looks at the first character: an empty setting is written as a null value,
        // which stands for a user who never chose.
        platform::UserDefaults::standard().set("user_netState_key", *c.setting ? Json(c.setting) : Json());
        // Every case opens on Wi-Fi, so the engine is running beforehand and any difference
        // afterwards is due to the notice.
        platform::Reachability::forceStatus(2);
        auto player = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", stalled("c.mp4"), true, true),
                                                             nullptr);
        player->fromSearch = true;
        // Just the flag is set here, with no file behind it, which shows that the flag alone
        // decides whether notices are ignored.
        player->isLocalPath = c.cached;
        open(player);
        // The link is made to agree with the notice, because the no-network message is shown only
        // while the link is really down. For the notices 2 and -1 it stays on Wi-Fi.
        if (c.notice == 0) platform::Reachability::forceStatus(0);
        if (c.notice == 1) platform::Reachability::forceStatus(1);
        platform::NotificationCenter::defaultCenter().post("checkNet", nullptr, std::any(c.notice));
        // Three conditions in one: an engine exists, the player means to play, and playing is
        // allowed on mobile data. A notice that breaks any of them counts as stopped.
        EXPECT_EQ(screen->recordStreamingEngine() != nullptr && screen->isPlaying() && screen->canPlay_forWWAN(),
                  c.enginePlays);
        if (*c.message) EXPECT_TRUE(replaytest::shows(window, c.message));
        EXPECT_DOUBLE_EQ(replaytest::playButton(window)->alpha(), c.controlsAlpha);
        EXPECT_DOUBLE_EQ(replaytest::progressSlider(window)->alpha(), c.controlsAlpha);
        // Open alerts are closed so that a message from this case cannot satisfy the check of the
        // next one.
        for (auto& a : platform::AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
        screen->releaseResource();
        root->dismissViewControllerAnimated(false);
        RunLoop::main().advance(1);
    }
}

TEST_F(ReplayTest, MobileDataContinueReloadsAndCancelLeaves) {
    platform::UserDefaults::standard().set("user_netState_key", "KQ_Allow_WWAN_PlayVideo");
    auto player = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", stalled("m.mp4"), true, true),
                                                         nullptr);
    player->fromSearch = true;
    open(player);
    // Keeping the old engine here also keeps it alive, so a newly built one cannot get the same
    // address and pass for it in the comparison below.
    auto before = screen->recordStreamingEngine();
    platform::Reachability::forceStatus(1);
    platform::NotificationCenter::defaultCenter().post("checkNet", nullptr, std::any(1));
    EXPECT_FALSE(screen->isPlaying());
    std::vector<std::shared_ptr<VNAlertView>> alerts;
    replaytest::collect(window, alerts);
    // An ASSERT, because back() on an empty vector is undefined; the last alert found is taken as
    // the current one.
    ASSERT_FALSE(alerts.empty());
    alerts.back()->dismissWithClickedButtonIndex(1, false);  // "继续"
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(screen->isPlaying());
    EXPECT_TRUE(screen->canPlay_forWWAN());
    // Continuing builds a new engine instead of resuming the old one.
    EXPECT_NE(screen->recordStreamingEngine(), before);

    // The same notice again: having answered "继续" once does not silence the question, so it is
    // asked a second time.
    platform::NotificationCenter::defaultCenter().post("checkNet", nullptr, std::any(1));
    // Emptied first, so that the alert already answered cannot be picked up again.
    alerts.clear();
    replaytest::collect(window, alerts);
    ASSERT_FALSE(alerts.empty());
    alerts.back()->dismissWithClickedButtonIndex(0, false);  // "取消"
    RunLoop::main().advance(1);
    // Cancelling is a full exit: the engine is gone, the player is no longer presented and the
    // screen has stopped turning with the phone.
    EXPECT_FALSE(screen->recordStreamingEngine());
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_FALSE(KQUtility::shouldOrientationAll());
}

// A video that cannot be played says so, shows the controls, and the play
// button tries it again; the back button leaves all the same.
TEST_F(ReplayTest, AVideoThatCannotPlaySaysSoAndThePlayButtonTriesAgain) {
    auto player = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", stalled("e.mp4"), true, true),
                                                         nullptr);
    player->fromSearch = true;
    open(player);
    // Longer than the first 2 s, so the controls are hidden when the error comes. That they show
    // again afterwards must then be the work of the error.
    RunLoop::main().advance(2.5);
    ASSERT_FALSE(replaytest::controlsShown(window)) << "the controls hid themselves";
    auto failed = screen->recordStreamingEngine();
    ASSERT_TRUE(failed);
    // The failure is delivered by hand, with the engine as its sender, since a stream that never
    // answers reports none.
    screen->mediaPlayerError(failed.get());
    auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "抱歉，视频不能播放~");
    alerts[0]->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(replaytest::controlsShown(window));
    // The button must take touches here although the video was never reported as ready, or there
    // would be no way to try again.
    EXPECT_TRUE(replaytest::playButton(window)->isUserInteractionEnabled());
    EXPECT_FALSE(screen->isPlaying());

    ASSERT_TRUE(tapView(*replaytest::playButton(window)));
    // The new engine is compared with the failed one, which the variable still holds; the retry
    // must also clear the failed mark.
    EXPECT_NE(screen->recordStreamingEngine(), failed) << "loaded again";
    EXPECT_TRUE(screen->isPlaying());
    EXPECT_FALSE(screen->mediaFailed());

    // Fails a second time, so that leaving is tested from the failed state and not from a running
    // player.
    screen->mediaPlayerError(screen->recordStreamingEngine().get());
    for (auto& a : platform::AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    screen->doBack();
    RunLoop::main().advance(1);
    EXPECT_FALSE(screen->recordStreamingEngine());
    EXPECT_FALSE(root->presentedViewController());
}

// Losing the foreground drops the engine at once, and regaining it builds a new one after 1 s: at
// 0.9 s there is none yet, at 1.1 s there is.
TEST_F(ReplayTest, ResignAndBecomeActiveRebuildTheEngineOneSecondLater) {
    auto player = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", stalled("r.mp4"), true, true),
                                                         nullptr);
    player->fromSearch = true;
    open(player);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post("VN_APP_RESIGNACTIVE", nullptr);
    EXPECT_FALSE(screen->recordStreamingEngine());
    EXPECT_TRUE(screen->isHasBackGround());
    center.post("VN_APP_BECOMEACTIVE", nullptr);
    RunLoop::main().advance(0.9);
    EXPECT_FALSE(screen->recordStreamingEngine());
    RunLoop::main().advance(0.2);
    ASSERT_TRUE(screen->recordStreamingEngine());
    // The new engine has to start from the position kept by the player, because the old engine
    // took its own with it.
    EXPECT_DOUBLE_EQ(screen->recordStreamingEngine()->lastMediaPlayTime(), screen->lastMediaPlayTime());
    // A closed player never builds an engine again.
    center.post("VN_APP_BECOMEACTIVE", nullptr);
    // The player is closed while the 1 s wait is still running. Running on for 2 s passes the
    // moment at which the engine would have been built, so a wait that was not called off would
    // show up here.
    screen->doBack();
    RunLoop::main().advance(2);
    EXPECT_FALSE(screen->recordStreamingEngine());
}

// ---------------------------------------------------- favourite and sharing

TEST_F(ReplayTest, FavouriteRequestsAndTheirAnswers) {
    // Collects the calls of the favourite handler, which tests that the caller is told the id as
    // text and the new state after each successful change.
    std::vector<std::pair<std::string, bool>> told;
    auto player = KQRecoderViewController::initWithModel(
        replaytest::videoRecord("8001", stalled("s.mp4"), true, true),
        [&](const std::string& id, bool fav) { told.emplace_back(id, fav); });
    player->fromSearch = true;
    // The service answers the check from the favourites it keeps; this video
    // is one of them.
    service().setAnswer("/api/Favourite/checkIsFavorite",
                        {200, R"({"code":"0","message":"成功","data":{"hasFavorite":"1"}})", "application/json", 0});
    open(player);
    waitFor("checkIsFavorite");
    auto check = replaytest::paramsOf("checkIsFavorite");
    ASSERT_EQ(check.size(), 1u);
    // Compared as a whole, types included: bizId goes out as a number, bizType as text. The check
    // identifies the device by its client id, as nobody has logged in yet.
    EXPECT_EQ(check[0], (Json{{"bizId", 8001}, {"bizType", "2"}, {"clientId", KQUtility::clientId()}}));
    RunLoop::main().runUntil([&] { return screen->isCollect(); }, 10);  // the sample answers "hasFavorite" "1"
    ASSERT_TRUE(screen->isCollect());

    // Logging in comes after the opening check, because changing a favourite is done for a user;
    // the removal below must carry "u77".
    KQUtility::setLogined("1");
    KQUtility::setUseId("u77");
    // The same call adds or removes depending on the current state. The check has just marked the
    // video as a favourite, so this one removes it.
    screen->clickCollectVideo();  // remove
    RunLoop::main().runUntil([&] { return !told.empty(); }, 10);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(std::string("8001"), false));
    // Indexing is fine at this point, since the handler has been told of the removal and so the
    // request must have been made.
    EXPECT_EQ(replaytest::paramsOf("removeBizFavorite")[0]["userId"], "u77");
    EXPECT_FALSE(screen->isCollect());
    EXPECT_TRUE(screen->isSucessCancleCollect());

    // A code "0" as text is a refusal.
    service().setAnswer("/api/Favourite/addBizFavorite",
                        {200, R"({"code":"0","message":"ok"})", "application/json", 0});
    // Now the video is no favourite, so the call tries to add it. The refusal has to leave the
    // state unchanged, which lets the next call try to add it again.
    screen->clickCollectVideo();
    RunLoop::main().runUntil([&] { return replaytest::shows(window, "未收藏成功"); }, 10);
    EXPECT_TRUE(replaytest::shows(window, "未收藏成功"));
    EXPECT_FALSE(screen->isCollect());
    // The same answer except that the code is the number 0, and this one counts as success. The
    // type matters here, while the favourite check above was accepted with "0" as text.
    service().setAnswer("/api/Favourite/addBizFavorite", {200, R"({"code":0,"message":"ok"})", "application/json", 0});
    screen->clickCollectVideo();
    RunLoop::main().runUntil([&] { return screen->isCollect(); }, 10);
    EXPECT_TRUE(screen->isSucessCollect());
    EXPECT_EQ(told.back(), std::make_pair(std::string("8001"), true));
    // The service is shared by the tests, so the fixed answers are taken back.
    service().clearAnswers();

    EXPECT_EQ(KQRecoderViewController::shareLink(Json(8001), true),
              platform::Settings::shared().string("share.videoHost") + "/v/8001?h_source=2&maketype=3");
    // Compares the end of the link: "&maketype=0" has 11 characters, hence the size minus 11. The
    // flag given to shareLink turns maketype from 0 into 3.
    EXPECT_EQ(KQRecoderViewController::shareLink(Json(8001), false)
                  .substr(KQRecoderViewController::shareLink(Json(8001), false).size() - 11),
              "&maketype=0");
    // Without a network, sharing stops at the message.
    platform::Reachability::forceStatus(0);
    screen->shareVideo();
    EXPECT_TRUE(replaytest::shows(window, "未连接到互联网，请检查网络配置"));
}

// ------------------------------------------------------------------- caching

TEST_F(ReplayTest, DownloadOnWifiQueuesTheEntryAndGuestsGoThroughRegistration) {
    std::vector<std::shared_ptr<KQCachedFileModel>> posted;
    // The token is declared after posted and so is destroyed before it, which matters because the
    // callback writes into that vector.
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "KQ_CacheVideoFileKey", nullptr, [&](const platform::Notification& n) {
            // The pointer form of any_cast gives null for another type, so a notification that
            // carries something else is skipped instead of throwing.
            if (auto e = std::any_cast<std::shared_ptr<KQCachedFileModel>>(&n.object)) posted.push_back(*e);
        }));
    KQUtility::setLogined("1");
    KQUtility::setUseId("u77");
    std::string path = stalled("dl.mp4");
    open(KQRecoderViewController::initWithPlaybackModel(clip("77", path), "g7", nullptr));
    ASSERT_TRUE(tapView(*kqtest::buttonWithImage(window, "下载.png")));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->videoId(), "77");
    // The entry takes the address and the definition in use, not the bare path: on Wi-Fi with both
    // addresses that is 720 and "超清".
    EXPECT_EQ(posted[0]->videoUrl(), path + "?d=720");
    EXPECT_EQ(posted[0]->videoResolution(), "超清");
    EXPECT_EQ(posted[0]->duration(), "0");
    EXPECT_EQ(posted[0]->gameId(), "g7");
    EXPECT_EQ(posted[0]->downStatus(), 2u);
    EXPECT_TRUE(replaytest::shows(window, "已加到缓存队列中"));
    EXPECT_TRUE(kqtest::buttonWithImage(window, "下载.png")->isHidden());
    screen->releaseResource();
    root->dismissViewControllerAnimated(false);

    // A guest: the registration screen for an opener in landscape (through
    // its slot) and, once logged in there, the same Wi-Fi rule before the
    // entry is queued.
    KQUtility::quitLogin();
    // Keeps the handler that the player passes to the registration screen, so the test can end the
    // registration when it wants and with either result.
    std::function<void(bool)> closeRegistration;
    KQShellScreens::landscapeRegistration() = [&](std::function<void(bool)> handler) {
        closeRegistration = handler;
        return KQShellScreens::plainScreen("注册");
    };
    // The upright screen is replaced by one that records a failure, so a player that opens the
    // wrong registration is noticed.
    KQShellScreens::registration() = [&](std::function<void(bool)>) {
        ADD_FAILURE() << "the upright registration";
        return KQShellScreens::plainScreen("注册");
    };
    open(KQRecoderViewController::initWithPlaybackModel(clip("78", path), "g7", nullptr));
    ASSERT_TRUE(tapView(*kqtest::buttonWithImage(window, "下载.png")));
    // While the registration covers the player, the screen must not turn with the phone.
    EXPECT_FALSE(KQUtility::shouldOrientationAll());
    ASSERT_TRUE(closeRegistration);
    KQUtility::setLogined("1");
    // The login is done, but the setting allows Wi-Fi alone and the link is now mobile data.
    // Registering must not become a way round the network rule.
    platform::UserDefaults::standard().set("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
    platform::Reachability::forceStatus(1);
    closeRegistration(true);
    EXPECT_EQ(posted.size(), 1u);  // refused on mobile data
    EXPECT_EQ(screen->cover(), KQRecoderViewController::Cover::Covered);
    platform::Reachability::forceStatus(2);
    closeRegistration(false);  // closed without logging in: nothing
    EXPECT_EQ(posted.size(), 1u);
    // Same login, now on Wi-Fi: the entry is queued, and it is the video "78" for which download
    // was pressed before the registration.
    closeRegistration(true);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1]->videoId(), "78");
    // The registration gone, the player is back: it turns with the phone
    // again and its next engine fits its view.
    RunLoop::main().advance(0.6);  // the registration's presentation has slid in
    // The player presented the registration, so dismissing is asked of the player.
    screen->dismissViewControllerAnimated(false);
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(KQUtility::shouldOrientationAll());
    EXPECT_EQ(screen->cover(), KQRecoderViewController::Cover::Refit);
    // Refit is a passing state: the reload that follows within this second fits the engine's view
    // and returns the cover to None.
    RunLoop::main().advance(1);
    EXPECT_EQ(screen->cover(), KQRecoderViewController::Cover::None) << "the reload fitted the engine's view";
}

// A download is of the video on screen when ⬇ is pressed: a video that has
// played to its end stays there until the next one shows, and the player
// moving on while the network gate asks changes nothing.
TEST_F(ReplayTest, DownloadQueuesTheVideoOnScreenWhenPressed) {
    std::vector<std::string> posted;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "KQ_CacheVideoFileKey", nullptr, [&](const platform::Notification& n) {
            if (auto e = std::any_cast<std::shared_ptr<KQCachedFileModel>>(&n.object))
                posted.push_back((*e)->videoId());
        }));
    KQUtility::setLogined("1");
    std::string path = stalled("on-screen.mp4");
    // Makes a new player with the videos "21" and "22" on each call, so no case starts with what
    // an earlier one left behind.
    auto player = [&] {
        auto first = replaytest::videoRecord("21", path + "1", true, true);
        return KQRecoderViewController::initWithVideoBillboardArray(
            {first, replaytest::videoRecord("22", path + "2", true, true)}, first, nullptr);
    };
    // This and show ask for the current engine when they are called. Moving on replaces the
    // engine, so a pointer taken once would be out of date.
    auto end = [this] { screen->mediaPlayBackDidFinish(screen->recordStreamingEngine().get()); };
    auto show = [this] { screen->mediaPreparedToPlay(screen->recordStreamingEngine().get()); };
    // Before the next video is reported ready, the picture is still the one that ended, so "21" is
    // expected; once it is ready, "22" is.
    const struct {
        bool nextShown;
        const char* queued;
    } cases[] = {{false, "21"}, {true, "22"}};
    for (const auto& c : cases) {
        posted.clear();
        open(player());
        show();
        end();
        // The player's own id has already moved on to "22" while "21" is on screen. A download
        // that simply read videoId would queue the wrong one in the first case.
        ASSERT_EQ(screen->videoId(), "22") << "moving on";
        if (c.nextShown) show();
        ASSERT_TRUE(tapView(*kqtest::buttonWithImage(window, "下载.png")));
        EXPECT_EQ(posted, std::vector<std::string>{c.queued}) << "next shown: " << c.nextShown;
        screen->releaseResource();
        root->dismissViewControllerAnimated(false);
    }

    // On mobile data the gate asks; the video ends and the next one shows
    // before the answer: the one pressed for is queued.
    posted.clear();
    platform::UserDefaults::standard().set("user_netState_key", "KQ_Allow_WWAN_PlayVideo");
    platform::Reachability::forceStatus(1);
    open(player());
    show();
    ASSERT_TRUE(tapView(*kqtest::buttonWithImage(window, "下载.png")));
    // Found by its title, as other alerts may be open, and held so that it can be answered after
    // the player has moved on.
    std::shared_ptr<platform::AlertView> asking;
    for (auto& a : platform::AlertView::visibleAlerts())
        if (a->title == "是否缓存") asking = a;
    ASSERT_TRUE(asking);
    // Nothing may be queued while the question is open.
    EXPECT_TRUE(posted.empty());
    end();
    show();
    ASSERT_EQ(screen->videoId(), "22");
    // Button 1 agrees. By now "22" is on screen, so getting "21" proves that the video was fixed
    // when the button was pressed.
    asking->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(posted, std::vector<std::string>{"21"});
}

// On mobile data an opening is only noted in the user defaults; the next opening on Wi-Fi sends
// what has gathered. The first visit waits in the list and the second joins it, which makes two
// records in a single upload.
TEST_F(ReplayTest, VisitRecordPerOpeningUploadedOnWifi) {
    platform::Reachability::forceStatus(1);
    auto a = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", stalled("v.mp4"), true, true),
                                                    nullptr);
    a->fromSearch = true;
    open(a);
    Json pending = platform::UserDefaults::standard().object("visitStatistics");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(
        pending[0],
        (Json{{"recordtype", "video"}, {"appid", "1000000"}, {"clientid", KQUtility::clientId()}, {"dataid", "5"}}));
    // The record must wait: seeing it in the pending list is not enough, since it could have been
    // sent as well.
    EXPECT_TRUE(replaytest::paramsOf("uploadAppLog").empty());
    screen->releaseResource();
    root->dismissViewControllerAnimated(false);
    platform::Reachability::forceStatus(2);
    auto b = KQRecoderViewController::initWithModel(replaytest::videoRecord("6", stalled("v.mp4"), true, true),
                                                    nullptr);
    b->fromSearch = true;
    open(b);
    RunLoop::main().runUntil([] { return !replaytest::paramsOf("uploadAppLog").empty(); }, 10);
    auto sent = replaytest::paramsOf("uploadAppLog");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["appName"], "visitrecord");
    EXPECT_EQ(sent[0]["logModels"].size(), 2u);
    // A second wait is needed, because the list is emptied after the service has answered and not
    // when the request leaves.
    RunLoop::main().runUntil([] { return platform::UserDefaults::standard().object("visitStatistics").empty(); }, 10);
    EXPECT_TRUE(platform::UserDefaults::standard().object("visitStatistics").empty());
}

TEST_F(ReplayTest, UploadingGivenVisitRecordsTakesOnlyThoseOffThePendingList) {
    auto& defaults = platform::UserDefaults::standard();
    Json one{{"recordtype", "video"}, {"dataid", "1"}};
    Json two{{"recordtype", "video"}, {"dataid", "2"}};
    Json three{{"recordtype", "video"}, {"dataid", "3"}};
    // Three records are pending and two will be handed over, so clearing the whole list can be
    // told from removing just those sent.
    defaults.set("visitStatistics", Json::array({one, two, three}));

    // Nothing to send: no request.
    KQRecoderViewController::uploadVideoDetailVisitStatisticsData(Json::array());
    // Gives an unwanted request time to appear; an empty list must not cause one.
    RunLoop::main().advance(1);
    EXPECT_TRUE(replaytest::paramsOf("uploadAppLog").empty());

    KQRecoderViewController::uploadVideoDetailVisitStatisticsData(Json::array({one, two}));
    waitFor("uploadAppLog");
    auto sent = replaytest::paramsOf("uploadAppLog");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["appName"], "visitrecord");
    ASSERT_EQ(sent[0]["logModels"].size(), 2u);
    for (const auto& model : sent[0]["logModels"]) {
        // The sent copies carry a version and a time stamp that the stored records lack, so what
        // was sent no longer equals what is pending. The time is checked only for being non-empty
        // text.
        EXPECT_EQ(model["@version"], "1");
        EXPECT_TRUE(model["@timestamp"].is_string() && !model["@timestamp"].get<std::string>().empty());
    }
    // The order is kept: the second record handed over is the second one sent.
    EXPECT_EQ(sent[0]["logModels"][1]["dataid"], "2");
    // Answered with code "0": the two sent leave, the third stays pending.
    RunLoop::main().runUntil([&] { return defaults.object("visitStatistics").size() == 1; }, 10);
    EXPECT_EQ(defaults.object("visitStatistics"), Json::array({three}));
}

TEST_F(ReplayTest, NoNetworkNoticeOnlyWhileTheLinkIsDown) {
    auto player = KQRecoderViewController::initWithModel(replaytest::videoRecord("5", stalled("n.mp4"), true, true),
                                                         nullptr);
    player->fromSearch = true;
    open(player);
    // The link came back before the notice ran: nothing shown or paused.
    const size_t alerts = platform::AlertView::visibleAlerts().size();
    // The timer's callback is called directly, which puts its moment exactly where the test wants
    // it. The link is up here, so it must do nothing.
    screen->delayNotifyNoReachabilityTimerCallBack();
    EXPECT_FALSE(replaytest::shows(window, "未连接到互联网，请检查网络配置"));
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), alerts);
    // The button shows the action it offers: the pause picture means playing, the play picture
    // means paused. The blank before the dot belongs to the image name.
    EXPECT_TRUE(kqtest::buttonWithImage(window, "暂停播放 .png"));
    EXPECT_FALSE(kqtest::buttonWithImage(window, "播放按钮.png"));

    platform::Reachability::forceStatus(0);
    screen->delayNotifyNoReachabilityTimerCallBack();
    EXPECT_TRUE(replaytest::shows(window, "未连接到互联网，请检查网络配置"));
    // Paused on screen, yet meant to play again when the network returns.
    EXPECT_TRUE(kqtest::buttonWithImage(window, "播放按钮.png"));
    EXPECT_FALSE(kqtest::buttonWithImage(window, "暂停播放 .png"));
    // isPlaying tells what the player intends and not what the button shows, so it stays true
    // through a pause caused by the network.
    EXPECT_TRUE(screen->isPlaying());
    for (auto& a : platform::AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
}

// Needs no screen, as the function is static and works on its argument alone. The expected texts
// show the rules: pairs come in key order, so "list" precedes "name" although it was written
// second; true becomes 1; an array is written as JSON text; Chinese text goes in as it is. An
// array or null in place of an object gives an empty body.
TEST(ReplayForm, PostBodyFromParameters) {
    struct Case {
        Json params;
        std::string body;
    } cases[] = {
        {Json::object(), ""},
        {Json{{"a", "1"}}, "a=1"},
        {Json{{"appid", "1000000"}, {"count", 7}, {"on", true}, {"rate", 1.5}}, "appid=1000000&count=7&on=1&rate=1.5"},
        {Json{{"name", "青岚"}, {"list", Json::array({1, 2})}}, "list=[1,2]&name=青岚"},
        {Json::array({"a"}), ""},
        {Json(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.dump());
        EXPECT_EQ(KQRecoderViewController::_postboadFromParamsArray(c.params), c.body);
    }
}

// ---------------------------------------------------------- related videos

TEST_F(ReplayTest, RelatedRowsHeightsMarksReuseAndTaps) {
    std::string path = stalled("rl.mp4");
    // The last argument is the number of clips: three for the first video and none for the second.
    // The player opens on the second, so the row that plays is not the first one.
    auto a = replaytest::videoRecord("1", path, true, true, 3);
    auto b = replaytest::videoRecord("2", path, true, true, 0);
    auto player = KQRecoderViewController::initWithVideoBillboardArray({a, b}, b, nullptr);
    open(player);
    auto list = screen->videoTableView();
    // A row has one line for the title and one per clip, each 44.5 high: with three clips (1 + 3)
    // * 44.5 = 178, and with none just 44.5.
    EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(list.get(), {0, 0}).value(), 178);
    EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(list.get(), {0, 1}).value(), 44.5);
    EXPECT_EQ(platform::jsonText(list->buttonID()), "2");
    EXPECT_TRUE(screen->isLastVideoBegin());
    screen->showSelectList();
    RunLoop::main().advance(0.4);
    EXPECT_TRUE(list->window() && !list->isHidden());
    EXPECT_GT(list->frame().width(), 0);
    // The open list covers the bars; the lock panel stays.
    EXPECT_FALSE(replaytest::controlsShown(window));
    EXPECT_TRUE(kqtest::shownInTree(*kqtest::buttonWithImage(window, "开启锁屏.png")));
    auto row0 = std::dynamic_pointer_cast<KQRecoderViewCell>(list->cellForRowAtIndexPath(platform::IndexPath(0, 0)));
    auto row1 = std::dynamic_pointer_cast<KQRecoderViewCell>(list->cellForRowAtIndexPath(platform::IndexPath(0, 1)));
    ASSERT_TRUE(row0 && row1);
    // Clip lines are found by tag, counting up from kClipTag, so adding 1 gives the second clip of
    // the row.
    auto clip1 = row0->contentView()->viewWithTag(KQRecoderViewCell::kClipTag + 1);
    ASSERT_TRUE(clip1);
    EXPECT_DOUBLE_EQ(clip1->frame().y(), 88.5);
    auto title1 = std::dynamic_pointer_cast<platform::Button>(
        row1->contentView()->viewWithTag(KQRecoderViewCell::kTitleTag));
    // Red marks the row of the video that is playing, here the second.
    EXPECT_EQ(title1->currentTitleColor(), platform::Color::rgb(255, 0, 0));
    // Reused for a video without clips, a row shows no clip line.
    row0->removeView();
    // The id 9 belongs to neither video. The old lines were removed just before; left in place,
    // the clip buttons of the first video would still be found under their tags.
    row0->creatView(b, Json(9));
    EXPECT_FALSE(row0->contentView()->viewWithTag(KQRecoderViewCell::kClipTag));
    // A tap on a title line plays that video; a clip line changes nothing.
    list->reloadData();
    auto title0 = std::dynamic_pointer_cast<platform::Button>(list->cellForRowAtIndexPath(platform::IndexPath(0, 0))
                                                                  ->contentView()
                                                                  ->viewWithTag(KQRecoderViewCell::kTitleTag));
    title0->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(platform::jsonText(screen->ID()), "1");
    EXPECT_TRUE(replaytest::controlsShown(window)) << "the chosen video brings the bars back";
    EXPECT_EQ(replaytest::markedRow(*screen), 0);
    // The player now shows the first of two videos, so the mark for the last one must have been
    // taken back.
    EXPECT_FALSE(screen->isLastVideoBegin());
    // Remembered to show that tapping a clip line does not load anything: the engine must still be
    // the same one.
    auto engine = screen->recordStreamingEngine();
    std::dynamic_pointer_cast<platform::Button>(
        list->cellForRowAtIndexPath(platform::IndexPath(0, 0))->contentView()->viewWithTag(KQRecoderViewCell::kClipTag))
        ->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(screen->recordStreamingEngine(), engine);
    // The end of the last video goes back to the first.
    screen->makeNextStadium();
    // Plain moving on, from "1" to "2". This puts the player on the last video, which the
    // wrap-around below starts from.
    EXPECT_EQ(platform::jsonText(screen->ID()), "2");
    RunLoop::main().advance(1.1);
    EXPECT_TRUE(screen->isLastVideoBegin());
    screen->mediaPlayBackDidFinish(screen->recordStreamingEngine().get());
    EXPECT_EQ(platform::jsonText(screen->ID()), "1");
    // The first video starts from its beginning, without taking over a position from the one that
    // ended.
    EXPECT_EQ(screen->lastMediaPlayTime(), 0);
}

// A chart opened without its entries lists the video alone; an open list
// slides out when the controls hide by themselves, or at a tap that hides them.
TEST_F(ReplayTest, AChartWithoutEntriesListsTheVideoAloneAndTheListClosesWithTheControls) {
    std::string path = stalled("rc.mp4");
    auto a = replaytest::videoRecord("1", path, true, true);
    auto b = replaytest::videoRecord("2", path, true, true);
    // The list is empty but a video is given, so the player has to put that video in as the single
    // row.
    open(KQRecoderViewController::initWithVideoBillboardArray({}, b, nullptr));
    EXPECT_EQ(replaytest::relatedRows(*screen), 1);
    screen->releaseResource();
    root->dismissViewControllerAnimated(false);

    open(KQRecoderViewController::initWithVideoBillboardArray({a, b}, b, nullptr));
    auto list = screen->videoTableView();
    // The timer comes first and the tap second. The tap round needs the controls shown at its
    // start, which is why the first round ends by bringing them back.
    for (bool byTap : {false, true}) {
        SCOPED_TRACE(byTap ? "a tap" : "the timer");
        screen->showSelectList();
        RunLoop::main().advance(0.4);
        ASSERT_GT(list->frame().width(), 0);
        EXPECT_FALSE(kqtest::containsText(window, "星光篮球馆 视频2")) << "the list hides the bars";
        if (byTap) ASSERT_TRUE(tapView(*screen->view()));
        else RunLoop::main().advance(5.1);
        // The list slides out after the controls have hidden, so its width reaches 0 a little
        // later than the 5 s or the tap.
        RunLoop::main().advance(0.4);
        EXPECT_EQ(list->frame().width(), 0);
        EXPECT_FALSE(replaytest::controlsShown(window));
        if (!byTap) ASSERT_TRUE(tapView(*screen->view()));  // the controls back
    }
}

// A clip line shows its clip's title, is red for the playing id in either
// form, and a tap hands its clip record to the list's delegate.
TEST_F(ReplayTest, AClipLineHandsItsClipToTheListsDelegate) {
    // Notes the title of the clip and the tag with each tap, so the order and the pairing of the
    // two can be checked together. A missing clip is written down as "none" and not dereferenced.
    struct Delegate : NSVideoTableViewDelegate {
        std::vector<std::pair<std::string, int>> tapped;
        void clickRecored(const std::shared_ptr<KQVideoClipModel>& clip, int tag) override {
            tapped.emplace_back(clip ? clip->title() : "none", tag);
        }
    };
    auto delegate = std::make_shared<Delegate>();
    auto videos = std::make_shared<KQRecoderTableView::Models>(
        KQRecoderTableView::Models{replaytest::videoRecord("3", "/static/clip.mp4", true, false, 2)});
    // The list stands alone here, without a player, so what a tap does can be seen at the
    // delegate. It starts with a null playing id, which is set on the next statement.
    auto list = KQRecoderTableView::initWithFrame(platform::Rect{0, 0, 320, 400}, platform::TableViewStyle::Plain,
                                                  videos, Json(), delegate);
    // The playing id is given as text while the clip holds it as a number; the line must turn red
    // all the same, so the two are to be compared by their text.
    list->ButtonID(Json("31"));
    auto row = std::dynamic_pointer_cast<KQRecoderViewCell>(
        list->cellForRowAtIndexPath(list.get(), platform::IndexPath(0, 0)));
    ASSERT_TRUE(row);
    // Finds the button of a clip by its place in the row; null when there is no such line, which
    // the ASSERT below rules out for the two clips.
    auto line = [&](int i) {
        return std::dynamic_pointer_cast<platform::Button>(
            row->contentView()->viewWithTag(KQRecoderViewCell::kClipTag + i));
    };
    ASSERT_TRUE(line(0) && line(1));
    EXPECT_EQ(line(1)->currentTitle(), "片段1");
    EXPECT_EQ(line(1)->currentTitleColor(), platform::Color::rgb(255, 0, 0)) << "the id 31 sent as a number";
    EXPECT_NE(line(0)->currentTitleColor(), platform::Color::rgb(255, 0, 0));
    // Tapped in reverse order, so a list that handed over clips by count and not by line would
    // give itself away.
    line(1)->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    line(0)->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    const std::vector<std::pair<std::string, int>> expected = {{"片段1", KQRecoderViewCell::kClipTag + 1},
                                                               {"片段0", KQRecoderViewCell::kClipTag}};
    EXPECT_EQ(delegate->tapped, expected);

    // The line carries its clip: when the screen changes the video's clips
    // before the list reloads, a tap still hands over the clip the line shows.
    auto record = (*videos)[0];
    EXPECT_EQ(ButtonExtension::dictRecord(*line(1)), record->clips()[1]);
    auto clips = record->clips();
    // After this, place 1 in the record holds "片段0", while the button still reads "片段1". A tap
    // that looked the clip up by its place would hand over the wrong one; the clip attached to the
    // button is still right.
    std::reverse(clips.begin(), clips.end());
    record->setClips(clips);
    delegate->tapped.clear();
    line(1)->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    const std::vector<std::pair<std::string, int>> shown = {{"片段1", KQRecoderViewCell::kClipTag + 1}};
    EXPECT_EQ(delegate->tapped, shown);
}

// Compares the two outcomes of the related request: with several rows there is a next button, and
// with the video alone it is hidden, as there is nowhere to go.
TEST_F(ReplayTest, PlaybackListFromTheServiceAndNoDataLeavesTheVideoAlone) {
    // A game of the sample world: the service answers its own playback list.
    open(KQRecoderViewController::initWithPlaybackModel(clip("77", stalled("p.mp4")), "5001", nullptr));
    // The list has no rows until the answer is in, so more than 0 rows is the sign that it has
    // been handled.
    RunLoop::main().runUntil([&] { return replaytest::relatedRows(*screen) > 0; }, 10);
    EXPECT_GT(replaytest::relatedRows(*screen), 1);
    EXPECT_FALSE(screen->view()->viewWithTag(KQRecoderViewController::kNextButtonTag)->isHidden());
    screen->releaseResource();
    root->dismissViewControllerAnimated(false);

    // A refusal with an empty list, for the league origin. The player must still end up with one
    // row, its own video.
    service().setAnswer("/api/ClipInfo/getVideoesByLeagueId",
                        {200, R"({"code":"1","data":[]})", "application/json", 0});
    open(KQRecoderViewController::initWithClipModelForLeague(clip("77", stalled("p.mp4")), "L3", nullptr));
    RunLoop::main().runUntil([&] { return replaytest::relatedRows(*screen) > 0; }, 10);
    EXPECT_EQ(replaytest::relatedRows(*screen), 1);
    EXPECT_TRUE(screen->view()->viewWithTag(KQRecoderViewController::kNextButtonTag)->isHidden());
    service().clearAnswers();
}

TEST_F(ReplayTest, ARefusedRelatedListLeavesTheVideoAlone) {
    // The service refuses, though its answer carries a list: the list is the
    // opening video alone, whatever the origin.
    const std::string path = stalled("rf.mp4");
    auto record = replaytest::videoRecord("5", path, true, true);
    record->setStadiumId("101");
    // Two videos are listed under each of three names. If a player read any of those lists despite
    // the code "1", it would show two rows where one is expected.
    const std::string refused =
        R"({"code":"1","message":"busy","data":{"videos":[{"id":1},{"id":2}],"videoList":[{"id":1},{"id":2}],)"
        R"("videoClipses":[{"id":1},{"id":2}]}})";
    struct Case {
        const char* address;
        std::function<KQRecoderViewController::Ptr()> make;
    };
    const Case cases[] = {
        {"/api/ClipInfo/getStadiumOverview", [&] { return KQRecoderViewController::initWithModel(record, nullptr); }},
        {"/api/ClipInfo/getGameClips",
         [&] { return KQRecoderViewController::initWithClipModelForCompetition(clip("77", path), "5001", nullptr); }},
        {"/api/ClipInfo/getGameOverVideoClips",
         [&] {
             return KQRecoderViewController::initWitheClipModelForTeamVideo(clip("77", path), "5001", "t9", nullptr);
         }},
        {"/api/ClipInfo/getPlayBackVideoClips",
         [&] { return KQRecoderViewController::initWithPlaybackModel(clip("77", path), "5001", nullptr); }},
    };
    for (const auto& c : cases) {
        // The transport reports success with 200 and the refusal is in the body alone, so the code
        // in the body has to be looked at.
        service().setAnswer(c.address, {200, refused, "application/json", 0});
        open(c.make());
        RunLoop::main().runUntil([&] { return replaytest::relatedRows(*screen) > 0; }, 10);
        EXPECT_EQ(replaytest::relatedRows(*screen), 1) << c.address;
        EXPECT_TRUE(screen->view()->viewWithTag(KQRecoderViewController::kNextButtonTag)->isHidden()) << c.address;
        screen->releaseResource();
        root->dismissViewControllerAnimated(false);
        // Taken back within the loop, so that the next origin meets its own refusal and no earlier
        // one.
        service().clearAnswers();
    }
}

// A null value gives no text at all, not the text "null". For an object, a line break shows that
// the output is laid out for reading, and the content is checked by parsing it back, so the exact
// indentation is left open.
TEST(ReplayPlayerJsonTest, DataWithDictWritesPrettyJsonAndNothingForNothing) {
    EXPECT_FALSE(KQRecoderViewController::dataWithDict(nullptr));
    auto text = KQRecoderViewController::dataWithDict({{"a", 1}, {"b", "x"}});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find('\n'), std::string::npos);
    EXPECT_EQ(*platform::jsonParse(*text), (platform::Json{{"a", 1}, {"b", "x"}}));
}
