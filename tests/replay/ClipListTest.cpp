// The clip list of a game or league against the in-process loader: the
// request of each mode, paging and its end, the live mode's new clips on
// top, the error views and the retry from page 1, the pull-down of mode 4,
// the order of a tap and the favourite callback from the player.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameClipsModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "replay/KQCommonVideoViewController.h"
#include "replay/KQRecoderViewController.h"
#include "rows/replay/KQWonderfullVideoCell.h"
#include "tests/replay/ClipTestSupport.h"
#include "widgets/QPRefresh.h"
#include "widgets/ULMRefreshTableHeaderView.h"

using namespace platform;
using namespace cliptest;

namespace {

// Runs the clip list in its modes against queued answers and checks what it sends, what it keeps
// in dataArray and what it tells its host. Queued answers serve requests in order, and hosting the
// list sends the first request, so a test queues them before open(). The fixture's `order` vector
// is shared by the host listener and by notification observers, which lets a test check the
// sequence across both. Where a tap opens a player, the test finishes the animations, looks the
// player up on hostScreen and releases its resources at the end.
const char* kOver = "ClipInfo/getGameOverVideoClips";
const char* kIn = "ClipInfo/getGameInVideoClips";
const char* kLeague = "ClipInfo/getVideoesByLeagueId";

// Records what the list tells its host, in order with the notification.
struct HostListener : videoScrollViewDelegate {
    // Points to the fixture's vector and does not own it. open() sets it before the list can call
    // shouldCloseMoviePlayer(), which uses it without a null check.
    std::vector<std::string>* order = nullptr;
    std::vector<Point> offsets;
    void videoScrollViewScrollWithContentOffSet(Point offset) override { offsets.push_back(offset); }
    void shouldCloseMoviePlayer() override { order->push_back("shouldCloseMoviePlayer"); }
};

class ClipListTest : public ClipTest {
protected:
    // The listener is attached before the list is hosted, so it also hears what the list reports
    // while it is first laid out. The fixture holds the listener for as long as the test may need
    // it. `order` is not emptied here, so a second open() goes on adding to it.
    std::shared_ptr<KQCommonVideoViewController> open(unsigned long mode, const std::string& id = "5011") {
        list = KQCommonVideoViewController::initWithVideoType(mode, id);
        listener = std::make_shared<HostListener>();
        listener->order = &order;
        list->setV_delegate(listener);
        host(list);
        return list;
    }
    // Looks at the latest request to the method; with none sent it gives a null Json, so a
    // comparison fails instead of reading past the end.
    Json lastBody(const char* path) {
        auto r = requestsTo(path);
        return r.empty() ? Json() : body(r.back());
    }
    void answerVideos(const char* path, const Json& videos) { answerData(path, {{"videoList", videos}}); }
    // Ids may be JSON strings or numbers, so they are turned into text before they are compared.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& c : list->dataArray) out.push_back(jsonText(c->videoId()));
        return out;
    }
    // An error view that was taken off its parent counts as none, so "" is what a test expects
    // after a retry or a silent failure.
    std::string errorTip() const {
        if (!list->errorView || !list->errorView->superview()) return "";
        for (const auto& t : texts(list->errorView))
            if (!t.empty()) return t;
        return "";
    }

    std::shared_ptr<KQCommonVideoViewController> list;
    std::shared_ptr<HostListener> listener;
    std::vector<std::string> order;
};

TEST_F(ClipListTest, EachModeAsksItsMethodWithItsParameters) {
    struct Case {
        unsigned long mode;
        const char* path;
        Json params;
    };
    // Modes 0 and 4 send the same request. Mode 1 has no pages: it sends the id of its newest
    // clip, which is "0" while the list is empty. Mode 3 sends the same id text as leagueId
    // instead of gameId.
    const Case cases[] = {
        {0, kOver, {{"gameId", "5011"}, {"pageIndex", "1"}, {"pageSize", "20"}}},
        {1, kIn, {{"gameId", "5011"}, {"videoId", "0"}}},
        {3, kLeague, {{"leagueId", "5011"}, {"pageIndex", "1"}, {"pageSize", "20"}}},
        {4, kOver, {{"gameId", "5011"}, {"pageIndex", "1"}, {"pageSize", "20"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Forgetting the requests of the previous mode lets the check below demand exactly one for
        // this mode.
        loader->clearRequests();
        open(c.mode);
        ASSERT_EQ(loader->requests().size(), 1u);
        EXPECT_EQ(loader->requests()[0].url, std::string(kApiBase) + c.path);
        EXPECT_EQ(body(loader->requests()[0]), c.params);
        list->view()->removeFromSuperview();
    }
    loader->clearRequests();
    open(2);
    settle();
    EXPECT_TRUE(loader->requests().empty()) << "mode 2 asks for nothing";
    EXPECT_FALSE(list->activity) << "and shows its empty list";
}

TEST_F(ClipListTest, APageOfTwentyAsksTheNextOneAndAShortPageEndsTheList) {
    answerVideos(kOver, gameVideos(1, 20));
    // gameVideos takes the first id and then the count, the other way round from a usual
    // count-first helper: this is ids 21 to 39. Nineteen is one short of the page size, the
    // smallest gap that must end the list.
    answerVideos(kOver, gameVideos(21, 19));
    open(0);
    ASSERT_EQ(list->dataArray.size(), 20u);
    // A full page of 20 leaves open whether more follow, so the list must not count as ended yet.
    EXPECT_FALSE(list->atEnd());
    EXPECT_EQ(list->videoTableView()->numberOfRowsInSection(0), 20);
    pullUp(*list->videoTableView());
    settle();
    EXPECT_EQ(lastBody(kOver)["pageIndex"], "2");
    ASSERT_EQ(list->dataArray.size(), 39u);
    EXPECT_TRUE(list->atEnd());
    EXPECT_EQ(jsonText(list->dataArray[20]->videoId()), "21") << "pages are appended in the answer's order";

    // At the end a pull-up asks nothing and says so.
    const size_t sent = requestsTo(kOver).size();
    pullUp(*list->videoTableView());
    advance(1.5);
    EXPECT_EQ(requestsTo(kOver).size(), sent);
    EXPECT_EQ(QPRefresh::footerRefreshingText(list->videoTableView()), "没有更多视频了");
}

TEST_F(ClipListTest, AGameInProgressPutsTheNewClipsAboveTheListedOnes) {
    answerVideos(kIn, Json::array({gameVideo(102), gameVideo(101)}));
    // Answers run from the newest clip to the oldest. The second block goes in front as a whole
    // and keeps its own order, giving 104, 103, 102, 101.
    answerVideos(kIn, Json::array({gameVideo(104), gameVideo(103)}));
    open(1);
    EXPECT_EQ(ids(), (std::vector<std::string>{"102", "101"}));
    EXPECT_FALSE(QPRefresh::footer(list->videoTableView())) << "no footer: a pull-up never asks";
    list->getVideos();
    settle();
    // The id sent is that of the top row, 102, so the service can answer with what came after it.
    EXPECT_EQ(lastBody(kIn), (Json{{"gameId", "5011"}, {"videoId", "102"}}));
    EXPECT_EQ(ids(), (std::vector<std::string>{"104", "103", "102", "101"}));
}

// A clip whose id is the number 0 names none: each showing of the tab brings
// it again, and it stays one row.
TEST_F(ClipListTest, AGameInProgressShowsAClipOfIdZeroOnce) {
    Json clip = gameVideo(0);
    // The id is set to the number 0, so asking for clips after the top row sends the same thing as
    // asking with an empty list.
    clip["videoId"] = 0;
    answerVideos(kIn, Json::array({clip}));
    open(1);
    // The loop runs three times; with the request made by open() that gives the four requests
    // expected below.
    for (int showings = 1; showings < 4; ++showings) {
        list->getVideos();
        settle();
    }
    EXPECT_EQ(requestsTo(kIn).size(), 4u);
    EXPECT_EQ(list->dataArray.size(), 1u) << "the same clip at each showing";
}

TEST_F(ClipListTest, ErrorViewsOfAnEmptyListAndTheRetryFromPageOne) {
    struct Case {
        const char* name;
        unsigned long mode;
        long failure;  // 0: an answer with `code`
        const char* code;
        std::string tip;  // "" for no error view
        int type;
    };
    // A lost connection has its own tip, while a time-out and a refusal share one that differs
    // between game and league. A cancelled request shows no error view, but the loading view must
    // still go.
    const Case cases[] = {
        {"no network", 0, kURLErrorNotConnectedToInternet, "", "您的手机网络不太顺畅\n请检查网络设置或点击重试", 2},
        {"cancelled", 0, kURLErrorCancelled, "", "", -1},
        {"timed out", 0, kURLErrorTimedOut, "", "比赛内容加载失败了\n请点击重试", 1},
        {"league timed out", 3, kURLErrorTimedOut, "", "联赛视频加载失败了请点击重试", 1},
        {"service refusal", 0, 0, "1", "比赛内容加载失败了\n请点击重试", 1},
        {"league refusal", 3, 0, "1", "联赛视频加载失败了请点击重试", 1},
        {"no clips", 4, 0, "0", "我们正在加紧视频处理，请耐心等待", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clear();
        const char* path = c.mode == 3 ? kLeague : kOver;
        // A failure of 0 means that the transport works and `code` decides. The league method
        // answers with a bare array, the game method with an object around videoList, so the empty
        // answer is shaped to match.
        if (c.failure) fail(path, c.failure);
        else
            answer(path,
                   Json{{"code", c.code}, {"data", c.mode == 3 ? Json::array() : Json{{"videoList", Json::array()}}}});
        open(c.mode);
        EXPECT_FALSE(list->activity && list->activity->superview()) << "the loading view is gone";
        EXPECT_EQ(errorTip(), c.tip);
        list->view()->removeFromSuperview();
    }

    // A tap on the poor-network view shows the loading view and asks page 1.
    loader->clear();
    fail(kOver, kURLErrorNotConnectedToInternet);
    open(0);
    loader->clear();
    // The retry stays unanswered, so the loading view is still up when it is checked and the error
    // view can be seen to have gone.
    TableURLLoader::Answer never;
    never.never = true;
    loader->answer(std::string(kApiBase) + kOver, never);
    list->ReStartRequest();
    settle();
    EXPECT_EQ(lastBody(kOver)["pageIndex"], "1");
    EXPECT_TRUE(list->activity && list->activity->superview());
    EXPECT_EQ(errorTip(), "");
}

TEST_F(ClipListTest, AFailureWithRowsShownKeepsThem) {
    answerVideos(kOver, gameVideos(1, 20));
    // This second answer meets the pull-up for page 2. With 20 rows on screen, neither the rows
    // nor the view may give way to an error.
    fail(kOver, kURLErrorTimedOut);
    open(0);
    pullUp(*list->videoTableView());
    settle();
    EXPECT_EQ(list->dataArray.size(), 20u);
    EXPECT_EQ(errorTip(), "");
}

TEST_F(ClipListTest, APullDownAndTwoLoadMoresKeepEveryRow) {
    answerVideos(kOver, gameVideos(1, 20));   // first load
    answerVideos(kOver, gameVideos(1, 20));   // the pull-down's page 1
    answerVideos(kOver, gameVideos(21, 20));  // page 2
    answerVideos(kOver, gameVideos(41, 5));   // page 3
    open(4);
    ASSERT_TRUE(list->pullDownHeader());
    EXPECT_EQ(list->videoTableView()->contentInset().top, 64);
    // The refresh asks page 1 again and replaces the rows; appended, they would be 40. It also
    // sets the paging back, so the next pull-up asks page 2 and the total comes to 20 + 20 + 5 =
    // 45.
    pullDown();
    settle();
    EXPECT_EQ(list->dataArray.size(), 20u) << "the refresh replaces the rows";
    pullUp(*list->videoTableView());
    settle();
    pullUp(*list->videoTableView());
    settle();
    ASSERT_EQ(list->dataArray.size(), 45u);
    EXPECT_EQ(ids().front(), "1");
    EXPECT_EQ(ids().back(), "45");
    std::vector<std::string> pages;
    // The whole run of pages is compared, so a page that was skipped or asked twice shows up even
    // if the rows look right.
    for (const auto& r : requestsTo(kOver)) pages.push_back(jsonText(body(r), "pageIndex"));
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "1", "2", "3"}));
}

TEST_F(ClipListTest, ATapTellsTheHostPostsTheNoticePassesTheGateAndPresentsThePlayer) {
    answerVideos(kOver, gameVideos(1, 3));
    open(0);
    // The observer writes to the same vector as the listener, so the check below covers the order
    // of the two and not just that both happened.
    ObserverToken token(NotificationCenter::defaultCenter().addObserver(
        "DONOTROTATE", nullptr, [&](const Notification&) { order.push_back("DONOTROTATE"); }));
    list->didSelectRowAtIndexPath(list->videoTableView().get(), IndexPath(0, 1));
    AnimationClock::finishAll();
    settle();
    EXPECT_EQ(order, (std::vector<std::string>{"shouldCloseMoviePlayer", "DONOTROTATE"}));
    EXPECT_EQ(jsonText(list->currentGameClipsModel()->videoId()), "2");
    EXPECT_TRUE(list->checkNetForMediaPlayer());
    auto player = std::dynamic_pointer_cast<KQRecoderViewController>(hostScreen->presentedViewController());
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isCompetitionRecoder());
    EXPECT_EQ(player->gameID(), "5011");
    // The player gets the very model of the tapped row, index 1, not the first clip of the list.
    EXPECT_EQ(player->clipModel(), list->dataArray[1]);
    EXPECT_TRUE(player->presentationFinished());
    EXPECT_TRUE(Application::shared().isStatusBarHidden());

    // The player's favourite change marks every listed clip of that id.
    list->dataArray[2]->setVideoId(Json(2));
    ASSERT_TRUE(player->favoriteHandler());
    // Row 2 now carries the number 2 while the handler gets the text "2"; both rows of that id
    // must be marked, so ids are matched by their text and not by JSON type. Row 0, with id 1,
    // stays as it was.
    player->favoriteHandler()("2", true);
    EXPECT_FALSE(list->dataArray[0]->isFavourite());
    EXPECT_TRUE(list->dataArray[1]->isFavourite());
    EXPECT_TRUE(list->dataArray[2]->isFavourite());
    player->releaseResource();
}

TEST_F(ClipListTest, ALeagueClipOpensTheLeaguePlayer) {
    // League clips come as a bare array and carry `id`, here 7. The player's leagueId is checked
    // against "301", the id the list was opened with, not the clip's own.
    answerData(kLeague, Json::array({{{"id", 7}, {"title", "联赛集锦"}, {"viewCount", "12"}}}));
    open(3, "301");
    ASSERT_EQ(list->dataArray.size(), 1u);
    EXPECT_EQ(list->dataArray[0]->title(), "联赛集锦");
    list->didSelectRowAtIndexPath(list->videoTableView().get(), IndexPath(0, 0));
    AnimationClock::finishAll();
    settle();
    auto player = std::dynamic_pointer_cast<KQRecoderViewController>(hostScreen->presentedViewController());
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isLeague());
    EXPECT_EQ(player->leagueId(), "301");
    player->releaseResource();
}

TEST_F(ClipListTest, OnMobileDataWithOnlyWiFiAllowedATapOpensNothing) {
    answerVideos(kOver, gameVideos(1, 2));
    open(0);
    Reachability::forceStatus(1);
    UserDefaults::standard().setString("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
    ObserverToken token(NotificationCenter::defaultCenter().addObserver(
        "DONOTROTATE", nullptr, [&](const Notification&) { order.push_back("DONOTROTATE"); }));
    list->didSelectRowAtIndexPath(list->videoTableView().get(), IndexPath(0, 0));
    AnimationClock::finishAll();
    settle();
    // Both notices go out even though the player is refused, so they come before the network gate
    // and do not depend on its result.
    EXPECT_EQ(order, (std::vector<std::string>{"shouldCloseMoviePlayer", "DONOTROTATE"}));
    EXPECT_FALSE(hostScreen->presentedViewController());
}

TEST_F(ClipListTest, ModeTwoOpensTheGameRecordThroughASecondGate) {
    auto game = KQCompetitionModel::initWithDictionary({{"gameId", "77"}, {"sportType", "basketball"}});
    // Mode 2 takes the competition model instead of an id text, and idString() is read from its
    // gameId.
    list = KQCommonVideoViewController::initWithVideoType(2, game);
    EXPECT_EQ(list->idString(), "77");
    host(list);
    // This mode sends no request, so the row is put into dataArray by hand, and the table is
    // reloaded to learn of it before the tap.
    list->dataArray.push_back(KQGameClipsModel::initWithDictionary({{"id", 1}, {"title", "片段"}}));
    list->videoTableView()->reloadData();
    list->didSelectRowAtIndexPath(list->videoTableView().get(), IndexPath(0, 0));
    AnimationClock::finishAll();
    settle();
    auto player = std::dynamic_pointer_cast<KQRecoderViewController>(hostScreen->presentedViewController());
    ASSERT_TRUE(player);
    // The game record is told apart from a clip of a game by these two values: not a competition
    // recorder, and origin 1.
    EXPECT_FALSE(player->isCompetitionRecoder());
    EXPECT_EQ(player->origin(), 1u);
    player->releaseResource();
}

TEST_F(ClipListTest, ScrollingIsToldToTheHost) {
    answerVideos(kOver, gameVideos(1, 20));
    open(0);
    // Hosting and the first load may already have reported offsets; dropping them makes sure that
    // what is checked comes from the scroll below.
    listener->offsets.clear();
    list->videoTableView()->setContentOffset(Point(0, 300));
    settle();
    ASSERT_FALSE(listener->offsets.empty());
    EXPECT_EQ(listener->offsets.back().y, 300);
}

// On the game page the list's scrolling reaches the page's listener as the
// clip list's own notice, not as another page's.
TEST_F(ClipListTest, OnTheGamePageScrollingIsTheClipListsNotice) {
    struct GamePage : KQGameDetailPageListener {
        std::vector<std::pair<std::string, double>> heard;
        // Both callbacks are recorded with a tag for the one that was called, so a notice sent
        // through the wrong one is caught even when its offset is right.
        void competitionEventDidScrollWithContentOffSet(Point offset) override { heard.emplace_back("page", offset.y); }
        void videoScrollViewScrollWithContentOffSet(Point offset) override { heard.emplace_back("video", offset.y); }
    };
    answerVideos(kOver, gameVideos(1, 20));
    open(0);
    auto page = std::make_shared<GamePage>();
    list->setPageListener(page);
    list->videoTableView()->setContentOffset(Point(0, 240));
    settle();
    ASSERT_FALSE(page->heard.empty());
    EXPECT_EQ(page->heard.back(), std::make_pair(std::string("video"), 240.0));
    // The last entry alone could hide an earlier stray call, so the tag is checked for everything
    // that was heard.
    for (const auto& [what, y] : page->heard) EXPECT_EQ(what, "video");
}

}  // namespace
