// The paged lists: the team games list, the all-teams page and the user's
// teams; pages of 20, 20 and 5, a failed load-more, a cancelled request and
// a retry after -1009; the day sections of the games list.

#include <functional>

#include "api/models/KQCompetitionModel.h"
#include "platform/core/RunLoop.h"
#include "platform/net/TableURLLoader.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"
#include "shell/KQShellScreens.h"
#include "teams/KQMyTeamsViewController.h"
#include "teams/KQTeamCompetitionsViewController.h"
#include "teams/KQTeamViewController.h"
#include "tests/support/Taps.h"
#include "tests/support/TestSupport.h"
#include "tests/support/screens/ScreenTest.h"
#include "tests/teams/TeamsTestSupport.h"
#include "widgets/QPRefresh.h"

using namespace platform;

namespace {
constexpr const char* kGames = "QueryGameData/getTeamGames";
constexpr const char* kTeams = "QueryGameData/getTeams";
constexpr const char* kMine = "my/getPlayerTeams";

Json teams(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(teamJson(std::to_string(first + k), "球队" + std::to_string(first + k)));
    return list;
}

// The list of games as it lies in the screen's view.
std::shared_ptr<TableView> gamesTable(KQTeamCompetitionsViewController& screen) {
    return std::dynamic_pointer_cast<TableView>(kqtest::findView(screen.view(), "TableView"));
}

int rows(TableView& table) {
    int n = 0;
    for (int s = 0; s < table.numberOfSections(); ++s) n += table.numberOfRowsInSection(s);
    return n;
}
}  // namespace

TEST_F(TeamsTest, GamesListPagesOf20_20_5ThenTheEnd) {
    answer(kGames, okAnswer({{"games", gamesJson(20, 1)}}));
    answer(kGames, okAnswer({{"games", gamesJson(20, 21)}}));
    fail(kGames, -1001);
    answer(kGames, okAnswer({{"games", gamesJson(5, 41)}}));
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(true);
    list->teamId = "201";
    list->setBarIndex(2);
    push(list);
    auto table = gamesTable(*list);
    ASSERT_TRUE(table);
    EXPECT_EQ(rows(*table), 20);
    pullUp(*table);
    settle();
    EXPECT_EQ(rows(*table), 40);
    pullUp(*table);  // fails: the rows stay, no error view
    settle();
    EXPECT_EQ(rows(*table), 40);
    EXPECT_FALSE(list->errorView);
    pullUp(*table);  // asks for page 3 again
    settle();
    EXPECT_EQ(rows(*table), 45);
    pullUp(*table);  // the end: no request
    settle(1.1);
    auto sent = bodies(kGames);
    ASSERT_EQ(sent.size(), 4u);
    const char* pages[] = {"1", "2", "3", "3"};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i]["pageIndex"], pages[i]) << i;
        EXPECT_EQ(sent[i]["pageSize"], 20);
        EXPECT_EQ(sent[i]["gameStatus"], 2);
        EXPECT_EQ(sent[i]["teamId"], "201");
    }
    EXPECT_EQ(QPRefresh::footerRefreshingText(gamesTable(*list)).value_or(""), "没有更多比赛了");
}

TEST_F(TeamsTest, GamesListErrors) {
    // -1009 on an empty tab: the poor-network view, whose tap loads page 1 again.
    fail(kGames, -1009);
    answer(kGames, okAnswer({{"games", Json::array()}}));
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(false);
    list->teamId = "7";
    push(list);
    EXPECT_TRUE(kqtest::containsText(list->view(), "您的手机网络不太顺畅\n请检查网络设置或点击重试"));
    ASSERT_TRUE(list->errorView);
    EXPECT_TRUE(tapView(*list->errorView));
    settle();
    EXPECT_EQ(bodies(kGames).size(), 2u);
    EXPECT_EQ(bodies(kGames)[1]["pageIndex"], "1");
    EXPECT_TRUE(kqtest::containsText(list->view(), "暂无未结束比赛"));

    // -999 (a request replaced by a newer one) on an empty tab shows nothing.
    loader->clear();
    fail(kGames, kURLErrorCancelled);
    EXPECT_TRUE(tapTitled(*list->view(), "已结束"));
    settle();
    EXPECT_FALSE(list->errorView);
}

// A tap anywhere on the load-failed view asks again: on its picture, beside
// it, between it and its words, on the words and below them.
TEST_F(TeamsTest, GamesListTheWholeErrorViewRetries) {
    fail(kGames, kURLErrorTimedOut);
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(false);
    list->teamId = "7";
    push(list);
    ASSERT_TRUE(list->errorView);
    const Rect view = list->errorView->convertRect(list->errorView->bounds(), nullptr);
    ASSERT_EQ(view, Rect(0, 126, 375, 667 - 126));
    // The picture stands 55 points down the view, 100 high; the words 20
    // points below it.
    struct {
        const char* where;
        Point point;
    } cases[] = {{"the picture", {187, 126 + 105}},
                 {"beside the picture", {30, 126 + 105}},
                 {"between the picture and the words", {187, 126 + 165}},
                 {"the words", {187, 126 + 180}},
                 {"below the words", {187, 600}}};
    for (const auto& c : cases) {
        const size_t asked = bodies(kGames).size();
        ASSERT_TRUE(list->errorView) << c.where;
        EXPECT_TRUE(kqtest::tapReaches(*window, c.point, *list->errorView)) << c.where;
        settle();
        EXPECT_EQ(bodies(kGames).size(), asked + 1) << c.where;
        EXPECT_TRUE(kqtest::containsText(list->view(), "球队比赛加载失败了\n请点击重试")) << c.where;
    }
}

TEST_F(TeamsTest, GamesListTapPushesTheGamesDetailOnTheScreensStack) {
    std::shared_ptr<KQCompetitionModel> opened;
    bool fromPush = true;
    auto detail = std::make_shared<KQRootViewController>();
    KQShellScreens::competitionDetail() = [&](const std::shared_ptr<KQCompetitionModel>& game, bool push, int) {
        opened = game;
        fromPush = push;
        return detail;
    };
    answer(kGames, okAnswer({{"games", gamesJson(2, 1)}}));  // two days
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(false);
    list->teamId = "7";
    push(list);
    auto table = gamesTable(*list);
    ASSERT_TRUE(table);
    auto row = table->cellForRowAtIndexPath(IndexPath(1, 0));
    ASSERT_TRUE(row);
    EXPECT_TRUE(tapView(*row));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->gameId(), "2");
    EXPECT_EQ(list->chooseModel(), opened);
    EXPECT_FALSE(fromPush);
    settle();
    EXPECT_EQ(navigation->topViewController(), detail);
}

// What a person does on the screen reaches its operations: the footer's
// pull-up asks for the next page, the header's pull for page 1 again, a
// row's tap opens the game on the screen's stack, a tab's tap loads that tab
// from page 1 and shows its contact panel under the tabs when it is empty,
// and back leaves the screen.
TEST_F(TeamsTest, TheGamesScreensControlsReachItsOperations) {
    for (int k = 0; k < 3; ++k) answer(kGames, okAnswer({{"games", gamesJson(20, 1 + 20 * k)}}));
    answer(kGames, okAnswer({{"games", Json::array()}}));
    std::shared_ptr<KQCompetitionModel> opened;
    auto detail = std::make_shared<KQRootViewController>();
    KQShellScreens::competitionDetail() = [&](const std::shared_ptr<KQCompetitionModel>& game, bool, int) {
        opened = game;
        return detail;
    };
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(true);
    list->teamId = "201";
    push(list);
    auto table = gamesTable(*list);
    ASSERT_TRUE(table);
    pullUp(*table);
    settle();
    EXPECT_EQ(rows(*table), 40);
    pullDown(*table);
    advance(3);
    EXPECT_EQ(rows(*table), 20) << "the pull-down's first page replaces the rows";

    auto row = table->cellForRowAtIndexPath(IndexPath(1, 0));
    ASSERT_TRUE(row);
    EXPECT_TRUE(tapView(*row));
    ASSERT_TRUE(opened);
    EXPECT_EQ(list->chooseModel(), opened);
    settle();
    EXPECT_EQ(navigation->topViewController(), detail);
    navigation->popViewControllerAnimated(false);
    settle();

    EXPECT_TRUE(tapTitled(*list->view(), "已结束"));
    settle();
    auto sent = bodies(kGames);
    ASSERT_EQ(sent.size(), 4u);
    const char* pages[] = {"1", "2", "1", "1"};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i]["pageIndex"], pages[i]) << i;
        EXPECT_EQ(sent[i]["gameStatus"], i < 3 ? 1 : 2) << i;
    }
    EXPECT_EQ(rows(*table), 0);
    auto panel = list->view()->viewWithTag(KQTeamCompetitionsViewController::kFailViewTag);
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->frame().y(), 112);
    EXPECT_TRUE(kqtest::containsTextPart(list->view(), "您暂时没有已结束的比赛记录"));

    // The back button lies over the list and takes the finger.
    std::shared_ptr<Button> back;
    std::function<void(const std::shared_ptr<View>&)> find = [&](const std::shared_ptr<View>& v) {
        if (auto b = std::dynamic_pointer_cast<Button>(v);
            b && b->imageForState(ControlStateNormal) &&
            b->imageForState(ControlStateNormal)->name() == "icon_back.png")
            back = b;
        for (const auto& sub : v->subviews()) find(sub);
    };
    find(list->view());
    ASSERT_TRUE(back);
    EXPECT_TRUE(tapView(*back));
    settle();
    EXPECT_NE(navigation->topViewController(), list);
}

TEST(TeamGamesSections, DaysABADeliverTwoSections) {
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(false);
    KQTeamCompetitionsViewController::Games games;
    for (const char* when : {"2026-12-01 10:00:00", "2026-12-02 10:00:00", "2026-12-01 18:00:00", ""}) {
        auto g = KQCompetitionModel::initWithDictionary(Json{{"startTime", when}});
        games.push_back(g);
    }
    list->distributeDataArrayIntoNewDictionary(games);
    ASSERT_EQ(list->keysArray(), (std::vector<std::string>{"2026-12-01", "2026-12-02"}));
    EXPECT_EQ(list->rowsDictionary().at("2026-12-01").size(), 2u);
    EXPECT_EQ(list->rowsDictionary().at("2026-12-01")[1], games[2]);
}

TEST_F(TeamsTest, AllTeamsPages) {
    answer(kTeams, okAnswer({{"teams", teams(20, 1)}}));
    fail(kTeams, -1001);
    answer(kTeams, okAnswer({{"teams", teams(20, 21)}}));
    answer(kTeams, okAnswer({{"teams", teams(5, 41)}}));
    auto page = KQTeamViewController::initWithSuperViewController(root);
    push(page);
    EXPECT_EQ(rows(*page->tableView()), 20);
    page->loadMoreData();  // fails: the page number stays
    settle(2.1);
    EXPECT_EQ(rows(*page->tableView()), 20);
    page->loadMoreData();
    settle(2.1);
    page->loadMoreData();
    settle(2.1);
    EXPECT_EQ(rows(*page->tableView()), 45);
    EXPECT_TRUE(page->atEnd());
    EXPECT_FALSE(QPRefresh::isFooterHidden(page->tableView())) << "more than 20 rows keep the footer";

    // The up-to-top button: hidden until the list is scrolled past 1000
    // points, then it takes the list back to its top.
    std::shared_ptr<Button> top;
    std::function<void(const std::shared_ptr<View>&)> find = [&](const std::shared_ptr<View>& v) {
        if (auto b = std::dynamic_pointer_cast<Button>(v);
            b && b->imageForState(ControlStateNormal) && b->imageForState(ControlStateNormal)->name() == "top.png")
            top = b;
        for (const auto& sub : v->subviews()) find(sub);
    };
    find(page->view());
    ASSERT_TRUE(top);
    auto holder = top->superview();
    EXPECT_EQ(holder->frame().size, Size(47, 47));
    EXPECT_TRUE(holder->isHidden());
    page->tableView()->setContentOffset(Point(0, 1200));
    EXPECT_FALSE(holder->isHidden());
    top->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_LE(page->tableView()->contentOffset().y, 0);
    auto sent = bodies(kTeams);
    ASSERT_EQ(sent.size(), 4u);
    const char* pages[] = {"1", "2", "2", "3"};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i]["pageIndex"], pages[i]) << i;
        EXPECT_EQ(sent[i]["pageSize"], 20);
    }
}

// What the all-teams page shows for each kind of answer: rows for a list
// under the code "0" (a text or the whole number 0), the empty panel for an
// empty list, the failure view with its retry for a refusal and for an answer
// whose code or list is of the wrong kind or missing.
TEST_F(TeamsTest, AllTeamsAnswerKindsAsATable) {
    const std::string failed = "球队内容加载失败了\n请点击重试";
    const std::string empty = "暂未发现任何球队";
    const std::string twoTeams = R"("teams":[{"teamId":"1","teamName":"甲"},{"teamId":"2","teamName":"乙"}])";
    struct Case {
        std::string body;
        int rows;           // the rows shown
        std::string shown;  // the view shown instead ("" for rows)
    } cases[] = {
        {R"({"code":"0","data":{)" + twoTeams + "}}", 2, ""},
        {R"({"code":0,"data":{)" + twoTeams + "}}", 2, ""},
        {R"({"code":"0","data":{"teams":[]}})", 0, empty},
        {R"({"code":"0","data":{}})", 0, empty},
        {R"({"code":"0","data":{"teams":null}})", 0, empty},
        {R"({"code":false,"data":{)" + twoTeams + "}}", 0, failed},
        {R"({"code":true,"data":{)" + twoTeams + "}}", 0, failed},
        {R"({"code":0.0,"data":{)" + twoTeams + "}}", 0, failed},
        {R"({"code":-0.0,"data":{)" + twoTeams + "}}", 0, failed},
        {R"({"code":null,"data":{)" + twoTeams + "}}", 0, failed},
        {R"({"code":"1","message":"x","data":{)" + twoTeams + "}}", 0, failed},
        {R"({"code":"0"})", 0, failed},
        {R"({"code":"0","data":null})", 0, failed},
        {R"({"code":"0","data":"teams"})", 0, failed},
        {R"({"code":"0","data":[1,2]})", 0, failed},
        {R"({"code":"0","data":{"teams":{"0":{"teamId":"1"}}}})", 0, failed},
        {R"({"code":"0","data":{"teams":"1,2"}})", 0, failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        loader->clear();
        loader->answerJson(std::string(kqtest::kApiBase) + kTeams, c.body);
        auto page = KQTeamViewController::initWithSuperViewController(root);
        push(page);
        EXPECT_EQ(rows(*page->tableView()), c.rows);
        EXPECT_EQ(kqtest::containsText(page->view(), failed), c.shown == failed);
        EXPECT_EQ(kqtest::containsText(page->view(), empty), c.shown == empty);
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(TeamsTest, MyTeamsPagesAndDropsReplacedAnswers) {
    answer(kMine, okAnswer({{"teams", teams(20, 1)}}));
    answer(kMine, okAnswer({{"teams", teams(20, 21)}}));
    answer(kMine, okAnswer({{"teams", teams(5, 41)}}));
    auto list = KQMyTeamsViewController::init();
    push(list);
    list->loadMoreData();
    settle();
    list->loadMoreData();
    settle();
    EXPECT_EQ(rows(*list->teamTableView()), 45);
    auto sent = bodies(kMine);
    ASSERT_EQ(sent.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i]["pageIndex"], static_cast<int>(i + 1));
        EXPECT_EQ(sent[i]["pageSize"], "20");
    }
    // A refresh replaces a pending load-more: the older answer is dropped.
    // (A refresh to a full page first leaves the list open again.)
    loader->clear();
    answer(kMine, okAnswer({{"teams", teams(20, 1)}}));
    answer(kMine, okAnswer({{"teams", teams(3, 90)}}), 1.0);
    answer(kMine, okAnswer({{"teams", teams(2, 70)}}));
    list->refreshData();
    settle();
    ASSERT_FALSE(list->atEnd());
    list->loadMoreData();
    list->refreshData();
    settle(1.5);
    EXPECT_EQ(rows(*list->teamTableView()), 2);
}

TEST_F(TeamsTest, MyTeamsWithoutATeamShowsTheContactPanel) {
    answer(kMine, okAnswer({{"teams", Json::array()}}));
    auto list = KQMyTeamsViewController::init();
    push(list);
    EXPECT_TRUE(kqtest::containsText(list->view(), KQMyTeamsViewController::kNoTeamText));
    EXPECT_TRUE(QPRefresh::isFooterHidden(list->teamTableView()));
}
