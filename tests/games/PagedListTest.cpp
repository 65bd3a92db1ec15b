// The paged game list against the in-process loader: page flags, grouping
// across pages, the committed page number, error views, the switch to the
// finished page, today's refresh and the up-to-top threshold.

#include <memory>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQGamesScreens.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "shell/KQShellScreens.h"
#include "tests/games/GamesTestSupport.h"
#include "widgets/QPRefresh.h"

using namespace platform;
using namespace gamestest;

namespace {

// These paths are used twice: to say which request a prepared answer belongs to, and to pick that
// path's requests out again with requestsTo.
const char* kGamesPath = "QueryGameData/getGames";
const char* kByIds = "QueryGameData/getGamesByIds";

// Counts the calls instead of keeping a flag, so a test can tell one switch from several.
class Listener : public stadiumComeptitionDelegate {
public:
    int switches = 0;
    void switchToFinishedTap() override { ++switches; }
};

// Each test prepares its answers first, then calls makeList, which sends the first request and
// runs it to its end. From there the test drives the controller by hand, with settle after each
// call whose answer it wants to see.
class PagedListTest : public GamesTest {
protected:
    // Status 0 is the list of unfinished games and 1 the list of finished ones. The answer to the
    // first request has to be prepared before this call, because settle runs that request through
    // before the list is returned. A second call replaces both the list and the listener, so the
    // count of switches starts at 0 again.
    std::shared_ptr<KQCommonCompetitionViewController> makeList(unsigned long status = 0) {
        list = KQCommonCompetitionViewController::initCompetitionWith(1, nullptr, status);
        listener = std::make_shared<Listener>();
        // The finished list gets no listener, so switches stays 0 for it whatever the service
        // answers.
        if (status == 0) list->setC_delegate(listener);
        window->addSubview(list->view());
        settle();
        return list;
    }
    // Reads the page from the body that was really sent, not from the controller's own counter.
    // The tests compare the two, since a failed request must leave the counter alone. No request
    // at all gives an empty string.
    std::string lastPageIndex() {
        auto requests = requestsTo(kGamesPath);
        if (requests.empty()) return "";
        return jsonText(body(requests.back()), "pageIndex");
    }
    // Counts the rows that sit in a day's section. This can be less than dataArray.size(), which
    // also counts games without a start time. The at() call throws if a key has no section behind
    // it, so the keys and the dictionary are checked against each other as well.
    size_t rowCount() const {
        size_t n = 0;
        for (const auto& key : list->keysArray()) n += list->rowsDictionary().at(key).size();
        return n;
    }

    std::shared_ptr<KQCommonCompetitionViewController> list;
    std::shared_ptr<Listener> listener;
    // Dates are worked out from the current day for every test, because the list treats today's
    // games differently from the others.
    std::string today = KQUtility::todayDate();
    std::string tomorrow = KQUtility::tomorrowDate();
    std::string later = KQUtility::dayAfterTomorrow();
};

// The page numbers travel as text, and the controller's status 1 is sent as gameStatus "2". The
// two numberings must not be mixed up.
TEST_F(PagedListTest, FirstRequestCarriesThePageParameters) {
    KQUtility::setCurrentSportType("football");
    answerGames(kGamesPath, gamesOn("g", 3, today));
    makeList(1);
    auto requests = requestsTo(kGamesPath);
    ASSERT_EQ(requests.size(), 1u);
    Json b = body(requests[0]);
    EXPECT_EQ(b["pageSize"], "20");
    EXPECT_EQ(b["pageIndex"], "1");
    EXPECT_EQ(b["sportType"], "football");
    EXPECT_EQ(b["gameStatus"], "2");
    EXPECT_EQ(list->dataArray.size(), 3u);
    EXPECT_EQ(list->dataArray[0]->sportType(), "football");
}

// The list tells its end from the size of a page: 20 rows, a full page, mean there may be more,
// and 19 mean there are none. Here 20 + 19 gives 39 rows and the end.
TEST_F(PagedListTest, PageOfTwentyAsksTheNextPageAndNineteenEndsTheList) {
    answerGames(kGamesPath, gamesOn("a", 20, today));
    answerGames(kGamesPath, gamesOn("b", 19, tomorrow));
    makeList();
    EXPECT_FALSE(list->atEnd());
    list->loadMoreData();
    settle();
    EXPECT_EQ(lastPageIndex(), "2");
    EXPECT_EQ(list->dataArray.size(), 39u);
    EXPECT_TRUE(list->atEnd());

    // Requests to every path are counted, so a pull-up at the end may not ask for anything else
    // either.
    size_t before = loader->requests().size();
    list->loadMoreData();
    settle();
    EXPECT_EQ(loader->requests().size(), before) << "nothing is asked at the end";
    EXPECT_EQ(QPRefresh::footerRefreshingText(list->tableView()).value_or(""), "没有更多比赛了");
    // The footer still opens at the end of the list to show its text and closes by itself a moment
    // later, so the clock has to pass that moment before the check.
    advance(1.1);
    EXPECT_FALSE(QPRefresh::isFooterRefreshing(list->tableView()));
}

TEST_F(PagedListTest, PagesGroupByDayInTheServiceOrder) {
    // Page 1 must hold exactly 20 games, here 10 + 10, or the list would count as ended and
    // loadMoreData would not ask for page 2.
    Json page1 = concat(gamesOn("t", 10, today), gamesOn("m", 10, tomorrow));
    Json page2 = concat(gamesOn("u", 2, today), gamesOn("l", 1, later));
    page2.push_back(game("nostart", today));
    // Without a start time the game has no day to be grouped under.
    page2.back().erase("startTime");
    answerGames(kGamesPath, page1);
    answerGames(kGamesPath, page2);
    makeList();
    list->loadMoreData();
    settle();
    ASSERT_EQ(list->keysArray(), (std::vector<std::string>{today, tomorrow, later}));
    const auto& todays = list->rowsDictionary().at(today);
    // Today's section takes 10 games from page 1 and 2 from page 2. With 10 for tomorrow and 1 for
    // the day after, that makes 23 rows in sections, while dataArray holds 20 + 4 = 24.
    ASSERT_EQ(todays.size(), 12u);
    // The join between the pages lies between index 9 and 10: later pages are added behind the
    // rows already in the section.
    EXPECT_EQ(todays[9]->gameId(), "t9");
    EXPECT_EQ(todays[10]->gameId(), "u0");
    EXPECT_EQ(todays[11]->gameId(), "u1");
    EXPECT_EQ(list->dataArray.size(), 24u) << "a game without a start time stays in the data";
    EXPECT_EQ(rowCount(), 23u) << "but is in no section";
    EXPECT_EQ(list->tableView()->numberOfSections(), 3);
}

// The page number moves on when a page has arrived with code "0", not when it is asked for. It
// stays 2 through a timeout and a refusal, and becomes 3 after the good answer. Counting at the
// time of sending would skip page 2 after the first failure.
TEST_F(PagedListTest, FailedOrRefusedPullUpAsksTheSamePageAgain) {
    answerGames(kGamesPath, gamesOn("a", 20, today));
    makeList();
    loader->clear();
    fail(kGamesPath, kURLErrorTimedOut);
    list->loadMoreData();
    settle();
    EXPECT_EQ(lastPageIndex(), "2");
    EXPECT_EQ(list->pageToAsk(), 2);
    loader->clear();
    // Here the request itself succeeds and the service refuses it in the body, which takes another
    // way through the controller than a network error.
    answer(kGamesPath, Json{{"code", "500"}, {"message", "busy"}});
    list->loadMoreData();
    settle();
    EXPECT_EQ(lastPageIndex(), "2");
    EXPECT_EQ(list->pageToAsk(), 2);
    loader->clear();
    answerGames(kGamesPath, gamesOn("b", 20, today));
    list->loadMoreData();
    settle();
    EXPECT_EQ(lastPageIndex(), "2");
    EXPECT_EQ(list->pageToAsk(), 3);
    EXPECT_EQ(list->dataArray.size(), 40u);
    EXPECT_EQ(list->errorView, nullptr) << "rows on screen: no error view";
}

// A refresh asks for page 1 while pages 1 and 2 are on screen. Until its answer is good, the rows
// and the next page, 3, must stay as they are, for they belong together.
TEST_F(PagedListTest, RefreshThatFailsKeepsRowsAndPageCount) {
    answerGames(kGamesPath, gamesOn("a", 20, today));
    answerGames(kGamesPath, gamesOn("b", 20, today));
    makeList();
    list->loadMoreData();
    settle();
    ASSERT_EQ(list->pageToAsk(), 3);

    struct Case {
        const char* name;
        std::function<void()> setup;
    } cases[] = {
        {"failed", [&] { fail(kGamesPath, kURLErrorTimedOut); }},
        {"refused",
         [&] {
             answer(kGamesPath, Json{{"code", "9"}});
         }},
        {"cancelled", [&] { fail(kGamesPath, kURLErrorCancelled); }},
    };
    // The cases run one after another on the same list, so a change left behind by one failed
    // refresh would also show in the next.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clear();
        c.setup();
        list->refreshData();
        settle();
        EXPECT_EQ(lastPageIndex(), "1");
        EXPECT_EQ(list->dataArray.size(), 40u);
        EXPECT_EQ(list->pageToAsk(), 3);
        EXPECT_EQ(list->errorView, nullptr);
    }
    loader->clear();
    // Had a failed refresh set the counter back, this pull-up would ask for page 2 and add its
    // rows a second time.
    answerGames(kGamesPath, gamesOn("c", 20, today));
    list->loadMoreData();
    settle();
    EXPECT_EQ(lastPageIndex(), "3") << "the next pull-up does not append page 2 twice";

    loader->clear();
    // The list holds 40 + 20 = 60 rows by now. The 5 new ones take their place, the counter goes
    // back to 2, and 5 being less than 20 ends the list.
    answerGames(kGamesPath, gamesOn("r", 5, tomorrow));
    list->refreshData();
    settle();
    EXPECT_EQ(list->dataArray.size(), 5u) << "code 0 replaces the rows";
    EXPECT_EQ(list->pageToAsk(), 2);
    EXPECT_TRUE(list->atEnd());
}

// The end of the list stays with the rows on screen until a refresh's first
// page arrives: a refresh that fails leaves the list ended, and a pull-up
// while the refresh is under way asks for nothing.
TEST_F(PagedListTest, RefreshKeepsTheEndOfTheListUntilItsPageArrives) {
    answerGames(kGamesPath, gamesOn("a", 5, today));
    makeList();
    ASSERT_TRUE(list->atEnd());

    loader->clear();
    fail(kGamesPath, kURLErrorTimedOut);
    // Taken just before the refresh, so that the difference counts the refresh and the pull-up
    // made during it.
    const size_t before = requestsTo(kGamesPath).size();
    list->refreshData();
    // There is no settle between refreshData and this check, so the request is still open.
    // Clearing the end flag on sending would fail here and let the pull-up below ask for a page.
    EXPECT_TRUE(list->atEnd()) << "while the refresh is under way";
    list->loadMoreData();
    settle();
    EXPECT_EQ(requestsTo(kGamesPath).size(), before + 1) << "only the refresh was sent";
    EXPECT_EQ(lastPageIndex(), "1");
    EXPECT_TRUE(list->atEnd()) << "after the refresh failed";
    EXPECT_EQ(list->dataArray.size(), 5u);

    loader->clear();
    answerGames(kGamesPath, gamesOn("b", 20, today));
    list->refreshData();
    settle();
    EXPECT_FALSE(list->atEnd()) << "a full first page opens the list again";
    EXPECT_EQ(list->dataArray.size(), 20u);
}

// A list without rows shows a different text for a missing connection than for other failures. A
// null tip stands for no error view at all.
TEST_F(PagedListTest, ErrorViewsOfAnEmptyList) {
    struct Case {
        long code;
        bool refused;
        const char* tip;
    } cases[] = {
        {kURLErrorNotConnectedToInternet, false, "您的手机网络不太顺畅"},
        {kURLErrorTimedOut, false, "比赛内容加载失败了"},
        {0, true, "比赛内容加载失败了"},
        {kURLErrorCancelled, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        loader->clear();
        if (c.refused) answer(kGamesPath, Json{{"code", "1"}});
        else fail(kGamesPath, c.code);
        // The finished list is used so that the switch to the other page plays no part here.
        makeList(1);
        // The loading view has to go in every case, also after a cancelled request, which puts
        // nothing in its place.
        EXPECT_EQ(list->activity, nullptr);
        if (c.tip) {
            ASSERT_NE(list->errorView, nullptr);
            EXPECT_TRUE(containsTextPart(list->errorView, c.tip));
        } else {
            EXPECT_EQ(list->errorView, nullptr) << "a cancelled request shows nothing";
        }
        // The next case builds a new controller in the same window, so the old view is taken out
        // first.
        list->view()->removeFromSuperview();
    }
}

TEST_F(PagedListTest, RetryAfterPoorNetworkAsksPageOneAgain) {
    // The two answers are used in order: the first load fails, and the retry gets the games.
    fail(kGamesPath, kURLErrorNotConnectedToInternet);
    answerGames(kGamesPath, gamesOn("a", 3, today));
    makeList();
    ASSERT_NE(list->errorView, nullptr);
    list->ReStartRequest();
    // Checked before settle, while the retry is still open; afterwards the loading view is gone
    // again.
    EXPECT_NE(list->activity, nullptr) << "the loading view shows while asking";
    settle();
    EXPECT_EQ(requestsTo(kGamesPath).size(), 2u);
    EXPECT_EQ(lastPageIndex(), "1");
    EXPECT_EQ(list->errorView, nullptr);
    EXPECT_EQ(list->dataArray.size(), 3u);
}

// An empty first page of unfinished games sends the user to the finished ones. If a later refresh,
// retry or reload did the same, a user who came back to this page would be thrown off it again.
TEST_F(PagedListTest, EmptyFirstUnfinishedPageSwitchesOnce) {
    answerGames(kGamesPath, Json::array());
    makeList(0);
    EXPECT_EQ(listener->switches, 1);
    ASSERT_NE(list->errorView, nullptr);
    EXPECT_TRUE(containsText(list->errorView, "暂无任何比赛，请耐心等待"));
    list->refreshData();
    settle();
    list->ReStartRequest();
    settle();
    list->reloadAllData();
    settle();
    EXPECT_EQ(listener->switches, 1) << "only the first load switches";
}

// Switching needs a good answer with no games in it. A failure says nothing about whether there
// are any.
TEST_F(PagedListTest, FailedFirstLoadDoesNotSwitch) {
    fail(kGamesPath, kURLErrorTimedOut);
    makeList(0);
    EXPECT_EQ(listener->switches, 0);
}

TEST_F(PagedListTest, TodaysRefreshCopiesStateAndScoresById) {
    // Of the five entries the second "a" is dropped, which leaves a, b and c today and d tomorrow.
    // Today's refresh then asks for a and c: b has state "21" and is finished, and d is not played
    // today.
    Json page = Json::array({game("a", today, "07:00:00", "1"), game("b", today, "06:00:00", "21"),
                             game("c", today, "09:00:00", "12"), game("d", tomorrow), game("a", today)});
    answerGames(kGamesPath, page);
    makeList(0);
    ASSERT_EQ(list->rowsDictionary().at(today).size(), 3u) << "a game already in the list is not shown twice";
    ASSERT_EQ(list->dataArray.size(), 4u);

    // The fresh record differs in state, scores, start time and team name, so that the checks
    // below can tell the copied fields from the one left alone. The answer also holds "zzz", an id
    // the list does not have.
    Json fresh = game("a", tomorrow, "10:00:00", "12");
    fresh["teamAScore"] = "33";
    fresh["teamBScore"] = "44";
    fresh["homeTeam"]["teamName"] = "改名";
    answer(kByIds, Json{{"code", "0"}, {"data", {{"games", Json::array({fresh, game("zzz", today)})}}}});
    list->updateTodayGameStaues();
    settle();
    auto requests = requestsTo(kByIds);
    ASSERT_EQ(requests.size(), 1u);
    Json b = body(requests[0]);
    EXPECT_EQ(b["gameIds"], Json::array({"a", "c"}));
    EXPECT_FALSE(b.contains("userId"));
    EXPECT_TRUE(b.contains("clientId"));

    const auto& first = list->dataArray[0];
    EXPECT_EQ(first->gameMixStatus(), "12");
    EXPECT_EQ(first->teamAScore(), "33");
    EXPECT_EQ(first->teamBScore(), "44");
    EXPECT_EQ(first->startTime(), tomorrow + " 10:00:00");
    EXPECT_EQ(first->homeTeam()->teamName(), "主队a") << "only state, times and scores are copied";
    // Tomorrow then holds d and a, so the sections have to be built again after the copy; the rows
    // would otherwise stay under the old day.
    EXPECT_EQ(list->rowsDictionary().at(tomorrow).size(), 2u) << "the new start time moves it to tomorrow";
}

// Neither game qualifies, one being finished and the other tomorrow's, and the request is left out
// instead of being sent with an empty list of ids.
TEST_F(PagedListTest, TodaysRefreshSendsNothingWithoutCandidates) {
    answerGames(kGamesPath, Json::array({game("b", today, "06:00:00", "22"), game("d", tomorrow)}));
    makeList(0);
    list->updateTodayGameStaues();
    settle();
    EXPECT_TRUE(requestsTo(kByIds).empty());

    // These games, in state "1" and dated today, would be asked for in the unfinished list, so it
    // is the list's status that stops the request here.
    answerGames(kGamesPath, gamesOn("f", 3, today, "1"));
    makeList(1);
    list->updateTodayGameStaues();
    settle();
    EXPECT_TRUE(requestsTo(kByIds).empty()) << "the finished list ignores the refresh";
}

TEST_F(PagedListTest, TodaysRefreshIgnoresEmptyAnswers) {
    answerGames(kGamesPath, gamesOn("a", 2, today, "1"));
    makeList(0);
    // The service may answer code "0" with no games key, with an empty array or with null for
    // data. None of the three may disturb the rows.
    for (const Json& data : {Json::object(), Json{{"games", Json::array()}}, Json(nullptr)}) {
        loader->clear();
        answer(kByIds, Json{{"code", "0"}, {"data", data}});
        list->updateTodayGameStaues();
        settle();
        EXPECT_EQ(list->dataArray[0]->gameMixStatus(), "1");
    }
}

// A game that ended since the list loaded stays among the unfinished games,
// marked "已结束", until the pages are asked again: today's refresh only
// writes the state, times and scores into the rows it has.
TEST_F(PagedListTest, AGameThatEndedStaysMarkedFinishedUntilThePagesAreAskedAgain) {
    answerGames(kGamesPath, Json::array({game("a", today, "07:00:00", "12"), game("c", today, "09:00:00", "1")}));
    makeList(0);
    EXPECT_FALSE(containsText(list->view(), "已结束"));
    answer(kByIds, Json{{"code", "0"}, {"data", {{"games", Json::array({game("a", today, "07:00:00", "21")})}}}});
    list->updateTodayGameStaues();
    settle();
    // The ended game keeps its row although its state is now "21", so the number of rows stays 2
    // until the pull-down below.
    EXPECT_EQ(rowCount(), 2u);
    EXPECT_EQ(list->dataArray[0]->gameMixStatus(), "21");
    EXPECT_TRUE(containsText(list->view(), "已结束"));
    // The pull-down asks the service, which lists it no more.
    loader->clear();
    answerGames(kGamesPath, Json::array({game("c", today, "09:00:00", "1")}));
    list->refreshData();
    settle();
    EXPECT_EQ(rowCount(), 1u);
    EXPECT_FALSE(containsText(list->view(), "已结束"));
}

// A pull down past the header refreshes the list once however long the
// finger stays down: a pull that takes a minute (60 moves a second, as a
// script's drag) or one held still a minute asks page 1 once; each later
// pull, made once the header has closed, asks it once more.
TEST_F(PagedListTest, APullRefreshesOnceHoweverLongItIsHeld) {
    answerGames(kGamesPath, gamesOn("a", 3, today));
    makeList();
    // Page requests are counted from the first load on, so the count starts at 1 and each pull may
    // add exactly one.
    auto asked = [&] { return requestsTo(kGamesPath).size(); };
    ASSERT_EQ(asked(), 1u);
    const Point high(187, 150), low(187, 620);
    window->simulateDrag(high, low, 60, 3600, /*lift=*/true);
    advance(5);
    EXPECT_EQ(asked(), 2u) << "one pull of a minute";
    // The finger stays down after a quick pull. The clock then moves on in steps of a second,
    // which gives the header time to finish its refresh and, if it did not remember this pull, to
    // start another.
    window->simulateDrag(high, low, 0.4, 16, /*lift=*/false);
    for (int second = 0; second < 60; ++second) advance(1);
    window->sendTouch(TouchPhase::Ended, low);
    advance(5);
    EXPECT_EQ(asked(), 3u) << "one pull held a minute";
    EXPECT_EQ(lastPageIndex(), "1");
    for (int pull = 0; pull < 5; ++pull) {
        window->simulateDrag(high, low, 0.4, 16, /*lift=*/true);
        // The header needs this time to close before the next pull; five pulls take the count from
        // 3 to 8.
        advance(4);
    }
    EXPECT_EQ(asked(), 8u) << "five more pulls";
}

TEST_F(PagedListTest, RowHeightsFollowTheLeagueName) {
    Json page = Json::array({game("plain", today), game("league", today, "19:30:00", "1", "城市联赛")});
    answerGames(kGamesPath, page);
    makeList();
    const double L = list->LeagueNameHeight();
    EXPECT_GT(L, 0);
    // A row without a league is 93 high. One with a league is 14 points higher plus the height of
    // the name line, and a section that does not exist gives 0.
    EXPECT_DOUBLE_EQ(*list->heightForRowAtIndexPath(list->tableView().get(), IndexPath(0, 0)), 93);
    EXPECT_DOUBLE_EQ(*list->heightForRowAtIndexPath(list->tableView().get(), IndexPath(0, 1)), 107 + L);
    EXPECT_DOUBLE_EQ(*list->heightForRowAtIndexPath(list->tableView().get(), IndexPath(3, 0)), 0);

    // The screens are registered before the shell is asked for the venue's games page.
    games::registerScreens();
    auto venue = std::dynamic_pointer_cast<KQCommonCompetitionViewController>(
        KQShellScreens::stadiumGames()(nullptr, "s1"));
    ASSERT_TRUE(venue) << "the venue screen's games page";
    answerGames("QueryGameData/getStadiumGames", page);
    window->addSubview(venue->view());
    settle();
    // This is the game without a league name, yet its row has the height of one with a league. The
    // venue page gives its rows the tall height, unlike the common list, where the same game gets
    // 93.
    EXPECT_DOUBLE_EQ(*venue->heightForRowAtIndexPath(venue->tableView().get(), IndexPath(0, 0)), 107 + L);
    Json b = body(requestsTo("QueryGameData/getStadiumGames").back());
    // Here showInApp is sent as a number, whereas the paged list sends its page values as text.
    EXPECT_EQ(b["showInApp"], 1);
    EXPECT_EQ(b["stadiumId"], "s1");
}

TEST_F(PagedListTest, UpToTopShowsOnlyAboveOneThousand) {
    answerGames(kGamesPath, gamesOn("a", 20, today));
    makeList();
    ASSERT_NE(list->upToTopView(), nullptr);
    // The limit itself still hides the button: 1000 is hidden and 1000.5 is shown. The last step,
    // 999, checks that it is hidden again on the way back up.
    for (auto [y, hidden] : {std::pair{0.0, true}, {1000.0, true}, {1000.5, false}, {999.0, true}}) {
        list->tableView()->setContentOffset(Point(0, y));
        EXPECT_EQ(list->upToTopView()->isHidden(), hidden) << y;
    }
    list->tableView()->setContentOffset(Point(0, 2000));
    list->upToTopPressed();
    // The top of the table lies at a negative offset, not at 0, so the press has to scroll further
    // than the content's origin.
    EXPECT_DOUBLE_EQ(list->tableView()->contentOffset().y, -109);
}

}  // namespace
