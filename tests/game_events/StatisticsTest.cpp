// The statistics pages: the football rows and their bars, the football
// page's states, the box-score rows (placeholders, names, score greys, fade
// edges) and the basketball page (shown columns, team split, requests,
// strips moving together).

#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQGameNodeScoresModel.h"
#include "api/models/KQRulesModel.h"
#include "game_events/KQBasketballStatisticsViewController.h"
#include "game_events/KQFootBallStatisticCell.h"
#include "game_events/KQFootballStatisticsViewController.h"
#include "game_events/KQPlayerExpressTableViewCell.h"
#include "rows/leagues/KQTrapezoidView.h"
#include "shell/KQGameDetailPage.h"
#include "platform/core/Settings.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/game_events/EventsTestSupport.h"

using namespace platform;
using namespace eventstest;

namespace {

// The same string serves answer and fail, which queue what the page will receive, and requestsTo,
// which lists what was sent. The football path below is used the same way.
constexpr const char* kBasketballStats = "QueryGameData/getBasketballStatistics";
constexpr const char* kFootballStats = "QueryGameData/getFootBallStatistics";
constexpr Color kGrey85 = Color::rgb(85, 85, 85);
constexpr Color kGrey136 = Color::rgb(136, 136, 136);

// Collects the bars among the direct subviews of the content view, in subview order. The caller
// reads index 0 as the left bar and index 1 as the right one, so the result depends on the cell
// adding the left bar first.
std::vector<std::shared_ptr<KQTrapezoidView>> barsOf(const TableViewCell& cell) {
    std::vector<std::shared_ptr<KQTrapezoidView>> out;
    for (const auto& v : cell.contentView()->subviews())
        if (auto bar = std::dynamic_pointer_cast<KQTrapezoidView>(v)) out.push_back(bar);
    return out;
}

// A column rule as the server sends it. The key names the player field the column reads, the title
// is what the page shows, and a show of 0 keeps the column off the page, as the turnover rule in
// the box-score test does.
Json rule(const std::string& key, const std::string& title, int show = 1) {
    return Json{{"show", show}, {"keyEnName", key}, {"keyCnName", title}};
}

// The number is used twice, as text for the shirt number and as a plain number for the score, so
// player("201", "甲", 1) wears 1 and scored 1. Assists are 2 for everyone.
Json player(const std::string& team, const std::string& name, int number) {
    return Json{{"teamId", team},
                {"playerName", name},
                {"playerNumber", std::to_string(number)},
                {"score", number},
                {"assist", 2}};
}

// An accepted answer (code "0") with its columns, periods and players. Periods are named B1, B2
// and so on; team A scores 11 in the first, 12 in the second, and one more each time, while team B
// scores 12 in each. Asking for six periods gives B5 and B6, which the page titles as overtimes.
Json boxScore(const std::vector<Json>& players, const std::vector<Json>& rules, int periods = 4) {
    Json nodes = Json::array();
    for (int k = 1; k <= periods; ++k)
        nodes.push_back({{"competitionNode", "B" + std::to_string(k)}, {"teamAScore", 10 + k}, {"teamBScore", 12}});
    return Json{{"code", "0"},
                {"data", {{"basketballShowColumnList", rules}, {"nodesScore", nodes}, {"statisticsList", players}}}};
}

class StatisticsTest : public EventsTest {};

TEST_F(StatisticsTest, FootballBarsSplitTheLengthByTheCounts) {
    struct Case {
        double width;
        const char* a;
        const char* b;
        double left, right;
    };
    // The full length of a bar on a 375-point screen: 187.5 - 81.5 = 106. On a 320-point screen
    // the same sum gives 78.5, the figure used in that row of the table.
    const double L = 375 / 2.0 - 81.5;
    // Each bar gets its count's share of the full length: 2 against 6 on 375 points gives 106 / 4
    // = 26.5 and 79.5. A zero count still gets a stub of 3, and its opponent then takes the whole
    // length. Empty text and text that is no number count as zero, so "x" against "0" leaves two
    // stubs.
    const Case cases[] = {
        {375, "0", "0", 3, 3},
        {375, "0", "5", 3, L},
        {375, "4", "", 3 * 0 + L, 3},
        {375, "2", "6", L / 4, 3 * L / 4},
        {320, "1", "3", 78.5 / 4, 3 * 78.5 / 4},
        {375, "x", "0", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + ":" + c.b + " at " + std::to_string(c.width));
        auto bars = KQFootBallStatisticCell::barLengths(c.a, c.b, c.width);
        EXPECT_NEAR(bars.left, c.left, 1e-4);
        EXPECT_NEAR(bars.right, c.right, 1e-4);
    }
    // On a 320-point screen the bars' inner ends stand 29 points off the centre.
    Settings::shared().set("screen.width", 320);
    KQFootBallStatisticCell cell;
    cell.setContentText("2", Color::blue(), "射门", "6", Color::red());
    auto bars = barsOf(cell);
    ASSERT_EQ(bars.size(), 2u);
    // Half of 320 is 160, so the left bar ends at 160 - 29 = 131 and the right one begins at 160 +
    // 29 = 189.
    EXPECT_NEAR(bars[0]->frame().maxX(), 131, 1e-4);
    EXPECT_TRUE(bars[0]->isLeft);
    EXPECT_NEAR(bars[1]->frame().x(), 189, 1e-4);
    EXPECT_FALSE(bars[1]->isLeft);
    EXPECT_EQ(cell.leftLabel()->text(), "2");
    EXPECT_EQ(cell.centerLabel()->text(), "射门");
    EXPECT_EQ(cell.leftLabel()->font().fontName(), "Miso-Light");
}

TEST_F(StatisticsTest, FootballPageStatesAndRequests) {
    // The three answers are used in the order they are queued: this empty list for the first load,
    // the one with a row for event 1234, and the null data for event 1240.
    answer(kFootballStats, Json{{"code", "0"}, {"data", {{"footBallEventsStatistics", Json::array()}}}});
    // The event name arrives percent-encoded, and the page has to show it decoded, as the later
    // check for 射门 expects.
    answer(kFootballStats,
           Json{{"code", "0"},
                {"data",
                 {{"footBallEventsStatistics",
                   {{{"eventName", "%E5%B0%84%E9%97%A8"}, {"teamAEventsCount", "3"}, {"teamBEventsCount", "5"}}}}}}});
    answer(kFootballStats, Json{{"code", "0"}, {"data", nullptr}});
    auto page = KQFootballStatisticsViewController::initWithCompetiton(gameModel("11", "football"));
    show(page);
    EXPECT_TRUE(containsText(page->view(), "请耐心等待，比赛数据即将到来"));
    // With no event given yet, the request carries sequence number 0. Later requests carry the
    // number of the event that caused them.
    EXPECT_EQ(body(requestsTo(kFootballStats)[0]), (Json{{"gameId", "5013"}, {"gameEventSequenceNo", "0"}}));

    page->reloadFootballStatisticsWithModel(nullptr);
    settle();
    EXPECT_EQ(requestsTo(kFootballStats).size(), 1u) << "no event, no request";
    page->reloadWithLiveEvent(eventModel(1234, "53"));
    settle();
    ASSERT_EQ(requestsTo(kFootballStats).size(), 2u);
    EXPECT_EQ(body(requestsTo(kFootballStats)[1])["gameEventSequenceNo"], "1234");
    EXPECT_TRUE(containsText(page->view(), "射门"));
    EXPECT_FALSE(containsText(page->view(), "请耐心等待，比赛数据即将到来"));
    EXPECT_TRUE(containsText(page->view(), "球队统计"));

    // "data" null after rows: the rows stay.
    page->reloadWithLiveEvent(eventModel(1240, "61"));
    settle();
    EXPECT_TRUE(containsText(page->view(), "射门"));
    // A failure with rows shown changes nothing.
    loader->clear();
    fail(kFootballStats, kURLErrorNotConnectedToInternet);
    page->reloadWithLiveEvent(eventModel(1241, "61"));
    settle();
    EXPECT_TRUE(containsText(page->view(), "射门"));
    EXPECT_FALSE(containsText(page->view(), "您的手机网络不太顺畅\n请检查网络设置或点击重试"));

    // With no rows: the poor-network view, or the load-failed one.
    for (long code : {long(kURLErrorNotConnectedToInternet), long(kURLErrorTimedOut)}) {
        // The first round queues nothing itself: its request is still met by the not-connected
        // failure set before the loop. Each round then sets the timeout at its end, ready for the
        // next, so the order of the two codes in the loop header must match.
        auto fresh = KQFootballStatisticsViewController::initWithCompetiton(gameModel("11", "football"));
        show(fresh);
        EXPECT_TRUE(containsText(fresh->view(), code == kURLErrorNotConnectedToInternet
                                                    ? "您的手机网络不太顺畅\n请检查网络设置或点击重试"
                                                    : "比赛内容加载失败了\n请点击重试"));
        loader->clear();
        fail(kFootballStats, kURLErrorTimedOut);
    }

    // Data listing no statistics after rows: the rows go, the waiting view shows.
    loader->clear();
    // An object without the list differs from null data. Null left the rows alone above, whereas
    // this counts as an answer with no rows, so both the rows and their section title go.
    answer(kFootballStats, Json{{"code", "0"}, {"data", Json::object()}});
    page->reloadWithLiveEvent(eventModel(1242, "61"));
    settle();
    EXPECT_FALSE(containsText(page->view(), "射门"));
    EXPECT_FALSE(containsText(page->view(), "球队统计"));
    EXPECT_TRUE(containsText(page->view(), "请耐心等待，比赛数据即将到来"));
}

TEST_F(StatisticsTest, FootballAnswerWithoutDataIsAWaitNotAFailure) {
    // As "data": {} does, a first answer whose data is null or absent shows
    // the waiting view, which a tap does not retry.
    for (const Json& first : {Json{{"code", "0"}, {"data", nullptr}}, Json{{"code", "0"}}}) {
        SCOPED_TRACE(first.dump());
        // Empties the queue so that each round's page is answered with that round's own data.
        loader->clear();
        answer(kFootballStats, first);
        auto page = KQFootballStatisticsViewController::initWithCompetiton(gameModel("11", "football"));
        show(page);
        EXPECT_TRUE(containsText(page->view(), "请耐心等待，比赛数据即将到来"));
        EXPECT_FALSE(containsText(page->view(), "比赛内容加载失败了\n请点击重试"));
        EXPECT_FALSE(containsText(page->view(), "球队统计"));
    }
}

// Feeds a player row with fields that are missing or null and reads back each column as text.
// Columns are looked up by rule, so the texts come in the order of the rules and not in that of
// the player's data.
TEST_F(StatisticsTest, PlayerRowPlaceholdersAndNames) {
    auto rules = std::vector<std::shared_ptr<KQRulesModel>>{};
    for (const char* key :
         {"score", "backboard", "freeThrow", "efficiency", "threePointShotPercentage", "steal", "minutes"})
        rules.push_back(KQRulesModel::initWithDictionary(rule(key, key)));
    struct Case {
        Json entry;
        std::string name;
        std::vector<std::string> columns;
    };
    // Missing values read differently by column: "--" for rebounds and steals, "-/-" for free
    // throws, efficiency and the three-point percentage, and nothing at all for minutes. Null is
    // treated like a missing field, but a score of 0 is a real value and stays "0". A null name
    // becomes 球队球员, and a missing number leaves the parentheses empty.
    const Case cases[] = {
        {Json{{"playerName", nullptr}, {"playerNumber", 23}, {"score", 0}, {"steal", "3"}},
         "球队球员(23)",
         {"0", "--", "-/-", "-/-", "-/-", "3", ""}},
        {Json{{"playerName", "王磊"}, {"score", 12}, {"backboard", nullptr}, {"freeThrow", "2/3"}, {"minutes", 31}},
         "王磊()",
         {"12", "--", "2/3", "-/-", "-/-", "--", "31"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In these tests the last argument is 0 for a row of the player tables and 1 for a row of
        // the period table.
        auto row = std::make_shared<KQPlayerExpressTableViewCell>(TableViewCellStyle::Subtitle, "playerCell", 0);
        row->setDataDictionary(KQBasketballStatisticsModel::initWithDictionary(c.entry));
        row->confiSelfWithArray(rules);
        EXPECT_EQ(row->nameLabel()->text(), c.name);
        // The shirt number stands at the end of the text, so cutting in the middle keeps it in
        // view when the name is too long.
        EXPECT_EQ(row->nameLabel()->lineBreakMode(), LineBreakMode::TruncatingMiddle);
        std::vector<std::string> columns;
        for (size_t i = 0; i < rules.size(); ++i) columns.push_back(row->columnText(i));
        EXPECT_EQ(columns, c.columns);
    }
}

// Two separate grey rules are checked side by side, one for the total and one for the period
// columns, and they treat a tie in opposite ways.
TEST_F(StatisticsTest, PeriodRowGreysForLeadsAndTies) {
    struct Case {
        const char* a;
        const char* b;
        long row;
        const char* shown;
        Color score;
    };
    // Row 0 is team A and row 1 team B. The total is in grey 85 only for the team that leads; the
    // trailing team gets grey 136, and so do both teams at 50:50. An empty score reads as "0" and
    // loses to 3.
    const Case cases[] = {
        {"52", "48", 0, "52", kGrey85},  {"52", "48", 1, "48", kGrey136}, {"50", "50", 0, "50", kGrey136},
        {"50", "50", 1, "50", kGrey136}, {"", "3", 0, "0", kGrey136},
    };
    // The first period is tied at 12:12 and the second goes to team B by 14 to 10. Column 1
    // therefore reads "10" in grey 136 in row 0 and "14" in grey 85 in row 1, whatever the totals
    // are.
    std::vector<std::shared_ptr<KQGameNodeScoresModel>> nodes = {
        KQGameNodeScoresModel::initWithDictionary(
            Json{{"competitionNode", "B1"}, {"teamAScore", 12}, {"teamBScore", 12}}),
        KQGameNodeScoresModel::initWithDictionary(
            Json{{"competitionNode", "B2"}, {"teamAScore", 10}, {"teamBScore", 14}}),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + ":" + c.b + " row " + std::to_string(c.row));
        auto game = gameModel("13", "basketball");
        // The total comes from the game and is not added up from the periods. These periods would
        // sum to 22:26, while the row has to show 52 for a game set to 52:48.
        game->setTeamAScore(c.a);
        game->setTeamBScore(c.b);
        auto row = std::make_shared<KQPlayerExpressTableViewCell>(TableViewCellStyle::Subtitle, "threeColums", 1);
        row->configTotalScoreWithDic(game, nodes, c.row);
        EXPECT_EQ(row->scoreLabel()->text(), c.shown);
        EXPECT_EQ(row->scoreLabel()->textColor(), c.score);
        EXPECT_EQ(row->nameLabel()->text(), c.row == 0 ? "星光雷霆篮球队" : "西湖飓风篮球队");
        // A tied period shows both in grey 85; the period's loser in grey 136.
        EXPECT_EQ(row->columnColor(0), kGrey85);
        EXPECT_EQ(row->columnColor(1), c.row == 0 ? kGrey136 : kGrey85);
        EXPECT_EQ(row->columnText(1), c.row == 0 ? "10" : "14");
    }
    // There are just two teams, so row 2 belongs to none. It must come out blank, with no period
    // columns and both labels empty, although the game and its periods are given.
    auto other = std::make_shared<KQPlayerExpressTableViewCell>(TableViewCellStyle::Subtitle, "threeColums", 1);
    other->configTotalScoreWithDic(gameModel("13", "basketball"), nodes, 2);
    EXPECT_EQ(other->numberOfItemsInSection(nullptr, 0), 0);
    EXPECT_TRUE(other->nameLabel()->text().empty());
    EXPECT_TRUE(other->scoreLabel()->text().empty());
}

TEST_F(StatisticsTest, FadeEdgesFollowTheStripOffset) {
    auto row = std::make_shared<KQPlayerExpressTableViewCell>(TableViewCellStyle::Subtitle, "playerCell", 0);
    const double W = 375, N = row->maxSize().width;
    // The strip gets what the name column leaves: the screen width less a 15-point margin, the
    // name's width and another 15-point gap.
    const double visible = W - (15 + N + 15);
    // Just one column more than fits, then all columns fit.
    const int fits = static_cast<int>(visible / 44);
    // One row object goes through both rounds, with the overflowing set of columns first. The
    // second round thus also checks that a row which was scrolled and then given fewer columns
    // settles properly.
    for (int count : {fits + 1, fits}) {
        SCOPED_TRACE(count);
        std::vector<std::shared_ptr<KQRulesModel>> rules;
        for (int i = 0; i < count; ++i) rules.push_back(KQRulesModel::initWithDictionary(rule("score", "得分")));
        row->confiSelfWithArray(rules);
        // The strip is laid out with its new columns before the fade edges are worked out, because
        // whether the right edge shows depends on how wide the columns are together.
        row->myCollectionView()->layoutIfNeeded();
        row->dealWithleftTipImageView(row->leftTipImageView());
        row->dealWithRightTipImageView(row->rightTipImageView());
        // In the second round the strip was left scrolled to its end by the first, yet the left
        // edge has to be hidden again.
        EXPECT_TRUE(row->leftTipImageView()->isHidden());
        EXPECT_EQ(row->rightTipImageView()->isHidden(), count * 44 <= visible);
        if (count * 44 > visible) {
            // The furthest offset is the columns' width less the visible part. If 200 points were
            // visible, 4 columns would fit, 5 would take 220, and the end would be at 20. There
            // the edges swap: the left one shows and the right one is hidden.
            row->myCollectionView()->setContentOffset(Point(count * 44 - visible, 0));
            row->dealWithleftTipImageView(row->leftTipImageView());
            row->dealWithRightTipImageView(row->rightTipImageView());
            EXPECT_FALSE(row->leftTipImageView()->isHidden());
            EXPECT_TRUE(row->rightTipImageView()->isHidden());
        }
    }
}

class BoxScoreTest : public EventsTest {
protected:
    // The answer is queued before the page is shown, because showing the page is what sends its
    // first request. The page comes back with that answer taken in.
    std::shared_ptr<KQBasketballStatisticsViewController> open(const Json& first) {
        answer(kBasketballStats, first);
        auto page = KQBasketballStatisticsViewController::initWithCompetition(gameModel("13", "basketball"));
        show(page);
        return page;
    }
    // A null entry becomes an empty name, so it shows up as a difference in the comparison instead
    // of stopping the test.
    static std::vector<std::string> names(const KQBasketballStatisticsViewController::Players& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e ? e->playerName() : std::string());
        return out;
    }
    // The periods' table, as it lies in the list's header.
    static std::shared_ptr<TableView> periodTable(const KQBasketballStatisticsViewController& page) {
        return std::dynamic_pointer_cast<TableView>(kqtest::findView(page.tableView()->tableHeaderView(), "TableView"));
    }
};

TEST_F(BoxScoreTest, ShownColumnsInOrderAndTheTeamsInTheirTables) {
    struct Case {
        const char* name;
        std::vector<Json> players;
        std::vector<std::string> home, guest;
    };
    // In these cases the players of 201 fill the home table and the others the guest table, each
    // in the order of the answer, whichever team comes first. A player of another team, or of
    // none, lands among the guests. When no entry belongs to 201 or 202, both tables stay empty
    // and the list has no sections.
    const Case cases[] = {
        {"home first", {player("201", "甲", 1), player("201", "乙", 2), player("202", "丙", 3)}, {"甲", "乙"}, {"丙"}},
        {"guest first", {player("202", "丙", 3), player("201", "甲", 1), player("202", "丁", 4)}, {"甲"}, {"丙", "丁"}},
        {"a third team goes with the other group",
         {player("201", "甲", 1), player("209", "戊", 9), player("202", "丙", 3)},
         {"甲"},
         {"戊", "丙"}},
        {"no team matches", {player("301", "甲", 1), player("302", "乙", 2)}, {}, {}},
        {"first entry without a team",
         {Json{{"playerName", "无"}}, player("202", "丙", 3), player("201", "甲", 1)},
         {"甲"},
         {"无", "丙"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clear();
        auto page = open(
            boxScore(c.players, {rule("score", "得分"), rule("turnover", "失误", 0), rule("assist", "助攻")}));
        std::vector<std::string> titles;
        for (const auto& r : page->rulesArray()) titles.push_back(r->KeyCnName());
        // The turnover column has show 0 and is dropped; the other two keep their order.
        EXPECT_EQ(titles, (std::vector<std::string>{"得分", "助攻"}));
        EXPECT_EQ(names(page->gameHostTeamPlayerArray()), c.home);
        EXPECT_EQ(names(page->gameGuestTeamPlayerArray()), c.guest);
        EXPECT_EQ(page->tableView()->numberOfSections(), c.home.empty() && c.guest.empty() ? 0 : 2);
    }
}

// Opened during a live game, a statistics page asks at the event the game
// detail gives it before it loads (the one the picture has reached, whose
// score the page shows), not for all of the game so far: the periods then
// add up to the total beside them from the first answer on.
TEST_F(BoxScoreTest, OpenedDuringALiveGameTheFirstRequestAsksAtTheGivenEvent) {
    answer(kBasketballStats, boxScore({player("201", "甲", 1)}, {rule("score", "得分")}));
    auto reached = eventModel(5013042, "5");
    reached->setTeamAScore("64");
    reached->setTeamBScore("62");
    auto page = KQBasketballStatisticsViewController::initWithCompetition(gameModel("13", "basketball"));
    // This must come before the page is shown: loading sends the request, and the event has to be
    // known by then for its number to replace the 0.
    page->startAtLiveEvent(reached);
    show(page);
    ASSERT_EQ(requestsTo(kBasketballStats).size(), 1u);
    EXPECT_EQ(body(requestsTo(kBasketballStats)[0]), (Json{{"gameId", "5013"}, {"gameEventSequenceNo", "5013042"}}));
    EXPECT_EQ(page->model()->teamAScore(), "64") << "the total beside the periods is the event's";
    EXPECT_EQ(page->model()->teamBScore(), "62");

    // The football page follows the same rule, with an event of its own.
    answer(kFootballStats, Json{{"code", "0"}, {"data", {{"footBallEventsStatistics", Json::array()}}}});
    auto football = KQFootballStatisticsViewController::initWithCompetiton(gameModel("11", "football"));
    football->startAtLiveEvent(eventModel(5012030, "53"));
    show(football);
    ASSERT_EQ(requestsTo(kFootballStats).size(), 1u);
    EXPECT_EQ(body(requestsTo(kFootballStats)[0])["gameEventSequenceNo"], "5012030");
}

TEST_F(BoxScoreTest, PeriodTitlesAndTheRequestsOfLiveEvents) {
    // Six periods are two more than the header shows at once, which gives both overtime titles and
    // a strip that can scroll.
    auto page = open(boxScore({player("201", "甲", 1)}, {rule("score", "得分")}, 6));
    std::vector<std::string> titles;
    for (const auto& n : page->gameNodesArray())
        titles.push_back(KQBasketballStatisticsViewController::periodTitle(n->competitionNode()));
    // The first four periods are titled by their number alone. From the fifth on the count starts
    // again, so B5 reads OT1 and B6 reads OT2. An empty name gives an empty title.
    EXPECT_EQ(titles, (std::vector<std::string>{"1", "2", "3", "4", "OT1", "OT2"}));
    EXPECT_EQ(KQBasketballStatisticsViewController::periodTitle(""), "");
    // Four periods fit; the fifth shows once the strip is scrolled, and
    // the right fade edge goes at the strip's end.
    EXPECT_TRUE(containsText(page->view(), "4"));
    EXPECT_FALSE(containsText(page->view(), "OT1"));
    auto periodHeader = periodTable(*page)->headerViewForSection(0);
    ASSERT_TRUE(periodHeader);
    // Tag 2000 is the right fade edge of the period header and 2001 the left one. At offset 0
    // there are still periods to the right, so the right edge shows.
    EXPECT_FALSE(periodHeader->viewWithTag(2000)->isHidden());
    const double S = page->scoreLabelWidth();
    // With four of six columns in view, the end of the strip lies two column widths in, at 2 * S.
    page->totalScoreHeaderCollectionView()->setContentOffset(Point(2 * S, 0));
    EXPECT_TRUE(containsText(page->view(), "OT1"));
    EXPECT_EQ(page->totalContentOffSetX(), 2 * S);
    EXPECT_TRUE(periodHeader->viewWithTag(2000)->isHidden());
    EXPECT_FALSE(periodHeader->viewWithTag(2001)->isHidden());
    EXPECT_TRUE(containsText(page->view(), "球员统计 - 星光雷霆篮球队"));
    EXPECT_EQ(body(requestsTo(kBasketballStats)[0]), (Json{{"gameId", "5013"}, {"gameEventSequenceNo", "0"}}));

    page->reloadBasketballEventDataWithModel(nullptr);
    settle();
    EXPECT_EQ(requestsTo(kBasketballStats).size(), 1u);

    // Two quick events: both are asked; the answer that arrives last is shown.
    loader->clear();
    // The first event's answer takes 2 seconds and the second's only half a second, so they arrive
    // in the reverse order of the requests.
    answer(kBasketballStats, boxScore({player("201", "慢", 1)}, {rule("score", "得分")}), 2.0);
    answer(kBasketballStats, boxScore({player("201", "快", 1)}, {rule("score", "得分")}), 0.5);
    auto first = eventModel(1234, "5");
    first->setTeamAScore("60");
    first->setTeamBScore("57");
    page->reloadWithLiveEvent(first);
    page->reloadWithLiveEvent(eventModel(1235, "6"));
    // Neither answer is in yet, but the 60 of the first event has already given way to the score
    // of the second.
    EXPECT_EQ(page->model()->teamAScore(), "21") << "each event's scores go into the game before its request";
    // One second in, only the half-second answer has arrived. After the next two, three in all,
    // the slow one has come as well and has taken its place.
    advance(1);
    EXPECT_EQ(names(page->gameHostTeamPlayerArray()), (std::vector<std::string>{"快"}));
    advance(2);
    EXPECT_EQ(names(page->gameHostTeamPlayerArray()), (std::vector<std::string>{"慢"}));
    // The list still holds the request sent on opening, so the two events are at index 1 and 2.
    auto sent = requestsTo(kBasketballStats);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(body(sent[1])["gameEventSequenceNo"], "1234");
    EXPECT_EQ(body(sent[2])["gameEventSequenceNo"], "1235");

    // A refusal replaces nothing; an accepted answer without players keeps them.
    loader->clear();
    answer(kBasketballStats, Json{{"code", "1"}});
    answer(kBasketballStats, boxScore({}, {rule("score", "得分")}, 5));
    page->reloadWithLiveEvent(eventModel(1236, "5"));
    advance(0.1);
    // The four periods came with the last accepted answer; the one with code "1" leaves them as
    // they were.
    EXPECT_EQ(page->gameNodesArray().size(), 4u);
    page->reloadWithLiveEvent(eventModel(1237, "5"));
    advance(0.1);
    // An accepted answer is taken in by parts: its five periods replace the four, while its empty
    // player list leaves 慢 in the home table.
    EXPECT_EQ(page->gameNodesArray().size(), 5u);
    EXPECT_EQ(names(page->gameHostTeamPlayerArray()), (std::vector<std::string>{"慢"}));
}

TEST_F(BoxScoreTest, StripsMoveTogetherAndRowsBuiltLaterTakeTheOffset) {
    // Fifteen players for each team make the list longer than the screen, so some rows come into
    // view only after scrolling.
    std::vector<Json> players;
    for (int i = 0; i < 15; ++i) players.push_back(player("201", "主" + std::to_string(i), i));
    for (int i = 0; i < 15; ++i) players.push_back(player("202", "客" + std::to_string(i), i));
    // Ten columns of 44 points take 440, more than the whole 375-point screen. Even with no room
    // lost to the names, the strip could scroll by 65, so the offset of 60 used below is within
    // its range.
    std::vector<Json> rules;
    for (const char* key : {"score", "backboard", "assist", "steal", "blocking", "twoPointShot", "threePointShot",
                            "freeThrow", "efficiency", "foul"})
        rules.push_back(rule(key, key));
    auto page = open(boxScore(players, rules));
    auto table = page->tableView();
    // Laid out first, so that the header and the visible cells asked for below are there.
    table->layoutIfNeeded();
    auto header = table->headerViewForSection(0);
    ASSERT_TRUE(header);
    std::shared_ptr<CollectionView> strip;
    for (const auto& v : header->subviews())
        if (auto s = std::dynamic_pointer_cast<CollectionView>(v)) strip = s;
    ASSERT_TRUE(strip);
    ASSERT_TRUE(header->viewWithTag(1001)->isHidden()) << "no left fade edge at offset 0";

    // The user drags a row's strip: every visible row and header follows.
    auto rows = table->visibleCells();
    // At least three rows are needed for the dragged one, the second, to have a neighbour on
    // either side that must follow it.
    ASSERT_GE(rows.size(), 3u);
    auto dragged = std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(rows[1]);
    ASSERT_TRUE(dragged);
    // Setting the offset stands for the drag. The page has to notice it, keep it in contentOfSetX
    // and pass it on to the header's strip and the other rows.
    dragged->myCollectionView()->setContentOffset(Point(60, 0));
    EXPECT_EQ(page->contentOfSetX(), 60);
    EXPECT_EQ(strip->contentOffset().x, 60);
    EXPECT_FALSE(header->viewWithTag(1001)->isHidden());
    for (const auto& r : table->visibleCells()) {
        auto row = std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(r);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->myCollectionView()->contentOffset().x, 60);
        EXPECT_FALSE(row->leftTipImageView()->isHidden());
    }

    // Dragging the header's strip moves the rows too.
    strip->setContentOffset(Point(20, 0));
    EXPECT_EQ(page->contentOfSetX(), 20);
    for (const auto& r : table->visibleCells())
        EXPECT_EQ(std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(r)->myCollectionView()->contentOffset().x,
                  20);

    // Rows and the guest header that come into view later take the offset.
    table->scrollToRowAtIndexPath(IndexPath::forRow(10, 1), TableViewScrollPosition::Top, false);
    table->layoutIfNeeded();
    for (const auto& r : table->visibleCells())
        EXPECT_EQ(std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(r)->myCollectionView()->contentOffset().x,
                  20);
    // The guest header is checked only if the table has one to give at this scroll position.
    if (auto guest = table->headerViewForSection(1)) {
        for (const auto& v : guest->subviews())
            if (auto s = std::dynamic_pointer_cast<CollectionView>(v)) EXPECT_EQ(s->contentOffset().x, 20);
    }

    // The period strips move as one of their own.
    auto periodRows = periodTable(*page)->visibleCells();
    // One row for each team. Their shared offset is kept in totalContentOffSetX, apart from the
    // contentOfSetX of the player tables, so moving one group must leave the other alone.
    ASSERT_EQ(periodRows.size(), 2u);
    auto home = std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(periodRows[0]);
    home->myCollectionView()->setContentOffset(Point(5, 0));
    EXPECT_EQ(page->totalContentOffSetX(), 5);
    EXPECT_EQ(
        std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(periodRows[1])->myCollectionView()->contentOffset().x,
        5);
    EXPECT_EQ(page->contentOfSetX(), 20) << "the player tables stay where they were";
}

// Each statistics page tells the game page of its list's scrolling by its
// own notice (the basketball page for its main list only).
TEST_F(BoxScoreTest, EachStatisticsPageScrollsUnderItsOwnNotice) {
    // Writes down each notice with the page it stands for and the vertical offset. Both pages
    // report to the same listener, so a notice sent under the wrong name or sent once too often
    // shows up in the list.
    struct GamePage : KQGameDetailPageListener {
        std::vector<std::pair<std::string, double>> heard;
        void statisticsScrollWithContentOffSet(Point p) override { heard.emplace_back("basketball", p.y); }
        void footcompetitionDidScrollWithContentOffSet(Point p) override { heard.emplace_back("football", p.y); }
    };
    auto listener = std::make_shared<GamePage>();
    auto basketball = open(boxScore({player("201", "甲", 1)}, {rule("score", "得分")}));
    // Set after the page is open, so that nothing from loading gets into the list and the first
    // entry is the scroll made next.
    basketball->setPageListener(listener);
    basketball->tableView()->setContentOffset(Point(0, 30));
    // Scrolling the inner period table must add no entry, which is why the list is still expected
    // to hold just one.
    if (auto periods = periodTable(*basketball)) periods->setContentOffset(Point(0, 12));
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0], std::make_pair(std::string("basketball"), 30.0));

    answer(kFootballStats, Json{{"code", "0"}, {"data", {{"footBallEventsStatistics", Json::array()}}}});
    auto football = KQFootballStatisticsViewController::initWithCompetiton(gameModel("21", "football"));
    show(football);
    football->setPageListener(listener);
    auto table = std::dynamic_pointer_cast<TableView>(kqtest::findView(football->view(), "TableView"));
    ASSERT_TRUE(table);
    table->setContentOffset(Point(0, 20));
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[1], std::make_pair(std::string("football"), 20.0));
}

}  // namespace
