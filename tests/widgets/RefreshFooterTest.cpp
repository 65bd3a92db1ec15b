// The load-more footer driven by simulated drags on a table: pulling past
// the strip arms it, releasing starts refreshing (the owner is told), and
// ending the refresh returns the inset at 0.3 s and the pull text at 0.7 s.

#include <algorithm>
#include <memory>
#include <tuple>

#include "platform/render/Renderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/QPExtension.h"
#include "widgets/QPRefresh.h"
#include "widgets/QPRefreshFooterView.h"
#include "widgets/QPRefreshHeaderView.h"

using namespace platform;
using widgettest::WidgetTest;

namespace {

// The row data behind the table. A test changes count and then calls reloadData, since the table
// learns of new rows only by that call. No row height is given here, so the positions expected
// below count 44 points a row.
class Rows : public TableViewDataSource {
public:
    int count = 20;
    int numberOfRowsInSection(TableView*, int) override { return count; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView* table, const IndexPath&) override {
        // A cell is built only when the queue has none to give back under "row", the same
        // identifier the new cell is made with.
        auto cell = table->dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        return cell;
    }
};

// The target that stands in for a screen. loads counts how often it was told, so a test can tell a
// missing call from a doubled one.
class Owner {
public:
    int loads = 0;
    // A plain pointer kept for comparing with the footer's address; it does not keep the sender
    // alive.
    QPRefreshBaseView* lastSender = nullptr;
    void loadMore(QPRefreshBaseView& sender) {
        ++loads;
        lastSender = &sender;
    }
};

class FooterTest : public WidgetTest {
protected:
    // The order matters: the table gets its rows and is reloaded before the footer is added, so
    // the footer meets a content height of 20 * 44 = 880 points from the start.
    void SetUp() override {
        WidgetTest::SetUp();
        rows = std::make_shared<Rows>();
        table = std::make_shared<TableView>(Rect(0, 0, 375, 667));
        // Lets a list shorter than its frame be pulled too. The test with 5 rows (220 points in a
        // 667 point frame) drags such a list.
        table->alwaysBounceVertical = true;
        table->setDataSource(rows);
        host->addSubview(table);
        table->reloadData();
        owner = std::make_shared<Owner>();
        QPRefresh::addFooterWithTarget(table, owner, &Owner::loadMore);
        footer = QPRefresh::footer(table);
        settle();
    }
    // The footer and the table are let go before the base tears down; rows and owner live on until
    // the fixture itself is destroyed.
    void TearDown() override {
        footer.reset();
        table.reset();
        WidgetTest::TearDown();
    }

    // Drags the list up by `distance` points of finger travel, finger kept down.
    void dragUp(double distance) { window->simulateDrag(Point(187, 620), Point(187, 620 - distance), 0.3, 12, false); }

    std::shared_ptr<Rows> rows;
    std::shared_ptr<TableView> table;
    std::shared_ptr<Owner> owner;
    // The very object the table shows, held here as well, so its state can still be read after
    // removeFooter. A test that removes the footer and adds one again has to read this field anew.
    std::shared_ptr<QPRefreshFooterView> footer;
};

}  // namespace

// The strip's top is the larger of the content height and the table's height: 20 rows give 880, 30
// rows give 1320, and 3 rows give only 132, so 667 is used.
TEST_F(FooterTest, SitsBelowTheLastRowAndFollowsTheContentSize) {
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->superview(), table);
    EXPECT_DOUBLE_EQ(footer->frame().y(), 20 * 44.0);
    EXPECT_DOUBLE_EQ(footer->frame().height(), QPRefreshViewHeight);
    EXPECT_DOUBLE_EQ(footer->frame().width(), 375);
    EXPECT_EQ(footer->state(), QPRefreshStateNormal);
    EXPECT_EQ(footer->statusLabel()->text(), "上拉可以加载更多内容");
    rows->count = 30;
    table->reloadData();
    EXPECT_DOUBLE_EQ(footer->frame().y(), 30 * 44.0);
    rows->count = 3;
    table->reloadData();
    EXPECT_DOUBLE_EQ(footer->frame().y(), 667) << "a short list: the footer rests at the visible height";
}

TEST_F(FooterTest, DragArmsReleaseRefreshesAndTheOwnerIsTold) {
    // The rows are 880 points high in a frame of 667, which leaves 213 to scroll. 480 points of
    // finger travel use that up and go on into the pull beyond the last row.
    dragUp(480);
    EXPECT_TRUE(table->isDragging());
    EXPECT_GT(table->contentOffset().y, footer->happenOffsetY() + QPRefreshViewHeight);
    EXPECT_EQ(footer->state(), QPRefreshStatePulling);
    EXPECT_EQ(footer->statusLabel()->text(), "松开立即加载更多数据");
    // Arming alone must not load: the finger is still down, and the owner is told only after the
    // release below.
    EXPECT_EQ(owner->loads, 0);

    // The finger lifts at the point where the drag ended (620 - 480 = 140), so the release itself
    // adds no movement.
    window->sendTouch(TouchPhase::Ended, Point(187, 140));
    advance(0.05);
    EXPECT_EQ(footer->state(), QPRefreshStateRefreshing);
    EXPECT_TRUE(QPRefresh::isFooterRefreshing(table));
    EXPECT_EQ(owner->loads, 1);
    EXPECT_EQ(owner->lastSender, footer.get());
    EXPECT_EQ(footer->statusLabel()->text(), "正在加载内容...");
    // While refreshing, the bottom inset grows by the strip's height, which keeps room for the
    // strip below the last row.
    EXPECT_DOUBLE_EQ(table->contentInset().bottom, QPRefreshViewHeight);
    // The footer notes how many rows the table had when the refresh began, here the 20 of the data
    // source.
    EXPECT_EQ(footer->lastRefreshCount(), 20);
}

TEST_F(FooterTest, DraggingBackBeforeTheLineDisarms) {
    window->simulateDrag(Point(187, 620), Point(187, 140), 0.3, 12, false);
    ASSERT_EQ(footer->state(), QPRefreshStatePulling);
    // The same finger goes back down before it lifts.
    for (int i = 1; i <= 12; ++i) {
        // Twelve moves of 35 points, 0.025 s apart, bring the finger from 140 back to 560. Time
        // runs between them as in a real drag rather than in one jump.
        advance(0.025);
        window->sendTouch(TouchPhase::Moved, Point(187, 140 + 420.0 * i / 12));
    }
    // Checked before the finger lifts: the way back itself disarms the footer, not the release.
    EXPECT_EQ(footer->state(), QPRefreshStateNormal);
    EXPECT_EQ(footer->statusLabel()->text(), "上拉可以加载更多内容");
    window->sendTouch(TouchPhase::Ended, Point(187, 560));
    // A full second, so a load that came late would still be counted.
    advance(1);
    EXPECT_EQ(owner->loads, 0);
}

// The clock is stepped to just before and just after each change: 0.29 and 0.31 s for the inset,
// 0.68 and 0.71 s for the state and its text.
TEST_F(FooterTest, EndingARefreshFollowsItsTimeline) {
    // Started by a call instead of a drag. The owner is told within the call, before any time
    // passes.
    QPRefresh::footerBeginRefreshing(table);
    ASSERT_EQ(footer->state(), QPRefreshStateRefreshing);
    ASSERT_EQ(owner->loads, 1);
    QPRefresh::footerEndRefreshing(table);

    advance(0.29);
    EXPECT_DOUBLE_EQ(table->contentInset().bottom, QPRefreshViewHeight) << "the inset waits 0.3 s";
    advance(0.02);
    EXPECT_DOUBLE_EQ(table->contentInset().bottom, 0) << "the inset returns at 0.3 s";
    // Between the two moments the inset is already back while the footer still counts as
    // refreshing, so the inset does not tell whether a refresh is over.
    EXPECT_TRUE(QPRefresh::isFooterRefreshing(table));
    EXPECT_EQ(footer->statusLabel()->text(), "正在加载内容...");
    advance(0.37);
    EXPECT_TRUE(QPRefresh::isFooterRefreshing(table)) << "still refreshing at 0.68 s";
    advance(0.03);
    EXPECT_FALSE(QPRefresh::isFooterRefreshing(table));
    EXPECT_EQ(footer->state(), QPRefreshStateNormal);
    EXPECT_EQ(footer->statusLabel()->text(), "上拉可以加载更多内容");
}

TEST_F(FooterTest, EndingWhileIdleChangesNothing) {
    QPRefresh::footerEndRefreshing(table);
    // Longer than the 0.7 s an ending takes, so a delayed change of state would show up here.
    advance(1);
    EXPECT_EQ(footer->state(), QPRefreshStateNormal);
    EXPECT_EQ(owner->loads, 0);
}

TEST_F(FooterTest, AShortListHoldsTheStripInViewWhileRefreshing) {
    rows->count = 5;
    table->reloadData();
    // The content height less the visible height: 220 - 667 = -447. It is negative when the rows
    // do not fill the table, and the offset at which the strip begins to show is then held at 0.
    double d = footer->heightForContentBreakView();
    EXPECT_DOUBLE_EQ(d, 5 * 44.0 - 667);
    EXPECT_DOUBLE_EQ(footer->happenOffsetY(), 0);
    dragUp(400);
    ASSERT_EQ(footer->state(), QPRefreshStatePulling);
    window->sendTouch(TouchPhase::Ended, Point(187, 220));
    advance(0.05);
    EXPECT_EQ(footer->state(), QPRefreshStateRefreshing);
    // Subtracting the negative d adds 447 to the strip's height. Content and inset together are
    // then 220 + 447 + strip = 667 + strip, so the list can rest scrolled by exactly one strip.
    EXPECT_DOUBLE_EQ(table->contentInset().bottom, QPRefreshViewHeight - d);
}

// Released past the line, the list springs back to where the strip shows
// above what covers the list's foot (nothing, or a tab bar the scroll
// indicator keeps clear of) while it loads, not to where the last row ended
// before: the owner's words ("没有更多…") are seen. The strip's room is its
// height on top of the list's own inset, so a list whose inset already
// keeps room above a bar rests with that room under the strip.
TEST_F(FooterTest, ReleasedTheListComesToRestWithTheStripInView) {
    // bottomInset is the list's own inset, set before the footer is added. covered is the height
    // hidden at the list's foot, given to the table as its scroll indicator inset.
    struct Case {
        int rows;
        double bottomInset, covered;
    };
    // In turn: a long and a short list with nothing covered, a long list whose inset just clears a
    // bar of 50, then a long and a short list whose inset has room for the strip as well.
    for (const Case& c : {Case{20, 0, 0}, Case{5, 0, 0}, Case{20, 50, 50}, Case{20, 50 + QPRefreshViewHeight, 50},
                          Case{5, 50 + QPRefreshViewHeight, 50}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, inset " + std::to_string(c.bottomInset));
        // The footer goes before the inset and the rows change and comes back after, so each case
        // starts with a new footer that meets that case's geometry.
        QPRefresh::removeFooter(table);
        table->setContentInset(EdgeInsets(0, 0, c.bottomInset, 0));
        table->setScrollIndicatorInsets(EdgeInsets(0, 0, c.covered, 0));
        rows->count = c.rows;
        table->reloadData();
        // The list starts at its lowest resting place, so the drag pulls past the end at once, and
        // restBefore is the offset it must not fall below later.
        table->setContentOffset(table->maximumContentOffset());
        QPRefresh::addFooterWithTarget(table, owner, &Owner::loadMore);
        footer = QPRefresh::footer(table);
        settle();
        const double restBefore = table->contentOffset().y;
        dragUp(480);
        ASSERT_EQ(footer->state(), QPRefreshStatePulling);
        window->sendTouch(TouchPhase::Ended, Point(187, 140));
        // Time enough for the spring back to finish; the next checks are about where the list
        // rests, not about a point on the way.
        advance(0.6);
        ASSERT_EQ(footer->state(), QPRefreshStateRefreshing);
        EXPECT_FALSE(table->isScrollAnimating());
        EXPECT_DOUBLE_EQ(table->contentOffset().y, table->maximumContentOffset().y);
        // With 20 rows and no inset of its own, the strip ends at 880 + strip. The largest offset
        // is 880 + strip - 667, so the visible foot lies at that same height. The 0.5 allows for
        // rounding.
        EXPECT_LE(footer->frame().maxY(), table->contentOffset().y + table->frame().height() - c.covered + 0.5)
            << "the strip rests in view, above what covers the foot";
        EXPECT_GE(table->contentOffset().y, restBefore) << "the list does not sink back below where it rested";
        QPRefresh::footerEndRefreshing(table);
        advance(1);
        ASSERT_EQ(footer->state(), QPRefreshStateNormal);
        // The inset goes back to the value the list had before the refresh, 50 for instance, and
        // not to zero.
        EXPECT_DOUBLE_EQ(table->contentInset().bottom, c.bottomInset);
    }
}

// Hiding and transparency are tried one after the other. The footer is shown again before its
// alpha drops, so the second half rests on the alpha alone.
TEST_F(FooterTest, AHiddenOrTransparentFooterIgnoresDragsAndSizes) {
    QPRefresh::setFooterHidden(table, true);
    EXPECT_TRUE(QPRefresh::isFooterHidden(table));
    dragUp(480);
    EXPECT_EQ(footer->state(), QPRefreshStateNormal);
    window->sendTouch(TouchPhase::Ended, Point(187, 140));
    advance(1);
    QPRefresh::setFooterHidden(table, false);
    footer->setAlpha(0.01);
    // 40 rows would put the footer at 1760. It stays at 880, the place for the 20 rows it last
    // followed.
    rows->count = 40;
    table->reloadData();
    EXPECT_DOUBLE_EQ(footer->frame().y(), 20 * 44.0) << "no move while transparent";
    EXPECT_EQ(owner->loads, 0);
}

// A second target takes the first one's place, while a callback is kept beside the target, so one
// refresh tells both.
TEST_F(FooterTest, AddingAgainKeepsOneFooterWithTheNewTargetAndTheCallbackToo) {
    auto second = std::make_shared<Owner>();
    int callbacks = 0;
    QPRefresh::addFooterWithTarget(table, second, &Owner::loadMore);
    QPRefresh::addFooterWithCallback(table, [&callbacks] { ++callbacks; });
    EXPECT_EQ(QPRefresh::footer(table), footer);
    int footers = 0;
    // Each subview that is a footer adds 1 to the sum, so a second strip left on the table would
    // be noticed even though footer() returns just one.
    for (const auto& sub : table->subviews()) footers += std::dynamic_pointer_cast<QPRefreshFooterView>(sub) != nullptr;
    EXPECT_EQ(footers, 1);
    QPRefresh::footerBeginRefreshing(table);
    EXPECT_EQ(owner->loads, 0);
    EXPECT_EQ(second->loads, 1);
    EXPECT_EQ(callbacks, 1);
    QPRefresh::footerBeginRefreshing(table);
    EXPECT_EQ(second->loads, 2) << "asking again while refreshing tells the owner again";
    EXPECT_EQ(callbacks, 2);
    // What the footer holds reads back: the target, its action, the callback.
    EXPECT_EQ(footer->beginRefreshingTaget().lock(), second);
    EXPECT_TRUE(footer->beginRefreshingAction());
    ASSERT_TRUE(footer->beginRefreshingCallback());
    // Calling the stored function by hand raises the count from 2 to 3, which shows it is the same
    // callback and not an empty wrapper.
    footer->beginRefreshingCallback()();
    EXPECT_EQ(callbacks, 3);
    EXPECT_TRUE(footer->isCustom()) << "the footer draws no arrow or spinner of the base";
}

TEST_F(FooterTest, TextsAndTheirFallbacks) {
    // An empty text and no text at all both lead back to the built-in words; only a text with
    // characters replaces them.
    QPRefresh::setFooterReleaseToRefreshText(table, std::string());
    EXPECT_EQ(QPRefresh::footerReleaseToRefreshText(table), "松开立即加载更多数据");
    QPRefresh::setFooterReleaseToRefreshText(table, std::nullopt);
    EXPECT_EQ(QPRefresh::footerReleaseToRefreshText(table), "松开立即加载更多数据");
    QPRefresh::setFooterReleaseToRefreshText(table, std::string("松手"));
    EXPECT_EQ(QPRefresh::footerReleaseToRefreshText(table), "松手");

    QPRefresh::setFooterRefreshingText(table, "没有更多比赛了");
    EXPECT_EQ(footer->statusLabel()->text(), "上拉可以加载更多内容") << "idle: the text is only stored";
    QPRefresh::footerBeginRefreshing(table);
    EXPECT_EQ(footer->statusLabel()->text(), "没有更多比赛了");
    QPRefresh::setFooterRefreshingText(table, "没有更多视频了");
    EXPECT_EQ(footer->statusLabel()->text(), "没有更多视频了") << "refreshing: the label changes at once";
    QPRefresh::hiddenFooterLoading(table, true);  // no animation view: no effect

    // An animation view an owner gives the footer follows the end words and
    // the loading switch.
    auto loading = std::make_shared<ImageView>();
    footer->setAnimationImageView(loading);
    QPRefresh::setFooterRefreshingText(table, "正在加载内容...");
    EXPECT_FALSE(loading->isHidden());
    // These words hide the animation view, as nothing is loading any more. The switch below shows
    // it again under the same words, so the later call wins.
    QPRefresh::setFooterRefreshingText(table, "没有更多比赛了");
    EXPECT_TRUE(loading->isHidden());
    QPRefresh::hiddenFooterLoading(table, false);
    EXPECT_FALSE(loading->isHidden());
}

// The fixture adds only a footer. Setters find no header and store nothing, which is why
// isHeaderHidden still answers false after hiding, and the text comes back as nullopt.
TEST_F(FooterTest, HeaderCallsOnAListWithoutAHeaderAreHarmless) {
    QPRefresh::headerEndRefreshing(table);
    QPRefresh::setHeaderHidden(table, true);
    QPRefresh::isHeaderRefreshViewFatherViewControllerIsStadium(table, true);
    QPRefresh::headerBeginRefreshing(table);
    EXPECT_FALSE(QPRefresh::isHeaderRefreshing(table));
    EXPECT_FALSE(QPRefresh::isHeaderHidden(table));
    EXPECT_EQ(QPRefresh::headerRefreshingText(table), std::nullopt);
    EXPECT_EQ(QPRefresh::header(table), nullptr);
    advance(1);
}

// A table outside a window cannot start at once: the footer waits in WillRefreshing and does not
// tell its owner yet.
TEST_F(FooterTest, BeginningOutsideAWindowWaitsForTheNextDrawing) {
    auto loose = std::make_shared<TableView>(Rect(0, 0, 375, 400));
    auto looseOwner = std::make_shared<Owner>();
    QPRefresh::addFooterWithTarget(loose, looseOwner, &Owner::loadMore);
    auto f = QPRefresh::footer(loose);
    QPRefresh::footerBeginRefreshing(loose);
    EXPECT_EQ(f->state(), QPRefreshStateWillRefreshing);
    EXPECT_EQ(looseOwner->loads, 0);
    host->addSubview(loose);
    // Taking a snapshot draws the host with the table in it, and this drawing turns the waiting
    // state into a real refresh.
    Renderer::snapshotView(*host, 1);
    settle();
    EXPECT_EQ(f->state(), QPRefreshStateRefreshing);
    EXPECT_EQ(looseOwner->loads, 1);
}

TEST_F(FooterTest, RemovingTheFooterEndsItsObservation) {
    QPRefresh::removeFooter(table);
    EXPECT_EQ(QPRefresh::footer(table), nullptr);
    EXPECT_EQ(footer->superview(), nullptr);
    // The field still holds the removed footer, so the same drag that armed it in the earlier test
    // can show that it no longer follows the table.
    dragUp(480);
    window->sendTouch(TouchPhase::Ended, Point(187, 140));
    advance(1);
    EXPECT_EQ(footer->state(), QPRefreshStateNormal);
    EXPECT_EQ(owner->loads, 0);
}

TEST_F(FooterTest, GeometryAccessorsChangeOneComponent) {
    using namespace QPExtension;
    View v(Rect(1, 2, 3, 4));
    setQp_x(v, 10);
    setQp_height(v, 40);
    EXPECT_EQ(v.frame(), Rect(10, 2, 3, 40));
    setQp_origin(v, Point(5, 6));
    setQp_size(v, Size(7, 8));
    EXPECT_EQ(v.frame(), Rect(5, 6, 7, 8));
    setQp_contentInsetBottom(*table, 12);
    setQp_contentInsetTop(*table, 3);
    // EdgeInsets takes top, left, bottom, right, so the two setters fill the first and third
    // places and leave the sides at 0.
    EXPECT_EQ(table->contentInset(), EdgeInsets(3, 0, 12, 0));
    setQp_contentSizeHeight(*table, 2000);
    EXPECT_DOUBLE_EQ(qp_contentSizeHeight(*table), 2000);
    setQp_contentOffsetY(*table, 100);
    EXPECT_DOUBLE_EQ(qp_contentOffsetY(*table), 100);

    // Every pair: the getter reads what its setter wrote, the rest stays.
    setQp_y(v, 16);
    setQp_width(v, 70);
    EXPECT_EQ(v.frame(), Rect(5, 16, 70, 8));
    // Tuples compare four getters in one check. The values are small whole numbers, which doubles
    // hold exactly, so plain equality is enough.
    EXPECT_EQ(std::make_tuple(qp_x(v), qp_y(v), qp_width(v), qp_height(v)), std::make_tuple(5.0, 16.0, 70.0, 8.0));
    EXPECT_EQ(qp_origin(v), Point(5, 16));
    EXPECT_EQ(qp_size(v), Size(70, 8));
    setQp_contentInsetLeft(*table, 4);
    setQp_contentInsetRight(*table, 9);
    EXPECT_EQ(table->contentInset(), EdgeInsets(3, 4, 12, 9));
    EXPECT_EQ(std::make_tuple(qp_contentInsetTop(*table), qp_contentInsetLeft(*table), qp_contentInsetBottom(*table),
                              qp_contentInsetRight(*table)),
              std::make_tuple(3.0, 4.0, 12.0, 9.0));
    setQp_contentSizeWidth(*table, 900);
    EXPECT_EQ(table->contentSize(), Size(900, 2000));
    EXPECT_DOUBLE_EQ(qp_contentSizeWidth(*table), 900);
    setQp_contentOffsetX(*table, 30);
    EXPECT_EQ(table->contentOffset(), Point(30, 100));
    EXPECT_DOUBLE_EQ(qp_contentOffsetX(*table), 30);
}

// A header added with a callback calls it when a pull starts refreshing; its
// texts and the footer's pull text are read back as set, and show in the
// label of the state they belong to.
TEST_F(FooterTest, HeaderWithACallbackAndTheTextsOfBothViews) {
    EXPECT_EQ(QPRefresh::headerPullToRefreshText(table), std::nullopt);  // no header yet
    int calls = 0;
    // The two callbacks add 1 and 10, so the sum tells which one ran: the 10 expected below means
    // the second ran once and the first not at all.
    QPRefresh::addHeaderWithCallback(table, [&] { ++calls; });
    auto header = QPRefresh::header(table);
    ASSERT_TRUE(header);
    QPRefresh::addHeaderWithCallback(table, [&] { calls += 10; });  // replaces the callback only
    EXPECT_EQ(QPRefresh::header(table), header);
    QPRefresh::setHeaderPullToRefreshText(table, "往下拉");
    QPRefresh::setHeaderReleaseToRefreshText(table, "放手");
    QPRefresh::setHeaderRefreshingText(table, "正在刷新");
    EXPECT_EQ(QPRefresh::headerPullToRefreshText(table), "往下拉");
    EXPECT_EQ(QPRefresh::headerReleaseToRefreshText(table), "放手");
    EXPECT_EQ(QPRefresh::headerRefreshingText(table), "正在刷新");
    QPRefresh::setFooterPullToRefreshText(table, "往上拉");
    EXPECT_EQ(QPRefresh::footerPullToRefreshText(table), "往上拉");

    EXPECT_FALSE(header->isRefreshing());
    // 500 points downwards with the finger kept down: the header is armed and shows its release
    // text, but does not refresh yet.
    window->simulateDrag(Point(187, 100), Point(187, 600), 0.3, 12, false);
    EXPECT_EQ(header->statusLabel()->text(), "放手");
    window->sendTouch(TouchPhase::Ended, Point(187, 600));
    advance(0.3);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(header->statusLabel()->text(), "正在刷新");
    EXPECT_EQ(calls, 10);
    QPRefresh::headerEndRefreshing(table);
    advance(1);
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(header->statusLabel()->text(), "往下拉");
}

// The pull-down header (no screen installs it) follows the same states.
TEST_F(FooterTest, PullDownHeaderRefreshesAndKeepsItsTime) {
    auto headerOwner = std::make_shared<Owner>();
    // loadMore takes the base view, so the same target method serves a header as well as a footer.
    QPRefresh::addHeaderWithTarget(table, headerOwner, &Owner::loadMore);
    auto header = QPRefresh::header(table);
    ASSERT_TRUE(header);
    // The header sits directly above the first row, out of view until the list is pulled down.
    EXPECT_DOUBLE_EQ(header->frame().y(), -QPRefreshViewHeight);
    window->simulateDrag(Point(187, 100), Point(187, 600), 0.3, 12, false);
    EXPECT_EQ(header->state(), QPRefreshStatePulling);
    window->sendTouch(TouchPhase::Ended, Point(187, 600));
    advance(0.3);
    EXPECT_EQ(header->state(), QPRefreshStateRefreshing);
    EXPECT_EQ(headerOwner->loads, 1);
    EXPECT_DOUBLE_EQ(table->contentInset().top, QPRefreshViewHeight);
    QPRefresh::headerEndRefreshing(table);
    advance(1);
    EXPECT_EQ(header->state(), QPRefreshStateNormal);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
    // The time of the refresh is recorded even though its label stays empty.
    EXPECT_TRUE(header->lastUpdateTime().has_value());
    EXPECT_EQ(header->lastUpdateTimeLabel()->text(), "") << "the header shows no time";
}

// A header on a venue's page (the category's flag) keeps the list's inset
// when its refreshing ends.
TEST_F(FooterTest, AVenuePagesHeaderKeepsItsInsetWhenRefreshingEnds) {
    QPRefresh::addHeaderWithCallback(table, [] {});
    auto header = QPRefresh::header(table);
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->isStadiumRefreshHeader());
    // Set after the header is added, because without a header the call has nothing to set the flag
    // on.
    QPRefresh::isHeaderRefreshViewFatherViewControllerIsStadium(table, true);
    EXPECT_TRUE(header->isStadiumRefreshHeader());
    window->simulateDrag(Point(187, 100), Point(187, 600), 0.3, 12, false);
    window->sendTouch(TouchPhase::Ended, Point(187, 600));
    advance(0.3);
    ASSERT_TRUE(header->isRefreshing());
    QPRefresh::headerEndRefreshing(table);
    advance(1);
    EXPECT_FALSE(header->isRefreshing());
    // Without the flag the top inset is back at 0 after this second, as in the test before; with
    // it the strip's height stays although the refreshing is over.
    EXPECT_DOUBLE_EQ(table->contentInset().top, QPRefreshViewHeight);
}
