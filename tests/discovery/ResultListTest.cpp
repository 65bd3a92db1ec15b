// One result list against the in-process loader: the request for a further
// page, each kind's last-page rule, a failed or refused page asked again,
// the row heights and what a tap opens.

#include <memory>
#include <string>
#include <vector>

#include "api/KQOperations.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQSearchResultModel.h"
#include "discovery/KQSearchViewController.h"
#include "foundation/KQUtility.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQNoDataViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/discovery/DiscoveryTestSupport.h"
#include "widgets/QPRefresh.h"

using namespace platform;
using namespace discoverytest;
using discovery::searchKind;

namespace {

// What a search found: `list` as the kind's list.
std::shared_ptr<KQSearchResultModel> found(int type, const Json& list) {
    // The keys stand in the order of the kind numbers that entries() takes, 0 games to 4 venues,
    // so found(3, list) puts the list under "teamList". A type outside 0 to 4 would read past the
    // array.
    static const char* const keys[] = {"gameList", "leagueList", "videoList", "teamList", "stadiumList"};
    return KQSearchResultModel::initWithDictionary(Json{{keys[type], list}});
}

// Holds one result list the way a search screen would: `host` is the root of the navigation stack
// and owns the list's view. A tap on a row can therefore push onto `nav`, and the toast of a
// failed page is looked up in the host's view. Tests open a list with its first page already in
// hand, set an answer for the kind's path and pull.
class ResultListTest : public DiscoveryTest {
protected:
    // The sport is set before any list is made, because the request for a further page is expected
    // to carry "football".
    void SetUp() override {
        DiscoveryTest::SetUp();
        KQUtility::setCurrentSportType("football");
        host = std::make_shared<ViewController>();
        nav = std::make_shared<NavigationController>(host);
        show(nav);
    }
    // The first page is handed over, not requested, so the first pull asks for page 2. Its entries
    // have the ids 1 to `firstPage`, and answers in the tests choose their ids against that: from
    // 21 for new rows after a full page, from 1 for a repeat. With `firstPage` 0 the list starts
    // empty.
    void open(int type, int firstPage = 20) {
        const Json first = entries(type, firstPage);
        list = KQSearchViewController::initWithSearchType(type, "关键词",
                                                          discovery::searchRecords(type, *found(type, first)), host);
        host->view()->addSubview(list->view());
        settle();
    }
    // The method name comes from the kind's own entry in searchKind, so the path asked for and the
    // path answered cannot drift apart.
    std::string path(int type) const { return std::string("Search/") + searchKind(type).operation->method; }
    // One pull at the end; its footer ends a second later.
    void pull() {
        // The wait of 1.1 s carries the clock past the footer's one second, so that the next pull
        // starts from a footer at rest.
        list->loadMoreData();
        advance(1.1);
    }
    // The page numbers of every request recorded so far, in order. They are read as strings
    // because a result list sends "2", not 2. loader->clear() between pulls drops answers but not
    // these requests.
    std::vector<std::string> pagesAsked(int type) const {
        std::vector<std::string> out;
        for (const auto& r : requestsTo(path(type))) out.push_back(body(r)["pageIndex"].get<std::string>());
        return out;
    }
    std::shared_ptr<ViewController> host;
    std::shared_ptr<KQSearchViewController> list;
};

TEST_F(ResultListTest, TheFirstPullAsksForPageTwoOfTheKeyword) {
    open(3, 5);
    // The ids go on from 6 because the first page holds 1 to 5. With no repeat among them, all 20
    // are added and the list has 25 rows.
    answer(path(3), okData({{"teamList", entries(3, 20, 6)}}));
    pull();
    auto sent = requestsTo(path(3));
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so an extra field or a changed type fails too: the page number
    // is a string here while the page size is a number.
    EXPECT_EQ(body(sent[0]),
              (Json{{"keyword", "关键词"}, {"sportType", "football"}, {"pageIndex", "2"}, {"pageSize", 20}}));
    EXPECT_EQ(list->dataArray.size(), 25u);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 25);
}

// A list with some entries but fewer than 20 ends paging in the kinds tried here. The kinds differ
// when there is no list: teams and venues end, leagues stay open, and so do videos with an empty
// or null list. Games end if the data holds something else, but stay open on an empty object.
TEST_F(ResultListTest, EachKindHasItsLastPageRule) {
    const struct {
        const char* name;
        int type;
        Json data;  // null: an answer without "data"
        bool last;
    } cases[] = {
        {"games, full page", 0, {{"gameList", entries(0, 20)}}, false},
        {"games, short page", 0, {{"gameList", entries(0, 7)}}, true},
        {"games, no list", 0, {{"other", 1}}, true},
        {"games, empty data", 0, Json::object(), false},
        {"leagues, short", 1, {{"leagueList", entries(1, 3)}}, true},
        {"leagues, no list", 1, Json::object(), false},
        {"videos, short", 2, {{"videoList", entries(2, 3)}}, true},
        {"videos, empty", 2, {{"videoList", Json::array()}}, false},
        {"videos, null", 2, {{"videoList", nullptr}}, false},
        {"teams, exactly 20", 3, {{"teamList", entries(3, 20)}}, false},
        {"teams, no list", 3, Json::object(), true},
        {"teams, null list", 3, {{"teamList", nullptr}}, true},
        {"teams, no data", 3, nullptr, false},
        {"venues, short", 4, {{"stadiumList", entries(4, 19)}}, true},
        {"venues, no list", 4, Json::object(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json answer = {{"code", "0"}};
        // A null case leaves the "data" key out altogether, which is not the same as an empty
        // object: for teams the first keeps paging open and the second ends it.
        if (!c.data.is_null()) answer["data"] = c.data;
        const auto page = kqanswer::DataIfAny<KQSearchResultModel>::from(answer);
        EXPECT_EQ(KQSearchViewController::isLastPage(c.type, page.get()), c.last);
    }
}

TEST_F(ResultListTest, AfterTheLastPageAPullSendsNothingAndSaysSo) {
    open(0);
    // The ids 21 to 27 are new after the 20 handed over, and 7 is less than a full page, so this
    // answer both grows the list to 27 and ends it.
    answer(path(0), okData({{"gameList", entries(0, 7, 21)}}));
    pull();
    EXPECT_EQ(list->dataArray.size(), 27u);
    EXPECT_TRUE(list->atEnd());
    // Called directly, not through pull(), because the footer's text has to be read before the
    // footer ends.
    list->loadMoreData();
    EXPECT_EQ(QPRefresh::footerRefreshingText(list->tableView()).value_or(""), "没有更多比赛了");
    advance(1.1);
    EXPECT_EQ(requestsTo(path(0)).size(), 1u);
}

// A repeat of the handed page adds nothing; the list goes on to the next
// page (the rows may have moved down) and ends when that one, too, brings
// nothing new.
TEST_F(ResultListTest, ARepeatOfTheHandedPageAddsNothingAndEndsTheList) {
    open(3);
    answer(path(3), okData({{"teamList", entries(3, 20, 1)}}));
    pull();
    EXPECT_EQ(list->dataArray.size(), 20u);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 20);
    // Page 2 held 20 entries, so its length does not end the list. One page without new rows is
    // not enough either; the second such page is.
    EXPECT_FALSE(list->atEnd());
    pull();
    EXPECT_EQ(list->dataArray.size(), 20u);
    EXPECT_TRUE(list->atEnd());
}

TEST_F(ResultListTest, AnEmptyVideoPageLeavesPagingOpen) {
    open(2);
    answer(path(2), okData({{"videoList", Json::array()}}));
    pull();
    pull();
    // The page number moves on although page 2 brought nothing. Two empty video pages leave the
    // list open, unlike two pages of repeated teams.
    EXPECT_EQ(pagesAsked(2), (std::vector<std::string>{"2", "3"}));
    EXPECT_FALSE(list->atEnd());
    EXPECT_EQ(list->dataArray.size(), 20u);
}

// The page number moves on only after an accepted answer. Page 3 is asked for three times here: it
// times out, is refused with code "9", and then arrives.
TEST_F(ResultListTest, AFailedOrRefusedPageIsAskedForAgain) {
    open(3);
    answer(path(3), okData({{"teamList", entries(3, 20, 21)}}));
    pull();  // page 2 arrives
    // The earlier answer to this path is removed so that the failure set next is what the pull
    // meets.
    loader->clear();
    fail(path(3), kURLErrorTimedOut);
    pull();  // page 3 fails
    EXPECT_EQ(kqtest::toastText(host->view()), "无法加载更多");
    EXPECT_FALSE(list->atEnd());
    loader->clear();
    answer(path(3), {{"code", "9"}, {"message", "busy"}});
    pull();  // page 3 refused
    // 20 handed over and 20 from page 2; the refused answer adds no rows and, like the failure,
    // does not end the list.
    EXPECT_EQ(list->dataArray.size(), 40u);
    loader->clear();
    answer(path(3), okData({{"teamList", entries(3, 4, 41)}}));
    pull();  // page 3 at last
    EXPECT_EQ(pagesAsked(3), (std::vector<std::string>{"2", "3", "3", "3"}));
    EXPECT_EQ(list->dataArray.size(), 44u);
    EXPECT_TRUE(list->atEnd());
}

TEST_F(ResultListTest, RowHeightsFollowTheKind) {
    open(0, 0);
    const Json games = {gameEntry(1, "城市联赛"), gameEntry(2, "")};
    list->dataArray = discovery::searchRecords(0, *found(0, games));
    const double withLeague = *list->heightForRowAtIndexPath(nullptr, IndexPath(0, 0));
    EXPECT_GT(withLeague, 107.0);
    // A game row with a league name is taller by the height of that name; without one it falls to
    // 93, which is below the base of 107, not equal to it.
    EXPECT_DOUBLE_EQ(withLeague, 107.0 + list->leagueNameHeight());
    EXPECT_DOUBLE_EQ(*list->heightForRowAtIndexPath(nullptr, IndexPath(0, 1)), 93.0);
    const struct {
        int type;
        double height;
    } rows[] = {{1, 114}, {2, 114}, {3, 80}, {4, 114}};
    for (const auto& r : rows) {
        // Only the kind is switched; the records stay the two games. The heights of the other
        // kinds thus come from the kind alone.
        list->searchType = r.type;
        EXPECT_DOUBLE_EQ(*list->heightForRowAtIndexPath(nullptr, IndexPath(0, 0)), r.height) << r.type;
    }
}

TEST_F(ResultListTest, AVideoRowIsScaledToANarrowScreen) {
    Settings::shared().set("screen.width", 320);
    open(2, 1);
    // A video row is 114 points high at a width of 375, so at 320 it is 114 × 320 / 375 = 97.28.
    EXPECT_NEAR(*list->heightForRowAtIndexPath(nullptr, IndexPath(0, 0)), 97.28, 1e-9);
}

TEST_F(ResultListTest, ATapOpensTheRecordsPageOrTheMissingContentPage) {
    std::vector<std::string> opened;
    KQShellScreens::competitionDetail() = [&](const std::shared_ptr<KQCompetitionModel>& g, bool push,
                                              int) -> KQShellScreens::Screen {
        // The suffix appears only if the list asks for a push. The expected texts have none, so
        // the flag must be false; " mine" does the same for teams.
        opened.push_back("game " + g->gameId() + (push ? " push" : ""));
        return std::make_shared<ViewController>();
    };
    KQShellScreens::teamDetail() = [&](const std::string& id, bool isMy) -> KQShellScreens::Screen {
        opened.push_back("team " + id + (isMy ? " mine" : ""));
        return std::make_shared<ViewController>();
    };
    KQShellScreens::stadiumDetail() = [&](const std::shared_ptr<Model>&, const std::string& id,
                                          const std::string& name) -> KQShellScreens::Screen {
        opened.push_back("venue " + id + " " + name);
        return std::make_shared<ViewController>();
    };
    const struct {
        const char* isDel;
        bool missing;
    } games[] = {{"1", true}, {"0", false}, {"", false}, {nullptr, false}};
    // Only "1" counts as deleted. "0", an empty string and an entry left as gameEntry made it all
    // open the game's page.
    for (const auto& g : games) {
        Json entry = gameEntry(1);
        if (g.isDel) entry["isDel"] = g.isDel;
        const Json first = Json::array({entry});
        list = KQSearchViewController::initWithSearchType(0, "k", discovery::searchRecords(0, *found(0, first)), host);
        host->view()->addSubview(list->view());
        settle();
        const size_t before = opened.size();
        list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, 0));
        settle();
        EXPECT_EQ(std::dynamic_pointer_cast<KQNoDataViewController>(nav->topViewController()) != nullptr, g.missing);
        // A deleted game must not reach the detail maker at all, so the count stays as it was
        // before the tap.
        EXPECT_EQ(opened.size(), before + (g.missing ? 0 : 1));
        // Back to the host, so that the next round's top screen is the result of its own tap.
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
    open(3, 1);
    list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, 0));
    open(4, 1);
    list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, 0));
    settle();
    // Three games, not four: the deleted one left no entry.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"game 5001", "game 5001", "game 5001", "team 2001", "venue 101 场馆1"}));
}

// A video plays only through the gate; the presentation's completion
// hides the status bar and starts the player.
TEST_F(ResultListTest, AVideoPlaysOnlyThroughTheGate) {
    int players = 0;
    // One player is shared by the maker and the final check, so that the screen started can be
    // compared by identity with the screen made.
    KQShellScreens::Screen player = std::make_shared<ViewController>();
    KQShellScreens::videoPlayer() = [&](const std::shared_ptr<Model>&, KQShellScreens::VideoPlayerMode mode,
                                        KQShellScreens::VideoFavorite) -> KQShellScreens::Screen {
        EXPECT_EQ(mode, KQShellScreens::VideoPlayerMode::Search);
        ++players;
        return player;
    };
    std::vector<KQShellScreens::Screen> started;
    // The checks run inside the callback because the order matters: by the time the replay starts,
    // the status bar is hidden and the player is already presented.
    KQShellScreens::replayPresented() = [&](const KQShellScreens::Screen& screen) {
        EXPECT_TRUE(Application::shared().isStatusBarHidden());
        EXPECT_TRUE(screen->presentingViewController()) << "once presented";
        started.push_back(screen);
    };
    open(2, 1);
    Reachability::forceStatus(0);
    list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, 0));
    settle();
    // With no connection the tap stops at an alert, before a player is even made.
    EXPECT_EQ(players, 0);
    EXPECT_FALSE(kqtest::alerts().empty());
    Reachability::forceStatus(2);
    list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, 0));
    settle();
    EXPECT_EQ(players, 1);
    // Either the host or the navigation controller around it may be the one presenting.
    EXPECT_TRUE(host->presentedViewController() || nav->presentedViewController());
    EXPECT_EQ(started, std::vector<KQShellScreens::Screen>{player});
}

}  // namespace
