// The overlay kinds no screen creates: boards, corner strips and the badge,
// and the value cleaning the kinds share.

#include "api/models/KQPasterBoardsModel.h"
#include "foundation/KQUtility.h"
#include "live/KQPasterView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "tests/live/LiveTestSupport.h"

using namespace platform;
using namespace livetest;

namespace {

// The boards are built from small models and JSON, then read back as a tree of subviews, labels
// and a scrolling list. The helpers here make the two teams and fix the frame. Boards run on a
// timer, so the tests that depend on time move it on with advance().
class PasterBoardsTest : public LiveTest {
protected:
    // Numbers count from 1 but names from 0, so players(2, "主") gives number 1 with 主0 and number
    // 2 with 主1.
    static Json players(int count, const std::string& prefix) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{"playerNumber", std::to_string(i + 1)}, {"playerName", prefix + std::to_string(i)}});
        return list;
    }
    static KQTwoSidesModel twoSides(int home, int guest) {
        return *KQTwoSidesModel::initWithDictionary(
            Json{{"homeTeam", {{"teamName", "主队"}, {"logoUrl", ""}, {"players", players(home, "主")}}},
                 {"guestTeam", {{"teamName", "客队"}, {"logoUrl", ""}, {"players", players(guest, "客")}}}});
    }
    static std::shared_ptr<ScrollView> list(const std::shared_ptr<KQPasterView>& board) { return board->list(); }
    const Rect kFrame{0, 0, 667, 375};
};

TEST_F(PasterBoardsTest, TheListShowsItsTopAndBottomInTurnEverySixSeconds) {
    auto g = game();
    g->setGameType("5v5");
    // The inner block drops the local strong pointer, so the board has to be kept alive by what it
    // was attached to; lock() would give null if nothing held it.
    std::weak_ptr<KQPasterView> weak;
    {
        auto board = KQPasterView::initWithTwoSides(twoSides(9, 7), kFrame, g);
        host->addSubview(board);
        weak = board;
    }
    auto board = weak.lock();
    auto l = list(board);
    // One row is 0.104 of the width, 69.368 points. The longer team sets the height, so 9 and 7
    // players give nine rows, 624.312 points. With five rows in view the bottom offset is four
    // rows, 277.472.
    const double R = 0.104 * 667;
    ASSERT_TRUE(l);
    EXPECT_EQ(l->contentSize().height, 9 * R);
    EXPECT_EQ(l->contentOffset().y, 0);
    // The readings fall at 5.9, 6.5 and 12.5 s, so the two after a flip leave half a second for
    // the scrolling to end.
    advance(5.9);
    EXPECT_EQ(l->contentOffset().y, 0);
    advance(0.6);                                            // the flip at 6 s and its scrolling
    EXPECT_NEAR(l->contentOffset().y, 9 * R - 5 * R, 1e-6);  // the bottom
    advance(6.0);
    EXPECT_EQ(l->contentOffset().y, 0);  // back to the top at 12 s

    // The close button stops the timer and lets the board go.
    auto close = std::dynamic_pointer_cast<Button>(board->subviews().back());
    // The button is found as the last subview, so it has to be added after everything else on the
    // board.
    ASSERT_TRUE(close);
    EXPECT_EQ(close->frame(), Rect(0.855 * 667, 0.5 * 375, 40, 40));
    close->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_FALSE(board->superview());
    EXPECT_FALSE(board->pasterTimer());
    // The strong pointer taken by lock() has to go first, or weak could not expire. The 12 s that
    // follow give pending work two more periods to run out.
    board.reset();
    l.reset();
    advance(12);
    EXPECT_TRUE(weak.expired());
}

// Three rows are 208.104 points against the 346.84 in view, so the plain bottom offset would be
// -138.736. It has to be held at 0, while the timer stays valid after the flip at 6 s.
TEST_F(PasterBoardsTest, AShortListStillFlipsAndStaysAtItsTop) {
    auto board = KQPasterView::initWithTwoSides(twoSides(3, 2), kFrame, game());
    advance(6.5);
    EXPECT_EQ(list(board)->contentOffset().y, 0);
    ASSERT_TRUE(board->pasterTimer());
    EXPECT_TRUE(board->pasterTimer()->isValid());
    board->removePaster();
}

TEST_F(PasterBoardsTest, PlayerBoardMiddleFigureComesFromTheGameType) {
    struct Case {
        const char* gameType;
        const char* shown;
    };
    // The figures around the first v are shown, so the third side in 3v3v3 is dropped. For the two
    // cases without a figure, the check is that the board still carries its title.
    for (const Case& c : {Case{"5v5", "5 v 5"}, Case{"3v3v3", "3 v 3"}, Case{"55", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.gameType);
        auto g = game();
        g->setGameType(c.gameType);
        auto board = KQPasterView::initWithTwoSides(twoSides(1, 1), kFrame, g);
        const auto all = texts(board);
        EXPECT_NE(std::find(all.begin(), all.end(), "对战双方"), all.end());
        if (*c.shown) {
            auto middle = labelWithText(board, c.shown);
            ASSERT_TRUE(middle);
            ASSERT_TRUE(middle->attributedText());
            ASSERT_EQ(middle->attributedText()->runs.size(), 1u);
            EXPECT_EQ(middle->attributedText()->runs[0].color, Color::rgb(136, 10, 10));
        }
        board->removePaster();
    }
}

TEST_F(PasterBoardsTest, BoardFooterMakesRoomForTheLeague) {
    auto g = game("主", "客", "夏季联赛");
    g->setLeagueScheduleIdSectionLevel("小组赛");
    auto board = KQPasterView::initWithTwoSides(twoSides(1, 1), kFrame, g);
    // With W at 667, L is 473.57 and the shared line starts at 43.355. The league takes 0.6 of L
    // and ends at 327.497, then come 10 points of gap, and the footer runs from 337.497 to
    // 516.925, where L ends.
    const double W = 667, K = 0.84 * W, R = 0.104 * W, L = 0.71 * W;
    auto league = labelWithText(board, "夏季联赛 小组赛");
    auto footer = labelWithText(board, "场上球员数据");
    ASSERT_TRUE(league && footer);
    EXPECT_TRUE(rectNear(league->frame(), Rect(0.065 * W, 0.145 * K + 5 * R, 0.6 * L, 18)));
    EXPECT_TRUE(rectNear(footer->frame(), Rect(0.065 * W + 0.6 * L + 10, 0.145 * K + 5 * R, 0.4 * L - 10, 18)));
    board->removePaster();

    // An empty league name gives the footer the line to itself: 92 points wide and centred in K,
    // so its left edge is (560.28 - 92) / 2 = 234.14.
    auto plain = KQPasterView::initWithTwoSides(twoSides(1, 1), kFrame, game("主", "客", ""));
    EXPECT_TRUE(rectNear(labelWithText(plain, "场上球员数据")->frame(), Rect((K - 92) / 2, 0.145 * K + 5 * R, 92, 18)));
    plain->removePaster();
}

TEST_F(PasterBoardsTest, BasketballStatisticsBoardSplitsPlayersByTheHomeTeamId) {
    // The sport is shared state that the init does not take as an argument, so it is set before
    // the board is built.
    KQUtility::setCurrentSportType("basketball");
    // Team id 11 comes once as a number and once as text, and both rows must land in the left
    // column; 22 and the empty id go right. Rows keep their order within a column.
    Json dict = {{"statisticsList",
                  Json::array({{{"teamId", 11},
                                {"playerNumber", "7"},
                                {"playerName", "主甲"},
                                {"score", 20},
                                {"assist", nullptr},
                                {"backboard", "3"}},
                               {{"teamId", "22"}, {"playerNumber", "9"}, {"playerName", "客甲"}, {"score", "8"}},
                               {{"teamId", ""}, {"playerNumber", "1"}, {"playerName", "无队"}},
                               {{"teamId", "11"}, {"playerNumber", "5"}, {"playerName", "主乙"}}})}};
    auto e = event("", "45", "B3");
    auto board = KQPasterView::initWithTeamEventModel(*KQTeamEventsBoardModel::initWithDictionary(dict), kFrame, game(),
                                                      e);
    // The missing score became "0" in the event too.
    EXPECT_EQ(e->teamAScore(), "0");
    EXPECT_TRUE(labelWithText(board, "0 : 45"));
    EXPECT_TRUE(labelWithText(board, "第三节"));
    auto l = list(board);
    const double L = 0.71 * 667, R = 0.104 * 667;
    const double c = (L - 42) / 8;
    auto x = [&](const char* text) { return labelWithText(l, text)->frame(); };
    // Players start at R, not 0, because one row sits above them; with two players a side that
    // makes the content three rows high.
    EXPECT_TRUE(rectNear(x("7 主甲"), Rect(12, R, c + 15, R)));
    EXPECT_TRUE(rectNear(x("5 主乙"), Rect(12, 2 * R, c + 15, R)));
    EXPECT_TRUE(rectNear(x("9 客甲"), Rect(L / 2, R, c + 15, R)));
    EXPECT_TRUE(rectNear(x("1 无队"), Rect(L / 2, 2 * R, c + 15, R)));
    EXPECT_TRUE(rectNear(x("20"), Rect(12 + c + 15, R, c, R)));
    EXPECT_TRUE(labelWithText(l, "20"));
    EXPECT_EQ(l->contentSize().height, 3 * R);
    board->removePaster();
}

TEST_F(PasterBoardsTest, FootballStatisticsBoardListsTheServicesRowsInOrder) {
    KQUtility::setCurrentSportType("football");
    Json dict = {{"footBallEventsStatistics",
                  Json::array({{{"teamAEventsCount", "3"}, {"eventName", "射门"}, {"teamBEventsCount", "5"}},
                               {{"teamAEventsCount", "1"}, {"eventName", "角球"}, {"teamBEventsCount", "0"}}})}};
    auto board = KQPasterView::initWithTeamEventModel(*KQTeamEventsBoardModel::initWithDictionary(dict), kFrame, game(),
                                                      event("2", "1", "FS"));
    auto l = list(board);
    const double R = 0.104 * 667;
    // There is no row above the data here, so the first event sits at 0 and the second one row
    // lower.
    EXPECT_EQ(labelWithText(l, "射门")->frame().minY(), 0);
    EXPECT_EQ(labelWithText(l, "角球")->frame().minY(), R);
    EXPECT_EQ(labelWithText(l, "角球")->backgroundColor(), Color::rgb(23, 23, 23));
    EXPECT_TRUE(labelWithText(board, "下半场"));
    EXPECT_TRUE(labelWithText(board, "2 : 1"));
    board->removePaster();
}

TEST_F(PasterBoardsTest, CornerStripsShowZeroForAMissingScoreAndKeepItInTheRecord) {
    for (const char* sport : {"basketball", "football"}) {
        SCOPED_TRACE(sport);
        KQUtility::setCurrentSportType(sport);
        auto g = game();
        g->setTeamBScore("4");
        auto strip = KQPasterView::initWithScreen("fullScreen", g, kFrame);
        EXPECT_EQ(g->teamAScore(), "0");
        // The labels are fetched once and read again after the updates, so reloadPasterView() and
        // refreshNodeDuration() must change them in place rather than make new ones.
        auto a = strip->teamAScoreLabel();
        auto b = strip->teamBScoreLabel();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->text(), "0");
        EXPECT_EQ(b->text(), "4");
        // The updates reach the strip's score and clock labels.
        strip->reloadPasterView(event("10", "12", "B2"));
        strip->refreshNodeDuration("05:31");
        EXPECT_EQ(a->text(), "10");
        EXPECT_EQ(b->text(), "12");
        EXPECT_EQ(strip->nodeDurationLabel()->text(), "05:31");
        // A null event is ignored and the last score stays.
        strip->reloadPasterView(nullptr);
        EXPECT_EQ(a->text(), "10");
    }
    KQUtility::setCurrentSportType("basketball");
    // The strip spans 526 to 657 across and 291 to 345 down, leaving 10 points at the right edge
    // and 30 at the bottom.
    EXPECT_EQ(KQPasterView::initWithScreen("fullScreen", game(), kFrame)->frame(), Rect(667 - 141, 375 - 84, 131, 54));
    auto period = KQPasterView::initWithScreen("fullScreen", game(), kFrame);
    period->reloadPasterView(event("1", "1", "B4"));
    EXPECT_EQ(period->nodeLabel()->text(), "第四节");
}

TEST_F(PasterBoardsTest, LiveBadgeAsksForThePlayersInFullScreenOnly) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto full = KQPasterView::initWithLiveIcon("fullScreen", kFrame);
    full->setDelegate(delegate);
    EXPECT_EQ(full->frame(), Rect(667 - 203, 5, 203, 40));
    EXPECT_TRUE(full->isUserInteractionEnabled());
    auto button = std::dynamic_pointer_cast<Button>(full->subviews().back());
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(delegate->heard, std::vector<std::string>{"getTeamsPlayers"});

    auto half = KQPasterView::initWithLiveIcon("halfScreen", Rect(0, 0, 375, 210));
    EXPECT_EQ(half->frame(), Rect(375 - 81, 15, 71, 10));
    // A single subview means that the half-screen badge has no button, although touches stay
    // enabled on it.
    ASSERT_EQ(half->subviews().size(), 1u);
    EXPECT_TRUE(half->isUserInteractionEnabled());
}

// The live mark's picture reads its word after the dot: white ink in three
// runs across the pill (the dot, then each of "直播"'s two characters) over
// more than its first fifth.
TEST_F(PasterBoardsTest, TheLiveMarkReadsItsWordAfterTheDot) {
    auto badge = Image::named("直播标签.png");
    ASSERT_TRUE(badge);
    const auto ink = kqtest::whiteInkColumns(*badge);
    const int w = badge->pixelWidth();
    EXPECT_GE(ink.runs, 3) << "the dot and a word";
    EXPECT_GT(ink.last - ink.first, w / 5) << "ink from " << ink.first << " to " << ink.last << " of " << w;
}

TEST_F(PasterBoardsTest, ValuesAreCleanedIntoTexts) {
    // An empty object is treated like a null one, so callers get null rather than an object
    // without keys.
    EXPECT_TRUE(KQPasterView::filterDic(Json::object()).is_null());
    EXPECT_TRUE(KQPasterView::filterDic(Json()).is_null());
    Json cleaned = KQPasterView::filterDic({{"a", nullptr}, {"b", 7}, {"c", "x"}, {"d", 1.5}});
    EXPECT_EQ(cleaned, (Json{{"a", ""}, {"b", "7"}, {"c", "x"}, {"d", "1.5"}}));
    // Unlike filterDic(), which turns a null value into an empty text, fiterObj() turns it into
    // "0". Text that is there passes through unchanged, and the string overload treats empty as
    // missing.
    EXPECT_EQ(KQPasterView::fiterObj(Json()), Json("0"));
    EXPECT_EQ(KQPasterView::fiterObj(Json("12")), Json("12"));
    EXPECT_EQ(KQPasterView::fiterObj(std::string()), "0");
}

TEST_F(PasterBoardsTest, SnapshotsOfTheBoardsStripsAndBadge) {
    auto stage = std::make_shared<View>(kFrame);
    stage->setBackgroundColor(Color::rgb(40, 70, 40));
    auto g = game();
    g->setGameType("5v5");
    auto board = KQPasterView::initWithTwoSides(twoSides(6, 5), kFrame, g);
    stage->addSubview(board);
    EXPECT_FALSE(writeSnapshot(stage, "board_two_sides").empty());
    board->removePaster();
    KQUtility::setCurrentSportType("basketball");
    stage->addSubview(KQPasterView::initWithScreen("fullScreen", game(), kFrame));
    stage->addSubview(KQPasterView::initWithLiveIcon("fullScreen", kFrame));
    // Switched before the second strip is built, so that one picture holds a strip of each sport.
    KQUtility::setCurrentSportType("football");
    stage->addSubview(KQPasterView::initWithScreen("fullScreen", game(), kFrame));
    EXPECT_FALSE(writeSnapshot(stage, "strips_and_badge").empty());
}

}  // namespace
