// The own record page on the virtual clock with the in-process loader
// answering, its per-game statistics rows and its career blocks: the column
// sets, the strips moving as one sheet, the playing time texts and the
// paging (one request at a time, retries from page 1, every game once,
// nothing after an empty page).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQGameFiguresModel.h"
#include "api/models/KQPlayerCareerModel.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "foundation/KQDateFormatter.h"
#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/ShareKit.h"
#include "platform/net/Reachability.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "players/KQMyDataTableViewCell.h"
#include "players/KQMyDataView.h"
#include "players/KQPlayerDataViewController.h"
#include "players/KQPlayersScreens.h"
#include "shell/KQShellScreens.h"
#include "widgets/KQShareView.h"
#include "widgets/QPRefresh.h"
#include "widgets/QPRefreshFooterView.h"
#include "widgets/VNAlertView.h"
#include "tests/players/PlayersScreenTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/screens/ScreenTest.h"

using namespace platform;

namespace {

// The loader is given answers under the full address, so queue() and the failing cases join this
// base to one of the paths below, while bodies() is asked with the path alone. A changed base here
// must match the one the pages send to.
constexpr const char* kMyDataApiBase = "http://127.0.0.1:9/api/";
constexpr const char* kBasketball = "my/getPlayerBasketballData";
constexpr const char* kFootball = "my/getPlayerFootballData";

using Row = KQMyDataTableViewCell;

// The record of one game of a statistics answer.
KQGameFiguresModel figures(const Json& game) { return *KQGameFiguresModel::initWithDictionary(game); }

// Row dates leave the year out for games of the current year, so test data and expected texts take
// the year from the same wallNow(). A year written out as a literal would turn "1月2日" into a text
// with a year once the clock's year differed.
std::string thisYear() { return KQDateFormatter("yyyy").stringFromDate(wallNow()); }

// A basketball game of the user's, numbered n.
Json basketGame(int n) {
    // The id depends on n alone: game 0 is "1000" and game 19 is "1019" on whichever page it
    // stands. The paging test needs this to send the same game twice and see it counted as one.
    return Json{{"gameId", std::to_string(1000 + n)},
                {"gameStartTime", thisYear() + "-01-02 19:30:00"},
                {"gameHomeTeamName", "主队" + std::to_string(n)},
                {"gameGuestTeamName", "客队"},
                {"score", 10 + n},
                {"efficiency", 12},
                {"isFirst", 1}};
}

// Builds a successful answer (code "0") holding the games from up to from + count - 1: from 19 and
// count 6 gives games 19 to 24. A count of 0 gives an empty list under the key, which the paging
// takes as its end. The sport decides listKey.
Json gamesPage(const char* listKey, int from, int count, Json careers = Json::array()) {
    Json list = Json::array();
    for (int n = from; n < from + count; ++n) list.push_back(basketGame(n));
    return Json{{"code", "0"}, {"data", {{"careers", careers}, {listKey, list}}}};
}

// ---- The row's column sets ---------------------------------------------------

TEST(MyDataRow, ColumnSetsOfTheFourKinds) {
    EXPECT_EQ(Row::basketTitles().size(), 22u);
    EXPECT_EQ(Row::footTitles().size(), 16u);
    EXPECT_EQ(Row::teamBasketTitles().size(), 9u);
    EXPECT_EQ(Row::teamFootTitles().size(), 15u);
    // Despite its name this record has one key. That is enough for a full set of columns, each as
    // long as its title list, so values stay under their titles however little the service sends.
    // A record without keys builds no strip at all, as the last test shows.
    const Json empty = Json{{"gameId", "1"}};
    EXPECT_EQ(Row::translateBasketDic(figures(empty)).size(), 22u);
    EXPECT_EQ(Row::translateFootDic(figures(empty)).size(), 16u);
    EXPECT_EQ(Row::translateTeamBasketDic(figures(empty), "A").size(), 9u);
    EXPECT_EQ(Row::translateTeamFootDic(figures(empty), "A").size(), 15u);
    // The widths the strips scroll over.
    const std::pair<size_t, double> content[] = {{22, 1180}, {16, 880}, {9, 530}, {15, 830}};
    // The four sums also fix the parts between them: the first nine columns take 530, the next six
    // 300 (830 - 530), the sixteenth 50 and the last six 300. A changed width in an early column
    // therefore shows up in all four totals.
    for (const auto& [columns, width] : content) {
        double sum = 0;
        for (size_t i = 0; i < columns; ++i) sum += Row::columnWidth(i);
        EXPECT_DOUBLE_EQ(sum, width) << columns;
    }
}

TEST(MyDataRow, PlayerBasketballColumns) {
    struct Case {
        const char* what;
        Json record;
        size_t column;
        std::string shown;
    };
    // The hit fields come as a number, as text, as a fraction and as null. They add up as 2 + 3 +
    // 1.5 with null counting nothing, which is 6.5, and column 7 shows 6 because the fraction is
    // dropped.
    const Json hits = {
        {"threePointShotHit", 2}, {"twoPointShotHit", "3"}, {"freeThrowShotHit", 1.5}, {"onePointShotHit", nullptr}};
    // Rates are cut and not rounded, so 66.67 gives 66%, and a missing rate leaves the bare
    // percent sign. A start flag of 0, as number or text, reads 否, while a missing flag reads 是.
    // Team names keep six characters, counted as characters and not bytes, so a Chinese name is
    // not split inside its UTF-8 sequence.
    const Case cases[] = {
        {"hits summed", hits, 7, "6"},
        {"no hits", Json{{"score", 1}}, 7, "0"},
        {"rate cut at the point", Json{{"freeThrowShotHitRate", 66.67}}, 16, "66%"},
        {"rate without a point", Json{{"freeThrowShotHitRate", 50}}, 16, "50%"},
        {"rate missing", Json{{"score", 1}}, 16, "%"},
        {"not a starter", Json{{"isFirst", 0}}, 21, "否"},
        {"not a starter (text)", Json{{"isFirst", "0"}}, 21, "否"},
        {"a starter", Json{{"isFirst", 1}}, 21, "是"},
        {"start unknown", Json{{"score", 1}}, 21, "是"},
        {"score as it is", Json{{"score", 23}}, 2, "23"},
        {"null score", Json{{"score", nullptr}}, 2, ""},
        {"cut home, unknown guest", Json{{"gameHomeTeamName", "ABCDEFGHIJ"}}, 1, "ABCDEF vs 未知球队2"},
        {"cut at characters", Json{{"gameHomeTeamName", "星光雷霆篮球俱乐部"}, {"gameGuestTeamName", ""}}, 1,
         "星光雷霆篮球 vs 未知球队2"},
        {"unknown home", Json{{"gameGuestTeamName", "Bravo"}}, 1, "未知球队1 vs Bravo"},
    };
    for (const Case& c : cases) {
        const auto columns = Row::translateBasketDic(figures(c.record));
        // Stops the test before the index below could run past the end of the vector, which would
        // be undefined behaviour and not a plain failure.
        ASSERT_GT(columns.size(), c.column);
        EXPECT_EQ(columns[c.column], c.shown) << c.what;
    }
}

TEST(MyDataRow, TeamColumnsAndDates) {
    // The own team is passed as "Alpha" while two records call it "Alpha FC", once at home and
    // once as guest. Both must show Bravo, so the match cannot ask for equal names. The third
    // record shows that an opponent's name stays whole here, unlike the six-character cut in the
    // player's rows.
    const std::pair<Json, std::string> opponents[] = {
        {Json{{"gameHomeTeamName", "Alpha FC"}, {"gameGuestTeamName", "Bravo"}}, "Bravo"},
        {Json{{"gameHomeTeamName", "Bravo"}, {"gameGuestTeamName", "Alpha FC"}}, "Bravo"},
        {Json{{"gameHomeTeamName", "Bravo United Club"}, {"gameGuestTeamName", "Alpha"}}, "Bravo United Club"}};
    for (const auto& [game, shown] : opponents) {
        EXPECT_EQ(Row::translateTeamBasketDic(figures(game), "Alpha")[1], shown) << game.dump();
        EXPECT_EQ(Row::translateTeamFootDic(figures(game), "Alpha")[1], shown) << game.dump();
    }
    // Team rows show the hit counts one by one instead of summed. Each loses its fraction whether
    // it came as number or text: 2.9 gives 2 and "4.2" gives 4. A missing count reads 0.
    const auto team = Row::translateTeamBasketDic(figures(Json{{"threePointShotHit", 2.9}, {"twoPointShotHit", "4.2"}}),
                                                  "A");
    EXPECT_EQ(team[5], "2");
    EXPECT_EQ(team[6], "4");
    EXPECT_EQ(Row::translateTeamBasketDic(figures(Json{{"score", 1}}), "A")[5], "0");

    // Month and day lose their leading zeros, so 04-07 becomes 4月7日, and a year other than the
    // current one is put in front. The third start has a date but no time of day, and the expected
    // text does not carry its date.
    const std::pair<std::string, std::string> dates[] = {{thisYear() + "-04-07 10:00:00", "4月7日"},
                                                         {"2015-12-30 20:00:00", "2015年12月30日"},
                                                         {"2015-12-30", ""},
                                                         {"", ""}};
    for (const auto& [start, shown] : dates) EXPECT_EQ(Row::getCommentTimeWith(start), shown) << start;
}

// ---- The career blocks -----------------------------------------------------

TEST(MyDataBlocks, PlayingTimeTexts) {
    // Minutes are padded to two digits and hours appear from 60 on: 65 is one hour and five
    // minutes, so 01h05min. At 6000 minutes the hours need three digits and the minutes part is
    // left off, giving 100h.
    const std::pair<const char*, const char*> times[] = {{"", "00min"},       {"0", "00min"},  {"5", "05min"},
                                                         {"9", "09min"},      {"59", "59min"}, {"65", "01h05min"},
                                                         {"600", "10h00min"}, {"6000", "100h"}};
    for (const auto& [minutes, shown] : times)
        EXPECT_EQ(KQPlayerRecordIndexModel::playingTimeText(minutes), shown) << minutes;
    using Units = std::vector<std::pair<size_t, size_t>>;
    // Each pair is the start and length of a unit inside the text. In "01h05min" the h stands at 2
    // with length 1 and the min at 5 with length 3; in "100h" the wider number moves the h to 3.
    EXPECT_EQ(KQPlayerRecordIndexModel::playingTimeUnits("05min"), (Units{{2, 3}}));
    EXPECT_EQ(KQPlayerRecordIndexModel::playingTimeUnits("01h05min"), (Units{{2, 1}, {5, 3}}));
    EXPECT_EQ(KQPlayerRecordIndexModel::playingTimeUnits("100h"), (Units{{3, 1}}));
}

TEST(MyDataBlocks, RecordCellsAndMilestones) {
    auto record = std::make_shared<KQPlayerRecordIndexModel>();
    record->setScoreAvg("8");
    record->setWinRondaSum("3");
    record->setLoseRondaSum("5");
    auto basketball = std::make_shared<KQMyDataView>(Rect(0, 30, 375, 180));
    // Building the view also writes to the record it is handed: the average "8" comes back as
    // "8.0", and the count that was not set comes back as "0". Code that shares the record sees
    // the display texts afterwards.
    basketball->createBasketballCareerMaxView(record);
    auto shown = kqtest::texts(basketball);
    for (const char* text : {"3/5", "8.0", "胜/负", "场次", "得分", "篮板", "助攻"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    EXPECT_EQ(record->scoreAvg(), "8.0") << "kept in the record";
    EXPECT_EQ(record->goOnSum(), "0");

    auto football = std::make_shared<KQMyDataView>(Rect(0, 30, 375, 180));
    // A null record is allowed and gives the zero texts, so the block can be built before there
    // are any figures.
    football->createFootballCareerMaxView(nullptr);
    shown = kqtest::texts(football);
    for (const char* text : {"0/0", "00min", "首发/上场", "总射正/总射门", "上场时间"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;

    const std::pair<long long, const char*> icons[] = {{1, "我的战绩-02.png"},
                                                       {101, "我的战绩-02.png"},
                                                       {2, "我的战绩-01.png"},
                                                       {103, "我的战绩-01.png"},
                                                       {3, "我的战绩-03.png"},
                                                       {102, "我的战绩-03.png"},
                                                       {4, ""}};
    // Template ids come in pairs that share a picture, and the pairs do not follow the last digit:
    // 102 goes with 3 and 103 goes with 2.
    for (const auto& [id, image] : icons) EXPECT_EQ(KQMyDataView::careerImageName(id), image) << id;
    KQPlayerCareerModel career;
    career.setCareerDesc("单场得分 30+");
    // Template 4 has no picture, so the logo keeps its place at 30 by 30 but holds no image. The
    // line at 69.5 with height 0.5 ends exactly at the block's height of 70, which the page's
    // header height counts on.
    career.setCareerTemplateId(4);
    auto entry = std::make_shared<KQMyDataView>();
    entry->createCareerViewWithModel(career);
    EXPECT_DOUBLE_EQ(entry->height(), 70);
    EXPECT_EQ(entry->careerLogo()->frame(), Rect(15, 20, 30, 30));
    EXPECT_FALSE(entry->careerLogo()->image());
    EXPECT_EQ(entry->lineView()->frame(), Rect(0, 69.5, 375, 0.5));
    EXPECT_EQ(entry->detailLabel()->text(), "单场得分 30+");
}

// ---- The page ----------------------------------------------------------------

class MyDataPageTest : public PlayersScreenTest {
protected:
    // The base fixture is set up first. The site and user id set here come back in the checks: the
    // id as playerId in the request and both of them in the share address. Tests for another sport
    // set it again before they call open().
    void SetUp() override {
        PlayersScreenTest::SetUp();
        Settings::shared().set("share.mobileSite", "https://m.example.org/");
        KQUtility::setUseId("90001");
        KQUtility::setCurrentSportType("basketball");
    }
    // The page is released before the base fixture is taken down, and the site setting is put back
    // to null so that it does not carry over into later tests.
    void TearDown() override {
        page.reset();
        Settings::shared().set("share.mobileSite", Json());
        PlayersScreenTest::TearDown();
    }
    // Answers queued for one path are used up in order, one per request, so a test queues its
    // pages in the order they will be asked for. The delay keeps a request under way for that many
    // seconds of virtual time.
    void queue(const char* path, const Json& envelope, double delay = 0) {
        TableURLLoader::Answer a;
        a.body = envelope.dump();
        a.delay = delay;
        loader->answer(std::string(kMyDataApiBase) + path, a);
    }
    // Answers have to be queued before this call, because the page sends its first request while
    // it is being shown. A failed ASSERT_TRUE returns from this helper but not from the calling
    // test.
    void open() {
        page = std::dynamic_pointer_cast<KQPlayerDataViewController>(KQShellScreens::playerData()());
        ASSERT_TRUE(page);
        push(page);
    }
    // Calls the loading method directly instead of playing a drag. The checks before it make sure
    // that the table and its footer exist, as the user could not pull without them.
    void pullUp() {
        ASSERT_TRUE(page->dataTableView());
        ASSERT_TRUE(QPRefresh::footer(page->dataTableView()));
        page->loadMoreData();
    }
    // The count includes the title row, so 20 games give 21. The value -1 stands for a page
    // without a table, which keeps it apart from a table with no rows.
    int rows() const { return page->dataTableView() ? page->dataTableView()->numberOfRowsInSection(0) : -1; }
    // Reads the games the page holds for the shown sport and not the cells, so games scrolled out
    // of view are included.
    std::vector<std::string> shownGameIds() const {
        std::vector<std::string> ids;
        for (const auto& game : page->matchData(page->shownSport())) ids.push_back(game->gameId());
        return ids;
    }
    std::vector<std::shared_ptr<Row>> visibleRows() const {
        std::vector<std::shared_ptr<Row>> out;
        for (const auto& cell : page->dataTableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<Row>(cell)) out.push_back(row);
        return out;
    }
    void scrollTableTo(double y) {
        page->dataTableView()->setContentOffset(Point(0, y));
        settle(0);
    }

    // The test shares ownership, so a popped page stays alive until the next open() replaces it or
    // TearDown releases it.
    std::shared_ptr<KQPlayerDataViewController> page;
};

TEST_F(MyDataPageTest, FirstPageBuildsHeaderAndRowsWithTheRequestParameters) {
    Json careers = Json::array({Json{{"id", 1}, {"careerDesc", "加入星光雷霆篮球队"}, {"careerTemplateId", 1}},
                                Json{{"id", 2}, {"careerDesc", "单场得分 30+"}, {"careerTemplateId", 2}}});
    queue(kBasketball, gamesPage("basketballStatisticsList", 0, 20, careers));
    open();
    ASSERT_TRUE(page->dataTableView());
    EXPECT_EQ(rows(), 21);
    EXPECT_TRUE(kqtest::containsText(page->view(), "我的战绩"));
    EXPECT_TRUE(kqtest::containsText(page->view(), "加入星光雷霆篮球队"));
    EXPECT_TRUE(kqtest::containsText(page->view(), "青岚运动馆数据"));
    EXPECT_TRUE(kqtest::containsText(page->view(), "比赛数据"));
    EXPECT_FALSE(page->rightItem()->isHidden());
    // The two milestones take 70 each, with 10 above and below them and 250.5 for the rest of the
    // header, 410.5 in all.
    EXPECT_DOUBLE_EQ(page->tableHeaderView()->frame().height(), 10 + 2 * 70 + 10 + 250.5);
    auto sent = bodies(kBasketball);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["pageIndex"], 1);
    EXPECT_EQ(sent[0]["pageSize"], "20");
    EXPECT_EQ(sent[0]["playerId"], "90001");
    EXPECT_FALSE(jsonText(sent[0], "clientId").empty());
    EXPECT_TRUE(bodies(kFootball).empty());
    EXPECT_FALSE(UserDefaults::standard().string("DATAVISIT").empty());

    // Row 0 titles, row n the game n - 1 with the fixed efficiency column.
    auto title = std::dynamic_pointer_cast<Row>(page->dataTableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isTop());
    EXPECT_EQ(title->fixLabel()->text(), "效率");
    auto first = std::dynamic_pointer_cast<Row>(page->dataTableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collectioneArray()[1], "主队0 vs 客队");
    EXPECT_EQ(first->collectioneArray()[0], "1月2日");
    EXPECT_EQ(first->fixLabel()->text(), "12");
}

TEST_F(MyDataPageTest, PagingOneRequestAtATimeEveryGameOnceStopsAfterAnEmptyPage) {
    queue(kBasketball, gamesPage("basketballStatisticsList", 0, 20));
    // Page 2 repeats game 19 (the service's list moved on between pages).
    queue(kBasketball, gamesPage("basketballStatisticsList", 19, 6), 2.0);
    queue(kBasketball, gamesPage("basketballStatisticsList", 0, 0));
    open();
    ASSERT_EQ(rows(), 21);

    pullUp();
    pullUp();  // while page 2 is on its way
    // Half a second passes of the two that page 2 needs, so the third pull also meets a request
    // under way. The wait of 2.0 below then goes past the answer.
    settle(0.5);
    pullUp();
    EXPECT_EQ(bodies(kBasketball).size(), 2u) << "one request at a time";
    settle(2.0);
    ASSERT_EQ(bodies(kBasketball).size(), 2u);
    EXPECT_EQ(bodies(kBasketball)[1]["pageIndex"], 2);
    EXPECT_EQ(rows(), 26) << "games 0 to 24, game 19 once";
    // Sorting this copy brings equal ids next to each other, so adjacent_find reaches the end when
    // there is no repeat. Page 2 held six games of which five were new: 20 + 5 and the title row
    // make 26.
    auto ids = shownGameIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

    // A short page still asks for the next one; an empty one ends the paging.
    pullUp();
    settle(1.5);
    ASSERT_EQ(bodies(kBasketball).size(), 3u);
    EXPECT_EQ(bodies(kBasketball)[2]["pageIndex"], 3);
    EXPECT_EQ(rows(), 26);
    pullUp();
    settle(1.5);
    EXPECT_EQ(bodies(kBasketball).size(), 3u) << "nothing after an empty page";
    EXPECT_EQ(QPRefresh::footerRefreshingText(page->dataTableView()).value_or(""), "没有更多数据了");
    EXPECT_FALSE(page->errorView) << "an empty later page keeps the rows";
}

TEST_F(MyDataPageTest, RetryAfterAFailedPullUpStartsAgainFromPageOne) {
    queue(kBasketball, gamesPage("basketballStatisticsList", 0, 20));
    open();
    // Leftover answers are removed first, so that the failure is what the request for page 2
    // meets.
    loader->clear();
    loader->fail(std::string(kMyDataApiBase) + kBasketball, -1001);
    pullUp();
    settle(1.5);
    ASSERT_TRUE(page->errorView);
    EXPECT_TRUE(kqtest::containsText(page->errorView, "我的战绩加载失败了请点击重试"));
    EXPECT_TRUE(page->rightItem()->isHidden());

    loader->clear();
    queue(kBasketball, gamesPage("basketballStatisticsList", 0, 20));
    page->ReStartRequest();
    EXPECT_FALSE(page->dataTableView()) << "the rows are cleared";
    settle(1.5);
    auto sent = bodies(kBasketball);
    // The three requests are the first page, the failed pull and the retry, so clear() drops the
    // prepared answers but not the record of what was sent.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]["pageIndex"], 1);
    ASSERT_TRUE(page->dataTableView());
    EXPECT_EQ(rows(), 21) << "page 1 once, not appended to what was shown";
    EXPECT_FALSE(page->errorView);
    // After page 1 has arrived again the page counter stands at 2, so the next pull continues from
    // there and does not skip a page.
    EXPECT_EQ(page->pageToAsk(), 2);
}

TEST_F(MyDataPageTest, AnswersWithoutGamesAndFailures) {
    struct Case {
        const char* what;
        const char* sport;
        Json reply;
        long failure;
        const char* tip;
        bool share;
    };
    const char* noData = "我们正在努力计算，1+1+1+....\n请耐心等待";
    // The last column says whether the share button shows. Football shows it as soon as the answer
    // carries a careers list, even an empty one, while basketball needs a milestone in it. A code
    // other than "0", or no code, counts as a failure even when data came along.
    const Case cases[] = {
        {"basketball, no games, milestones", "basketball",
         Json{{"code", "0"}, {"data", {{"careers", Json::array({Json{{"careerDesc", "x"}}})}}}}, 0, noData, true},
        {"basketball, no games, no milestones", "basketball",
         Json{{"code", "0"}, {"data", {{"careers", Json::array()}, {"basketballStatisticsList", nullptr}}}}, 0, noData,
         false},
        {"football, no games, empty milestones", "football",
         Json{{"code", "0"}, {"data", {{"careers", Json::array()}}}}, 0, noData, true},
        // An answer without its data is one without games or milestones.
        {"null data", "football", Json{{"code", "0"}, {"data", nullptr}}, 0, noData, false},
        {"other code", "basketball", Json{{"code", "1"}}, 0, "我的战绩加载失败了请点击重试", false},
        {"other code, football", "football", Json{{"code", "1"}, {"data", {{"careers", Json::array()}}}}, 0,
         "我的战绩加载失败了请点击重试", false},
        {"not the envelope", "football", Json{{"data", {{"careers", Json::array()}}}}, 0,
         "我的战绩加载失败了请点击重试", false},
        {"no network", "other", Json(), -1009, "您的手机网络不太顺畅\n请检查网络设置或点击重试", false},
        {"time out", "basketball", Json(), -1001, "我的战绩加载失败了请点击重试", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's answer or failure, which could otherwise reply to this one.
        // The sport is set before open() because it decides the path asked: anything but
        // basketball, "other" included, goes to the football path.
        loader->clear();
        KQUtility::setCurrentSportType(c.sport);
        const char* path = std::string(c.sport) == "basketball" ? kBasketball : kFootball;
        if (c.failure) loader->fail(std::string(kMyDataApiBase) + path, c.failure);
        else queue(path, c.reply);
        open();
        EXPECT_FALSE(page->dataTableView());
        ASSERT_TRUE(page->errorView);
        EXPECT_TRUE(kqtest::containsText(page->errorView, c.tip));
        EXPECT_EQ(!page->rightItem()->isHidden(), c.share);
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(MyDataPageTest, SportOtherShowsFootballAndSharesItsOwnType) {
    KQUtility::setCurrentSportType("other");
    KQUtility::setUserInfo(Json{{"alias", "小明"}});
    queue(kFootball, gamesPage("footballStatisticsList", 0, 20));
    open();
    EXPECT_TRUE(bodies(kBasketball).empty());
    ASSERT_EQ(bodies(kFootball).size(), 1u);
    EXPECT_EQ(page->shownSport(), KQPlayerDataViewController::Football);
    auto title = std::dynamic_pointer_cast<Row>(page->dataTableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->collectioneArray().size(), 16u);

    page->rightButtonPressed();
    settle();
    // The link carries the user's own sport type, "other", although the page shows football. The
    // share texts take the name from the alias and the 20 from the games loaded.
    EXPECT_EQ(page->shortUrl(), "https://m.example.org/profile/90001?sporttype=other&h_source=2");
    ASSERT_TRUE(page->shareView);
    EXPECT_EQ(page->shareView->linkUrl, page->shortUrl());
    EXPECT_EQ(page->shareView->wechatTitle, "青岚运动馆见证了小明的比赛");
    EXPECT_EQ(page->shareView->wechatTimeLineContext, "青岚运动馆已为小明记录20场详细比赛数据,快来看看吧");
    EXPECT_NE(page->shareView->sinaContext.find(page->shortUrl() + "&channel=sina_weibo"), std::string::npos);
    EXPECT_NE(page->shareView->sinaContext.find("https://m.example.org/download"), std::string::npos);
    page->shareView->removeFromSuperview();

    // Without a local Wi-Fi connection (mobile data alone, or no network):
    // the alert and no panel.
    page->shareView.reset();
    // Looks for the alert among the direct subviews of the page's view. It is asked before each
    // round too, to make sure that the alert found later is a new one.
    auto shownAlert = [&]() -> std::shared_ptr<VNAlertView> {
        for (const auto& sub : page->view()->subviews())
            if (auto alert = std::dynamic_pointer_cast<VNAlertView>(sub)) return alert;
        return nullptr;
    };
    for (int status : {1, 0}) {
        SCOPED_TRACE(status);
        ASSERT_FALSE(shownAlert());
        Reachability::forceStatus(status);
        page->rightButtonPressed();
        settle();
        EXPECT_FALSE(page->shareView);
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_TRUE(kqtest::containsText(alert, "未连接到互联网，请检查网络配置"));
        alert->dismissWithClickedButtonIndex(0, false);
        settle();
    }
}

TEST_F(MyDataPageTest, DraggingOneStripMovesEveryVisibleRowOnce) {
    queue(kBasketball, gamesPage("basketballStatisticsList", 0, 20));
    open();
    // Leaves the last 40 points of the header in view, so the title row and a run of game rows are
    // on screen together.
    scrollTableTo(page->tableHeaderView()->frame().height() - 40);
    auto shown = visibleRows();
    ASSERT_GE(shown.size(), 8u);
    // Counts the offset changes of each row's strip. One drag must give exactly one change per
    // row: a row that passed its copied offset on again would push the counts higher. The
    // observers hold a reference to this vector, so it must not go away while they can still fire.
    std::vector<int> moves(shown.size(), 0);
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_FALSE(shown[i]->strips().empty());
        shown[i]->strips().front()->addObserver("contentOffset", [&moves, i](ScrollView&) { ++moves[i]; });
        if (auto left = shown[i]->contentView()->viewWithTag(Row::kLeftShadeTag)) {
            EXPECT_TRUE(left->isHidden());
            EXPECT_FALSE(shown[i]->contentView()->viewWithTag(Row::kRightShadeTag)->isHidden());
        }
    }
    // The user drags the title row's strip, then a game row's to the far end.
    shown.front()->strips().front()->setContentOffset(Point(120, 0));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(moves[i], 1) << "row " << i;
        EXPECT_DOUBLE_EQ(shown[i]->strips().front()->contentOffset().x, 120);
    }
    // The 22 columns are 1180 wide and 375 of them show, so the strip ends at offset 805. There
    // the shades swap: the left one appears since columns are hidden on that side, and the right
    // one goes.
    const double end = 1180 - 375;
    shown[3]->strips().front()->setContentOffset(Point(end, 0));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(moves[i], 2) << "row " << i;
        EXPECT_DOUBLE_EQ(shown[i]->strips().front()->contentOffset().x, end);
        if (auto left = shown[i]->contentView()->viewWithTag(Row::kLeftShadeTag)) {
            EXPECT_FALSE(left->isHidden());
            EXPECT_TRUE(shown[i]->contentView()->viewWithTag(Row::kRightShadeTag)->isHidden());
        }
    }
    // A row that scrolls into view arrives at the same offset.
    scrollTableTo(page->dataTableView()->contentSize().height - page->dataTableView()->bounds().height());
    // Rows reused or built after the drag did not see it happen, so they have to take over the
    // table's current offset when they appear.
    for (const auto& row : visibleRows()) {
        ASSERT_FALSE(row->strips().empty());
        EXPECT_DOUBLE_EQ(row->strips().front()->contentOffset().x, end);
    }
}

// A row normally passes its offset on to the others in its table. Here there is no table, and the
// offset must still be kept without one.
TEST(MyDataRowAlone, ARowOutsideATableMovesOnlyItself) {
    auto row = std::make_shared<Row>();
    row->createFootballCell(figures(basketGame(1)));
    ASSERT_TRUE(row->collectView());
    row->collectView()->setContentOffset(Point(40, 0));
    EXPECT_DOUBLE_EQ(row->collectView()->contentOffset().x, 40);
    auto empty = std::make_shared<Row>();
    empty->createBasketBallcell(figures(Json::object()));
    EXPECT_FALSE(empty->collectView()) << "a record with no keys builds no strip";
    EXPECT_FALSE(empty->contentView()->viewWithTag(Row::kRightShadeTag));
    auto team = std::make_shared<Row>();
    team->createTeamFootballCell(figures(basketGame(1)), "");
    EXPECT_EQ(team->teamName(), "team");
    // The team strip is 365 wide, 10 less than the 375 used for the player's strip, so the far end
    // of a team strip has to be worked out from its own width.
    EXPECT_DOUBLE_EQ(team->collectView()->frame().width(), 365);
}

}  // namespace
