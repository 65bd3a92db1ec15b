// The scrolling tab menu: geometry by type and number of titles, selection
// and the strip's scrolling, the indicator, the delegate, the icon type.

#include <memory>
#include <string>
#include <vector>

#include "foundation/KQUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/JHeaderMenu.h"
#include "tests/support/Taps.h"

using namespace platform;
using widgettest::WidgetTest;

namespace {

// Numbers the titles from 0, so titles(2) gives "标题0" and "标题1"; 0 gives an empty list.
std::vector<std::string> titles(int n) {
    std::vector<std::string> t;
    for (int i = 0; i < n; ++i) t.push_back("标题" + std::to_string(i));
    return t;
}

// Records the indexes it is told, in order, and for each one whether the menu had already changed
// its selection at that moment.
class Delegate : public JHeaderMenuDelegate {
public:
    // The menu also hands its delegate out as a weak pointer, so neither keeps the other alive and
    // a test has to hold both.
    std::weak_ptr<JHeaderMenu> menu;
    std::vector<long long> told;
    std::vector<bool> selectionChangedWhenTold;
    void JHeaderMenuSelectedAtIndex(long long index) override {
        told.push_back(index);
        auto m = menu.lock();
        // Stores false when the menu is gone, so a true means that the menu was there and had
        // already switched.
        selectionChangedWhenTold.push_back(m && m->selectedButton() == m->buttonAt(index));
    }
};

// Fixes the screen at 320 by 568, the same width as the menus that make() builds, so the expected
// positions can be worked out from 320.
class TabMenuTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Written after the base class has run, so these are the values that stand during the
        // test.
        Settings::shared().set("screen.width", 320);
        Settings::shared().set("screen.height", 568);
    }
    // Puts a menu 40 points high on the host. The last argument leaves out the line at the bottom
    // edge, which has its own test.
    std::shared_ptr<JHeaderMenu> make(int n, long long selected, unsigned long style, unsigned long type = 0,
                                      double width = 320) {
        auto menu = JHeaderMenu::initWithFrame(Rect(0, 64, width, 40), titles(n), selected, style, type, false);
        host->addSubview(menu);
        return menu;
    }
    // The menu completes a change 0.1 s after the call, so the helper waits 0.15 s. Tests that
    // look at the moment in between call the menu directly.
    void select(const std::shared_ptr<JHeaderMenu>& menu, long long index) {
        menu->changeSelectedItemWithIndex(index);
        advance(0.15);
    }
};

}  // namespace

// In type 0, few titles share the width, 320 / 4 = 80 or 320 / 2 = 160. Eight would get 40 each,
// but the buttons are 52 wide, so the content is 8 * 52 = 416 and has to scroll. Types 1 and 2
// have fixed widths and margins and do not scroll.
TEST_F(TabMenuTest, GeometryByTypeAndNumberOfTitles) {
    struct Case {
        int n;
        unsigned long type;
        double buttonWidth, buttonLeft, interval, contentWidth;
        bool scrolls;
    };
    for (const Case& c :
         {Case{8, 0, 52, 0, 0, 416, true}, Case{4, 0, 80, 0, 0, 320, true}, Case{2, 0, 160, 0, 0, 320, true},
          Case{3, 1, 64, 64, 0, 3 * 64 + 4 * 64.0, false}, Case{2, 2, 59, 15, 15, 2 * 59 + 3 * 15.0, false}}) {
        auto menu = make(c.n, 0, 1, c.type);
        EXPECT_DOUBLE_EQ(menu->buttonWidth(), c.buttonWidth) << c.n << "/" << c.type;
        EXPECT_DOUBLE_EQ(menu->buttonLeft(), c.buttonLeft);
        EXPECT_DOUBLE_EQ(menu->buttonsInterval(), c.interval);
        EXPECT_DOUBLE_EQ(menu->contentSize().width, c.contentWidth);
        EXPECT_EQ(menu->isScrollEnabled(), c.scrolls);
        for (int i = 0; i < c.n; ++i) {
            auto b = menu->buttonAt(i);
            ASSERT_TRUE(b);
            // Left margin plus whole steps of gap and button: in type 2 the second button is at 15
            // + (15 + 59) * 1 = 89.
            EXPECT_DOUBLE_EQ(b->frame().x(), c.buttonLeft + (c.interval + c.buttonWidth) * i);
            EXPECT_DOUBLE_EQ(b->frame().height(), 40);
        }
        menu->removeFromSuperview();
    }
}

// Eight titles make 416 points in a view of 320, so the offset can go no further than 96, which
// items 5 and 7 both reach. At offset 32, item 3 moves from 156 to 124 in the view. Four titles
// fill the width exactly and leave nothing to scroll.
TEST_F(TabMenuTest, SelectingScrollsTheStripToKeepTheItemInView) {
    struct Case {
        int n;
        long long index;
        double offset;
    };
    for (const Case& c :
         {Case{8, 3, 32}, Case{8, 5, 96}, Case{8, 2, 0}, Case{8, 7, 96}, Case{4, 3, 0}, Case{4, 1, 0}}) {
        auto menu = make(c.n, 0, 1);
        select(menu, c.index);
        EXPECT_DOUBLE_EQ(menu->contentOffset().x, c.offset) << c.n << " titles, item " << c.index;
        EXPECT_EQ(menu->selectedButton(), menu->buttonAt(c.index));
        menu->removeFromSuperview();
    }
}

TEST_F(TabMenuTest, TheSelectedItemHasItsColourAndIsDisabledAndTheOldOneIsRestored) {
    auto menu = make(4, 1, 1);
    auto first = menu->buttonAt(0), second = menu->buttonAt(1);
    EXPECT_EQ(menu->selectedButton(), second);
    EXPECT_FALSE(second->isEnabled());
    EXPECT_EQ(second->titleColorForState(ControlStateNormal), Color::white(1.0 / 3));
    EXPECT_EQ(first->titleColorForState(ControlStateNormal), Color::white(8.0 / 15));
    // Called without the helper, because the old item has to be seen as still selected before the
    // delay has passed.
    menu->changeSelectedItemWithIndex(0);
    EXPECT_EQ(menu->selectedButton(), second) << "the change finishes 0.1 s later";
    advance(0.15);
    EXPECT_EQ(menu->selectedButton(), first);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());
    EXPECT_EQ(first->titleColorForState(ControlStateNormal), Color::white(1.0 / 3));
    EXPECT_EQ(second->titleColorForState(ControlStateNormal), Color::white(8.0 / 15));
}

// Checks both colours and the indicator of four styles with item 2 selected, whose button starts
// at 2 * 80 = 160. A style has either the red bar or the arrow, so one of the two flags is set per
// case.
TEST_F(TabMenuTest, StylesColourTheTitlesAndPickTheIndicator) {
    struct Case {
        unsigned long style;
        Color title, selected;
        bool redBar;
        bool arrow;
    };
    for (const Case& c : {Case{0, Color::white(0.6), Color::white(), false, true},
                          Case{1, Color::white(8.0 / 15), Color::white(1.0 / 3), true, false},
                          Case{2, Color::white(8.0 / 15), Color::white(1.0 / 3), false, true},
                          Case{4, Color::white(8.0 / 15), Color::white(13.0 / 15), true, false}}) {
        auto menu = make(4, 2, c.style);
        EXPECT_EQ(menu->buttonAt(0)->titleColorForState(ControlStateNormal), c.title) << c.style;
        EXPECT_EQ(menu->buttonAt(2)->titleColorForState(ControlStateNormal), c.selected) << c.style;
        auto bar = menu->slidView();
        ASSERT_TRUE(bar);
        if (c.redBar) {
            // The bar is as wide as the button and lies on the lower edge: 40 - 2 = 38.
            EXPECT_EQ(bar->frame(), Rect(160, 38, 80, 2)) << c.style;
            EXPECT_EQ(bar->backgroundColor(), Color(1, 0, 0, 1));
            EXPECT_DOUBLE_EQ(menu->startX(), 0);
        }
        if (c.arrow) {
            // The arrow is centred under the button, half the button's 80 less half its own 12,
            // and ends at the lower edge: 28 + 12 = 40. startX is the same shift for the first
            // button, 40 - 6 = 34.
            EXPECT_EQ(bar->frame(), Rect(160 + 40 - 6, 28, 12, 12)) << c.style;
            EXPECT_TRUE(bar->image());
            EXPECT_DOUBLE_EQ(menu->startX(), 34);
        }
        menu->removeFromSuperview();
    }
}

// A lone button does not set the bar's width: it stays 80 and is centred at (320 - 80) / 2 = 120.
// Selecting item 0 must not move it to 0, where the first bar of a longer menu sits.
TEST_F(TabMenuTest, ASingleTitleHasACentredBarThatStays) {
    auto menu = make(1, 0, 1);
    EXPECT_TRUE(menu->isSingle());
    EXPECT_EQ(menu->slidView()->frame(), Rect(120, 38, 80, 2));
    select(menu, 0);
    EXPECT_DOUBLE_EQ(menu->slidView()->frame().x(), 120);
}

// The bar moves one button for each page of 320. Half a page, 160, gives half of 106.67, which is
// 53.33; two pages, 640, give 213.33, the start of the third button.
TEST_F(TabMenuTest, TheIndicatorFollowsThePagedContent) {
    auto menu = make(3, 0, 1);
    menu->JheaderChangeTipViewWith(160);
    EXPECT_NEAR(menu->slidView()->frame().x(), 160 * (320.0 / 3) / 320, 1e-9);
    EXPECT_NEAR(menu->slidView()->frame().x(), 53.333, 1e-3);
    menu->JheaderChangeTipViewWith(640);
    EXPECT_NEAR(menu->slidView()->frame().x(), 2 * 320.0 / 3, 1e-9);
}

TEST_F(TabMenuTest, ATapTellsTheDelegateFirstAndTheSelectedItemIgnoresTaps) {
    auto menu = make(4, 0, 1);
    auto delegate = std::make_shared<Delegate>();
    delegate->menu = menu;
    menu->setJ_delegate(delegate);
    EXPECT_EQ(menu->j_delegate().lock(), delegate);
    // A null target turns the button's point into window coordinates, which is what the tap needs.
    Point p = menu->buttonAt(2)->convertPoint(Point(10, 10), nullptr);
    EXPECT_TRUE(kqtest::tapReaches(*window, p, *menu->buttonAt(2)));
    EXPECT_EQ(delegate->told, (std::vector<long long>{2}));
    // The false shows the order: the delegate hears of the tap while the old item is still
    // selected, so it must use the index it is given and not ask the menu.
    EXPECT_EQ(delegate->selectionChangedWhenTold, (std::vector<bool>{false}));
    advance(0.15);
    EXPECT_EQ(menu->selectedButton(), menu->buttonAt(2));
    // The same point is tapped again, now on the selected item. The tap need only reach the menu,
    // and the delegate's list must stay at one entry.
    ASSERT_TRUE(kqtest::tapReaches(*window, p, *menu));
    advance(0.15);
    EXPECT_EQ(delegate->told.size(), 1u) << "the selected item is disabled";
    EXPECT_DOUBLE_EQ(menu->slidView()->frame().x(), 160);
}

TEST_F(TabMenuTest, WithoutADelegateATapStillSelects) {
    auto menu = make(4, 0, 4);
    // Sends the button's own event without a touch, so this checks what the button does and not
    // where it lies.
    menu->buttonAt(3)->sendActionsForControlEvents(ControlEventTouchUpInside);
    advance(0.15);
    EXPECT_EQ(menu->selectedButton(), menu->buttonAt(3));
    EXPECT_EQ(menu->buttonAt(3)->titleColorForState(ControlStateNormal), Color::white(13.0 / 15));
}

// With four titles index 6 has no button. The old item is still released and enabled, no new one
// takes its place, and the bar goes by the index alone to 6 * 80 = 480, beyond the visible strip.
TEST_F(TabMenuTest, AnIndexWithoutAnItemLeavesNoneSelected) {
    auto menu = make(4, 1, 1);
    select(menu, 6);
    EXPECT_EQ(menu->selectedButton(), nullptr);
    EXPECT_TRUE(menu->buttonAt(1)->isEnabled());
    EXPECT_DOUBLE_EQ(menu->slidView()->frame().x(), 6 * 80.0);
}

// Selected icons measure 24 points and the others 14. The second item starts at 89 and moves to 79
// when it is selected, 10 points to the left, as much as the first icon loses in width. The sport
// is set first because the icon's name depends on it.
TEST_F(TabMenuTest, TheIconTypeMovesItsSecondItemAndSwapsIcons) {
    KQUtility::setCurrentSportType("basketball");
    auto menu = make(2, 0, 0, 2);
    EXPECT_EQ(menu->slidView(), nullptr);
    EXPECT_DOUBLE_EQ(menu->buttonAt(1)->frame().x(), 89);
    auto sportIcon = std::dynamic_pointer_cast<ImageView>(menu->viewWithTag(600));
    auto leagueIcon = std::dynamic_pointer_cast<ImageView>(menu->viewWithTag(601));
    auto leagueLabel = std::dynamic_pointer_cast<Label>(menu->viewWithTag(701));
    ASSERT_TRUE(sportIcon && leagueIcon && leagueLabel);
    EXPECT_EQ(sportIcon->frame(), Rect(15, 9, 24, 24));
    EXPECT_EQ(leagueIcon->frame(), Rect(89, 14, 14, 14));
    EXPECT_EQ(menu->selectedImageView(), sportIcon);

    select(menu, 1);
    EXPECT_DOUBLE_EQ(menu->buttonAt(1)->frame().x(), 79);
    EXPECT_EQ(leagueIcon->frame(), Rect(79, 9, 24, 24));
    EXPECT_EQ(sportIcon->frame(), Rect(15, 14, 14, 14));
    // The label follows its icon: 79 + 24 for the icon and then a gap of 5.5.
    EXPECT_EQ(leagueLabel->frame(), Rect(79 + 24 + 5.5, 9, 30, 24));
    EXPECT_EQ(leagueLabel->textColor(), Color(1, 60 / 255.0, 60 / 255.0, 1));
    EXPECT_EQ(leagueIcon->image()->name(), Image::named("ico_index_league_on.png")->name());
    EXPECT_EQ(sportIcon->image()->name(), Image::named("ico_index_basketball_off.png")->name());
    EXPECT_EQ(menu->selectedTitleLabel(), leagueLabel);

    select(menu, 0);
    EXPECT_DOUBLE_EQ(menu->buttonAt(1)->frame().x(), 89);
    EXPECT_EQ(sportIcon->image()->name(), Image::named("ico_index_basketball_on.png")->name());

    // The sport is read when the icon is set, so an existing menu takes on the new sport's picture
    // at its next change. This call acts at once, without the delay of a selection.
    KQUtility::setCurrentSportType("football");
    menu->changeNormalItemWithIndex(0);
    EXPECT_EQ(sportIcon->image()->name(), Image::named("ico_index_football_off.png")->name());
}

// The page comes from the offset, 640 / 320 = 2, and not from the index 0 that is passed with it.
// The bar ends up at 640 / 3, the left edge of the third button.
TEST_F(TabMenuTest, TheThreePageFollowerPicksThePageItReaches) {
    auto menu = make(3, 0, 1);
    menu->changeSelectedItemAnimationWithIndex(0, 640);
    advance(0.15);
    EXPECT_EQ(menu->selectedButton(), menu->buttonAt(2));
    EXPECT_EQ(menu->slidView()->frame(), Rect(640 / 3.0, 38, 320 / 3.0, 2));
}

TEST_F(TabMenuTest, ABorderDrawsALineAtTheBottom) {
    auto menu = JHeaderMenu::initWithFrame(Rect(0, 0, 320, 40), titles(3), 0, 4, true);
    bool found = false;
    for (const auto& sub : menu->subviews()) {
        // The line is half a point high, so it starts at 40 - 0.5 = 39.5. It is found by its
        // frame, and its colour then decides the result; with no matching subview, found stays
        // false.
        if (sub->frame() == Rect(0, 39.5, 320, 0.5)) found = sub->backgroundColor() == Color::black().withAlpha(0.1);
    }
    EXPECT_TRUE(found);
}
