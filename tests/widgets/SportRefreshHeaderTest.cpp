// The sport-themed pull-down header on a table, set up as the list screens
// set it up, driven by drags and offsets on the virtual clock.

#include <algorithm>
#include <memory>
#include <optional>

#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/ULMRefreshTableHeaderView.h"
#include "tests/support/Taps.h"

using namespace platform;
using widgettest::WidgetTest;

namespace {

// A list screen: the table's data source and delegate, the header's delegate.
class ListScreen : public TableViewDataSource, public TableViewDelegate, public ULMRefreshTableHeaderDelegate {
public:
    // Both pointers are weak, so the screen keeps neither the header nor the table alive; the
    // fixture owns them. A callback locks first and does nothing when its target is gone or not
    // yet assigned.
    std::weak_ptr<ULMRefreshTableHeaderView> header;
    std::weak_ptr<TableView> table;
    int triggers = 0;
    int selectedRow = -1;
    // When set, the trigger callback calls report() before it returns, so the header gets its
    // answer while it is still telling its delegate.
    bool reportAtOnce = false;
    // The header's state as seen from inside the trigger callback. It proves that Loading is
    // stored before the delegate is called.
    bool stateWhenTold = false;
    double toldAt = 0;  // monotonic time the refresh was triggered

    int numberOfRowsInSection(TableView*, int) override { return 30; }
    // Tries a waiting cell first and makes a new one only if there is none. The cells stay blank,
    // since the tests look at the selected row and not at its content.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView* t, const IndexPath&) override {
        auto cell = t->dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        return cell;
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) override { selectedRow = indexPath.row; }
    // Hands the scroll on to the header. Scrolls that arrive while build() is still setting up the
    // table are dropped here, because the screen's header pointer is assigned near the end of
    // build().
    void scrollViewDidScroll(ScrollView* sv) override {
        if (auto h = header.lock()) h->ulmRefreshScrollViewDidScroll(*sv);
    }
    void scrollViewDidEndDragging(ScrollView* sv, bool) override {
        if (auto h = header.lock()) h->ulmRefreshScrollViewDidEndDragging(*sv);
    }
    // Count, time and state are recorded before report() can run, because a report changes the
    // header and would spoil what stateWhenTold is meant to show.
    void ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView& view) override {
        ++triggers;
        toldAt = monotonicNow();
        stateWhenTold = view.state() == ULMRefreshTableHeaderView::Loading;
        if (reportAtOnce) report("加载成功");
    }
    // Ends a refresh the way a list screen does, with the title to show. An empty optional leaves
    // the header's label text empty. Without a header or a table the call does nothing.
    void report(const std::optional<std::string>& title) {
        auto h = header.lock();
        auto t = table.lock();
        if (h && t) h->ulmRefreshScrollViewDataSourceDidFinishedLoading(*t, title);
    }
};

// Holds one screen, one table and one header, wired together by build(). Tests either drag with
// pull() and release(), or set an offset with placeAtPull(), and then move the virtual clock to
// check the header's timeline.
class SportHeaderTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The sport has to be set before build(), because the header keeps the images of the sport
        // it was created with.
        KQUtility::setCurrentSportType("basketball");
        build();
    }
    // The fixture lets go of its own references before the base class takes its part down.
    void TearDown() override {
        header.reset();
        table.reset();
        screen.reset();
        WidgetTest::TearDown();
    }
    // May be called again within a test, to start over with another sport or a fresh screen. The
    // old table leaves the host first, so two lists never lie over each other, and the new screen
    // starts with triggers at 0 and toldAt at 0.
    void build() {
        if (table) table->removeFromSuperview();
        screen = std::make_shared<ListScreen>();
        table = std::make_shared<TableView>(Rect(0, 0, 375, 667));
        table->setDataSource(screen);
        table->setDelegate(screen);
        host->addSubview(table);
        table->reloadData();
        // The header starts with no height. Pulling gives it one: at a pull of 100 its frame is
        // (0, -100, 375, 100), just above the first row.
        header = ULMRefreshTableHeaderView::initWithFrame(Rect(0, 0, table->frame().width(), 0));
        // Read while the table is at rest. During loading the top inset is 112.5 for basketball,
        // so a value taken then would describe the open list and not the closed one.
        header->defaultEdgInsets = table->contentInset();
        header->delegate = screen;
        header->scrollView = table;
        table->addSubview(header);
        header->setBackgroundColor(Color::clear());
        screen->header = header;
        screen->table = table;
        settle();
    }
    // Pulls the list down with the finger held.
    void pull(double distance = 560) {
        // With the default distance the finger goes from y 80 to y 640, still inside the table's
        // 667 points. The final false leaves the touch down, so a release() has to follow before
        // the drag counts as over.
        window->simulateDrag(Point(187, 80), Point(187, 80 + distance), 0.4, 16, false);
    }
    void release() { window->sendTouch(TouchPhase::Ended, Point(187, 600)); }
    // Lets time pass until `t` seconds after loading began.
    void advanceTo(double t) { advance(screen->toldAt + t - monotonicNow()); }
    // Places the list at a pull without dragging.
    void placeAtPull(double p) { table->setContentOffset(Point(0, -p)); }

    std::shared_ptr<ListScreen> screen;
    std::shared_ptr<TableView> table;
    std::shared_ptr<ULMRefreshTableHeaderView> header;
};

}  // namespace

// Checks where the ball sits at a given pull and where the list stops. From a pull of 50 to one of
// 100 the basketball moves from -45 to -21, 24 points for 50, so inside the header it travels a
// little slower than half the pull.
TEST_F(SportHeaderTest, TheBallFollowsThePullOfEachSport) {
    struct Case {
        const char* sport;
        double pull;
        double ballY;
        double maxPull;
    };
    for (const Case& c : {Case{"basketball", 100, -21, 112.5}, Case{"basketball", 50, -45, 112.5},
                          Case{"football", 100, -20, 114.5}, Case{"other", 50, 5, 90}, Case{"other", 0, 0, 90}}) {
        // Set before build() in every round, so that images and geometry belong to the same sport.
        KQUtility::setCurrentSportType(c.sport);
        build();
        placeAtPull(c.pull);
        EXPECT_DOUBLE_EQ(header->ballImageView()->frame().y(), c.ballY) << c.sport << " " << c.pull;
        if (c.pull > 0) {
            EXPECT_EQ(header->frame(), Rect(0, -c.pull, 375, c.pull)) << c.sport;
        }
        // 300 is beyond the tallest header, 114.5, so the offset read back must have been limited
        // to the sport's own height.
        placeAtPull(300);
        EXPECT_DOUBLE_EQ(table->contentOffset().y, -c.maxPull) << "the pull never exceeds H: " << c.sport;
        EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Idle) << "no loading without a finger";
    }
}

// Loading begins during the drag and does not wait for the finger to lift. The checks before
// release() fix that moment; those after it make sure that lifting the finger neither triggers a
// second refresh nor lets the list close.
TEST_F(SportHeaderTest, LoadingStartsWithTheFingerDownOnceThePullReachesTheHeight) {
    pull();
    EXPECT_TRUE(table->isDragging());
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Loading);
    EXPECT_EQ(screen->triggers, 1);
    EXPECT_TRUE(header->isDataLoading);
    // The ball that followed the pull gives way to the animation. The label already has its text
    // but stays hidden until the shot has played.
    EXPECT_TRUE(header->ballImageView()->isHidden());
    EXPECT_TRUE(header->statusLabel()->isHidden());
    EXPECT_EQ(header->statusLabel()->text(), "加载中...");
    EXPECT_TRUE(header->animationImageView()->isAnimating());
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -112.5);
    release();
    advance(0.2);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 112.5) << "the list is held open";
    EXPECT_EQ(screen->triggers, 1);
}

TEST_F(SportHeaderTest, AShortPullStartsNothing) {
    // The finger travels 120 points, more than the header's 112.5, and still nothing loads: the
    // list moves less than the finger does, and it is the list's pull that counts.
    window->simulateDrag(Point(187, 80), Point(187, 200), 0.3, 8, false);
    release();
    advance(1);
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Idle);
    EXPECT_EQ(screen->triggers, 0);
    EXPECT_NEAR(table->contentOffset().y, 0, 0.5) << "the list springs back by itself";
}

// The timeline for a report that comes early: the shot runs 2 s, the title appears at 2.1, closing
// starts 0.5 s later at 2.6 and takes 0.3 s, so all is over at 2.9. The checks sit 0.05 s to
// either side of these points.
TEST_F(SportHeaderTest, DataBeforeTheShotEndsShowsTheTitleAt2_1AndClosesBy2_9) {
    pull();
    release();
    ASSERT_EQ(screen->triggers, 1);
    advanceTo(1);
    screen->report("加载成功");
    // The report clears this flag at once, while the state remains Loading until the header starts
    // to close.
    EXPECT_FALSE(header->isDataLoading);
    advanceTo(2.05);
    EXPECT_TRUE(header->statusLabel()->isHidden());
    advanceTo(2.15);
    EXPECT_FALSE(header->statusLabel()->isHidden());
    EXPECT_EQ(header->statusLabel()->text(), "加载成功");
    EXPECT_TRUE(header->isWaitToBack);
    advanceTo(2.55);
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Loading);
    advanceTo(2.65);  // closing
    // Idle marks the start of the closing movement and not its end; the label and isWaitToBack
    // last until the movement is done.
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Idle);
    EXPECT_FALSE(header->statusLabel()->isHidden()) << "the label goes when the 0.3 s close ends";
    advanceTo(2.95);
    EXPECT_TRUE(header->statusLabel()->isHidden());
    EXPECT_FALSE(header->ballImageView()->isHidden());
    EXPECT_FALSE(header->isWaitToBack);
    EXPECT_DOUBLE_EQ(header->frame().height(), 0);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
}

// However far the finger pulled, the list comes back up with the closing
// header, and a tap at the top reaches the first row.
TEST_F(SportHeaderTest, TheListComesBackUpWhenTheHeaderCloses) {
    for (const double distance : {300.0, 400.0, 560.0}) {
        SCOPED_TRACE(distance);
        // A fresh screen for each distance, so the count of one trigger below holds for this pull
        // alone.
        build();
        pull(distance);
        release();
        ASSERT_EQ(screen->triggers, 1);
        advanceTo(1);
        screen->report("加载成功");
        // The header has closed by 2.9, which leaves 0.6 s for the list to come to rest.
        advanceTo(3.5);
        ASSERT_EQ(header->state(), ULMRefreshTableHeaderView::Idle);
        EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
        EXPECT_NEAR(table->contentOffset().y, 0, 0.5) << "no empty band above the first row";
        // The tap is 20 points below the top, where an empty band would catch it if the list had
        // stayed down. selectedRow starts at -1, so a 0 proves that the first row was reached.
        ASSERT_TRUE(kqtest::tapReaches(*window, Point(187, 20), *table));
        EXPECT_EQ(screen->selectedRow, 0);
    }
}

// When the data takes longer than the shot, the label comes up with the loading text and the
// header waits without a limit of its own in these 5 s. The waits run from the release and not
// from the trigger, as advanceTo() would count them.
TEST_F(SportHeaderTest, SlowDataShowsLoadingTextUntilTheReport) {
    pull();
    release();
    advance(2.2);
    EXPECT_FALSE(header->statusLabel()->isHidden());
    EXPECT_EQ(header->statusLabel()->text(), "加载中...");
    EXPECT_FALSE(header->animationImageView()->isAnimating()) << "the shot plays once, 2 s";
    advance(2.8);  // 5.0
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Loading);
    // With the label already showing, the title changes at once and the 0.5 s until closing count
    // from the report: still Loading after 0.45, Idle after 0.55.
    screen->report("加载失败");
    EXPECT_EQ(header->statusLabel()->text(), "加载失败");
    advance(0.45);
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Loading);
    advance(0.1);
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Idle);
    advance(0.4);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
}

// The report arrives inside the trigger callback, with the finger still down. A report to an idle
// header is ignored, so if Loading were stored after the call, this one would be lost and the list
// would stay open.
TEST_F(SportHeaderTest, ADelegateThatReportsAtOnceDoesNotLeaveTheHeaderOpen) {
    screen->reportAtOnce = true;
    pull();
    release();
    EXPECT_EQ(screen->triggers, 1);
    EXPECT_TRUE(screen->stateWhenTold) << "the loading state is stored before the delegate hears";
    EXPECT_FALSE(header->isDataLoading);
    // An instant report does not cut the shot short: the title still waits for about 2.1 s and
    // closing for 2.6.
    advance(2.15);
    EXPECT_EQ(header->statusLabel()->text(), "加载成功");
    advance(0.5);  // 2.65
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Idle);
    advance(0.5);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
    // The screen is the same as before, so its count goes on from 1 to 2.
    pull();
    EXPECT_EQ(screen->triggers, 2) << "a new pull loads again";
}

TEST_F(SportHeaderTest, WithoutADelegateTheHeaderClosesAfterItsLabel) {
    // Only the header loses its delegate. The screen remains the table's delegate and still passes
    // scrolls on, so the pull can start a refresh that nobody will answer.
    header->delegate.reset();
    pull();
    release();
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Loading);
    EXPECT_FALSE(header->isDataLoading);
    // Plain advance() is used because toldAt is never set without a trigger callback. The header
    // closes on the same 2.6 s schedule as after an early report.
    advance(2.65);
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Idle);
}

// Nothing is loading, so the title must not reach the label, not even as hidden text that a later
// pull could show.
TEST_F(SportHeaderTest, AReportWhileIdleIsIgnored) {
    screen->report("加载成功");
    advance(1);
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Idle);
    EXPECT_EQ(header->statusLabel()->text(), "");
    EXPECT_TRUE(header->statusLabel()->isHidden());
}

TEST_F(SportHeaderTest, OtherSportsLoopAndShowTheirLabelAlmostAtOnce) {
    KQUtility::setCurrentSportType("other");
    // SetUp() has built a basketball header, so the list is built again for this sport.
    build();
    pull();
    release();
    EXPECT_DOUBLE_EQ(header->animationImageView()->animationDuration(), 3);
    // A repeat count of 0 means the animation runs until it is stopped. With no shot to wait for,
    // the label can come up within 0.02 s.
    EXPECT_EQ(header->animationImageView()->animationRepeatCount(), 0);
    EXPECT_EQ(header->goalImageView(), nullptr);
    advance(0.02);
    EXPECT_FALSE(header->statusLabel()->isHidden());
    EXPECT_EQ(header->statusLabel()->text(), "加载中...");
    advance(5);
    EXPECT_TRUE(header->animationImageView()->isAnimating()) << "endless";
    // A report without a title empties the label but starts the same 0.5 s wait before closing.
    screen->report(std::nullopt);
    EXPECT_EQ(header->statusLabel()->text(), "");
    advance(0.45);
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Loading);
    advance(0.1);
    EXPECT_EQ(header->state(), ULMRefreshTableHeaderView::Idle);
}

// The sport changes without a build(). The header keeps its first images and oldSportType, while
// the height limit and the ball's frame follow the current sport from the next scroll on.
TEST_F(SportHeaderTest, ASportChangeKeepsTheImagesButMovesToTheNewGeometry) {
    auto ballImage = header->ballImageView()->image();
    KQUtility::setCurrentSportType("football");
    placeAtPull(300);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -114.5);
    EXPECT_EQ(header->oldSportType(), "basketball");
    EXPECT_EQ(header->ballImageView()->image(), ballImage);
    EXPECT_EQ(header->ballImageView()->frame().size, Size(104, 114.5)) << "the football ball's size";
    placeAtPull(100);
    EXPECT_DOUBLE_EQ(header->ballImageView()->frame().y(), -20);
}

// Reads the table of looks directly, without a view. The animation is centred in the given width:
// (375 - 121) / 2 = 127 for basketball, (375 - 104) / 2 = 135.5 for football and (375 - 40) / 2 =
// 167.5 for the looping one.
TEST_F(SportHeaderTest, EachSportHasItsLook) {
    struct Case {
        const char* sport;
        double height, labelY;
        Rect animation;
    };
    for (const Case& c : {Case{"basketball", 112.5, 55, Rect(127, 0, 121, 112.5)},
                          Case{"football", 114.5, 45, Rect(135.5, 0, 104, 114.5)},
                          Case{"other", 90, 50, Rect(167.5, 10, 40, 40)}, Case{"tennis", 0, 0, Rect()}}) {
        auto look = ULMRefreshTableHeaderView::lookForSport(c.sport, 375);
        EXPECT_DOUBLE_EQ(look.height, c.height) << c.sport;
        EXPECT_DOUBLE_EQ(look.labelY, c.labelY) << c.sport;
        EXPECT_EQ(look.animationFrame, c.animation) << c.sport;
    }
    // A name without geometry of its own gets zero sizes, yet it still has the goal view and the
    // single 2 s shot, unlike "other".
    auto tennis = ULMRefreshTableHeaderView::lookForSport("tennis", 375);
    EXPECT_TRUE(tennis.hasGoalView);
    EXPECT_DOUBLE_EQ(tennis.animationDuration, 2);
    EXPECT_EQ(tennis.repeatCount, 1);
}

// Pictures of the header of each sport while it refreshes (the shot under
// way) and when the state text shows over the still picture, under
// artifacts/widgets/.
TEST_F(SportHeaderTest, PicturesWhileRefreshingAndWithTheStateText) {
    for (const char* sport : {"basketball", "football", "other"}) {
        KQUtility::setCurrentSportType(sport);
        build();
        pull();
        release();
        ASSERT_EQ(screen->triggers, 1) << sport;
        advanceTo(1);
        EXPECT_FALSE(widgettest::writeSnapshot(host, std::string("refresh_header_") + sport + "_loading").empty());
        screen->report("加载成功");
        // The ball sports show the text when the shot has ended, the others at once.
        advanceTo(std::string(sport) == "other" ? 1.1 : 2.2);
        ASSERT_FALSE(header->statusLabel()->isHidden()) << sport;
        EXPECT_FALSE(widgettest::writeSnapshot(host, std::string("refresh_header_") + sport + "_done").empty());
        // Runs past the end of closing, so the next sport does not start in the middle of this
        // one's.
        advanceTo(3);
    }
}

// What stays on screen while the state text shows (the still pictures and
// the goal view behind them) leaves the text's band clear: no ball, post or
// net under "加载成功", and the first picture, the ball that follows the
// pull, holds no second hoop or goal.
TEST(SportHeaderPictures, WhatShowsWithTheStateTextLeavesItsBandClear) {
    // The band is 56 points wide, which leaves about 4 points of room on either side of the text.
    const double width = 375, halfText = 28;  // "加载成功" in 12 points is about 48 wide
    for (const char* sport : {"basketball", "football"}) {
        const auto look = ULMRefreshTableHeaderView::lookForSport(sport, width);
        const Rect view = look.animationFrame;
        for (const std::string& name : {look.stillImage, look.loadingStillImage, look.goalImage}) {
            // An empty name means that the look has no such picture.
            if (name.empty()) continue;
            auto picture = Image::named(name);
            ASSERT_TRUE(picture) << name;
            // The band in the picture's pixels, the picture filling its view.
            const double sx = picture->pixelWidth() / view.width(), sy = picture->pixelHeight() / view.height();
            // For basketball the band runs from 159.5 to 215.5 across the header. Less the view's
            // x of 127, that is 32.5 to 88.5 points inside the picture, and 55 to 75 points down;
            // the scale then turns these into pixels.
            const int x0 = static_cast<int>((width / 2 - halfText - view.x()) * sx);
            const int x1 = static_cast<int>((width / 2 + halfText - view.x()) * sx);
            const int y0 = static_cast<int>((look.labelY - view.y()) * sy);
            const int y1 = static_cast<int>((look.labelY + 20 - view.y()) * sy);
            int covered = 0;
            // The band is cut to the picture's bounds, so no pixel outside it is read. An alpha of
            // 0.05 or less counts as clear.
            for (int y = std::max(0, y0); y < std::min(picture->pixelHeight(), y1); ++y)
                for (int x = std::max(0, x0); x < std::min(picture->pixelWidth(), x1); ++x)
                    covered += picture->pixelColor(x, y).a > 0.05;
            EXPECT_EQ(covered, 0) << sport << ": " << name;
        }
        // The ball alone: what the ball's picture holds fits in a ball's box.
        auto ball = Image::named(look.ballImage);
        ASSERT_TRUE(ball) << look.ballImage;
        // The box starts inside out, so the first visible pixel sets all four sides. If there is
        // none, right stays at -1 and the assertion below stops the test before a size is worked
        // out.
        int left = ball->pixelWidth(), right = -1, top = ball->pixelHeight(), bottom = -1;
        for (int y = 0; y < ball->pixelHeight(); ++y)
            for (int x = 0; x < ball->pixelWidth(); ++x)
                if (ball->pixelColor(x, y).a > 0.05) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << sport << ": no ball";
        // The 1 counts both edge pixels. A box of 50 pixels in a picture 242 pixels wide, shown in
        // a view of 121 points, would come to 25 points.
        const double pointsWide = (right - left + 1) * view.width() / ball->pixelWidth();
        const double pointsHigh = (bottom - top + 1) * view.height() / ball->pixelHeight();
        EXPECT_LT(std::max(pointsWide, pointsHigh), 30)
            << sport << ": " << look.ballImage << " holds more than the ball";
    }
}
