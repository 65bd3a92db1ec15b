// The league schedule hosted by a test page laid out as the league page: the request and
// its parameters, paging with committed page numbers and the end flag,
// sections by group, round and day, the notice footers and their retry, a
// superseded request, the introduction header with its fold, row taps and
// the scroll reports. Ends with a picture of the schedule with the sample
// service data.

#include <algorithm>
#include <string>
#include <cstdlib>
#include <memory>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "foundation/KQUtility.h"
#include "games/KQCompetitionAgendaViewController.h"
#include "rows/games/KQCompetitionScheduleTableViewCell.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Text.h"
#include "shell/KQShellScreens.h"
#include "tests/games/GamesTestSupport.h"
#include "tests/service/LocalService.h"
#include "tests/support/TestSupport.h"
#include "widgets/QPRefresh.h"
#include "tests/support/Taps.h"

using namespace platform;
using namespace gamestest;

namespace {

// Path after the API base, used to queue answers as well as to find the recorded requests.
const char* kLeagueGames = "QueryLeagueData/getLeagueGames";
using Agenda = KQCompetitionAgendaViewController;

// A game of the league with its group and round ("" leaves either out).
Json leagueGame(const std::string& id, const std::string& day, const std::string& group, const std::string& round,
                const std::string& status = "1") {
    Json g = game(id, day, "19:30:00", status);
    Json league = {{"leagueId", "301"}, {"leagueName", "城市联赛"}};
    // An empty argument leaves the key out instead of sending an empty text, which is how the
    // section tests get a heading without a group or without a round.
    if (!group.empty()) league["leagueScheduleGroupName"] = group;
    if (!round.empty()) league["leagueScheduleSectionName"] = round;
    g["league"] = league;
    return g;
}

// The games share group, round, day and start time, so they fall into one section however many
// there are. Ids count from 0: prefix "a" with 20 games gives a0 to a19.
Json leagueGames(const std::string& prefix, int count, const std::string& day) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(leagueGame(prefix + std::to_string(i), day, "A组", "第1轮"));
    return list;
}

std::shared_ptr<KQLeagueModel> makeLeague(const Json& dict) { return KQLeagueModel::initWithDictionary(dict); }

// Hosts the schedule the way the league page does (the leagues work builds
// that page): it makes the schedule with its league record, listens to its
// scrolling, lays its view under a header picture (4/9 of the width high, the
// league's name on it) and a 44-point menu holding the schedule tab "赛程",
// and moves that header up with the list until the menu reaches the top.
class LeaguePageHost : public KQRootViewController, public AgendaTableViewDelegate {
public:
    // Only keeps the league; the views are built in viewDidLoad, once the host is owned by a
    // shared pointer.
    explicit LeaguePageHost(std::shared_ptr<KQLeagueModel> league) : leagueModel(std::move(league)) {}

    // Builds the schedule first and the header last, so that the header lies over the list. On a
    // 375-point screen the picture is 166.67 high and the menu 44, together 210.67, which is the
    // schedule's headerTop().
    void viewDidLoad() override {
        KQRootViewController::viewDidLoad();
        const double W = Device::screenSize().width;
        const double pictureHeight = W * 4 / 9;
        view()->setBackgroundColor(Color::rgb(238, 238, 238));
        setTitle(leagueModel ? leagueModel->leagueName() : std::string());

        agendaViewController = KQCompetitionAgendaViewController::initWithLeagueModel(leagueModel);
        // shared_from_this() needs the host to be held by a shared pointer, as open() does. The
        // cast back to LeaguePageHost comes first because the delegate is a second base class. The
        // delegate is set before the view is asked for, so reports during loading reach the host
        // too.
        agendaViewController->setA_delegate(std::static_pointer_cast<LeaguePageHost>(shared_from_this()));
        // Asking for the view loads the schedule, which sends its first request. headerView is
        // still null at this point.
        view()->addSubview(agendaViewController->view());

        headerView = std::make_shared<View>(Rect(0, 0, W, pictureHeight + 44));
        headerView->setBackgroundColor(Color::clear());
        auto picture = std::make_shared<View>(Rect(0, 0, W, pictureHeight));
        picture->setBackgroundColor(Color::rgb(46, 46, 48));
        headerView->addSubview(picture);
        auto name = std::make_shared<Label>(Rect(15, pictureHeight - 50, W - 30, 30));
        name->setText(leagueModel ? leagueModel->leagueName() : std::string());
        name->setFont(KQUtility::fontWithName("PingFangSC-Regular", 18));
        name->setTextColor(Color::white());
        picture->addSubview(name);

        auto menu = std::make_shared<View>(Rect(0, pictureHeight, W, 44));
        menu->setBackgroundColor(Color::rgb(37, 37, 37));
        headerView->addSubview(menu);
        auto tab = std::make_shared<Label>(Rect(0, 0, W / 4, 44));
        tab->setText("赛程");
        tab->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
        tab->setTextColor(Color::white());
        tab->setTextAlignment(TextAlignment::Center);
        menu->addSubview(tab);
        // W / 8 is the middle of the quarter-wide tab, so taking off 15 centres the 30-point bar;
        // 41 + 3 puts its foot on the lower edge of the 44-point menu.
        auto indicator = std::make_shared<View>(Rect(W / 8 - 15, 41, 30, 3));
        indicator->setBackgroundColor(Color::rgb(255, 60, 60));
        menu->addSubview(indicator);
        // Added after the schedule's view so that the picture and menu cover the top of the list,
        // where the table keeps an inset free for them.
        view()->addSubview(headerView);
    }

    // Turns the list offset into the header's position. At rest the offset is -210.67 on a
    // 375-point screen, so the header has moved 0. At offset 120 the sum is 330.67, which is cut
    // to the picture's 166.67, and the menu stops at the top edge.
    void agendaTableViewScrollWithContentOffSet(Point offset) override {
        // Recorded before the early return, so reports that come while the header is not yet built
        // are counted as well.
        lastOffset = offset;
        ++scrollReports;
        // The schedule's view is loaded before the header is made, so a report can come with no
        // header to move.
        if (!headerView) return;
        const double pictureHeight = Device::screenSize().width * 4 / 9;
        // The lower bound keeps the header from sliding down when the list is pulled below its
        // rest position; the upper bound keeps the menu in view.
        const double moved = std::clamp(offset.y + KQCompetitionAgendaViewController::headerTop(), 0.0, pictureHeight);
        Rect frame = headerView->frame();
        frame.origin.y = -moved;
        headerView->setFrame(frame);
    }

    // May be null; the title and the name on the picture are then empty.
    std::shared_ptr<KQLeagueModel> leagueModel;
    std::shared_ptr<KQCompetitionAgendaViewController> agendaViewController;
    std::shared_ptr<View> headerView;
    // The last offset the schedule reported, and how many reports came.
    Point lastOffset;
    int scrollReports = 0;
};

// Fixture for the schedule inside its host page. A test queues answers, calls open(), which builds
// the host and lets the first request finish, then drives the schedule through pull(), taps or
// direct calls. It checks the request bodies, the sections and the notice. Games opened by row
// taps are collected by the detail slot.
class LeagueScheduleTest : public GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        // The lambda writes to this fixture's fields, so it may be called only while the fixture
        // lives.
        KQShellScreens::competitionDetail() = [this](const std::shared_ptr<KQCompetitionModel>& game, bool fromPush,
                                                     int) -> KQShellScreens::Screen {
            opened.push_back(game);
            openedFromPush = fromPush;
            auto screen = std::make_shared<ViewController>();
            screen->setTitle("detail");
            return screen;
        };
    }

    // The league page host in a navigation stack, as the window's root.
    void open(const Json& leagueDict = Json{{"leagueId", "301"}, {"leagueName", "城市联赛"}}) {
        // A test may call open() again: host, stack and schedule are then replaced, and the new
        // schedule starts over at page one. Answers must be queued before the call, because
        // loading the view sends the request.
        host = std::make_shared<LeaguePageHost>(makeLeague(leagueDict));
        nav = NavigationController::withRoot(host);
        window->setRootViewController(nav);
        settle();
        // Read after the root is set and settled, since the host makes the schedule only in
        // viewDidLoad.
        agenda = host->agendaViewController;
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(agenda, nullptr);
    }
    // Bodies of the schedule requests in the order they were sent, with requests to other paths
    // left out.
    std::vector<Json> bodies() const {
        std::vector<Json> out;
        for (const auto& r : requestsTo(kLeagueGames)) out.push_back(body(r));
        return out;
    }
    // The page asked for last, or an empty text when nothing was sent, so a missing request fails
    // the comparison instead of reading past the end.
    std::string lastPageIndex() const {
        auto all = bodies();
        return all.empty() ? "" : jsonText(all.back(), "pageIndex");
    }
    // Counts the rows by walking the headings. at() throws when a heading has no entry in the
    // dictionary, so the count also checks that the two agree.
    size_t rowCount() const {
        size_t n = 0;
        for (const auto& key : agenda->keysArray()) n += agenda->rowsDictionary().at(key).size();
        return n;
    }
    // Calls the load step directly, without the footer, and waits for its answer.
    void pull() {
        agenda->loadMoreData();
        settle();
    }
    // The schedule puts its no-data and failure notices in the table's footer view, so null means
    // that no notice is shown.
    std::shared_ptr<View> notice() const { return agenda->tableView()->tableFooterView(); }

    std::shared_ptr<LeaguePageHost> host;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Agenda> agenda;
    std::vector<std::shared_ptr<KQCompetitionModel>> opened;
    // Starts as true so that the false expected after a row tap can only come from the detail
    // slot.
    bool openedFromPush = true;
    // Both days are taken once, when the fixture is built. A test that moves the clock later, as
    // the sample picture does, must not rely on them.
    std::string today = KQUtility::todayDate();
    std::string tomorrow = KQUtility::tomorrowDate();
};

TEST_F(LeagueScheduleTest, RequestCarriesFiveParametersOrSixWhenLoggedIn) {
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 3, today)}});
    open();
    auto sent = bodies();
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so an extra parameter fails as well as a missing or changed one.
    // The page numbers are texts, showInApp is a number.
    Json expected = {{"pageIndex", "1"},
                     {"pageSize", "20"},
                     {"clientId", KQUtility::clientId()},
                     {"leagueId", "301"},
                     {"showInApp", 1}};
    EXPECT_EQ(sent[0], expected);
    EXPECT_TRUE(sent[0]["showInApp"].is_number()) << "a number, not a text";
    EXPECT_NE(requestsTo(kLeagueGames)[0].url.find("/api/QueryLeagueData/getLeagueGames"), std::string::npos);

    // Being logged in is global state read when the request is built, so it has to be set before
    // the second open().
    KQUtility::setLogined("1");
    KQUtility::setUseId("u42");
    // Forgets the request of the first schedule, so the count below is again 1 for the second one.
    loader->clearRequests();
    answerGames(kLeagueGames, Json{{"games", leagueGames("b", 3, today)}});
    open();
    sent = bodies();
    ASSERT_EQ(sent.size(), 1u);
    // The five parameters from before plus userId.
    EXPECT_EQ(sent[0].size(), 6u);
    EXPECT_EQ(sent[0]["userId"], "u42");
}

TEST_F(LeagueScheduleTest, FullPageKeepsPagingAndAnEmptyPageDoesNotEndIt) {
    // Three pages in order: 20 games fill a page and leave the schedule open, none leaves it open
    // too, and 7, fewer than the page size of 20, end it.
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 20, today)}});
    answerGames(kLeagueGames, Json{{"games", Json::array()}});
    answerGames(kLeagueGames, Json{{"games", leagueGames("c", 7, tomorrow)}});
    open();
    EXPECT_EQ(agenda->activity, nullptr);
    EXPECT_EQ(agenda->dataArray().size(), 20u);
    EXPECT_FALSE(agenda->atEnd());
    EXPECT_EQ(notice(), nullptr);

    pull();
    EXPECT_EQ(lastPageIndex(), "2");
    EXPECT_FALSE(agenda->atEnd()) << "an empty page does not set the end flag";
    EXPECT_EQ(agenda->dataArray().size(), 20u);
    EXPECT_EQ(notice(), nullptr) << "rows are on screen";

    pull();
    EXPECT_EQ(lastPageIndex(), "3") << "the empty page 2 was committed";
    EXPECT_EQ(agenda->dataArray().size(), 27u);
    EXPECT_TRUE(agenda->atEnd());
    // Index 20 is the first place after the 20 games of page one.
    EXPECT_EQ(agenda->dataArray()[20]->gameId(), "c0") << "later pages are appended";

    advance(1);  // the footer has come to rest after the last page
    // Counts requests to any path, so nothing else may be sent after the end either.
    const size_t sentBefore = loader->requests().size();
    // Started through the refresh footer, not pull(), because the text and the timed end of the
    // footer are what is checked here.
    QPRefresh::footerBeginRefreshing(agenda->tableView());
    settle();
    EXPECT_EQ(loader->requests().size(), sentBefore) << "nothing is asked after the end";
    EXPECT_EQ(QPRefresh::footerRefreshingText(agenda->tableView()).value_or(""), "没有更多比赛了");
    // 0.9 s is just short of the 1 s after which the footer is ended, so it must still be
    // refreshing.
    advance(0.9);
    EXPECT_TRUE(QPRefresh::isFooterRefreshing(agenda->tableView()));
    advance(1.0);  // ended 1 s later; the footer then takes its own animation time to come back
    EXPECT_FALSE(QPRefresh::isFooterRefreshing(agenda->tableView()));
}

TEST_F(LeagueScheduleTest, ShortFirstPageEndsTheSchedule) {
    // Seven games are fewer than the page size of 20, so the first page is also the last.
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 7, today)}});
    open();
    EXPECT_TRUE(agenda->atEnd());
    // Sends nothing: the count stays at 1 and only the footer text changes.
    pull();
    EXPECT_EQ(bodies().size(), 1u);
    EXPECT_EQ(QPRefresh::footerRefreshingText(agenda->tableView()).value_or(""), "没有更多比赛了");
}

// A page number is committed only when its answer succeeds. Each failure below leaves pageToAsk at
// 2, so the next pull asks for page 2 again and no games are skipped.
TEST_F(LeagueScheduleTest, FailedPullUpAsksTheSamePageAgain) {
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 20, today)}});
    open();
    // Each setup queues one kind of failure; it runs inside the loop, after the loader has been
    // cleared.
    struct Case {
        const char* name;
        std::function<void()> setup;
    } cases[] = {
        {"timed out", [&] { fail(kLeagueGames, kURLErrorTimedOut); }},
        {"no internet", [&] { fail(kLeagueGames, kURLErrorNotConnectedToInternet); }},
        {"refused",
         [&] {
             // Here the transport succeeds and the service declines: a code other than "0" has to
             // count as a failure too.
             answer(kLeagueGames, Json{{"code", "9"}, {"message", "busy"}});
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, answers set up for the earlier case could reach this one.
        loader->clear();
        c.setup();
        pull();
        EXPECT_EQ(lastPageIndex(), "2");
        EXPECT_EQ(agenda->pageToAsk(), 2);
        EXPECT_EQ(agenda->dataArray().size(), 20u) << "the rows stay";
        EXPECT_EQ(notice(), nullptr) << "no notice while rows are shown";
        // The footer must come to rest after a failure as well, or the user could not pull again.
        EXPECT_FALSE(QPRefresh::isFooterRefreshing(agenda->tableView()));
    }
    loader->clear();
    // The same page now succeeds: the rows grow from 20 to 40 and the page to ask moves from 2 to
    // 3.
    answerGames(kLeagueGames, Json{{"games", leagueGames("b", 20, tomorrow)}});
    pull();
    EXPECT_EQ(lastPageIndex(), "2");
    EXPECT_EQ(agenda->pageToAsk(), 3);
    EXPECT_EQ(agenda->dataArray().size(), 40u);
    pull();
    EXPECT_EQ(lastPageIndex(), "3");
}

TEST_F(LeagueScheduleTest, SectionsByGroupRoundAndDayInAnswerOrder) {
    // The heading shows the day in the form this helper gives it, so the expected texts are built
    // with it and hold on whatever day the test runs.
    const std::string todayText = KQUtility::getCompetitionDateStringWithString(today + " 19:30:00");
    const std::string tomorrowText = KQUtility::getCompetitionDateStringWithString(tomorrow + " 19:30:00");
    // The order is mixed on purpose: a2 comes after b1 but belongs to the section a1 opened, while
    // a3 has the same group and round on another day and needs a section of its own.
    Json page = Json::array({leagueGame("a1", today, "A组", "第1轮"), leagueGame("b1", today, "B组", "第1轮"),
                             leagueGame("a2", today, "A组", "第1轮"), leagueGame("r1", tomorrow, "", "第2轮"),
                             leagueGame("g1", tomorrow, "A组", ""), leagueGame("a3", tomorrow, "A组", "第1轮")});
    Json noStart = leagueGame("x", today, "A组", "第1轮");
    // Without a start time there is no day for a heading, so this game can join no section.
    noStart["startTime"] = "";
    page.push_back(noStart);
    // Made by game() with no league, so its heading is only the day in brackets.
    Json noLeague = game("n1", today);
    page.push_back(noLeague);
    answerGames(kLeagueGames, Json{{"games", page}});
    open();

    // Headings stand in the order in which their first game arrives. The round brings its own
    // leading space: without a group the heading starts with a blank, and without a round the
    // group is followed directly by the bracket.
    const std::vector<std::string> expected = {"A组 第1轮(" + todayText + ")",    "B组 第1轮(" + todayText + ")",
                                               " 第2轮(" + tomorrowText + ")",    "A组(" + tomorrowText + ")",
                                               "A组 第1轮(" + tomorrowText + ")", "(" + todayText + ")"};
    ASSERT_EQ(agenda->keysArray(), expected);
    const auto& first = agenda->rowsDictionary().at(expected[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->gameId(), "a1");
    EXPECT_EQ(first[1]->gameId(), "a2");
    // Six games in the first list, plus the one without a start and the one without a league, make
    // 8; only the one without a start is left out of the 7 rows.
    EXPECT_EQ(agenda->dataArray().size(), 8u) << "the game without a start time stays in the data";
    EXPECT_EQ(rowCount(), 7u) << "but in no section";
    EXPECT_EQ(agenda->tableView()->numberOfSections(), 6);
    EXPECT_EQ(agenda->tableView()->numberOfRowsInSection(0), 2);

    // The section band and its title as drawn.
    auto band = agenda->viewForHeaderInSection(agenda->tableView().get(), 0);
    // Calls the delegate method directly, so the band can be checked without scrolling to it.
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->frame(), Rect(0, 0, 375, 30));
    EXPECT_TRUE(containsText(band, expected[0]));
    EXPECT_EQ(band->subviews().size(), 3u) << "the first band has a rule at its top and one at 29.5";
    // The later bands have the title and one rule; the rule at the top belongs to the first band
    // alone.
    EXPECT_EQ(agenda->viewForHeaderInSection(agenda->tableView().get(), 1)->subviews().size(), 2u);
    // The height comes back as an optional, so the value is taken out before it is compared.
    EXPECT_DOUBLE_EQ(*agenda->heightForRowAtIndexPath(agenda->tableView().get(), IndexPath(0, 0)), 93);
    EXPECT_DOUBLE_EQ(*agenda->heightForHeaderInSection(agenda->tableView().get(), 0), 30);
}

TEST_F(LeagueScheduleTest, SectionsGrowAcrossPagesAndRowsAreLeagueRows) {
    Json page1 = leagueGames("a", 20, today);
    // Same group, round and day as page one, so this game must join the existing section and not
    // open a second one with the same heading.
    Json page2 = Json::array({leagueGame("late", today, "A组", "第1轮")});
    page2[0]["homeTeam"] = {{"teamName", "星光雷霆篮球队"}, {"teamNameBrief", "雷霆"}};
    // Both names are unusable here, one empty and one null, which leads to the fallback name
    // checked below.
    page2[0]["guestTeam"] = {{"teamName", ""}, {"teamNameBrief", nullptr}};
    answerGames(kLeagueGames, Json{{"games", page1}});
    answerGames(kLeagueGames, Json{{"games", page2}});
    open();
    pull();
    ASSERT_EQ(agenda->keysArray().size(), 1u);
    // The late game stands last in the section, after the 20 rows of page one.
    EXPECT_EQ(agenda->rowsDictionary().at(agenda->keysArray()[0]).back()->gameId(), "late");
    auto late = agenda->dataArray().back();
    EXPECT_EQ(late->homeTeam()->teamName(), "雷霆") << "the brief name is shown";
    EXPECT_EQ(late->guestTeam()->teamName(), "未知球队") << "the team record's own name for an empty one";

    // Row 20 is the twenty-first row, the one that came with page two. The cell is asked for
    // directly, since the row lies far below the visible part.
    auto cell = std::dynamic_pointer_cast<KQCompetitionViewCell>(
        agenda->cellForRowAtIndexPath(agenda->tableView().get(), IndexPath(0, 20)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->competitionType, 2u);
    EXPECT_TRUE(cell->isNeedFinishedTag);
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::Gray);
    EXPECT_TRUE(containsText(cell->contentView(), "雷霆"));
}

TEST_F(LeagueScheduleTest, AnswersWithoutGamesShowTheNoDataNotice) {
    // Three forms of "no games": the key missing, null, and an empty list. Each must read as a
    // successful answer with nothing in it, not as a failure.
    const Json datas[] = {Json::object(), Json{{"games", nullptr}}, Json{{"games", Json::array()}}};
    for (const auto& data : datas) {
        SCOPED_TRACE(data.dump());
        loader->clear();
        answerGames(kLeagueGames, data);
        open();
        EXPECT_TRUE(agenda->dataArray().empty());
        EXPECT_EQ(agenda->activity, nullptr);
        ASSERT_NE(notice(), nullptr);
        EXPECT_DOUBLE_EQ(notice()->frame().height(), 260);
        ASSERT_NE(agenda->errorView, nullptr);
        EXPECT_TRUE(containsText(agenda->errorView, "联赛尚在筹备中，请耐心等待"));
        // Taken before the tap, so that the check below concerns the tap alone.
        const size_t before = requestsTo(kLeagueGames).size();
        // The point is given in the notice's own coordinates, near the middle of its 375-point
        // width, and converted to the window's, where taps are made. The ASSERT makes sure the
        // notice really receives it; otherwise the missing request would prove nothing.
        ASSERT_TRUE(kqtest::tapReaches(*window, agenda->errorView->convertPoint(Point(187, 90), window.get()),
                                       *agenda->errorView));
        settle();
        EXPECT_EQ(requestsTo(kLeagueGames).size(), before) << "the no-data notice does not retry";
    }
}

TEST_F(LeagueScheduleTest, FailuresOfAnEmptyListShowTheirNotice) {
    // One row for each way of failing, with the text the empty list must show. A null tip means
    // that no notice is expected.
    struct Case {
        long error;  // 0: an answer with another code; 1: a broken answer
        const char* tip;
    } cases[] = {
        {kURLErrorNotConnectedToInternet, "您的手机网络不太顺畅\n请检查网络设置或点击重试"},
        {kURLErrorTimedOut, "联赛赛程加载失败了\n请点击重试"},
        {0, "联赛赛程加载失败了\n请点击重试"},
        {kURLErrorCancelled, nullptr},
        {1, "联赛赛程加载失败了\n请点击重试"},  // an answer that is not JSON
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        loader->clear();
        // The test for 1 must come first: it is a marker of this table, and as a non-zero value it
        // would otherwise go to fail() as a network error.
        if (c.error == 1) loader->answerJson(std::string(kApiBase) + kLeagueGames, "<html>busy</html>");
        else if (c.error) fail(kLeagueGames, c.error);
        else answer(kLeagueGames, Json{{"code", "500"}, {"message", "error"}, {"data", nullptr}});
        open();
        // A cancelled request counts as replaced by a newer one, so it must stay silent; the other
        // kinds end the loading view and show their notice.
        if (c.tip) {
            EXPECT_EQ(agenda->activity, nullptr);
            ASSERT_NE(notice(), nullptr);
            ASSERT_NE(agenda->errorView, nullptr);
            EXPECT_TRUE(containsText(agenda->errorView, c.tip));
        } else {
            EXPECT_EQ(notice(), nullptr) << "a superseded request shows no notice";
            EXPECT_EQ(agenda->errorView, nullptr);
        }
    }
}

TEST_F(LeagueScheduleTest, TapOnPoorNetworkShowsLoadingAndReloadsPageOne) {
    // Queued in order: the first request fails, and the one sent by the tap gets the three games.
    fail(kLeagueGames, kURLErrorNotConnectedToInternet);
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 3, today)}});
    open();
    ASSERT_NE(agenda->errorView, nullptr);
    // Computed while the notice still exists, because the tap removes it.
    const Point tap = agenda->errorView->convertPoint(Point(187, 90), window.get());
    ASSERT_TRUE(kqtest::tapReaches(*window, tap, *agenda->errorView));
    // Checked before settle(), while the second request is still under way; afterwards the loading
    // view is gone.
    EXPECT_NE(agenda->activity, nullptr) << "the loading view shows while asking";
    EXPECT_EQ(agenda->errorView, nullptr);
    settle();
    // One request from the view load and one from the tap, both for page one, since the failure
    // committed nothing.
    EXPECT_EQ(bodies().size(), 2u);
    EXPECT_EQ(lastPageIndex(), "1");
    EXPECT_EQ(agenda->activity, nullptr);
    EXPECT_EQ(agenda->dataArray().size(), 3u);
    EXPECT_EQ(notice(), nullptr) << "the empty notice goes once games arrive";
}

TEST_F(LeagueScheduleTest, SupersededRequestLeavesTheNewerOneToAnswer) {
    TableURLLoader::Answer never;
    // This answer never arrives, so the first request is still open when it is replaced and can
    // end only by being cancelled.
    never.never = true;
    loader->answer(std::string(kApiBase) + kLeagueGames, never);
    TableURLLoader::Answer slow;
    // The envelope is written out here because answerGames() has no way to set a delay.
    slow.body = Json{{"code", "0"}, {"data", {{"games", leagueGames("a", 4, today)}}}}.dump();
    slow.delay = 0.5;
    loader->answer(std::string(kApiBase) + kLeagueGames, slow);
    open();
    ASSERT_NE(agenda->activity, nullptr);
    // Sends a second request while the first is open, which cancels the first. Its late end must
    // not take down the loading view or put up a notice, as these now belong to the second.
    agenda->ReStartRequest();
    settle();
    EXPECT_NE(agenda->activity, nullptr) << "the cancelled request leaves the loading view of the newer one";
    EXPECT_EQ(notice(), nullptr);
    EXPECT_EQ(agenda->errorView, nullptr);
    // Past the 0.5 s delay of the second answer.
    advance(0.6);
    EXPECT_EQ(agenda->activity, nullptr);
    EXPECT_EQ(agenda->dataArray().size(), 4u);
    EXPECT_EQ(bodies().size(), 2u);
}

TEST_F(LeagueScheduleTest, RowTapOpensTheGameOnTheHostsStack) {
    // a2 is third in the data but second in its section. A tap on row 1 of section 0 must
    // therefore find the game through the section and not through its place in the list.
    Json page = Json::array({leagueGame("a1", today, "A组", "第1轮"), leagueGame("b1", today, "B组", "第1轮"),
                             leagueGame("a2", today, "A组", "第1轮")});
    answerGames(kLeagueGames, Json{{"games", page}});
    open();
    ASSERT_EQ(nav->viewControllers().size(), 1u);

    // A finger on the second row of the first section.
    auto table = agenda->tableView();
    // The row positions are read next, so the table has to be laid out with the loaded games
    // first.
    table->layoutIfNeeded();
    Rect row = table->rectForRowAtIndexPath(IndexPath(0, 1));
    // The row's rectangle is in the table's coordinates and the tap in the window's, hence the
    // conversion. The middle height keeps the finger clear of the neighbouring rows.
    ASSERT_TRUE(kqtest::tapReaches(*window, table->convertPoint(Point(100, row.midY()), window.get()), *table));
    settle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->gameId(), "a2");
    EXPECT_FALSE(openedFromPush);
    // The same object, not an equal copy: the schedule remembers the very model it passed to the
    // detail slot.
    EXPECT_EQ(agenda->chooseCompetitionModel(), opened[0]);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(agenda->isCellCanTouch);
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value()) << "the row is deselected";

    // While a tap is under way another is ignored.
    agenda->isCellCanTouch = false;
    // Called directly, so only the flag can stop it; the count must stay at 1.
    agenda->didSelectRowAtIndexPath(table.get(), IndexPath(1, 0));
    EXPECT_EQ(opened.size(), 1u);
    agenda->isCellCanTouch = true;
    agenda->didSelectRowAtIndexPath(table.get(), IndexPath(1, 0));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]->gameId(), "b1");
}

TEST_F(LeagueScheduleTest, RowWithoutAHostStaysTouchable) {
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 2, today)}});
    // No host and no navigation stack: the schedule's view is put in the window by itself.
    auto lone = Agenda::initWithLeagueModel(makeLeague(Json{{"leagueId", "301"}}));
    window->addSubview(lone->view());
    settle();
    ASSERT_EQ(lone->dataArray().size(), 2u);
    lone->didSelectRowAtIndexPath(lone->tableView().get(), IndexPath(0, 0));
    EXPECT_TRUE(opened.empty()) << "nothing to push on";
    // If the tap left the flag false, the list would ignore later taps for good.
    EXPECT_TRUE(lone->isCellCanTouch) << "the list stays touchable";

    // Hosted afterwards, the next tap opens the game.
    lone->view()->removeFromSuperview();
    // open() makes a new schedule inside a host, so it needs an answer of its own.
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 2, today)}});
    open();
    agenda->didSelectRowAtIndexPath(agenda->tableView().get(), IndexPath(0, 1));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->gameId(), "a1");
}

TEST_F(LeagueScheduleTest, ScrollingIsReportedToTheLeaguePage) {
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 20, today)}});
    open();
    // For a width of 375 this is 166.67 for the picture plus 44 for the menu, about 210.67. It
    // must match the header the host lays over the list, or the first section would be hidden or
    // leave a gap.
    const double T = Agenda::headerTop();
    EXPECT_DOUBLE_EQ(T, 375.0 * 4 / 9 + 44);
    EXPECT_DOUBLE_EQ(agenda->tableView()->contentInset().top, T);
    // The screen's height of 667 less 64 at the top leaves 603 for the list.
    EXPECT_EQ(agenda->view()->frame(), Rect(0, 0, 375, 667 - 64));
    // Loading may already have caused reports, so the test looks for a rise and not for a fixed
    // number.
    const int before = host->scrollReports;
    // 120 + 210.67 is more than the picture's height, so the header moves by the full 166.67 and
    // no further.
    agenda->tableView()->setContentOffset(Point(0, 120));
    EXPECT_GT(host->scrollReports, before);
    EXPECT_DOUBLE_EQ(host->lastOffset.y, 120);
    EXPECT_DOUBLE_EQ(host->headerView->frame().y(), -375.0 * 4 / 9) << "only the menu stays in view";
    // The rest position: minus the inset and headerTop() add up to 0, and the header is back in
    // place.
    agenda->tableView()->setContentOffset(Point(0, -T));
    EXPECT_DOUBLE_EQ(host->headerView->frame().y(), 0);
}

// ---- Introduction header ----------------------------------------------------------

class LeagueHeaderTest : public LeagueScheduleTest {
protected:
    // The height of one line of introduction text, as the schedule measured it. The layout checks
    // are written in multiples of it, so they do not depend on the metrics of the font in use.
    double L15() const { return agenda->contentPerRowSize().height; }
    // The header's labels by their text's start.
    std::shared_ptr<Label> labelStarting(const std::string& prefix) {
        for (const auto& v : agenda->headerView()->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(v); label && label->text().rfind(prefix, 0) == 0)
                return label;
        return nullptr;
    }
};

TEST_F(LeagueHeaderTest, EmptyLeagueGivesTheShortHeader) {
    answerGames(kLeagueGames, Json{{"games", Json::array()}});
    open(Json{{"leagueId", "301"}});
    ASSERT_NE(agenda->headerView(), nullptr);
    // A rule at 30 with a thickness of 0.5 and 10 points below it: 30 + 0.5 + 10 = 40.5.
    EXPECT_DOUBLE_EQ(agenda->headerView()->frame().height(), 40.5);
    bool ruleAt30 = false;
    // Looks for the rule by its frame, so its place among the subviews does not matter.
    for (const auto& v : agenda->headerView()->subviews())
        if (v->frame() == Rect(0, 30, 375, 0.5)) ruleAt30 = true;
    EXPECT_TRUE(ruleAt30);
    EXPECT_EQ(agenda->tableView()->tableHeaderView(), agenda->headerView());
    EXPECT_EQ(agenda->detailLabel(), nullptr);
}

TEST_F(LeagueHeaderTest, InfoLinesByWhatTheLeagueHas) {
    // The expected texts are what the labels hold; an empty text means that the line is absent and
    // takes no height. Without a start date there is no time line, even when an end date is given.
    // rulesX is the left edge of the rules label: half the width, or the 15-point margin when
    // there is no type to stand beside.
    struct Case {
        const char* name;
        Json league;
        std::string time;   // "" no time line
        std::string type;   // "" none
        std::string rules;  // "" none
        double rulesX;
        std::string cities;  // "" no cities line
    } cases[] = {
        {"all",
         {{"startDate", "2026年11月1日"},
          {"endDate", "2027年1月31日"},
          {"gameType", "常规赛"},
          {"leagueCompetitionRules", "单循环"},
          {"citys", Json::array({{{"cityName", "杭州市"}}, {{"cityName", "宁波市"}}, {{"cityName", "温州市"}}})}},
         "时间：2026年11月1日-2027年1月31日",
         "类型：常规赛",
         "赛制：单循环",
         375 / 2.0,
         "比赛区域：杭州市、宁波市、温州市"},
        {"no end date",
         {{"startDate", "2026年11月1日"},
          {"endDate", nullptr},
          {"leagueCompetitionRules", "淘汰赛"},
          {"citys", Json::array({{{"cityName", "杭州市"}}})}},
         "时间：2026年11月1日",
         "",
         "赛制：淘汰赛",
         15,
         "比赛区域：杭州市"},
        {"end date only",
         {{"endDate", "2027年1月31日"}, {"gameType", "公开赛"}, {"citys", Json::array()}},
         "",
         "类型：公开赛",
         "",
         375 / 2.0,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json league = c.league;
        league["leagueId"] = "301";
        // Each case opens a new schedule, so the answers of the case before are dropped first.
        loader->clear();
        answerGames(kLeagueGames, Json{{"games", Json::array()}});
        open(league);
        const double L = L15();
        ASSERT_GT(L, 0);
        // The header adds its labels in a fixed order: time, type, rules, cities. They are read by
        // position because absent lines are still there as empty labels, which a search by text
        // would not find.
        const auto& views = agenda->headerView()->subviews();
        ASSERT_GE(views.size(), 4u);
        auto timeLabel = std::dynamic_pointer_cast<Label>(views[0]);
        auto typeLabel = std::dynamic_pointer_cast<Label>(views[1]);
        auto rulesLabel = std::dynamic_pointer_cast<Label>(views[2]);
        auto citiesLabel = std::dynamic_pointer_cast<Label>(views[3]);
        ASSERT_TRUE(timeLabel && typeLabel && rulesLabel && citiesLabel);
        EXPECT_EQ(timeLabel->text(), c.time);
        EXPECT_DOUBLE_EQ(timeLabel->frame().height(), c.time.empty() ? 0 : L);
        // Type and rules share one line, so either of them is enough to give it its height. In the
        // second case only the rules exist, and the empty type label is still one line high.
        const bool typeLine = !c.type.empty() || !c.rules.empty();
        EXPECT_EQ(typeLabel->text(), c.type);
        EXPECT_EQ(rulesLabel->text(), c.rules);
        // The gap of 5 belongs to the line that follows it, so an absent line takes neither height
        // nor gap.
        EXPECT_DOUBLE_EQ(typeLabel->frame().y(), timeLabel->frame().maxY() + (typeLine ? 5 : 0));
        EXPECT_DOUBLE_EQ(typeLabel->frame().height(), typeLine ? L : 0);
        EXPECT_DOUBLE_EQ(rulesLabel->frame().x(), c.rulesX);
        EXPECT_EQ(citiesLabel->text(), c.cities);
        // With all lines present and the time line ending at t, the type line runs from t + 5 to t
        // + 5 + L and the cities line from t + 10 + L to t + 10 + 2L.
        EXPECT_DOUBLE_EQ(citiesLabel->frame().y(), typeLabel->frame().maxY() + (c.cities.empty() ? 0 : 5));
        EXPECT_DOUBLE_EQ(citiesLabel->frame().height(), c.cities.empty() ? 0 : L);
        // Below the last line come 15 points, the rule of 0.5 and 10 more. This holds for absent
        // lines too, since their labels end where the line before them ends.
        EXPECT_DOUBLE_EQ(agenda->headerView()->frame().height(), citiesLabel->frame().maxY() + 15 + 0.5 + 10);
    }
}

TEST_F(LeagueHeaderTest, IntroductionOfThreeLinesShowsWholeAndALongerOneFolds) {
    // The longest text of three lines, and one character more.
    answerGames(kLeagueGames, Json{{"games", Json::array()}});
    // This first schedule is opened only to learn the line height before the texts are made.
    open(Json{{"leagueId", "301"}});
    const double L = L15();
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 15);
    std::string three;
    // The loop adds this character for as long as the text still measures three lines at most, in
    // the 345 points left between the margins. The 0.001 absorbs rounding in the measured height.
    // The lengths thus follow from the font and are not fixed numbers.
    const std::string unit = "联";
    while (KQUtility::getStringSizeWithTextFont(font, 375 - 30, three + unit).height <= 3 * L + 0.001) three += unit;
    const std::string four = three + unit;
    // Makes sure the text really reaches its third line, so the limit itself is tested and not a
    // shorter text.
    ASSERT_GT(KQUtility::getStringSizeWithTextFont(font, 375 - 30, three).height, 2 * L);

    loader->clear();
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 3, today)}});
    open(Json{{"leagueId", "301"}, {"leagueDesc", three}});
    ASSERT_NE(agenda->detailLabel(), nullptr);
    EXPECT_EQ(agenda->arrowButton(), nullptr) << "three lines show whole";
    EXPECT_DOUBLE_EQ(agenda->detailLabel()->frame().height(), agenda->contentSize().height);
    // Without an arrow the rule follows the text after 10 points; with one, the arrow's 30 points
    // take the place of that gap.
    EXPECT_DOUBLE_EQ(agenda->line()->frame().y(), agenda->detailLabel()->frame().maxY() + 10);
    EXPECT_DOUBLE_EQ(agenda->headerView()->frame().height(), agenda->line()->frame().maxY() + 10);

    loader->clear();
    answerGames(kLeagueGames, Json{{"games", leagueGames("a", 3, today)}});
    open(Json{{"leagueId", "301"}, {"leagueDesc", four}});
    ASSERT_NE(agenda->arrowButton(), nullptr);
    // A longer text is cut to three lines at first, while contentSize() keeps the height of the
    // whole text.
    const double folded = 3 * L;
    const double full = agenda->contentSize().height;
    ASSERT_GT(full, folded);
    EXPECT_DOUBLE_EQ(agenda->detailLabel()->frame().height(), folded);
    // The label holds the whole text even when folded; only its height hides the rest.
    EXPECT_EQ(agenda->detailLabel()->text(), four);
    EXPECT_EQ(agenda->arrowButton()->frame(), Rect(10, agenda->detailLabel()->frame().maxY(), 375 - 20, 30));
    EXPECT_EQ(agenda->arrowButton()->imageForState(ControlStateNormal), Image::named("向下箭头.png"));
    EXPECT_DOUBLE_EQ(agenda->line()->frame().y(), agenda->detailLabel()->frame().maxY() + 30);
    const double foldedHeader = agenda->headerView()->frame().height();
    auto table = agenda->tableView();
    // Brings the section positions up to date before the first one is noted for the comparison
    // after unfolding.
    table->layoutIfNeeded();
    const double rowsFolded = table->rectForSection(0).y();

    // Near the middle of the 355 by 30 button, converted to window coordinates.
    ASSERT_TRUE(kqtest::tapReaches(*window, agenda->arrowButton()->convertPoint(Point(177, 15), window.get()),
                                   *agenda->arrowButton()));
    settle();
    table->layoutIfNeeded();
    EXPECT_TRUE(agenda->isContentAllShow());
    EXPECT_DOUBLE_EQ(agenda->detailLabel()->frame().height(), full);
    EXPECT_EQ(agenda->arrowButton()->imageForState(ControlStateNormal), Image::named("向上箭头.png"));
    // The header grows by exactly the height the text gains, and the section below moves by the
    // same amount. The table has to take in the new header height for that, or the rows would lie
    // under the text.
    EXPECT_DOUBLE_EQ(agenda->headerView()->frame().height(), foldedHeader + full - folded);
    EXPECT_DOUBLE_EQ(table->rectForSection(0).y(), rowsFolded + full - folded) << "the rows move down";

    // The point is converted again because the arrow has moved down with the unfolded text; the
    // old one would miss it.
    ASSERT_TRUE(kqtest::tapReaches(*window, agenda->arrowButton()->convertPoint(Point(177, 15), window.get()),
                                   *agenda->arrowButton()));
    settle();
    table->layoutIfNeeded();
    EXPECT_FALSE(agenda->isContentAllShow());
    EXPECT_DOUBLE_EQ(agenda->detailLabel()->frame().height(), folded);
    // Folding must give back the same numbers as at the start, so repeated taps do not shift the
    // list.
    EXPECT_DOUBLE_EQ(agenda->headerView()->frame().height(), foldedHeader);
    EXPECT_DOUBLE_EQ(table->rectForSection(0).y(), rowsFolded) << "and back up";
}

// ---- Pictures ----------------------------------------------------------------------

std::string artefactDir() { return kqtest::artifactsDir("games"); }

// A file that cannot be read gives an empty text. The callers check the games and league files
// before use, so a wrong path shows up as a failed ASSERT.
std::string sampleFile(const std::string& relative) {
    return readFile(kqtest::sourceDir() + "/tests/service/data/" + relative).value_or("");
}

// The schedule of the sample league with the local service's data, dated as
// the service dates it on 13 December 2026.
TEST_F(LeagueScheduleTest, PictureOfTheLeagueScheduleWithSampleGames) {
    // Set before the sample files are filled in and the schedule opens, because both take their
    // day from the clock. The headings below, with their words for today and yesterday, hold only
    // for this day.
    VirtualClock::setWall(1797152400.0);  // 2026-12-13 17:00 in Shanghai
    // Only a name for the addresses in the sample data: the loader's table answers for them, so no
    // server is needed. The logo answers below must use the same host.
    const std::string host = "http://127.0.0.1:9";
    auto withHost = [&](std::string text) { return kqservice::LocalService::fillIn(text, host, wallNow()); };
    const std::string gamesText = withHost(sampleFile("QueryLeagueData/getLeagueGames.json"));
    auto info = jsonParse(withHost(sampleFile("QueryLeagueData/getLeagueInfo.json")));
    ASSERT_FALSE(gamesText.empty());
    ASSERT_TRUE(info && jsonFind(*info, "data"));
    // The file already holds the whole envelope, so it is queued as it stands and not through
    // answerGames().
    loader->answerJson(std::string(kApiBase) + kLeagueGames, gamesText);
    // One picture for each team number from 201 to 208, under the address it has once the host is
    // filled in.
    for (int team = 201; team <= 208; ++team) {
        TableURLLoader::Answer logo;
        logo.body = sampleFile("static/img/team" + std::to_string(team) + ".png");
        logo.headers = {{"Content-Type", "image/png"}};
        loader->answer(host + "/static/img/team" + std::to_string(team) + ".png", logo);
    }
    // The league page shows the dates as "yyyy年M月d日".
    Json league = (*info)["data"]["league"];
    // A date that cannot be converted becomes an empty text and not an error.
    for (const char* key : {"startDate", "endDate"})
        league[key] = KQUtility::getDateStringWithOldDate(jsonText(league, key), "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日")
                          .value_or("");
    open(league);
    advance(0.5);  // the logos arrive
    // Between the two waits the window is laid out again, so images asked for by this layout can
    // also arrive before the picture is written.
    window->layoutIfNeeded();
    advance(0.5);

    // Stops here when nothing was loaded, so no picture of an empty schedule is written.
    ASSERT_FALSE(agenda->keysArray().empty());
    window->layoutIfNeeded();
    // A day's header: the group and round of its game (the group the
    // standings give both teams, or "交叉赛" for a game against 猛龙, alone
    // in B组; each heading's rounds its own), then the day; two games
    // today, two headings.
    EXPECT_EQ(
        agenda->keysArray(),
        (std::vector<std::string>{"交叉赛 第5轮(12月19日 周六)", "A组 第5轮(12月17日 周四)", "A组 第4轮(12月15日 周二)",
                                  "交叉赛 第4轮(今天 周日)", "A组 第3轮(今天 周日)", "交叉赛 第3轮(昨天 周六)",
                                  "交叉赛 第2轮(12月11日 周五)", "A组 第2轮(12月10日 周四)"}));
    EXPECT_TRUE(containsText(agenda->view(), "时间：2026年11月1日-2027年1月31日"));
    EXPECT_TRUE(containsText(agenda->view(), "比赛区域：杭州市"));
    const std::string file = artefactDir() + "/league_schedule.png";
    ASSERT_TRUE(writeViewPNG(*window, file, 2));

    // Scrolled on to the games.
    agenda->tableView()->setContentOffset(Point(0, 160));
    settle();
    // A second picture, since the header takes up much of the first screen.
    ASSERT_TRUE(writeViewPNG(*window, artefactDir() + "/league_schedule_scrolled.png", 2));
}

// A league in preparation with a long introduction: the folded text with its
// arrow, and the no-data notice under the header.
TEST_F(LeagueScheduleTest, PictureOfALeagueInPreparation) {
    answerGames(kLeagueGames, Json{{"games", Json::array()}});
    std::string desc;
    // The sentence is repeated four times to get past three lines, so the arrow appears; the
    // ASSERT below depends on this.
    for (int i = 0; i < 4; ++i) desc += "本赛季联赛由社区体育协会主办，面向业余爱好者，每周末在星光篮球馆进行。";
    // Has a start date without an end and a type without rules, so the picture also shows the
    // shorter forms of the information lines.
    open(Json{{"leagueId", "309"},
              {"leagueName", "冬季篮球邀请赛"},
              {"startDate", "2027年1月10日"},
              {"gameType", "邀请赛"},
              {"leagueDesc", desc}});
    window->layoutIfNeeded();
    // Both must be there before the picture is written: the arrow for the folded text and the
    // notice for the empty list.
    ASSERT_NE(agenda->arrowButton(), nullptr);
    ASSERT_NE(agenda->errorView, nullptr);
    ASSERT_TRUE(writeViewPNG(*window, artefactDir() + "/league_schedule_empty.png", 2));
}

// The team schedule rows in both styles and the two empty-schedule rows.
TEST_F(LeagueScheduleTest, PictureOfTheTeamScheduleRows) {
    const std::string yesterday = KQUtility::yesterdayDate();
    // One row of the picture: either a game with its style, or, when empty is 0 or more, an
    // empty-schedule row of that kind, in which case game and style are not used.
    struct Row {
        Json game;
        unsigned long style;
        long empty;  // -1: a game row
    } rows[] = {
        {leagueGame("1", tomorrow, "A组", "第1轮", "1"), 0, -1},
        {game("2", today, "09:00:00", "11", "城市篮球联赛"), 0, -1},
        {game("3", yesterday, "19:30:00", "21", "城市篮球联赛"), 1, -1},
        {game("4", today, "10:00:00", "12"), 1, -1},
        {Json(), 0, 0},
        {Json(), 1, 1},
    };
    // A dark ground over the whole window, so that the rows, whose own background is clear, stand
    // out in the picture.
    auto board = std::make_shared<View>(Rect(0, 0, 375, 667));
    board->setBackgroundColor(Color::rgb(60, 60, 64));
    window->addSubview(board);
    double y = 0;
    for (const auto& r : rows) {
        auto cell = std::make_shared<KQCompetitionScheduleTableViewCell>(TableViewCellStyle::Default, "row");
        cell->setBackgroundColor(Color::clear());
        // The height of the empty rows; a game row replaces it with the height worked out from its
        // model.
        double height = KQCompetitionScheduleTableViewCell::kPlainHeight;
        if (r.empty < 0) {
            auto model = KQCompetitionModel::initWithDictionary(r.game);
            // Depends on the game, so the height is asked for each row and not assumed to be the
            // same.
            height = KQCompetitionScheduleTableViewCell::rowHeight(*model);
            cell->setFrame(Rect(0, y, 375, height));
            cell->creatViewWithCompetitionModel(model, r.style);
        } else {
            cell->setFrame(Rect(0, y, 375, height));
            // The cast is sound because this branch is reached only with 0 or more; -1 marks the
            // game rows.
            cell->createNoDataView(static_cast<unsigned long>(r.empty));
        }
        board->addSubview(cell);
        // Stacks the rows by their real heights, with 2 points of the ground showing between them.
        y += height + 2;
    }
    settle();
    ASSERT_TRUE(writeViewPNG(*window, artefactDir() + "/team_schedule_rows.png", 2));
}

}  // namespace
