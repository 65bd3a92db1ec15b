// The league list, the league page and its statistics tab against the
// in-process loader: the list's cursor paging, its rows and empty states; the
// page's tabs from the info answer or the opener's record, the header that
// follows the shown list, the favourite and the share link; the standings by
// group with their shared sideways offset, and the rankings kept per segment.

#include <gtest/gtest.h>

#include "api/models/KQLeagueModel.h"
#include "foundation/KQUtility.h"
#include "games/KQGamesScreens.h"
#include "leagues/KQLeagueMatchDetailViewController.h"
#include "leagues/KQLeagueMatchStatisticViewController.h"
#include "leagues/KQLeagueMatchViewController.h"
#include "leagues/KQLeagueTableViewCell.h"
#include "leagues/KQLeagueTeamsViewController.h"
#include "leagues/KQSegementControl.h"
#include "leagues/KQTeamStatisticTableViewCell.h"
#include "platform/core/Device.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/KQLeagueSchedulePage.h"
#include "shell/KQShellScreens.h"
#include "shell/KQNoDataViewController.h"
#include "tests/games/GamesTestSupport.h"
#include "widgets/QPRefresh.h"

using namespace platform;
using namespace gamestest;

namespace {

// Named without a leading slash, these five go through the answer, fail and requestsTo helpers
// that take a bare path. The two statistics paths begin with a slash and need the full address
// built from kApiBase.
const char* kLeagueList = "QueryLeagueData/getLeagueList";
const char* kLeagueInfo = "QueryLeagueData/getLeagueInfo";
const char* kCheck = "Favourite/checkIsFavorite";
const char* kAdd = "Favourite/addBizFavorite";
const char* kRemove = "Favourite/removeBizFavorite";
const char* kStandings = "/QueryGameData/getLeagueTeamStatistics";  // after the base's own "/"
const char* kRanking = "/QueryGameData/getLeaguePlayerStatistics";

// The values are all text, the count and the shelf flag included. The id is repeated in the name,
// so leagueDict("1") is titled 联赛1 and a row can be told by its title.
Json leagueDict(const std::string& id, const std::string& going = "0", const std::string& type = "") {
    return {{"leagueId", id},
            {"leagueName", "联赛" + id},
            {"startDate", "2016-04-07 00:00:00"},
            {"endDate", "2016-06-30 00:00:00"},
            {"gamesGoingCount", going},
            {"gameType", type},
            {"sportType", "basketball"},
            {"videoIsOnShelf", "0"}};
}

// Ids run from L<from> upward, so leaguePage(21, 5) holds L21 to L25. The letter keeps an id apart
// from a page number in a request: a cursor reads L20 beside page index 2.
Json leaguePage(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back(leagueDict("L" + std::to_string(i)));
    return Json{{"code", "0"}, {"data", {{"leagues", list}}}};
}

// Group g has three teams named by group and place, so 队10 is the first team of the second group.
// The first group is A组 and a later one is B组, which tells apart no more than two. Unlike the
// league records, the figures here are JSON numbers.
Json standings(int groups) {
    Json data = Json::array();
    for (int g = 0; g < groups; ++g) {
        Json teams = Json::array();
        for (int t = 0; t < 3; ++t)
            teams.push_back({{"autoOrderId", t + 1},
                             {"teamName", "队" + std::to_string(g) + std::to_string(t)},
                             {"totalRonda", 6},
                             {"winRonda", 3},
                             {"loseRonda", 3},
                             {"fairRonda", 0},
                             {"winRate", 0.5},
                             {"totalScore", 9}});
        data.push_back({{"groupId", g + 1}, {"groupName", g == 0 ? "A组" : "B组"}, {"teamStatistics", teams}});
    }
    return Json{{"code", "0"}, {"data", data}};
}

// Tests queue their answers first and show a controller afterwards, because showing it sends its
// first requests and settles them at once. The same nav member is reused by each show, so a loop
// over cases replaces the earlier controller.
class LeaguePagesTest : public GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        // The sport goes into the request bodies, and the first test leaves it on football;
        // setting it here keeps a test independent of the order they run in.
        KQUtility::setCurrentSportType("basketball");
        // Done before each test because one of them empties the schedule slot, which the page
        // otherwise uses to make its first tab.
        games::registerScreens();  // the league schedule
    }
    void TearDown() override {
        // The fixture lets go of its controllers before the base class takes down what they were
        // shown with.
        nav.reset();
        GamesTest::TearDown();
    }

    // The key must be the base address joined to the path exactly as the controller joins it,
    // double slash included, or the answer would not match the request. The delay counts in the
    // units that advance() moves the clock by.
    void answerStatistics(const char* path, const Json& envelope, double delay = 0) {
        TableURLLoader::Answer a;
        a.body = envelope.dump();
        a.delay = delay;
        loader->answer(std::string(kApiBase) + path, a);
    }
    // Looks requests up under the same joined address that answerStatistics files its answers
    // under, so the two must change together.
    std::vector<URLRequest> statisticsRequests(const char* path) const {
        return loader->requestsTo(std::string(kApiBase) + path);
    }

    // The settle delivers the first page before the list is returned, so the caller sees rows or a
    // notice, not a list still loading.
    std::shared_ptr<KQLeagueMatchViewController> showList() {
        auto list = std::make_shared<KQLeagueMatchViewController>();
        nav = NavigationController::withRoot(list);
        window->setRootViewController(nav);
        settle();
        return list;
    }

    // The opener is the record the page starts with, before its info request is answered. The
    // info, favourite and tab answers a test cares about have to be queued before this call.
    std::shared_ptr<KQLeagueMatchDetailViewController> showPage(const Json& opener) {
        auto page = KQLeagueMatchDetailViewController::initWithLeagueModel(KQLeagueModel::initWithDictionary(opener));
        nav = NavigationController::withRoot(page);
        window->setRootViewController(nav);
        settle();
        // Animations are run to their end so that the frames a test reads are the final ones.
        AnimationClock::finishAll();
        return page;
    }

    std::shared_ptr<NavigationController> nav;

public:
    // These two are public because a lambda in a test body that takes a LeaguePagesTest& cannot
    // reach protected members: C++ lets a derived class use them only through its own type.
    void answerList(const Json& envelope) { answer(kLeagueList, envelope); }
    void failList(long code) { fail(kLeagueList, code); }
};

// Answers are used up in the order queued: 20 rows for the first request, a timeout for the
// second, 5 rows for the third. The page index and the cursor must move on only after a success.
TEST_F(LeaguePagesTest, TheListPagesByTheLastLeagueIdAndAsksAFailedPageAgain) {
    answer(kLeagueList, leaguePage(1, 20));
    fail(kLeagueList, kURLErrorTimedOut);
    answer(kLeagueList, leaguePage(21, 5));
    auto list = showList();
    auto sent = requestsTo(kLeagueList);
    ASSERT_EQ(sent.size(), 1u);
    // The first page has no last row to continue from, so its cursor is the text "0". The numbers
    // are sent as text too, which the whole-body comparison holds them to.
    EXPECT_EQ(body(sent[0]),
              (Json{{"sportType", "basketball"}, {"pageSize", "20"}, {"pageIndex", "1"}, {"leagueId", "0"}}));
    EXPECT_EQ(list->dataArray.size(), 20u);
    EXPECT_FALSE(QPRefresh::isFooterHidden(list->leagueTableView));

    // A failed pull-up keeps the rows, shows nothing and asks the same page again.
    pullUp(*list->leagueTableView);
    settle();
    EXPECT_EQ(list->dataArray.size(), 20u);
    EXPECT_FALSE(kqtest::containsTextPart(list->view(), "联赛内容加载失败了"));
    pullUp(*list->leagueTableView);
    settle();
    sent = requestsTo(kLeagueList);
    ASSERT_EQ(sent.size(), 3u);
    // Requests 1 and 2 are the failed pull and its repeat. Both carry page 2 after L20, the last
    // id of the first page, so the failure neither skipped a page nor lost the cursor.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(jsonText(body(sent[i]), "pageIndex"), "2");
        EXPECT_EQ(jsonText(body(sent[i]), "leagueId"), "L20");
    }
    EXPECT_EQ(list->dataArray.size(), 25u);
    EXPECT_TRUE(list->atEnd()) << "a page of fewer than 20 is the last";
    // The list rewrites the dates in the models it keeps, so the row's record no longer holds the
    // 2016-04-07 00:00:00 that was sent.
    EXPECT_EQ(list->dataArray.back()->startDate(), "2016年4月7日");

    // After the last page a pull-up asks for nothing and says so.
    pullUp(*list->leagueTableView);
    settle();
    EXPECT_EQ(requestsTo(kLeagueList).size(), 3u);
    EXPECT_EQ(QPRefresh::footerRefreshingText(list->leagueTableView).value_or(""), "没有更多联赛了");

    // A sport change starts over from the first page of the new sport.
    KQUtility::setCurrentSportType("football");
    loader->clear();
    // Two rows are enough to show that the old 25 were dropped and not added to, and the list was
    // at its end, so the reload has to lift that state as well.
    answer(kLeagueList, leaguePage(40, 2));
    list->reloadAllData();
    settle();
    EXPECT_EQ(body(requestsTo(kLeagueList).back()),
              (Json{{"sportType", "football"}, {"pageSize", "20"}, {"pageIndex", "1"}, {"leagueId", "0"}}));
    EXPECT_EQ(list->dataArray.size(), 2u);
}

// Three ways to have no rows, each with its own notice: a good answer with an empty list, an
// answer whose code is not "0", and a request that fails for want of a network. For the refusal
// the text looked for is the list's own, not the server's 忙.
TEST_F(LeaguePagesTest, AnEmptyOrFailedFirstPageShowsItsNotice) {
    struct Case {
        std::function<void(LeaguePagesTest&)> arrange;
        std::string notice;
    };
    const Case cases[] = {
        {[](LeaguePagesTest& t) {
             t.answerList(Json{{"code", "0"}, {"data", {{"leagues", Json::array()}}}});
         },
         "暂无任何联赛，请耐心等待"},
        {[](LeaguePagesTest& t) {
             t.answerList(Json{{"code", "1"}, {"message", "忙"}});
         },
         "联赛内容加载失败了"},
        {[](LeaguePagesTest& t) { t.failList(kURLErrorNotConnectedToInternet); }, "您的手机网络不太顺畅"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        loader->clear();
        c.arrange(*this);
        auto list = showList();
        EXPECT_TRUE(kqtest::containsTextPart(list->view(), c.notice));
        EXPECT_TRUE(list->dataArray.empty());
    }
}

// The title gets the game type in brackets only when there is one. A going count of "0" and an
// empty count both mean that no line about games in progress is shown.
TEST_F(LeaguePagesTest, RowsShowTheTitleDatesAndGamesInProgress) {
    const double P = Device::screenSize().width * 4 / 9;
    struct Case {
        Json dict;
        std::string title;
        bool going;
    };
    const Case cases[] = {
        {leagueDict("1", "2", "常规赛"), "联赛1 (常规赛)", true},
        {leagueDict("2", "0", ""), "联赛2", false},
        {leagueDict("3", "", ""), "联赛3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto league = KQLeagueModel::initWithDictionary(c.dict);
        // The cell shows the dates as the model holds them; converting them is the list's work, so
        // a cell built without a list needs the same conversion first.
        league->setStartDate(KQLeagueMatchViewController::getChineseDateStringWithOldDate(league->startDate()));
        league->setEndDate(KQLeagueMatchViewController::getChineseDateStringWithOldDate(league->endDate()));
        auto cell = std::make_shared<KQLeagueTableViewCell>(TableViewCellStyle::Default, "leagueMatchCell");
        cell->createViewWithModel(league);
        EXPECT_EQ(KQLeagueTableViewCell::titleText(*league), c.title);
        EXPECT_TRUE(containsText(cell->contentView(), "2016年4月7日 至 2016年6月30日"));
        EXPECT_EQ(containsText(cell->contentView(), "有2场正在进行的比赛"), c.going);
        // The line about games in progress takes 15 points: on a screen 360 wide, P is 160 and the
        // row is 230 high with it, 215 without.
        EXPECT_DOUBLE_EQ(KQLeagueTableViewCell::heightForLeague(*league), P + (c.going ? 70 : 55));
        EXPECT_TRUE(cell->deleteButton()->isHidden());
    }
}

// A shelf flag of "1" adds a fourth tab. When the info request fails the opener's flag decides;
// when it is answered the answer wins in both directions, so opener "0" with answer "1" gives 4
// tabs and the reverse gives 3.
TEST_F(LeaguePagesTest, TabsComeFromTheInfoAnswerOrElseTheOpenersRecord) {
    struct Case {
        std::string opener;
        std::optional<std::string> answered;  // nothing: the info request fails
        size_t tabs;
    };
    const Case cases[] = {{"0", std::nullopt, 3}, {"1", std::nullopt, 4}, {"0", "1", 4}, {"1", "0", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener + " " + c.answered.value_or("failed"));
        loader->clear();
        // The request log is emptied for each case because the check below expects exactly one
        // info request.
        loader->clearRequests();
        if (c.answered) {
            Json league = leagueDict("301");
            league["videoIsOnShelf"] = *c.answered;
            answer(kLeagueInfo, Json{{"code", "0"}, {"data", {{"league", league}}}});
        } else {
            fail(kLeagueInfo, kURLErrorTimedOut);
        }
        Json opener = leagueDict("301");
        opener["videoIsOnShelf"] = c.opener;
        auto page = showPage(opener);
        EXPECT_EQ(page->titleArray().size(), c.tabs);
        // The scroll view reserves one screen width per tab, so its content must be sized from the
        // final number of tabs, not from the one the opener suggested.
        EXPECT_DOUBLE_EQ(page->myScrollView()->contentSize().width, Device::screenSize().width * c.tabs);
        EXPECT_TRUE(page->AgendaViewController()) << "the schedule is shown first";
        EXPECT_FALSE(page->statisticsViewController()) << "other tabs wait until shown";
        auto info = requestsTo(kLeagueInfo);
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(jsonText(body(info[0]), "leagueId"), "301");
        // The answer's dates are rewritten by the page before they reach its model. The cases
        // where the request fails say nothing about the date.
        if (c.answered) {
            EXPECT_EQ(page->model()->startDate(), "2016年4月7日");
        }
    }
}

// A list rests at offset -(P + 44) with the header's top at 61. The header rises by as much as the
// list is scrolled from there, at most by P, and never sinks below 61.
TEST_F(LeaguePagesTest, TheHeaderFollowsTheShownList) {
    answer(kLeagueInfo, Json{{"code", "0"}, {"data", {{"league", leagueDict("301")}}}});
    auto page = showPage(leagueDict("301"));
    const double P = Device::screenSize().width * 4 / 9;
    struct Case {
        double y, top;
    };
    // In order: at rest, 61; scrolled by 50, 61 - 50 = 11; at offset 0 the list has moved P + 44,
    // past the limit, so the top stops at 61 - P; 300 changes nothing further; pulled 40 below
    // rest, still 61.
    const Case cases[] = {{-(P + 44), 61}, {-(P + 44) + 50, 11}, {0, 61 - P}, {300, 61 - P}, {-(P + 44) - 40, 61}};
    for (const auto& c : cases) {
        page->headerAnimationWithContentOfSet(c.y);
        EXPECT_NEAR(page->headerView()->frame().y(), c.top, 0.01) << c.y;
    }
    // The statistics tab's table moves it; a tab change places it for that list.
    page->JHeaderMenuSelectedAtIndex(2);
    AnimationClock::finishAll();
    ASSERT_TRUE(page->statisticsViewController());
    auto table = page->statisticsViewController()->tableView();
    // Scrolled 30 past rest, which puts the header at 61 - 30 = 31. This offset stays with the
    // table and is what the last check of the test relies on.
    table->setContentOffset(Point(0, -(P + 44) + 30));
    EXPECT_NEAR(page->headerView()->frame().y(), 31, 0.01);
    page->JHeaderMenuSelectedAtIndex(0);
    AnimationClock::finishAll();
    EXPECT_NEAR(page->headerView()->frame().y(), 61, 0.01) << "the schedule still rests at its top";
    // The schedule, made through its slot, moves it as well.
    auto* schedule = dynamic_cast<KQLeagueSchedulePage*>(page->AgendaViewController().get());
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule->scheduleLeagueModel(), page->model());
    ASSERT_TRUE(schedule->scheduleTableView());
    schedule->scheduleTableView()->setContentOffset(Point(0, -(P + 44) + 50));
    EXPECT_NEAR(page->headerView()->frame().y(), 11, 0.01);
    // The schedule goes back to rest, which puts the header at 61. The 31 after the tab change can
    // then come only from the statistics table's own offset, not from a header left where it was.
    schedule->scheduleTableView()->setContentOffset(Point(0, -(P + 44)));
    page->JHeaderMenuSelectedAtIndex(2);
    AnimationClock::finishAll();
    EXPECT_NEAR(page->headerView()->frame().y(), 31, 0.01);
}

TEST_F(LeaguePagesTest, WithoutTheScheduleSlotTheFirstTabIsTheMissingPage) {
    KQShellScreens::leagueSchedule() = nullptr;
    answer(kLeagueInfo, Json{{"code", "0"}, {"data", {{"league", leagueDict("301")}}}});
    auto page = showPage(leagueDict("301"));
    EXPECT_TRUE(std::dynamic_pointer_cast<KQNoDataViewController>(page->AgendaViewController()));
    EXPECT_NEAR(page->headerView()->frame().y(), 61, 0.01);
    page->rightButtonClicked();  // the share texts do without the schedule
    EXPECT_TRUE(page->sharePanel());
}

// The league starts as a favourite, so the clicks run remove, remove, add. The first remove is
// answered with the text "0" and refused, leaving the state as it was; the second, with the number
// 0, succeeds, and the third click then adds.
TEST_F(LeaguePagesTest, FavouriteSendsTheKindAsTextToCheckAndAsANumberToChange) {
    answer(kCheck, Json{{"code", "0"}, {"data", {{"hasFavorite", "1"}}}});
    answer(kRemove, Json{{"code", "0"}});  // the text "0" is not success here
    answer(kRemove, Json{{"code", 0}});
    answer(kAdd, Json{{"code", 0}});
    auto page = showPage(leagueDict("301"));
    EXPECT_TRUE(page->isCollectLeague());
    auto check = requestsTo(kCheck);
    ASSERT_EQ(check.size(), 1u);
    // Json("5") and Json(5) do not compare equal, so this and the checks on the change requests
    // below also hold the type of the value.
    EXPECT_EQ(body(check[0])["bizType"], Json("5"));
    EXPECT_FALSE(body(check[0]).contains("userId")) << "nobody is logged in";

    page->collectBtnClicked();
    settle();
    EXPECT_TRUE(page->isCollectLeague());
    EXPECT_TRUE(kqtest::containsTextPart(page->view(), "取消收藏失败"));
    page->collectBtnClicked();
    settle();
    EXPECT_FALSE(page->isCollectLeague());
    page->collectBtnClicked();
    settle();
    EXPECT_TRUE(page->isCollectLeague());
    for (const auto& r : requestsTo(kRemove)) EXPECT_EQ(body(r)["bizType"], Json(5));
    auto add = requestsTo(kAdd);
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(body(add[0]), (Json{{"bizId", "301"}, {"bizType", 5}, {"clientId", KQUtility::clientId()}}));
}

TEST_F(LeaguePagesTest, ShareLinkAndDateRange) {
    EXPECT_EQ(KQLeagueMatchDetailViewController::leagueShareUrl("301"),
              "https://m.kelvo.example/league/301?h_source=2");
    // The year is dropped from a date when it equals the given one. A time of day is cut off as
    // well, so 2016-04-07 00:00:00 gives 04-07, and the joining dash then makes 04-07-06-30.
    struct Case {
        std::string start, end, year, range;
    };
    const Case cases[] = {
        {"2016年4月7日", "2016年6月30日", "2016", "4月7日-6月30日"},
        {"2016年4月7日", "2016年6月30日", "2017", "2016年4月7日-2016年6月30日"},
        {"2016-04-07 00:00:00", "2016-06-30 00:00:00", "2016", "04-07-06-30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KQLeagueMatchDetailViewController::shareDateRange(c.start, c.end, c.year), c.range) << c.year;
}

// The first load and four pulls meet 20 teams, a timeout, 20 teams and 5 teams. The pages asked
// are 1, 2, 2 and 3; the fourth pull finds the list at its end and sends nothing, leaving 20 + 20
// + 5 = 45 teams.
TEST_F(LeaguePagesTest, TeamsComeInPagesAndAFailedPageIsAskedAgain) {
    const char* kTeams = "QueryGameData/getLeagueTeamsById";
    // Here the data is the list itself, not an object with the list inside it as in the league
    // list's answer.
    auto teams = [](int from, int count) {
        Json list = Json::array();
        for (int i = from; i < from + count; ++i)
            list.push_back({{"teamId", std::to_string(i)}, {"teamName", "球队" + std::to_string(i)}});
        return Json{{"code", "0"}, {"data", list}};
    };
    answer(kTeams, teams(0, 20));
    fail(kTeams, kURLErrorTimedOut);
    answer(kTeams, teams(20, 20));
    answer(kTeams, teams(40, 5));
    auto tab = std::make_shared<KQLeagueTeamsViewController>();
    tab->setLeagueModel(KQLeagueModel::initWithDictionary(leagueDict("301")));
    ASSERT_TRUE(tab->leagueModel());
    EXPECT_EQ(tab->leagueModel()->leagueId(), "301");
    nav = NavigationController::withRoot(tab);
    window->setRootViewController(nav);
    settle();
    for (int pull = 0; pull < 4; ++pull) {
        tab->loadMoreData();
        settle();
    }
    std::vector<std::string> pages;
    for (const auto& r : requestsTo(kTeams)) {
        // Unlike the league list, this request names no page size, yet a page shorter than 20 must
        // still be taken as the last.
        EXPECT_FALSE(body(r).contains("pageSize"));
        EXPECT_EQ(jsonText(body(r), "leagueId"), "301");
        pages.push_back(jsonText(body(r), "pageIndex"));
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "2", "3"})) << "nothing after the short page";
    EXPECT_EQ(tab->dataArray().size(), 45u);
    EXPECT_TRUE(tab->atEnd());
    EXPECT_EQ(QPRefresh::footerRefreshingText(tab->teamTableView()).value_or(""), "没有更多球队了");
    EXPECT_EQ(tab->teamTableView()->numberOfRowsInSection(0), 45);
}

// A successful answer with its data missing or null counts as zero teams, not as a failure. What
// is shown depends on the rows already there: the notice on a first page, the kept teams on a
// later one.
TEST_F(LeaguePagesTest, TeamsAnswerWithoutDataIsAnEmptyLastPage) {
    const char* kTeams = "QueryGameData/getLeagueTeamsById";
    auto open = [this] {
        auto tab = std::make_shared<KQLeagueTeamsViewController>();
        tab->setLeagueModel(KQLeagueModel::initWithDictionary(leagueDict("301")));
        nav = NavigationController::withRoot(tab);
        window->setRootViewController(nav);
        settle();
        return tab;
    };
    for (const Json& none : {Json{{"code", "0"}}, Json{{"code", "0"}, {"data", nullptr}}}) {
        SCOPED_TRACE(none.dump());
        // No team shown: the league's notice, which a tap does not retry.
        loader->clear();
        answer(kTeams, none);
        auto tab = open();
        EXPECT_TRUE(containsText(tab->view(), "联赛尚在筹备中，请耐心等待"));
        EXPECT_FALSE(containsText(tab->view(), "参赛球队加载失败了请点击重试"));
        EXPECT_TRUE(tab->atEnd());

        // After a full page: the end of the list, the teams kept.
        Json full = Json::array();
        for (int i = 0; i < 20; ++i)
            full.push_back({{"teamId", std::to_string(i)}, {"teamName", "球队" + std::to_string(i)}});
        loader->clear();
        answer(kTeams, Json{{"code", "0"}, {"data", full}});
        answer(kTeams, none);
        // Opening again makes a new controller, so the full page is its first load and the answer
        // without data is met by the pull that follows.
        tab = open();
        tab->loadMoreData();
        settle();
        EXPECT_EQ(tab->dataArray().size(), 20u);
        EXPECT_TRUE(tab->atEnd());
        EXPECT_FALSE(containsText(tab->view(), "联赛尚在筹备中，请耐心等待"));
        EXPECT_FALSE(containsText(tab->view(), "参赛球队加载失败了请点击重试"));
    }
    // A list of another kind is still a broken answer.
    loader->clear();
    // The data is present but is an object where a list is expected, so the failure text appears
    // and not the one for a league without teams.
    answer(kTeams, Json{{"code", "0"}, {"data", {{"teams", Json::array()}}}});
    auto tab = open();
    EXPECT_TRUE(containsText(tab->view(), "参赛球队加载失败了请点击重试"));
}

// Shows the statistics tab alone as the root, without the league page around it, so no info or
// favourite requests need answers. The sport number is handed to the controller by the caller.
class StandingsTest : public LeaguePagesTest {
protected:
    std::shared_ptr<KQLeagueMatchStatisticViewController> showTab(unsigned long sport) {
        auto league = KQLeagueModel::initWithDictionary(leagueDict("301"));
        auto tab = KQLeagueMatchStatisticViewController::initWithSportType(sport, league);
        nav = NavigationController::withRoot(tab);
        window->setRootViewController(nav);
        settle();
        return tab;
    }
    // A finger on segment `index` of the tab's control (its button lies
    // over its title).
    void tapSegment(const KQLeagueMatchStatisticViewController& tab, int index) {
        auto button = tab.segmentControl()->viewWithTag(KQSegementControl::kButtonTag + index);
        ASSERT_TRUE(button);
        ASSERT_TRUE(tapView(*button));
    }
};

// A standings request is never cancelled: a second one leaves the first to
// its answer, and each answer replaces the groups on show.
TEST_F(StandingsTest, TwoQuickStandingsRequestsBothRunToTheirAnswers) {
    // The answers fall due at 1.0 and 1.5. Advancing 1.2 lets in only the first, and the further 1
    // passes the second. Two groups after both, not four, show that an answer replaces the groups
    // and does not add to them.
    answerStatistics(kStandings, standings(2), 1.0);
    answerStatistics(kStandings, standings(2), 1.5);
    auto tab = showTab(0);
    tab->getLeagueTeamStatisticsData();
    advance(1.2);
    EXPECT_EQ(statisticsRequests(kStandings).size(), 2u);
    ASSERT_EQ(tab->teamArray.size(), 2u) << "the first request's answer arrived";
    advance(1);
    ASSERT_EQ(tab->teamArray.size(), 2u) << "the second one replaced it";
    EXPECT_EQ(tab->teamArray[0].groupName, "A组");
    EXPECT_EQ(tab->teamArray[1].groupName, "B组");
    EXPECT_EQ(tab->tableView()->numberOfSections(), 2);

    // The later request failing leaves the standings the earlier one brought.
    loader->clear();
    // One group this time, where two are on show, so the count of 1 proves that the answer at 0.5
    // arrived and that the failure at 1.0 did not undo it.
    answerStatistics(kStandings, standings(1), 0.5);
    loader->fail(std::string(kApiBase) + kStandings, -1001, 1.0);
    tab->getLeagueTeamStatisticsData();
    tab->getLeagueTeamStatisticsData();
    advance(2);
    EXPECT_EQ(tab->teamArray.size(), 1u);
    EXPECT_FALSE(kqtest::containsTextPart(tab->view(), "联赛统计加载失败了"));
}

// Each segment keeps what it loaded. Going to the ranking, back to the standings and to the
// ranking again must leave one request of each kind and the two players still on show.
TEST_F(StandingsTest, ARankingAndBackAskNothingTwice) {
    answerStatistics(kStandings, standings(1));
    answerStatistics(kRanking,
                     Json{{"code", "0"}, {"data", {{"players", {{{"playerName", "甲"}}, {{"playerName", "乙"}}}}}}});
    auto tab = showTab(1);
    EXPECT_EQ(tab->headerTitleArray(), (std::vector<std::string>{"场次", "胜", "平", "负", "胜率", "积分"}));
    EXPECT_EQ(tab->segmentedItemsArray().size(), 3u);
    EXPECT_DOUBLE_EQ(*tab->heightForHeaderInSection(tab->tableView().get(), 0), 44) << "one group: no group band";
    tapSegment(*tab, 1);
    settle();
    auto ranking = statisticsRequests(kRanking);
    ASSERT_EQ(ranking.size(), 1u);
    // The league and the ranking type are text while the paging values are numbers, and the
    // comparison tells the two apart.
    EXPECT_EQ(body(ranking[0]), (Json{{"leagueId", "301"}, {"rankingType", "1"}, {"pageIndex", 1}, {"pageSize", 20}}));
    EXPECT_NE(ranking[0].url.find("/api//QueryGameData/"), std::string::npos) << ranking[0].url;
    EXPECT_EQ(tab->tableView()->numberOfRowsInSection(0), 2);
    tapSegment(*tab, 0);
    settle();
    tapSegment(*tab, 1);
    settle();
    EXPECT_EQ(statisticsRequests(kStandings).size(), 1u);
    EXPECT_EQ(statisticsRequests(kRanking).size(), 1u);
    EXPECT_EQ(tab->tableView()->numberOfRowsInSection(0), 2);
}

// Both segments take an answer with missing or null data as no entries. The ranking then has no
// section at all, and the view says there is no data, not that loading failed.
TEST_F(StandingsTest, AnswersWithoutDataGiveNoEntriesAndTheNoDataView) {
    for (const Json& none : {Json{{"code", "0"}}, Json{{"code", "0"}, {"data", nullptr}}}) {
        SCOPED_TRACE(none.dump());
        loader->clear();
        answerStatistics(kStandings, none);
        answerStatistics(kRanking, none);
        auto tab = showTab(1);
        EXPECT_TRUE(tab->teamArray.empty());
        EXPECT_TRUE(kqtest::containsTextPart(tab->view(), "暂无统计数据"));
        EXPECT_FALSE(kqtest::containsTextPart(tab->view(), "联赛统计加载失败了"));
        tapSegment(*tab, 1);
        settle();
        EXPECT_EQ(statisticsRequests(kRanking).size(), 1u);
        EXPECT_EQ(tab->tableView()->numberOfSections(), 0);
        EXPECT_TRUE(kqtest::containsTextPart(tab->view(), "暂无统计数据"));
        EXPECT_FALSE(kqtest::containsTextPart(tab->view(), "联赛统计加载失败了"));
        // The log is emptied so that the next round's count of ranking requests starts from zero.
        loader->clearRequests();
    }
}

TEST_F(StandingsTest, ADragOnOneHeaderMovesEveryHeaderAndRow) {
    answerStatistics(kStandings, standings(2));
    auto tab = showTab(1);
    // Headers and cells come into being when the table is laid out, and the lookups below need
    // them.
    window->layoutIfNeeded();
    ASSERT_EQ(tab->tableView()->numberOfSections(), 2);
    auto header0 = tab->tableView()->headerViewForSection(0);
    auto header1 = tab->tableView()->headerViewForSection(1);
    ASSERT_TRUE(header0 && header1);
    // A header is 44 high with a single group; a second group adds a band of 30 for the group's
    // name.
    EXPECT_DOUBLE_EQ(header0->frame().height(), 74);
    std::shared_ptr<CollectionView> list0;
    for (const auto& v : header0->subviews())
        if (auto c = std::dynamic_pointer_cast<CollectionView>(v)) list0 = c;
    ASSERT_TRUE(list0);
    // Setting one header's offset must reach the controller's shared offset, and from there the
    // other header and the rows on screen.
    list0->setContentOffset(Point(12, 0));  // as a drag moves it
    EXPECT_DOUBLE_EQ(tab->contentOfSetX(), 12);
    for (const auto& v : header1->subviews())
        if (auto c = std::dynamic_pointer_cast<CollectionView>(v)) {
            EXPECT_DOUBLE_EQ(c->contentOffset().x, 12);
        }
    EXPECT_FALSE(header1->viewWithTag(1001)->isHidden()) << "the left fade shows past 0";
    int rows = 0;
    for (const auto& cell : tab->tableView()->visibleCells()) {
        auto row = std::dynamic_pointer_cast<KQTeamStatisticTableViewCell>(cell);
        ASSERT_TRUE(row);
        EXPECT_DOUBLE_EQ(row->collectionView()->contentOffset().x, 12);
        ++rows;
    }
    // Guards the loop above against passing on no rows. A group has three teams, so more than
    // three means that rows of the second group were checked too.
    EXPECT_GT(rows, 3);
    // A row's drag moves the headers back the same way.
    auto row = std::dynamic_pointer_cast<KQTeamStatisticTableViewCell>(tab->tableView()->visibleCells().front());
    // Back to 0 from a row, so the sharing is shown to work in both directions and the left fade
    // has to hide again.
    row->collectionView()->setContentOffset(Point(0, 0));
    EXPECT_DOUBLE_EQ(list0->contentOffset().x, 0);
    EXPECT_TRUE(header0->viewWithTag(1001)->isHidden());
}

}  // namespace
