// The basketball and football head-to-head panels and their rows.

#include <functional>

#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQFootballStaticsModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQHeadToHeadFetch.h"
#include "live/KQPlayerFootballDataBottomCell.h"
#include "live/KQPlayerFootballDataMiddleCell.h"
#include "live/KQPlayersBasketballDataNormalView.h"
#include "live/KQPlayersBasketballDataNormalViewCell.h"
#include "live/KQPlayersBasketballDataSmallCell.h"
#include "live/KQPlayersBasketballSmallView.h"
#include "live/KQPlayersFootballDataNormalView.h"
#include "live/UIPlayerFootballDataSmallMiddleCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/live/LiveTestSupport.h"

using namespace platform;
using namespace livetest;

namespace {

// Assists and rebounds are fixed at "4" and "6" and the score defaults to "10", so an expected
// side ends in "10", "4", "6" when it holds a player and is five empty texts when it does not.
std::shared_ptr<KQBasketballStatisticsModel> bPlayer(const std::string& team, const std::string& number,
                                                     const std::string& name, const std::string& score = "10") {
    auto p = std::make_shared<KQBasketballStatisticsModel>();
    p->setTeamId(team);
    p->setPlayerNumber(number);
    p->setPlayerName(name);
    p->setScore(score);
    p->setAssist("4");
    p->setBackboard("6");
    return p;
}

std::shared_ptr<KQPlayerModel> fPlayer(const std::string& number, const std::string& name) {
    auto p = std::make_shared<KQPlayerModel>();
    p->setPlayerNumber(number);
    p->setPlayerName(name);
    return p;
}

// The arguments stand in the order the row shows them: team A's count, the event's name, team B's
// count. The tests give the two sides different counts, so a swap of sides shows up in a plain
// comparison.
std::shared_ptr<KQFootballStaticsModel> stat(const std::string& a, const std::string& name, const std::string& b) {
    auto s = std::make_shared<KQFootballStaticsModel>();
    s->setTeamAEventsCount(a);
    s->setEventName(name);
    s->setTeamBEventsCount(b);
    return s;
}

// Numbers run from 1 and names from 0, so squad(11, "主") ends with number "11" and name "主10". The
// expected rows of the football test are written with this offset.
std::vector<std::shared_ptr<KQPlayerModel>> squad(int count, const std::string& prefix) {
    std::vector<std::shared_ptr<KQPlayerModel>> out;
    for (int i = 0; i < count; ++i) out.push_back(fPlayer(std::to_string(i + 1), prefix + std::to_string(i)));
    return out;
}

// What a basketball row shows, host five then guest five.
std::vector<std::string> rowTexts(const std::shared_ptr<TableViewCell>& cell) {
    // The cast goes to the base that the normal and the small row share, so one helper reads both
    // layouts. Its result is used directly: the cell handed in must exist and be a basketball row.
    auto row = std::dynamic_pointer_cast<KQPlayersBasketballRow>(cell);
    return {row->playerANumberLabel()->text(), row->playerANameLabel()->text(),  row->playerAScoreLabel()->text(),
            row->playerAAssistLabel()->text(), row->playerABoards()->text(),     row->playerBNumberLabel()->text(),
            row->playerBNameLabel()->text(),   row->playerBScoreLabel()->text(), row->playerBAssistLabel()->text(),
            row->playerBBoards()->text()};
}

class HeadToHeadPanelTest : public LiveTest {
protected:
    // Both basketball layouts, hosted in the window and laid out.
    std::vector<std::shared_ptr<KQPlayersBasketballPanel>> basketballPanels() {
        // New panels are loaded on each call, the normal layout first and the small one second.
        // They stay in host until the test ends, so a test may update and lay them out as often as
        // it likes.
        std::vector<std::shared_ptr<KQPlayersBasketballPanel>> out = {
            KQPlayersBasketballDataNormalView::loadFromLayout(), KQPlayersBasketballSmallView::loadFromLayout()};
        for (auto& p : out) host->addSubview(p);
        return out;
    }
    // Runs the pending layout at once, so that a test can read a table's rows right after an
    // update or a scroll instead of waiting for a later pass.
    static void layout(const std::shared_ptr<View>& v) { v->layoutIfNeeded(); }
};

// The header is the part the basketball and football panels have in common, so one table of cases
// is run through the shared base type. The checks after the loop cover what differs between the
// layouts.
TEST_F(HeadToHeadPanelTest, HeaderShowsPeriodCutNamesScoresAndTheTitle) {
    struct Case {
        std::shared_ptr<KQGameEventDescripsModel> event;
        std::shared_ptr<Model> game;
        std::vector<std::string> expected;  // node, host, guest, host score, guest score, title
    };
    auto noLeague = game("七个字的球队名", "六个字的球队", "");
    // Names are cut to six UTF-16 units without splitting a character. "队😀队队队队" is 1 + 2 + 4 = 7
    // units and loses its last character; in "队队队队队😀" the cut would fall inside the emoji, so five
    // units remain. A code without a period text, such as "XX" or an empty one, gives an empty
    // node label.
    const std::vector<Case> cases = {
        {event("33", "30", "B3"), game(), {"第三节", "猛龙队", "飞鹰队", "33", "30", "城市篮球联赛"}},
        {event("0", "0", ""), noLeague, {"", "七个字的球队", "六个字的球队", "0", "0", "对战双方数据"}},
        {event("1", "2", "FF"), game("Thunderbolt", "AB", "夏"), {"上半场", "Thunde", "AB", "1", "2", "夏"}},
        {event("1", "2", "XX"), game("队😀队队队队", "b", "夏"), {"", "队😀队队队", "b", "1", "2", "夏"}},
        {event("1", "2", "XX"), game("队队队队队😀", "b", "夏"), {"", "队队队队队", "b", "1", "2", "夏"}},
    };
    std::vector<std::shared_ptr<KQHeadToHeadPanel>> panels = {KQPlayersBasketballDataNormalView::loadFromLayout(),
                                                              KQPlayersBasketballSmallView::loadFromLayout(),
                                                              KQPlayersFootballDataNormalView::loadFromLayout()};
    // Each panel goes through the cases without being loaded again, so a label that an update
    // fails to write would still show the case before: the empty code in the second case has to
    // clear "第三节".
    for (auto& panel : panels) {
        for (const Case& c : cases) {
            panel->updateHeader(c.event, c.game);
            std::vector<std::string> shown = {panel->gameNodeLabel()->text(),       panel->hostTeamNameLabel()->text(),
                                              panel->guestTeamNameLabel()->text(),  panel->hostTeamScoreLabel()->text(),
                                              panel->guestTeamScoreLabel()->text(), panel->gameNameLabel()->text()};
            EXPECT_EQ(shown, c.expected);
            EXPECT_EQ(panel->gameNodeLabel()->font().fontName(), "PingFangSC-Light");
        }
    }
    // The indexes follow the order of the list above: normal basketball, small basketball,
    // football. A panel added to that list belongs at its end, or these numbers check the wrong
    // layout.
    EXPECT_EQ(panels[0]->gameNodeLabel()->font().pointSize(), 11);
    EXPECT_EQ(panels[1]->gameNodeLabel()->font().pointSize(), 8);
    EXPECT_EQ(panels[2]->gameNodeLabel()->font().pointSize(), 11);
    EXPECT_EQ(panels[0]->hostTeamIcon()->layer()->cornerRadius(), 15);
    EXPECT_EQ(panels[1]->guestTeamIcon()->layer()->cornerRadius(), 10);
    EXPECT_TRUE(panels[0]->hostTeamIcon()->image());
}

// The title from the game as the service gave it, through the records the
// live player is handed: a league name that is there, even empty, is the
// title; a game without one (no league, no name in it, a null name) has the
// head-to-head title.
TEST_F(HeadToHeadPanelTest, TheTitleTellsAnEmptyLeagueNameFromNone) {
    struct Case {
        const char* name;
        Json game;
        const char* title;
    };
    // The empty name and the missing name are the pair that matters. Both would read as an empty
    // string if the record kept just the text, yet the first has an empty title and the second has
    // "对战双方数据", so the record has to keep whether a name was there.
    const Case cases[] = {
        {"a name", {{"league", {{"leagueId", "7"}, {"leagueName", "城市篮球联赛"}}}}, "城市篮球联赛"},
        {"an empty name", {{"league", {{"leagueId", "7"}, {"leagueName", ""}}}}, ""},
        {"a league without a name", {{"league", {{"leagueId", "7"}}}}, "对战双方数据"},
        {"a null name", {{"league", {{"leagueId", "7"}, {"leagueName", nullptr}}}}, "对战双方数据"},
        {"no league", Json::object(), "对战双方数据"},
    };
    // One panel serves all the cases, so a title left over from the case before would fail the
    // comparison, as when the empty name follows "城市篮球联赛".
    auto panel = KQPlayersBasketballDataNormalView::loadFromLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json answer = c.game;
        answer["gameId"] = "1";
        answer["sportType"] = "basketball";
        // The answer is read into a competition first and then turned into the plain game record,
        // so the missing name has to survive two steps before the header sees it.
        auto record = KQUtility::getModelWithCompetitionModel(KQCompetitionModel::initWithDictionary(answer));
        panel->updateHeader(event("1", "2", "B1"), record);
        EXPECT_EQ(panel->gameNameLabel()->text(), c.title);
        // The game record read from an answer of its own keeps the same difference.
        Json own = c.game.contains("league") ? c.game["league"] : Json::object();
        // Here the league object is itself the whole answer, with leagueName at its top level
        // instead of under "league". A game without a league is read from an empty object and must
        // come to the same title.
        panel->updateHeader(event("1", "2", "B1"), Model::initWithDictionary(own));
        EXPECT_EQ(panel->gameNameLabel()->text(), c.title);
    }
}

// A player whose team id equals the game's home team id is a host and any other is a guest. Each
// side keeps the order of the list, and row i joins host i with guest i, leaving the shorter side
// blank.
TEST_F(HeadToHeadPanelTest, BasketballRowsPairHostAndGuestPlayersByTeamId) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<KQBasketballStatisticsModel>> list;
        // The larger of the two sides, not their sum: five hosts and seven guests make 7 rows, and
        // two hosts without guests make 2.
        size_t rows;
        std::vector<std::vector<std::string>> expected;  // the rows' texts
        // The cases that leave this out use "11", the team id given to their hosts. The last case
        // sets it empty, which turns the player with an empty team id from a guest into a host.
        std::string homeTeamId = "11";                   // the game's
    };
    // The first case also shows the shirt number cut to two characters, "123" to "12". In the
    // third case the sides alternate until the hosts run out, so the pairing has to come from the
    // ids and not from neighbours in the list.
    const std::vector<Case> cases = {
        {"only host players",
         {bPlayer("11", "4", "甲"), bPlayer("11", "123", "乙")},
         2,
         {{"4", "甲", "10", "4", "6", "", "", "", "", ""}, {"12", "乙", "10", "4", "6", "", "", "", "", ""}}},
        {"empty, absent and other team ids are guests",
         {bPlayer("", "7", "空"), bPlayer("99", "8", "他"), bPlayer("11", "12", "主")},
         2,
         {{"12", "主", "10", "4", "6", "7", "空", "10", "4", "6"}, {"", "", "", "", "", "8", "他", "10", "4", "6"}}},
        {"five hosts and seven guests",
         {bPlayer("11", "1", "h0"), bPlayer("22", "1", "g0"), bPlayer("11", "2", "h1"), bPlayer("22", "2", "g1"),
          bPlayer("11", "3", "h2"), bPlayer("22", "3", "g2"), bPlayer("11", "4", "h3"), bPlayer("22", "4", "g3"),
          bPlayer("11", "5", "h4"), bPlayer("22", "5", "g4"), bPlayer("22", "6", "g5"), bPlayer("22", "7", "g6")},
         7,
         {{"1", "h0", "10", "4", "6", "1", "g0", "10", "4", "6"},
          {},
          {},
          {},
          {"5", "h4", "10", "4", "6", "5", "g4", "10", "4", "6"},
          {"", "", "", "", "", "6", "g5", "10", "4", "6"},
          {"", "", "", "", "", "7", "g6", "10", "4", "6"}}},
        {"an empty list", {}, 0, {}},
        {"a game without a home team id: the players without one are hosts (the same text)",
         {bPlayer("", "7", "空"), bPlayer("11", "8", "主")},
         1,
         {{"7", "空", "10", "4", "6", "8", "主", "10", "4", "6"}},
         ""},
    };
    for (auto& panel : basketballPanels()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            auto record = game();
            // The id is set before the update because the update is what sorts the players into
            // sides, by the record it is given.
            record->setHomeTeamId(c.homeTeamId);
            panel->updateInterfaceWithDataArray(c.list, record);
            layout(panel);
            auto table = panel->tableView();
            // An assertion that ends the test here, as the loop below asks for rows by index and
            // makes sense just when the count is right.
            ASSERT_EQ(table->numberOfRowsInSection(0), static_cast<int>(c.rows));
            for (size_t i = 0; i < c.expected.size(); ++i) {
                // An empty list marks a row left unchecked. With five hosts and seven guests, rows
                // 0, 4, 5 and 6 are compared: the first pair, the last full pair and the two rows
                // with a guest alone.
                if (c.expected[i].empty()) continue;
                // The row is brought into view before its cell is asked for, since a table of this
                // kind holds cells for the rows on show. The scroll is not animated, so the layout
                // after it already works with the new offset.
                table->scrollToRowAtIndexPath(IndexPath(0, static_cast<int>(i)), TableViewScrollPosition::None, false);
                layout(panel);
                auto cell = table->cellForRowAtIndexPath(IndexPath(0, static_cast<int>(i)));
                ASSERT_TRUE(cell) << i;
                EXPECT_EQ(rowTexts(cell), c.expected[i]) << i;
                // The shading goes by row index: 0, 2 and 4 are grey, 1 and 3 are clear. A reused
                // cell may come from a row of the other shade, so the colour has to be set each
                // time and not just when the cell is made.
                EXPECT_EQ(cell->backgroundColor(), i % 2 == 0 ? Color::rgb(39, 39, 39) : Color::clear()) << i;
            }
        }
    }
}

TEST_F(HeadToHeadPanelTest, ASecondUpdateReplacesTheFirstAndAbsentArgumentsChangeNothing) {
    for (auto& panel : basketballPanels()) {
        // Two hosts and one guest fill two rows, so the first row has texts on both sides before
        // the second update.
        panel->updateInterfaceWithDataArray(
            std::vector{bPlayer("11", "1", "旧甲"), bPlayer("11", "2", "旧乙"), bPlayer("22", "3", "旧丙")}, game());
        layout(panel);
        // A single guest now: the table must shrink from two rows to one, and the host side of the
        // remaining row must go from "旧甲" to blank.
        panel->updateInterfaceWithDataArray(std::vector{bPlayer("22", "9", "新")}, game());
        layout(panel);
        EXPECT_EQ(panel->hostPlayersArray().size(), 0u);
        ASSERT_EQ(panel->guestPlayersArray().size(), 1u);
        auto table = panel->tableView();
        ASSERT_EQ(table->numberOfRowsInSection(0), 1);
        // The reused row shows nothing of what it showed before.
        EXPECT_EQ(rowTexts(table->cellForRowAtIndexPath(IndexPath(0, 0))),
                  (std::vector<std::string>{"", "", "", "", "", "9", "新", "10", "4", "6"}));

        // The first call lacks the list and the second lacks the game. An empty list with a game
        // does clear the table, as the pairing test shows, so in the second call it is the null
        // game that keeps the guest in place.
        panel->updateInterfaceWithDataArray(std::nullopt, game());
        panel->updateInterfaceWithDataArray(std::vector<std::shared_ptr<KQBasketballStatisticsModel>>{}, nullptr);
        EXPECT_EQ(panel->guestPlayersArray().size(), 1u);
    }
}

TEST_F(HeadToHeadPanelTest, RowsUseTheLayoutsFontsAndHeights) {
    auto normal = KQPlayersBasketballDataNormalViewCell::loadFromLayout();
    auto small = KQPlayersBasketballDataSmallCell::loadFromLayout();
    // What the two layouts agree on is checked through their common base; the name fonts, which
    // differ, follow the loop. Both rows carry the same reuse identifier, spelled exactly like
    // this.
    for (auto& row : std::vector<std::shared_ptr<KQPlayersBasketballRow>>{normal, small}) {
        EXPECT_EQ(row->reuseIdentifier(), "basketballNormalViewIndentifier");
        EXPECT_EQ(row->playerAScoreLabel()->font().fontName(), "Miso");
        EXPECT_EQ(row->playerBBoards()->font().pointSize(), 18);
        EXPECT_EQ(row->selectionStyle(), TableViewCellSelectionStyle::None);
    }
    EXPECT_EQ(normal->playerANameLabel()->font().pointSize(), 14);
    EXPECT_EQ(small->playerBNameLabel()->font().pointSize(), 10);
    EXPECT_EQ(small->playerBNameLabel()->font().fontName(), "PingFangSC-Light");
    auto smallPanel = KQPlayersBasketballSmallView::loadFromLayout();
    EXPECT_EQ(smallPanel->heightForRowAtIndexPath(smallPanel->tableView().get(), IndexPath(0, 3)), 30);
    // Odd rows are clear, so this grey of 29 is what shows through them between the even rows of
    // 39.
    EXPECT_EQ(smallPanel->tableView()->backgroundColor(), Color::rgb(29, 29, 29));
    EXPECT_EQ(smallPanel->tableView()->separatorStyle(), TableViewCellSeparatorStyle::None);
}

TEST_F(HeadToHeadPanelTest, ClosingRemovesThePanelThenCallsTheHandlerWhenThereIsOne) {
    std::vector<std::shared_ptr<KQHeadToHeadPanel>> panels = {KQPlayersBasketballDataNormalView::loadFromLayout(),
                                                              KQPlayersBasketballSmallView::loadFromLayout(),
                                                              KQPlayersFootballDataNormalView::loadFromLayout()};
    // Where the player shows them: in the middle of the landscape full screen.
    useScreen(667, 375);
    for (auto& panel : panels) {
        const Rect f = panel->frame();
        // Centres the panel on the 667 by 375 screen, whatever size its layout has, so that the
        // close button can be reached by the tap.
        panel->setFrame(Rect((667 - f.width()) / 2, (375 - f.height()) / 2, f.width(), f.height()));
        host->addSubview(panel);
        // Taken inside the handler, because after the tap the panel is gone either way and the
        // order could no longer be told.
        bool offWhenCalled = false;
        int calls = 0;
        panel->closeViewHandler = [&] {
            ++calls;
            offWhenCalled = panel->superview() == nullptr;
        };
        ASSERT_TRUE(tapView(*panel->closeButton()));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(offWhenCalled);

        // The tap has removed the panel, so it is put back for the second way of closing, which
        // has no handler and comes straight through the button's action.
        host->addSubview(panel);
        // The handler refers to variables of this pass through the loop, while the panel lives on
        // in the list. Clearing it drops those references and sets up the case without a handler.
        panel->closeViewHandler = nullptr;
        panel->closeButtonPressed(nullptr);
        EXPECT_FALSE(panel->superview());
    }
}

TEST_F(HeadToHeadPanelTest, FootballTablesTakeEachListGivenAndKeepThoseAbsent) {
    auto panel = KQPlayersFootballDataNormalView::loadFromLayout();
    host->addSubview(panel);
    // Eleven hosts and nine guests, so the last two rows have no guest. The statistics go to a
    // table of their own, whose row count does not depend on the squads.
    panel->updateInterfaceWithTeamAPlayersArray(
        squad(11, "主"), squad(9, "客"),
        std::vector{stat("5", "射门", "3"), stat("2", "射正", "1"), stat("4", "角球", "6"), stat("1", "黄牌", "0")},
        nullptr);
    layout(panel);
    auto players = panel->tableViewBg();
    auto stats = panel->tableViewMiddle();
    ASSERT_EQ(players->numberOfRowsInSection(0), 11);
    ASSERT_EQ(stats->numberOfRowsInSection(0), 4);
    const std::vector<std::vector<std::string>> statRows = {
        {"5", "射门", "3"}, {"2", "射正", "1"}, {"4", "角球", "6"}, {"1", "黄牌", "0"}};
    for (int i = 0; i < 4; ++i) {
        auto row = std::dynamic_pointer_cast<KQPlayerFootballDataMiddleCell>(
            stats->cellForRowAtIndexPath(IndexPath(0, i)));
        ASSERT_TRUE(row);
        EXPECT_EQ((std::vector<std::string>{row->playerAScoreLabel()->text(), row->scoreDesLabel()->text(),
                                            row->playerBScoreLabel()->text()}),
                  statRows[i]);
        EXPECT_EQ(row->backgroundColor(), Color::clear());
    }
    // Reads a row from the outer left to the outer right: the guest's name comes before the
    // number, the mirror of the host's side. Basketball rows put the number first on both sides.
    auto pair = [&](int i) {
        auto row = std::dynamic_pointer_cast<KQPlayerFootballDataBottomCell>(
            players->cellForRowAtIndexPath(IndexPath(0, i)));
        return std::vector<std::string>{row->playerANumberLabel()->text(), row->playerANameLabel()->text(),
                                        row->playerBNameLabel()->text(), row->playerBNumberLabel()->text()};
    };
    EXPECT_EQ(pair(0), (std::vector<std::string>{"1", "主0", "客0", "1"}));
    EXPECT_EQ(players->cellForRowAtIndexPath(IndexPath(0, 0))->backgroundColor(), Color::rgb(39, 39, 39));
    EXPECT_EQ(players->cellForRowAtIndexPath(IndexPath(0, 1))->backgroundColor(), Color::clear());
    // Scrolls to the last row, index 10, so that rows 9 and 10 can be read. Guests fill the
    // indexes 0 to 8, which makes 9 the first row with an empty right side.
    players->scrollToRowAtIndexPath(IndexPath(0, 10), TableViewScrollPosition::Bottom, false);
    layout(panel);
    EXPECT_EQ(pair(9), (std::vector<std::string>{"10", "主9", "", ""}));
    EXPECT_EQ(pair(10), (std::vector<std::string>{"11", "主10", "", ""}));

    // Only statistics: the player rows stay.
    panel->updateInterfaceWithTeamAPlayersArray(std::nullopt, std::nullopt, std::vector{stat("9", "犯规", "8")},
                                                nullptr);
    layout(panel);
    // An absent list means no change, so the eleven rows stay although both squads were left out
    // of the call.
    EXPECT_EQ(players->numberOfRowsInSection(0), 11);
    EXPECT_EQ(stats->numberOfRowsInSection(0), 1);

    // An answer with a null player list: the live player hands three empty lists.
    panel->updateInterfaceWithTeamAPlayersArray(std::vector<std::shared_ptr<KQPlayerModel>>{},
                                                std::vector<std::shared_ptr<KQPlayerModel>>{},
                                                std::vector<std::shared_ptr<KQFootballStaticsModel>>{}, nullptr);
    layout(panel);
    // An empty list is a value of its own and clears the table, unlike std::nullopt in the call
    // before.
    EXPECT_EQ(players->numberOfRowsInSection(0), 0);
    EXPECT_EQ(stats->numberOfRowsInSection(0), 0);
}

TEST_F(HeadToHeadPanelTest, FootballRowsCutNumbersAndClearASideWithoutAPlayer) {
    struct Case {
        std::shared_ptr<KQPlayerModel> a, b;
        std::vector<std::string> expected;
    };
    auto row = KQPlayerFootballDataBottomCell::loadFromLayout();
    EXPECT_EQ(row->reuseIdentifier(), "footballbgNormalViewIndentifier");
    // The three cases share one row and their order counts. The second must clear "12" and "张"
    // left by the first, and the third must clear "王" and "10". The third also shows that a player
    // without a number keeps the name.
    for (const Case& c : {Case{fPlayer("123", "张"), fPlayer("9", "李"), {"12", "张", "李", "9"}},
                          Case{nullptr, fPlayer("10", "王"), {"", "", "王", "10"}},
                          Case{fPlayer("", "赵"), nullptr, {"", "赵", "", ""}}}) {
        row->updateInterfaceWithTeamAPlayerModel(c.a, c.b);
        EXPECT_EQ((std::vector<std::string>{row->playerANumberLabel()->text(), row->playerANameLabel()->text(),
                                            row->playerBNameLabel()->text(), row->playerBNumberLabel()->text()}),
                  c.expected);
    }
    // A statistics row without a statistic is left as it was.
    for (auto middle : std::vector<std::shared_ptr<KQPlayerFootballDataMiddleCell>>{
             KQPlayerFootballDataMiddleCell::loadFromLayout(), UIPlayerFootballDataSmallMiddleCell::loadFromLayout()}) {
        // Despite its name the method takes a football statistic. The first call gives the row
        // something to keep, so the null after it can be seen to leave the text alone.
        middle->updateInterfaceWithHostBasketballStatisticsModel(stat("3", "越位", "2"));
        middle->updateInterfaceWithHostBasketballStatisticsModel(nullptr);
        EXPECT_EQ(middle->scoreDesLabel()->text(), "越位");
    }
    EXPECT_EQ(UIPlayerFootballDataSmallMiddleCell::loadFromLayout()->reuseIdentifier(),
              "footballmiddleSmallViewIndentifier");
    EXPECT_EQ(KQPlayerFootballDataMiddleCell::loadFromLayout()->reuseIdentifier(),
              "footballmiddleNormalViewIndentifier");
}

TEST_F(HeadToHeadPanelTest, FootballPanelLooks) {
    auto panel = KQPlayersFootballDataNormalView::loadFromLayout();
    EXPECT_EQ(panel->tableViewBg()->backgroundColor(), Color::rgb(29, 29, 29));
    EXPECT_EQ(panel->tableViewMiddle()->backgroundColor(), Color::clear());
    EXPECT_EQ(panel->tableViewMiddle()->separatorStyle(), TableViewCellSeparatorStyle::None);
    // An assertion on the picture itself, as the middle table is clear and shows whatever lies
    // behind it.
    ASSERT_TRUE(panel->middleBGImageView()->image());
    EXPECT_EQ(panel->hostTeamIcon()->layer()->cornerRadius(), 15);
    // Goes with the corner radius above: rounding the layer does not by itself cut off the
    // picture's corners, clipping does.
    EXPECT_TRUE(panel->hostTeamIcon()->clipsToBounds());
}

TEST_F(HeadToHeadPanelTest, SnapshotsOfTheBoardsInTheirNormalAndSmallLayouts) {
    useScreen(667, 375);
    std::vector<std::shared_ptr<KQBasketballStatisticsModel>> list;
    // Fifteen players a side, added in turn. At the small layout's 30 points a row that is 450
    // points, more than the 375 of the screen, so the picture shows a board with more rows than
    // fit.
    for (int i = 0; i < 15; ++i) {
        list.push_back(bPlayer("11", std::to_string(i + 4), "主队" + std::to_string(i), std::to_string(30 - i)));
        list.push_back(bPlayer("22", std::to_string(i + 20), "客队" + std::to_string(i), std::to_string(i)));
    }
    // Each panel gets a stage of its own, centred at half of 667 by 375. The stage leaves host
    // afterwards, so the next picture starts without it. The check is that writeSnapshot gives
    // back something; the picture is not compared here.
    auto shoot = [&](const std::shared_ptr<KQHeadToHeadPanel>& panel, const std::string& name) {
        auto stage = std::make_shared<View>(Rect(0, 0, 667, 375));
        stage->setBackgroundColor(Color::rgb(40, 70, 40));
        host->addSubview(stage);
        panel->setCenter(Point(333.5, 187.5));
        stage->addSubview(panel);
        EXPECT_FALSE(writeSnapshot(stage, name).empty());
        stage->removeFromSuperview();
    };
    for (auto& panel : std::vector<std::shared_ptr<KQPlayersBasketballPanel>>{
             KQPlayersBasketballDataNormalView::loadFromLayout(), KQPlayersBasketballSmallView::loadFromLayout()}) {
        // Header and rows are filled by separate calls, so a board needs both before its picture
        // is taken.
        panel->updateHeader(event("58", "61", "B4"), game());
        panel->updateInterfaceWithDataArray(list, game());
        // The loop knows the panels by their base type, so the cast picks the picture's name; with
        // one name for both, the two layouts could not be told apart.
        shoot(panel, std::dynamic_pointer_cast<KQPlayersBasketballSmallView>(panel) ? "basketball_small"
                                                                                    : "basketball_normal");
    }
    auto football = KQPlayersFootballDataNormalView::loadFromLayout();
    football->updateHeader(event("2", "1", "FS"), game("蓝天足球俱乐部", "红星队", "周末联赛"));
    football->updateInterfaceWithTeamAPlayersArray(
        squad(11, "主"), squad(9, "客"),
        std::vector{stat("5", "射门", "3"), stat("2", "射正", "1"), stat("4", "角球", "6"), stat("1", "黄牌", "0")},
        nullptr);
    shoot(football, "football_normal");

    // The small layout's statistics row, hosted by a plain table.
    auto stage = std::make_shared<View>(Rect(0, 0, 280, 80));
    stage->setBackgroundColor(Color::rgb(29, 29, 29));
    for (int i = 0; i < 3; ++i) {
        auto row = UIPlayerFootballDataSmallMiddleCell::loadFromLayout();
        // Counts of 0 and 2, 1 and 3, 2 and 4 make the three rows different, so a row drawn in the
        // wrong place can be seen.
        row->updateInterfaceWithHostBasketballStatisticsModel(stat(std::to_string(i), "射门", std::to_string(i + 2)));
        row->setBackgroundColor(Color::clear());  // as the small panel shows it
        row->setFrame(Rect(0, i * UIPlayerFootballDataSmallMiddleCell::kHeight, 280,
                           UIPlayerFootballDataSmallMiddleCell::kHeight));
        stage->addSubview(row);
    }
    EXPECT_FALSE(writeSnapshot(stage, "football_small_statistics_rows").empty());
}

}  // namespace

namespace {

// Without data, without the squads or with a squad given as null the three
// lists are empty; a squad merely left out empties its own side alone.
TEST_F(HeadToHeadPanelTest, FootballStatisticsWithoutDataOrSquadsGiveThreeEmptyLists) {
    struct Case {
        const char* name;
        Json answer;
        size_t a, b, statistics;
    };
    // One player in each squad and one statistic below, so an expected size of 1 means that the
    // list was read and 0 that it was dropped.
    const Json squads = {{"teamAPlayers", {{{"playerName", "王磊"}, {"teamId", "1"}}}},
                         {"teamBPlayers", {{{"playerName", "李强"}, {"teamId", "2"}}}}};
    const Json statistics = {{{"eventName", "射门"}, {"teamAEventsCount", "3"}, {"teamBEventsCount", "5"}}};
    // Null and left out part ways here. With teamBPlayers null the hosts and the statistics are
    // dropped too, giving 0, 0, 0; with the key missing they stay, giving 1, 0, 1.
    const Case cases[] = {
        {"no data", Json{{"code", "0"}}, 0, 0, 0},
        {"null data", Json{{"code", "0"}, {"data", nullptr}}, 0, 0, 0},
        {"no squads", Json{{"code", "0"}, {"data", {{"footBallEventsStatistics", statistics}}}}, 0, 0, 0},
        {"guests null",
         Json{{"code", "0"},
              {"data",
               {{"teamPlayer", {{"teamAPlayers", squads["teamAPlayers"]}, {"teamBPlayers", nullptr}}},
                {"footBallEventsStatistics", statistics}}}},
         0, 0, 0},
        {"guests left out",
         Json{{"code", "0"},
              {"data",
               {{"teamPlayer", {{"teamAPlayers", squads["teamAPlayers"]}}}, {"footBallEventsStatistics", statistics}}}},
         1, 0, 1},
        {"hosts left out",
         Json{{"code", "0"},
              {"data",
               {{"teamPlayer", {{"teamBPlayers", squads["teamBPlayers"]}}}, {"footBallEventsStatistics", statistics}}}},
         0, 1, 1},
        {"both squads",
         Json{{"code", "0"}, {"data", {{"teamPlayer", squads}, {"footBallEventsStatistics", statistics}}}}, 1, 1, 1},
    };
    auto game = std::make_shared<Model>();
    game->setID("5013");
    auto event = KQGameEventDescripsModel::initWithDictionary(Json{{"autoId", 77}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clear();
        answer("QueryGameData/getFootBallStatistics", c.answer);
        auto helper = KQHttpHelper::create();
        int calls = 0;
        // None of the cases expects 9, so a size the callback has not written cannot pass for a
        // right one.
        size_t a = 9, b = 9, s = 9;
        // The callback writes to variables of this pass, so settle() has to come before the sizes
        // are read and before the pass ends. The count checks that the lists are handed over
        // exactly once, the empty ones too.
        KQHeadToHeadFetch::football(*helper, game, event, [&](const auto& teamA, const auto& teamB, const auto& list) {
            ++calls;
            a = teamA.size();
            b = teamB.size();
            s = list.size();
        });
        settle();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(s, c.statistics);
    }
}

}  // namespace
