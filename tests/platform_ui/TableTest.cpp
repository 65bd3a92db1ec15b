/*
 * Drives a table view and its scroll view base through a window with simulated touches, and checks
 * geometry, cell reuse, selection, deletion, paging and delegate calls. The table pulls counts,
 * heights, headers and cells from a recording source, and the tests compare that record with
 * numbers worked out from 30-point headers and 50-point rows. Layout runs when a test calls for
 * it, so an offset or data change is followed by a layout pass before cells are examined.
 * Decelerations and animations move on as the test advances time, which lets a test stop halfway
 * and look.
 */
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace {

// Sections of rows; records what the table asks.
class Source : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<int> rows{30, 30, 30};
    double rowHeight = 50;
    double headerHeight = 30;
    std::vector<IndexPath> cellsAsked;
    // A set, so a height asked twice for one row counts once; the record of cells is a vector,
    // where repeats and order show.
    std::set<IndexPath> heightsAsked;
    std::vector<IndexPath> selected, deselected;
    std::vector<int> headersMade;
    std::vector<IndexPath> deletes;
    int cellsCreated = 0;

    int numberOfSectionsInTableView(TableView*) override { return static_cast<int>(rows.size()); }
    // The section indexes the vector unchecked, so it must be below the count given by
    // numberOfSectionsInTableView.
    int numberOfRowsInSection(TableView*, int s) override { return rows[static_cast<size_t>(s)]; }
    // Counts a creation only when the reuse queue has nothing to give, so cellsCreated tells how
    // well cells are recycled. The text is set on both paths, because a reused cell still carries
    // the text of its former row.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView* tv, const IndexPath& ip) override {
        cellsAsked.push_back(ip);
        auto cell = tv->dequeueReusableCell("row");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
            ++cellsCreated;
        }
        cell->textLabel()->setText("第" + std::to_string(ip.section) + "组 " + std::to_string(ip.row));
        return cell;
    }
    bool canEditRowAtIndexPath(TableView*, const IndexPath&) override { return true; }
    void commitEditingStyle(TableView* tv, TableViewCellEditingStyle, const IndexPath& ip) override {
        deletes.push_back(ip);
        // The count drops before the table is told of the deletion, so a table that asks again
        // meanwhile gets the number without the row. In the other order the two would disagree by
        // one.
        rows[static_cast<size_t>(ip.section)]--;
        tv->deleteRowsAtIndexPaths({ip}, TableViewRowAnimation::Automatic);
    }
    std::optional<double> heightForRowAtIndexPath(TableView*, const IndexPath& ip) override {
        heightsAsked.insert(ip);
        return rowHeight;
    }
    std::optional<double> heightForHeaderInSection(TableView*, int) override { return headerHeight; }
    std::shared_ptr<View> viewForHeaderInSection(TableView*, int s) override {
        headersMade.push_back(s);
        auto l = std::make_shared<Label>();
        l->setText("组 " + std::to_string(s));
        return l;
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& ip) override { selected.push_back(ip); }
    void didDeselectRowAtIndexPath(TableView*, const IndexPath& ip) override { deselected.push_back(ip); }
};

class TableTest : public uitest::UiTest {
protected:
    // Leaves the table attached and laid out once, so the tests begin with the first screen of
    // cells already asked for and made. The source is set in both roles before that layout: as
    // data source it gives counts and cells, as delegate the heights and headers.
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 375, 667});
        window->makeKeyAndVisible();
        table = std::make_shared<TableView>(Rect{0, 0, 375, 600});
        source = std::make_shared<Source>();
        table->setDataSource(source);
        table->setDelegate(source);
        window->addSubview(table);
        table->layoutIfNeeded();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<Source> source;
};

TEST_F(TableTest, AsksHeightsOfAllRowsButCellsOnlyForThoseInView) {
    EXPECT_EQ(source->heightsAsked.size(), 90u);
    // 3 x (30 + 30 x 50) = 4590.
    EXPECT_DOUBLE_EQ(table->contentSize().height, 4590);
    // 600 points show the header (30) and rows 0..11 of section 0.
    ASSERT_EQ(source->cellsAsked.size(), 12u);
    // The order counts too: the first layout asks from the top row down, and 30 + 11 x 50 = 580
    // makes row 11 the last to start above 600.
    EXPECT_EQ(source->cellsAsked.front(), IndexPath(0, 0));
    EXPECT_EQ(source->cellsAsked.back(), IndexPath(0, 11));
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 12u);
    // Row 3 starts below the header and three rows: 30 + 3 x 50 = 180.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->frame(), Rect(0, 180, 375, 50));
    // Row 20 would start at 1030, below the 600 points shown, so it has no cell and the answer is
    // null.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 20}), nullptr);
}

TEST_F(TableTest, ScrollingReusesCellsThatLeftTheView) {
    // The count after the first layout in SetUp is the base; what scrolling adds is measured
    // against it.
    int created = source->cellsCreated;
    // Each step is one row's height and is laid out by itself, so cells leaving at the top can
    // serve rows entering at the bottom. The last step ends at 40 x 50 = 2000.
    for (int step = 1; step <= 40; ++step) {
        table->setContentOffset({0, step * 50.0});
        table->layoutIfNeeded();
    }
    // Only a cell or two more than fit on screen were ever made.
    EXPECT_LE(source->cellsCreated, created + 2);
    auto visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.front(), IndexPath(1, 8));  // rows of section 1 start at 1560; 2000 is in row 8
    // Cells that have been through the reuse queue must still hang in the table when they show a
    // new row.
    for (auto& cell : table->visibleCells()) EXPECT_EQ(cell->superview(), table);
}

TEST_F(TableTest, SectionHeadersTakeTheirHeightsAndPinInPlainTables) {
    // Section 0 takes 30 + 30 x 50 = 1530 points, so the next header starts there. A section's
    // rect covers its header and rows together, which makes it 1530 tall as well.
    EXPECT_EQ(table->rectForHeaderInSection(1), Rect(0, 1530, 375, 30));
    EXPECT_EQ(table->rectForSection(1), Rect(0, 1530, 375, 1530));
    auto header0 = table->headerViewForSection(0);
    ASSERT_NE(header0, nullptr);
    EXPECT_EQ(header0->frame(), Rect(0, 0, 375, 30));
    // 700 lies well inside section 0, far from the next header, so nothing pushes the pinned one.
    table->setContentOffset({0, 700});
    table->layoutIfNeeded();
    // Pinned to the top of what shows.
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), 700);
    // Pushed up by the next section's header.
    table->setContentOffset({0, 1510});
    table->layoutIfNeeded();
    // Pinned at 1510, the header would reach down to 1540 and cover the next one at 1530. It gives
    // way and sits at 1530 - 30 = 1500, while header 1 keeps its natural place.
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), 1500);
    EXPECT_EQ(table->headerViewForSection(1)->frame().y(), 1530);
}

TEST_F(TableTest, ScrollToRowPositions) {
    table->scrollToRowAtIndexPath({1, 5}, TableViewScrollPosition::Top, false);
    // The row's top edge goes to the top of the view, 1530 + 30 + 5 x 50 = 1810, with no allowance
    // for the pinned header.
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 1530 + 30 + 250);
    table->scrollToRowAtIndexPath({1, 5}, TableViewScrollPosition::Bottom, false);
    // Here the bottom edge of the row, 1860, meets the bottom of the 600-point view, which gives
    // 1260.
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 1530 + 30 + 300 - 600);
    table->scrollToRowAtIndexPath({2, 29}, TableViewScrollPosition::Top, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 4590 - 600);  // no further than the end
    // Centring the first row would need an offset of 30 + 25 - 300 = -245, so the result is held
    // at 0. As the scroll is animated, the offset is read only after time has passed.
    table->scrollToRowAtIndexPath({0, 0}, TableViewScrollPosition::Middle, true);
    EXPECT_TRUE(table->isScrollAnimating());
    advance(0.5);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
}

TEST_F(TableTest, TapSelectsAndTellsTheDelegate) {
    // The table sits at the window's origin and is not scrolled, so window and content points
    // agree: y = 140 falls in row 2, which spans 130 to 180.
    ASSERT_TRUE(kqtest::tapReaches(*window, {100, 30 + 50 * 2 + 10}, *table));
    EXPECT_EQ(source->selected, std::vector<IndexPath>{IndexPath(0, 2)});
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(0, 2));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    // Choosing row 4 also takes the selection from row 2, and the delegate hears of the row that
    // lost it.
    ASSERT_TRUE(kqtest::tapReaches(*window, {100, 30 + 50 * 4 + 10}, *table));
    EXPECT_EQ(source->deselected, std::vector<IndexPath>{IndexPath(0, 2)});
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    table->deselectRowAtIndexPath({0, 4}, true);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    // A drag is no selection.
    window->simulateDrag({100, 400}, {100, 200}, 0.2, 5);
    // Still the two taps from above; the drag added no selection.
    EXPECT_EQ(source->selected.size(), 2u);
    // Gives the movement left by the drag time to run out before the fixture goes.
    advance(3);
}

TEST_F(TableTest, ReloadAsksAgainAndKeepsRowsCountsCurrent) {
    // Changing the source alone does nothing to the table, which takes the new counts on
    // reloadData.
    source->rows = {5};
    source->cellsAsked.clear();
    table->reloadData();
    // The height is current right after the reload, before any layout; the cells are asked for
    // only in the layout that follows.
    EXPECT_DOUBLE_EQ(table->contentSize().height, 30 + 250);
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    table->layoutIfNeeded();
    EXPECT_EQ(source->cellsAsked.size(), 5u);
    source->cellsAsked.clear();
    table->reloadRowsAtIndexPaths({{0, 1}}, TableViewRowAnimation::None);
    table->layoutIfNeeded();
    // Reloading one row asks for that row alone, not for its visible neighbours.
    EXPECT_EQ(source->cellsAsked, std::vector<IndexPath>{IndexPath(0, 1)});
}

TEST_F(TableTest, SwipeToDeleteAsksTheDataSource) {
    // y = 55 is the middle of row 0, which spans 30 to 80. The swipe to the left only uncovers the
    // confirmation; nothing is deleted until its button is tapped.
    window->simulateDrag({300, 30 + 25}, {100, 30 + 25}, 0.2, 4);
    auto cell = table->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    // The frame is taken as lying in the cell's coordinates, so its centre is converted from the
    // cell to the window before the tap.
    Rect button = cell->deleteConfirmationButton()->frame();
    ASSERT_TRUE(
        kqtest::tapReaches(*window, cell->convertPoint(button.center(), nullptr), *cell->deleteConfirmationButton()));
    EXPECT_EQ(source->deletes, std::vector<IndexPath>{IndexPath(0, 0)});
    // The tap led to commitEditingStyle, which lowered the source's count from 30 and had the
    // table delete the row.
    EXPECT_EQ(table->numberOfRowsInSection(0), 29);
}

TEST_F(TableTest, EditingModeDeletesThroughTheMinusSign) {
    table->setEditing(true);
    // The cell is fetched once and held, so the checks below follow the same cell through both
    // stages of the deletion.
    auto cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell->isEditing());
    // A tap on the row's text does not select while editing.
    ASSERT_TRUE(kqtest::tapReaches(*window, {200, 30 + 50 + 25}, *cell));
    EXPECT_TRUE(source->selected.empty());
    // Near the left edge the same row shows its minus sign. Tapping it asks for confirmation, and
    // a second tap, on the button, deletes.
    ASSERT_TRUE(kqtest::tapReaches(*window, {15, 30 + 50 + 25}, *cell));
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    auto button = cell->deleteConfirmationButton();
    // The centre of the button's bounds is in the button's own coordinates, so the button does the
    // converting here, not the cell.
    ASSERT_TRUE(kqtest::tapReaches(*window, button->convertPoint(button->bounds().center(), nullptr), *button));
    EXPECT_EQ(source->deletes, std::vector<IndexPath>{IndexPath(0, 1)});
    table->setEditing(false);
    for (auto& c : table->visibleCells()) EXPECT_FALSE(c->isEditing());
}

// Keeps the order of the one-time calls in a log and only counts the scroll calls, whose number
// depends on how many steps a movement takes. Tests can so compare the log exactly and put a lower
// bound on the count.
class Counter : public ScrollViewDelegate {
public:
    std::vector<std::string> log;
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewWillBeginDragging(ScrollView*) override { log.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ScrollView*, bool decelerate) override {
        // The flag becomes part of the text, so comparing logs also checks whether a deceleration
        // was announced.
        log.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView*) override { log.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView*) override { log.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView*) override { log.push_back("didEndScrollingAnimation"); }
};

class ScrollTest : public uitest::UiTest {
protected:
    // Content of 2000 points in a view of 667 leaves offsets from 0 to 1333 without insets. The
    // fixture holds the delegate for the length of the test.
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 375, 667});
        window->makeKeyAndVisible();
        scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
        scroll->setContentSize({375, 2000});
        delegate = std::make_shared<Counter>();
        scroll->setDelegate(delegate);
        window->addSubview(scroll);
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<Counter> delegate;
};

TEST_F(ScrollTest, SlowDragMovesWithTheFingerAndStopsWithoutDeceleration) {
    // The last argument keeps the finger down after the final move, so the test can look at the
    // drag in progress and lift the finger itself.
    window->simulateDrag({200, 500}, {200, 300}, 1.0, 20, false);
    EXPECT_TRUE(scroll->isDragging());
    // The pan begins 10 points in; from then the content follows exactly.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 200);
    // The pause takes the speed out of the release; without it the drag's last movement could
    // still start a deceleration.
    advance(0.5);  // the finger rests
    window->sendTouch(TouchPhase::Ended, {200, 300});
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));
    EXPECT_GT(delegate->scrolls, 5);
}

TEST_F(ScrollTest, FlickDeceleratesAndReportsTheEnd) {
    // 200 points in 0.1 s is fast, and the finger lifts at once, so the content goes on by itself.
    window->simulateDrag({200, 500}, {200, 300}, 0.1, 5);
    EXPECT_TRUE(scroll->isDecelerating());
    double released = scroll->contentOffset().y;
    advance(3);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_GT(scroll->contentOffset().y, released + 100);
    // The deceleration must come to rest within the content, at 1333 at most.
    EXPECT_LE(scroll->contentOffset().y, 2000 - 667);
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"willBeginDragging", "didEndDragging(decelerate)",
                                                       "willBeginDecelerating", "didEndDecelerating"}));
}

// Under a finger that lies between pixels, slowing down and scrolled with
// animation, the content moves through offsets on whole pixels of the
// screen, so that a drawer can move the pixels that stay.
TEST_F(ScrollTest, TheContentMovesOnWholePixels) {
    std::vector<double> seen;
    scroll->addObserver("contentOffset", [&](ScrollView& s) { seen.push_back(s.contentOffset().y); });
    // The start and the distance, 183.2 points over 7 moves, put the finger between pixels on the
    // way.
    window->simulateDrag({200, 500.3}, {200, 317.1}, 0.2, 7);
    advance(3);
    scroll->setContentOffset({0, 100.3}, true);
    advance(0.15);
    // Counted halfway through the animation, so the offsets checked below leave out the final one.
    // That one is kept exactly as given, and 100.3 need not fall on a pixel: at a scale of 2 it is
    // 200.6.
    const size_t moving = seen.size();
    advance(0.3);
    // Without enough recorded offsets the loop below would prove little or nothing.
    ASSERT_GT(moving, 20u);
    const double scale = Device::screenScale();
    for (size_t i = 0; i + 1 < moving; ++i)
        EXPECT_DOUBLE_EQ(std::round(seen[i] * scale), seen[i] * scale) << "offset " << i << ": " << seen[i];
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 100.3) << "an offset given is kept as given";
}

TEST_F(ScrollTest, RubberBandsPastTheTopAndSpringsBackToTheInset) {
    scroll->setContentInset({64, 0, 49, 0});
    // With a top inset of 64 the content rests at -64, not at 0, so the pull starts from the true
    // top edge.
    scroll->setContentOffset({0, -64});
    window->simulateDrag({200, 200}, {200, 400}, 1.0, 20, false);
    double y = scroll->contentOffset().y;
    EXPECT_LT(y, -64);
    // Following the finger fully would give -64 - 200 = -264; the limit of -254 demands some
    // resistance.
    EXPECT_GT(y, -64 - 190);  // resisted: less than the finger moved
    advance(0.5);
    window->sendTouch(TouchPhase::Ended, {200, 400});
    // The finger rested, yet the way back to the edge still counts as decelerating.
    EXPECT_TRUE(scroll->isDecelerating());
    advance(1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -64);
    // The bottom inset lengthens the range: 2000 + 49 - 667 = 1382.
    EXPECT_DOUBLE_EQ(scroll->maximumContentOffset().y, 2000 + 49 - 667);
}

TEST_F(ScrollTest, WithoutBounceTheOffsetStaysInside) {
    // Pulling down from offset 0 would go negative, so the offset must not move at all, even with
    // the finger still down.
    scroll->bounces = false;
    window->simulateDrag({200, 200}, {200, 400}, 1.0, 20, false);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    window->sendTouch(TouchPhase::Ended, {200, 400});
}

TEST_F(ScrollTest, AnimatedOffsetReportsEveryStepAndTheEnd) {
    scroll->setContentOffset({0, 300}, true);
    // An animated change does not touch the offset at the call; it moves only as time advances.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    advance(0.15);
    EXPECT_GT(scroll->contentOffset().y, 0);
    advance(0.2);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 300);
    // An animation by itself reports no dragging or deceleration, just its own end.
    EXPECT_EQ(delegate->log, std::vector<std::string>{"didEndScrollingAnimation"});
    EXPECT_GT(delegate->scrolls, 10);
}

// An offset given with animation counts as a motion that ends by itself
// (what a picture of the screen waits for) until it ends, is stopped or its
// scroll view goes; a flick's deceleration does not count.
TEST_F(ScrollTest, AnOffsetGivenWithAnimationMovesUntilItEndsStopsOrGoes) {
    // The question is asked of the class, not of one scroll view, so the test first makes sure
    // that nothing is moving yet.
    EXPECT_FALSE(ScrollView::anyMovingToOffset());
    scroll->setContentOffset({0, 300}, true);
    EXPECT_TRUE(ScrollView::anyMovingToOffset());
    advance(0.15);
    EXPECT_TRUE(ScrollView::anyMovingToOffset());
    advance(0.2);
    EXPECT_FALSE(ScrollView::anyMovingToOffset()) << "ended";

    // The rect ends at 1600, below what offset 300 shows, so the view has to move and an animation
    // starts.
    scroll->scrollRectToVisible({0, 1500, 375, 100}, true);
    EXPECT_TRUE(ScrollView::anyMovingToOffset());
    // Setting an offset without animation takes the place of the one under way.
    scroll->setContentOffset({0, 100}, false);
    EXPECT_FALSE(ScrollView::anyMovingToOffset()) << "set at once";

    scroll->setContentOffset({0, 600}, true);
    window->simulateDrag({200, 500}, {200, 300}, 0.1, 5);
    EXPECT_TRUE(scroll->isDecelerating());
    EXPECT_FALSE(ScrollView::anyMovingToOffset()) << "a finger took it; a deceleration does not count";
    advance(3);

    auto pager = std::make_shared<ScrollView>(Rect{0, 0, 375, 200});
    pager->setContentSize({375 * 4, 200});
    pager->setContentOffset({375, 0}, true);
    EXPECT_TRUE(ScrollView::anyMovingToOffset());
    // This pager was never put in a window, so the local pointer is its last owner and resetting
    // it destroys the view in mid-animation. The class must then stop counting it.
    pager.reset();
    EXPECT_FALSE(ScrollView::anyMovingToOffset()) << "gone";
}

TEST_F(ScrollTest, PagingSettlesOnAPage) {
    auto pager = std::make_shared<ScrollView>(Rect{0, 0, 375, 200});
    pager->setContentSize({375 * 4, 200});
    pager->pagingEnabled = true;
    window->addSubview(pager);
    // 150 points is less than half a page (187.5), so it is the speed at release that carries it
    // to the next page.
    window->simulateDrag({300, 100}, {150, 100}, 0.3, 6);
    advance(1);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 375);
    window->simulateDrag({300, 100}, {250, 100}, 1.0, 10);  // slow and short: back
    advance(1);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 375);
}

// A paging view tells the end of its movement however the finger ends it:
// a drag that leaves it on a page's edge (374.9 points is 375 on the
// screen's pixels), or half a pixel past it, ends on the page and says so,
// as a drag that leaves it between pages does.
TEST_F(ScrollTest, PagingTellsItsEndWhereverTheFingerLeavesIt) {
    // The first two distances end on or just beside the edge at 375, where little or no way is
    // left to settle; 150 ends between pages and goes back to 0, since the finger rests before it
    // lifts.
    for (double distance : {374.9, 375.3, 150.0}) {
        SCOPED_TRACE(distance);
        auto pager = std::make_shared<ScrollView>(Rect{0, 0, 375, 200});
        pager->setContentSize({375 * 4, 200});
        pager->pagingEnabled = true;
        auto told = std::make_shared<Counter>();
        pager->setDelegate(told);
        window->addSubview(pager);
        window->simulateDrag({370, 100}, {370 - distance, 100}, 1.0, 20, false);
        advance(0.5);  // the finger rests
        window->sendTouch(TouchPhase::Ended, {370 - distance, 100});
        advance(1);
        EXPECT_DOUBLE_EQ(pager->contentOffset().x, distance > 300 ? 375 : 0);
        ASSERT_FALSE(told->log.empty());
        EXPECT_EQ(told->log.back(), "didEndDecelerating");
        pager->removeFromSuperview();
    }
}

TEST_F(ScrollTest, ObserversSeeOffsetAndSizeChanges) {
    std::vector<std::string> seen;
    int a = scroll->addObserver("contentOffset", [&](ScrollView&) { seen.push_back("offset"); });
    scroll->addObserver("contentSize", [&](ScrollView&) { seen.push_back("size"); });
    scroll->setContentOffset({0, 10});
    scroll->setContentSize({375, 3000});
    scroll->setContentSize({375, 3000});  // no change, no notice
    // Only the first observer goes, so the move to 20 leaves no entry while the earlier ones
    // stand.
    scroll->removeObserver(a);
    scroll->setContentOffset({0, 20});
    EXPECT_EQ(seen, (std::vector<std::string>{"offset", "size"}));
}

}  // namespace

// The first rows laid out in a window call the program's handler, once; an
// empty table or one outside a window does not.
class TableFirstRowsTest : public uitest::UiTest {};

TEST_F(TableFirstRowsTest, TheFirstRowsInAWindowCallTheHandlerOnce) {
    int calls = 0;
    // The handler belongs to the class and refers to a local counter, so it is taken away at the
    // end of the test, before the counter goes.
    TableView::setFirstRowsHandler([&] { ++calls; });
    auto source = std::make_shared<Source>();
    auto outside = std::make_shared<TableView>(Rect{0, 0, 375, 600});
    outside->setDataSource(source);
    // Rows are laid out here, but outside a window, and this must not use up the single call.
    outside->layoutIfNeeded();
    EXPECT_EQ(calls, 0) << "a table outside any window";

    auto window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
    auto empty = std::make_shared<Source>();
    // No sections at all, so the table is in a window and laid out but has no row to show.
    empty->rows = {};
    auto table = std::make_shared<TableView>(Rect{0, 0, 375, 600});
    table->setDataSource(empty);
    window->addSubview(table);
    table->layoutIfNeeded();
    EXPECT_EQ(calls, 0) << "a table with no rows";

    empty->rows = {3};
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(calls, 1);
    window->addSubview(outside);
    // This table was laid out before, so it is marked again to make sure that a pass really runs
    // now that it is in the window.
    outside->setNeedsLayout();
    outside->layoutIfNeeded();
    EXPECT_EQ(calls, 1) << "once only";
    TableView::setFirstRowsHandler(nullptr);
}
