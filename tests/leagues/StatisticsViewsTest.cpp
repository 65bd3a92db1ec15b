// The statistics tab's parts: the segmented control, the fade rules of the
// sideways columns, the ranking rows and the standings rows.

#include <gtest/gtest.h>

#include "api/KQApiContext.h"
#include "api/models/KQPlayerLeagueDataModel.h"
#include "api/models/KQTeamStatisticModel.h"
#include "foundation/KQUtility.h"
#include "leagues/KQLeagueMatchStatisticTableViewCell.h"
#include "leagues/KQLeagueMatchStatisticViewController.h"
#include "leagues/KQSegementControl.h"
#include "leagues/KQTeamStatisticTableViewCell.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// The sport type set by these tests is shared state that outlives a test, so it is reset on both
// sides: before, against what an earlier test left, and after, for the next one.
class StatisticsViewsTest : public ::testing::Test {
protected:
    void SetUp() override { kqtest::resetState(); }
    void TearDown() override { kqtest::resetState(); }
};

// Builds a four-segment control whose callback appends the chosen index to `calls`. The callback
// holds a reference, so the vector must outlive the control; the tests declare it first for that
// reason.
std::shared_ptr<KQSegementControl> fourSegments(std::vector<unsigned long>& calls) {
    return KQSegementControl::initWithFrame(Rect(15, 15, 290, 30), {"积分榜", "得分榜", "篮板榜", "助攻榜"},
                                            Color::rgb(208, 208, 208), Color::rgb(255, 60, 60),
                                            Color::rgb(240, 240, 240), Color::white(), Color::rgb(136, 136, 136),
                                            [&calls](unsigned long i) { calls.push_back(i); });
}

// An even share of the 290-point control is 72.5. Segments start 73.5 apart and are 74.5 wide, so
// each overlaps the next by one point.
TEST_F(StatisticsViewsTest, SegmentsAreOnePointWiderThanAnEvenShareAndTagged) {
    std::vector<unsigned long> calls;
    auto control = fourSegments(calls);
    EXPECT_TRUE(calls.empty()) << "nothing is selected at creation";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Each segment is three views sharing one frame, found by tag: the fill at 100 + i, the
        // title at 200 + i and the button at 300 + i.
        auto fill = control->viewWithTag(100 + i);
        auto title = std::dynamic_pointer_cast<Label>(control->viewWithTag(200 + i));
        auto button = std::dynamic_pointer_cast<Button>(control->viewWithTag(300 + i));
        ASSERT_TRUE(fill && title && button);
        EXPECT_DOUBLE_EQ(fill->frame().x(), i * 73.5);
        EXPECT_DOUBLE_EQ(fill->frame().width(), 74.5);
        EXPECT_EQ(title->frame(), fill->frame());
        EXPECT_EQ(button->frame(), fill->frame());
        EXPECT_EQ(title->textColor(), Color::rgb(136, 136, 136));
    }
    // The widening adds up: the last segment starts at 3 * 73.5 = 220.5 and ends at 295, 5 points
    // past the control's own width.
    EXPECT_DOUBLE_EQ(control->viewWithTag(103)->frame().maxX(), 295);
    std::vector<double> dividers;
    for (const auto& v : control->bgView()->subviews()) dividers.push_back(v->frame().x());
    // Dividers stand at the starts of segments 1 to 3, with none at the outer edges. Comparing
    // doubles exactly works because multiples of 73.5 have an exact binary form.
    EXPECT_EQ(dividers, (std::vector<double>{73.5, 147, 220.5}));
}

// Runs the selection through both entrances, the direct call and a button press, and checks that
// each one reports its index once and undoes the look of the segment selected before.
TEST_F(StatisticsViewsTest, SelectingFillsTheSegmentDisablesItsButtonAndCallsBackOnce) {
    std::vector<unsigned long> calls;
    auto control = fourSegments(calls);
    // Selecting from code calls back just as a press does, so a caller must expect its callback to
    // run during this call.
    control->segementSelectAtIndex(0);
    EXPECT_EQ(calls, (std::vector<unsigned long>{0}));
    auto button = [&](int i) { return std::dynamic_pointer_cast<Button>(control->viewWithTag(300 + i)); };
    // The selected segment's button is disabled, so a second tap on it cannot report the same
    // index again.
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_EQ(control->viewWithTag(100)->backgroundColor(), Color::rgb(255, 60, 60));

    button(2)->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(calls, (std::vector<unsigned long>{0, 2}));
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_EQ(control->viewWithTag(100)->backgroundColor(), Color::clear());
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(control->viewWithTag(200))->textColor(), Color::rgb(136, 136, 136));
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(control->viewWithTag(202))->textColor(), Color::white());

    // An index without a segment clears the selection and still calls back.
    control->segementSelectAtIndex(9);
    EXPECT_EQ(calls.back(), 9u);
    EXPECT_TRUE(button(2)->isEnabled());
    EXPECT_FALSE(control->selectedView());
}

// The right fade shows while columns remain beyond the right edge, the left one as soon as the
// columns have moved. Both are static functions of plain numbers, so no screen has to be built.
TEST_F(StatisticsViewsTest, FadesFollowTheSharedOffsetAtBothScreenWidths) {
    struct Case {
        double width;
        size_t columns;
        double offset;
        bool right, left;
    };
    // The numbers fit 120 points of fixed width plus 44 per column. Five columns take 340, which
    // is 20 over a 320 screen and fits in 375; six take 384, 9 over 375. The right fade goes
    // exactly when the offset reaches that excess, hence the pairs 19 and 20, 8 and 9.
    const Case cases[] = {
        {320, 5, 0, true, false}, {320, 5, 19, true, true}, {320, 5, 20, false, true}, {375, 5, 0, false, false},
        {375, 6, 0, true, false}, {375, 6, 8, true, true},  {375, 6, 9, false, true},  {375, 6, 30, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.columns) + " at " + std::to_string(c.offset));
        EXPECT_EQ(KQLeagueMatchStatisticViewController::rightFadeShown(c.columns, c.offset, c.width), c.right);
        EXPECT_EQ(KQLeagueMatchStatisticViewController::leftFadeShown(c.offset), c.left);
    }
}

// Fills one cell again and again, as a table does, so each expectation also shows that the values
// of the previous use were replaced.
TEST_F(StatisticsViewsTest, RankingRowsNumberFromThePositionWithSixBadges) {
    KQUtility::setCurrentSportType("basketball");
    auto player = KQPlayerLeagueDataModel::initWithDictionary(Json{{"playerName", "一二三四五六七八九十十一"},
                                                                   {"teamName", "星光雷霆篮球队"},
                                                                   {"rankingValue", 72},
                                                                   {"rankingValueAvg", 12}});
    auto cell = KQLeagueMatchStatisticTableViewCell::loadFromLayout();
    struct Case {
        int row;
        std::string badge, number;
    };
    // Rows count from 0 and the number shown is row + 1, padded to two digits. The badge follows
    // it up to 06 and then stays: row 6 shows "07" on the sixth badge.
    for (const Case& c : {Case{0, "pic_player_top01", "01"}, Case{5, "pic_player_top06", "06"},
                          Case{6, "pic_player_top06", "07"}, Case{19, "pic_player_top06", "20"}}) {
        SCOPED_TRACE(c.row);
        cell->createCell(player, 0, IndexPath::forRow(c.row, 0));
        EXPECT_EQ(KQLeagueMatchStatisticTableViewCell::badgeImageName(c.row), c.badge);
        EXPECT_EQ(cell->rankLabel()->text(), c.number);
        EXPECT_EQ(cell->playerNameLabel()->text(), "一二三四五六七八九十");
        EXPECT_EQ(cell->teamNameLabel()->text(), "星光雷霆篮球队");
        EXPECT_EQ(cell->playerScoreLabel()->text(), "12.0") << "the per-game average, one decimal";
    }
    // A row that was the last one loses the tab's bottom line when reused.
    cell->contentView()->addSubview(KQUtility::getLineWithFrame(Rect(0, 69.5, 375, 0.5)));
    // Row 2 stands for an ordinary row, so the line added by hand above must be gone after this
    // call.
    cell->createCell(player, 0, IndexPath::forRow(2, 0));
    int lines = 0;
    // Lines are recognised by their height of 0.5, a value a double holds exactly; each match adds
    // 1.
    for (const auto& v : cell->contentView()->subviews()) lines += v->frame().height() == 0.5;
    EXPECT_EQ(lines, 1) << "only the top line";

    // The cell looks at the current sport each time it is filled, so changing it between two calls
    // is enough to switch the score's format.
    KQUtility::setCurrentSportType("football");
    auto scorer = KQPlayerLeagueDataModel::initWithDictionary(Json{{"rankingValue", "7"}, {"rankingValueAvg", "0.88"}});
    cell->createCell(scorer, 3, IndexPath::forRow(0, 0));
    EXPECT_EQ(cell->playerScoreLabel()->text(), "7") << "football totals as received";
    KQUtility::setCurrentSportType("other");
    cell->createCell(scorer, 3, IndexPath::forRow(0, 0));
    // A sport that is neither of the two must blank the score; otherwise the "7" from the previous
    // use would stay on the row.
    EXPECT_EQ(cell->playerScoreLabel()->text(), "");
}

// The limit counts UTF-16 units, not the bytes of the UTF-8 string: ten of these Chinese
// characters are 30 bytes yet pass uncut.
TEST_F(StatisticsViewsTest, NamesAreCutToTenUnitsWithoutSplittingACharacter) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"短名", "短名"},
        {"abcdefghijk", "abcdefghij"},
        {"一二三四五六七八九十", "一二三四五六七八九十"},
        // An emoji is two units: at unit 9 it would be split, so it goes.
        {"一二三四五六七八九\xF0\x9F\x8F\x80", "一二三四五六七八九"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KQLeagueMatchStatisticTableViewCell::filterTeamName(c.in), c.out) << c.in;
}

// Configures one cell for a long-named team and then for a short-named one, checking that the
// second use leaves no views or sizes from the first.
TEST_F(StatisticsViewsTest, StandingsRowRebuildsFromItsTeamOnEveryUse) {
    // This provider is global and the test removes it at its end. The checks are EXPECTs, which
    // carry on after a failure, so that last line is still reached.
    KQApiContext::setCurrentSportTypeProvider([] { return std::string("basketball"); });
    auto team = [](int rank, const std::string& name) {
        return KQTeamStatisticModel::initWithDictionary(Json{{"autoOrderId", rank},
                                                             {"teamName", name},
                                                             {"totalRonda", 6},
                                                             {"winRonda", 4},
                                                             {"loseRonda", 2},
                                                             {"fairRonda", 0},
                                                             {"winRate", 0.667},
                                                             {"totalScore", 10}});
    };
    auto cell = std::make_shared<KQTeamStatisticTableViewCell>(TableViewCellStyle::Default, "teamScoreStatisticCell");
    cell->configureCell(team(1, "星光雷霆篮球队和它很长的名字"));
    EXPECT_EQ(cell->rankLabel()->text(), "1");
    // The order is played, won, lost, win rate, points. The rate 0.667 is rounded to a whole
    // percentage, and the fairRonda value gets no column for basketball.
    EXPECT_EQ(cell->teamScoreArray(), (std::vector<std::string>{"6", "4", "2", "67%", "10"}));
    EXPECT_GT(cell->nameScrollView()->contentSize().width, cell->nameScrollView()->frame().width())
        << "a long name can be dragged inside its strip";
    EXPECT_EQ(cell->collectionView()->frame(), Rect(120, 0, Device::screenSize().width - 120, 40));

    cell->configureCell(team(3, "火箭"));
    EXPECT_EQ(cell->rankLabel()->text(), "3");
    EXPECT_LE(cell->teamNameLabel()->frame().width(), cell->nameScrollView()->frame().width());
    int labels = 0;
    // Counts labels placed directly on the content view; those nested in its subviews are not
    // seen. A rebuild that added views without removing the old ones would give more than one.
    for (const auto& v : cell->contentView()->subviews()) labels += std::dynamic_pointer_cast<Label>(v) != nullptr;
    EXPECT_EQ(labels, 1) << "nothing of the earlier team stays";
    KQApiContext::resetProviders();
}

}  // namespace
