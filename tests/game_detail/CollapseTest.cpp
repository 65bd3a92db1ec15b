// The header collapse: where the picture, the menu, the scores and the
// fading views go for offsets below, at and beyond the two bounds, on three
// screen widths, with a tab menu, one tab, and the sport-"other" body; the
// header frozen while the live video plays; the page container's stroke zones.

#include <gtest/gtest.h>

#include <cmath>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQTouchScrollView.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/game_detail/DetailTestSupport.h"
#include "widgets/KQDetailTeamIconView.h"

using namespace platform;
using namespace detailtest;

namespace {

// Adds to the detail fixture a way to open the game screen at a chosen screen width. The tests
// then feed scroll offsets to the screen by hand and read back the frames, alphas and fonts that
// result.
class CollapseTest : public DetailTest {
protected:
    // The width is stored before the screen is opened, since the header's sizes follow from it.
    // The same record serves as the opener's and as the request's answer, so the state does not
    // change between the two.
    std::shared_ptr<KQCompetitionDetailViewController> openAtWidth(double width, const Json& g) {
        Settings::shared().set("screen.width", width);
        answerGame(g);
        return open(g);
    }
};

TEST_F(CollapseTest, PictureMenuScoresAndFadesFollowTheOffsetOnThreeWidths) {
    struct Width {
        double W, Hh;
    };
    // p below the full position, at it, 10 and 40 points in, at and beyond
    // the small position.
    const Width widths[] = {{320, 179}, {375, 210}, {414, 232}};
    for (const Width& w : widths) {
        SCOPED_TRACE("width " + std::to_string(w.W));
        auto screen = openAtWidth(w.W, game("7", "21"));  // finished: a menu of 44
        ASSERT_DOUBLE_EQ(KQUtility::bgTopWHRatio(), w.Hh);
        // Offsets are negative because the page content starts under the header: yF leaves room
        // for the whole picture and the menu, yS for 64 points and the menu. At width 375 that is
        // yF = -254, yS = -108 and a travel T of 146.
        const double s = w.W / 375, M = 44, yF = -w.Hh - M, yS = -64 - M, T = w.Hh - 64;
        struct Case {
            double y, p;
        };
        // p is how far the picture has moved up, held between 0 and T. At width 375 the offsets
        // -304, -254, -244, -214, -108 and -28 give p = 0, 0, 10, 40, 146 and 146.
        const Case cases[] = {{yF - 50, 0}, {yF, 0}, {yF + 10, 10}, {yF + 40, 40}, {yS, T}, {yS + 80, T}};
        for (const Case& c : cases) {
            SCOPED_TRACE("offset " + std::to_string(c.y));
            screen->headerAnimation(Point(0, c.y));
            // The header counts as small from the first point of travel, not just at the end of
            // it.
            EXPECT_EQ(screen->header().isHeaderSmall(), c.p > 0);
            EXPECT_NEAR(screen->header().bgImageView()->frame().y(), -c.p, 1e-9);
            EXPECT_NEAR(screen->tabs().menuBgView()->frame().y(), w.Hh - c.p, 1e-9);
            // The fading views are gone after 20 points, long before the picture stops: p = 10
            // gives 0.5 and p = 40 is clamped to 0.
            const double fade = std::clamp(1 - c.p / 20, 0.0, 1.0);
            EXPECT_NEAR(screen->header().leftIcon()->alpha(), fade, 1e-9);
            EXPECT_NEAR(screen->header().rightName()->alpha(), fade, 1e-9);
            EXPECT_NEAR(screen->header().typeBgImageView()->alpha(), fade, 1e-9);
            // Runs from a at the full position to b at the small one. With a = 4, b = 3, p = 40
            // and T = 146 it gives about 3.73.
            auto lerp = [&](double a, double b) { return a - c.p * (a - b) / T; };
            // Basketball: two dots of width w, the scores placed around them.
            const double dotW = lerp(4 * s, 3), sw = lerp(50 * s, 27.5), sh = lerp(46 * s, 25);
            const double gap = lerp(15.5 * s, 12.5);
            const Rect left = screen->header().leftScore()->frame(), right = screen->header().rightScore()->frame();
            // The dots stay centred and each score keeps the gap to them. At width 375 and p = 0
            // the left score starts at (375 - 4) / 2 - 15.5 - 50 = 120, the right one at 185.5 + 4
            // + 15.5 = 205.
            EXPECT_NEAR(left.x(), (w.W - dotW) / 2 - gap - sw, 1e-9);
            EXPECT_NEAR(right.x(), (w.W - dotW) / 2 + dotW + gap, 1e-9);
            // The end value contains sh, which shrinks with p too, so the path between the two
            // ends is not a straight line. At the small position of width 375 it is 210 - 10 - 25
            // = 175.
            EXPECT_NEAR(left.y(), lerp(79 * s, w.Hh - 10 - sh), 1e-9);
            EXPECT_NEAR(left.width(), sw, 1e-9);
            // The score's size follows in half points.
            const double f = std::round(lerp(40 * s, 22) * 2) / 2;
            EXPECT_NEAR(screen->header().leftScore()->font().pointSize(), f, 1e-9);
            // The bold face is kept while the size has dropped by at most one point. At width 375,
            // p = 10 gives 38.77, rounded to 39, still bold; p = 40 gives 35 and the plain face.
            EXPECT_EQ(screen->header().leftScore()->font().fontName(), 40 * s - f <= 1 ? "Miso-Bold" : "Miso");
            // The dots go from a grey of 0.53 to full white at the small position.
            const double g = 0.53 + 0.47 * c.p / T;
            EXPECT_NEAR(screen->header().pointView_up()->backgroundColor().r, g, 1e-9);
            // The lower dot ends at the bottom edge of the dots' box, whose height goes from 12 *
            // s to 9, hence the dot's own size is taken off.
            EXPECT_NEAR(screen->header().pointView_down()->frame().y(), lerp(12 * s, 9) - dotW, 1e-9);
        }
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(CollapseTest, MenuHeightOfOneTabTheSportOtherBodyAndItsDiscussionPage) {
    struct Case {
        const char* status;
        const char* sport;
        long long page;
        double M;
    };
    // M is the menu height the offsets must allow for: none with one tab or on the first page of
    // sport "other", 30 on that sport's discussion page.
    const Case cases[] = {{"1", "basketball", 0, 0}, {"1", "other", 0, 0}, {"1", "other", 1, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sport) + " page " + std::to_string(c.page));
        auto screen = openAtWidth(375, game("8", c.status, c.sport));
        if (c.page == 1) screen->slideToHotLineShowKeyBoard(false);
        ASSERT_EQ(screen->tabs().currentPage(), c.page);
        const double Hh = 210;
        screen->animationHeaderWithContentOffSet(Point(0, -Hh - c.M));
        EXPECT_FALSE(screen->header().isHeaderSmall());
        EXPECT_DOUBLE_EQ(screen->header().bgImageView()->frame().y(), 0);
        // One point past the full position is enough to make the header small, which pins the
        // bound exactly and so catches a wrong M.
        screen->animationHeaderWithContentOffSet(Point(0, -Hh - c.M + 1));
        EXPECT_TRUE(screen->header().isHeaderSmall());
        screen->animationHeaderWithContentOffSet(Point(0, -64 - c.M));
        EXPECT_DOUBLE_EQ(screen->header().bgImageView()->frame().y(), 64 - Hh);
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(CollapseTest, NotStartedGameMovesItsTimeLabelsIntoOneLine) {
    Json g = game("9", "2");
    g["startTime"] = "2030-05-01 19:30:00";  // not today
    auto screen = openAtWidth(375, g);
    ASSERT_FALSE(screen->header().isToday());
    ASSERT_TRUE(screen->header().timeLabel_unToday());
    screen->animationHeaderWithContentOffSet(Point(0, -64));  // the small position, one tab
    const double W = 375, Hh = 210;
    const Size d = screen->header().dateSize(), t = screen->header().timeSize();
    const Rect date = screen->header().timeLabel_unToday()->frame(), state = screen->header().stateLabel()->frame();
    // Date, a space of 5 and time are centred as one line. Widths of 80 and 40, say, would put the
    // date at (375 - 125) / 2 = 125.
    EXPECT_NEAR(date.x(), (W - d.width - 5 - t.width) / 2, 1e-9);
    EXPECT_NEAR(date.width(), d.width, 1e-9);
    // With equal label heights this centres the line in the lowest 44 points of the picture.
    EXPECT_NEAR(date.y(), Hh - (44 - d.height) / 2 - t.height, 1e-9);
    EXPECT_NEAR(state.x(), date.x() + d.width + 5, 1e-9);
    EXPECT_NEAR(state.width(), t.width, 1e-9);
    EXPECT_NEAR(screen->header().stateLabel()->font().pointSize(), 16, 1e-9);
    EXPECT_NEAR(screen->header().leftName()->alpha(), 0, 1e-9);
}

TEST_F(CollapseTest, TheHeaderStaysPutWhileTheLiveVideoPlaysAndFollowsOnceItIsPaused) {
    auto screen = openAtWidth(375, game("10", "21"));
    // The game was opened as finished; state 2 with the video not paused is set by hand to stand
    // for a playing live video. Both are needed for the header to stay put.
    screen->competitionStatus = 2;
    screen->isVideoPause = false;
    screen->headerAnimation(Point(0, -100));
    EXPECT_FALSE(screen->header().isHeaderSmall());
    EXPECT_DOUBLE_EQ(screen->header().bgImageView()->frame().y(), 0);
    screen->isVideoPause = true;
    // The same offset as before, so the pause flag alone makes the difference.
    screen->headerAnimation(Point(0, -100));
    EXPECT_TRUE(screen->header().isHeaderSmall());
    EXPECT_DOUBLE_EQ(screen->header().bgImageView()->frame().y(), 64 - 210);  // beyond the small position
}

// Every scroll notice of a page, the clip list's among them, moves the header
// as the collapse does, and none of them while the live video plays.
TEST_F(CollapseTest, EveryPagesScrollNoticePlacesTheHeader) {
    using Notice = void (KQCompetitionDetailViewController::*)(Point);
    const std::pair<const char*, Notice> notices[] = {
        {"introduction", &KQCompetitionDetailViewController::competitionIntroduceScrollWithContentOffSet},
        {"events", &KQCompetitionDetailViewController::competitionEventDidScrollWithContentOffSet},
        {"basketball statistics", &KQCompetitionDetailViewController::statisticsScrollWithContentOffSet},
        {"football statistics", &KQCompetitionDetailViewController::footcompetitionDidScrollWithContentOffSet},
        {"clip list", &KQCompetitionDetailViewController::videoScrollViewScrollWithContentOffSet},
        {"discussion", &KQCompetitionDetailViewController::hotLineScrollViewScrollWithContentOfSet},
        {"page of sport other", &KQCompetitionDetailViewController::competitionTableViewScrollWithContentOffSet}};
    for (const auto& [what, notice] : notices) {
        SCOPED_TRACE(what);
        auto screen = openAtWidth(375, game("11", "21"));  // a menu of 44
        (screen.get()->*notice)(Point(0, -210 - 44 + 30));
        // The offset is 30 points past the full position of -254, so the picture moves up by 30.
        EXPECT_TRUE(screen->header().isHeaderSmall());
        EXPECT_DOUBLE_EQ(screen->header().bgImageView()->frame().y(), -30);
        (screen.get()->*notice)(Point(0, -210 - 44));
        EXPECT_FALSE(screen->header().isHeaderSmall());
        // The header was brought back to its full position first, so a header that is not small
        // after the next notice has not moved.
        screen->competitionStatus = 2;
        screen->isVideoPause = false;
        (screen.get()->*notice)(Point(0, -100));
        EXPECT_FALSE(screen->header().isHeaderSmall()) << "the live video plays";
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(CollapseTest, StrokeZonesOfThePageContainer) {
    // The bounds belong to different sides: 320 is still in zone 0, while 640 is already in zone
    // 3.
    const std::pair<double, long long> cases[] = {{0, 0}, {320, 0}, {321, 2}, {639.5, 2}, {640, 3}, {1000, 3}};
    for (auto [x, zone] : cases) EXPECT_EQ(KQTouchScrollView::zoneForX(x), zone) << x;
}

}  // namespace
