// The tab bar controller and its bar: selecting, reselecting, a delegate that
// refuses, hiding the bar with its 0.24 s animation, and the bar's layout.

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KQRootViewController.h"
#include "shell/KQTabBarController.h"
#include "tests/support/TestSupport.h"

using platform::Rect;
using platform::RunLoop;
using Screen = std::shared_ptr<platform::ViewController>;

namespace {

// Drives a KQTabBarController with four plain screens in a 375 by 667 window, and then the bar and
// its items by themselves. A touch on an item goes to the bar, which asks the controller, which
// asks its own delegate; if that agrees, the tab changes and the delegate is told.
// RecordingDelegate keeps these questions and notices in separate lists, so tests can tell a
// refused or pointless touch from a real switch. Layout and animation are checked by exact frames,
// with the run loop's clock moved on by hand.
class RecordingDelegate : public KQTabBarControllerDelegate {
public:
    bool tabBarControllerShouldSelectViewController(KQTabBarController&, const Screen& screen) override {
        asked.push_back(screen);
        return allow;
    }
    void tabBarControllerDidSelectViewController(KQTabBarController&, const Screen& screen) override {
        told.push_back(screen);
    }
    bool allow = true;
    std::vector<Screen> asked, told;
};

// The members keep the screens, the delegate and the window alive for the length of a test, and
// the screens stay in tab order, so screens[i] belongs to item i.
class TabBarControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        controller = std::make_shared<KQTabBarController>();
        for (const char* title : {"赛事", "球队", "发现", "我的"}) {
            auto screen = std::make_shared<KQRootViewController>();
            screen->setTitle(title);
            screens.push_back(screen);
        }
        delegate = std::make_shared<RecordingDelegate>();
        // Set before the tabs and the window, so it would hear of the first selection as well.
        // Tests find the lists without such an entry: the first tab comes up without a question or
        // a notice.
        controller->delegate = delegate;
        controller->setViewControllers(screens);
        window = std::make_shared<platform::Window>(Rect(0, 0, 375, 667));
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        // Runs what is already due, so that a test starts with the first tab on screen.
        RunLoop::main().runFor(0);
    }
    void TearDown() override {
        window.reset();
        RunLoop::main().reset();
    }
    void touchItem(size_t index) {
        // Sends the touch-down event straight to the item, without a hit test. Items act on
        // touch-down, so no touch-up has to follow.
        controller->tabBar()->items()[index]->sendActionsForControlEvents(platform::ControlEventTouchDown);
    }
    bool showing(size_t index) const {
        // Asks first whether the view is loaded, so that merely checking a tab does not call
        // view() on a screen that has none yet. Being shown means sitting directly in the content
        // view.
        return screens[index]->isViewLoaded() && screens[index]->view()->superview() == controller->contentView();
    }

    std::shared_ptr<KQTabBarController> controller;
    std::vector<Screen> screens;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<platform::Window> window;
};

TEST_F(TabBarControllerTest, FirstAppearanceShowsTheFirstTab) {
    EXPECT_EQ(controller->selectedIndex(), 0u);
    EXPECT_TRUE(showing(0));
    EXPECT_EQ(controller->tabBar()->selectedItem(), controller->tabBar()->items()[0]);
    EXPECT_EQ(controller->tabBar()->items()[2]->title, "发现");
    // The controller can be found from a screen whose tab has not been opened yet.
    EXPECT_EQ(pqt_tabBarController(*screens[1]), controller);
    EXPECT_EQ(pqt_tabBarItem(screens[3]), controller->tabBar()->items()[3]);
}

TEST_F(TabBarControllerTest, ATouchSwitchesAndTellsTheDelegate) {
    touchItem(2);
    EXPECT_EQ(controller->selectedIndex(), 2u);
    EXPECT_TRUE(showing(2));
    // The former screen leaves the content view instead of staying underneath the new one.
    EXPECT_FALSE(showing(0));
    EXPECT_EQ(controller->selectedViewController(), screens[2]);
    EXPECT_TRUE(controller->tabBar()->items()[2]->isSelected());
    EXPECT_FALSE(controller->tabBar()->items()[0]->isSelected());
    // Comparing the full list shows that one switch gives one notice and that the first tab was
    // not reported at start-up.
    EXPECT_EQ(delegate->told, std::vector<Screen>{screens[2]});
}

TEST_F(TabBarControllerTest, ReselectingThePlainTabShownDoesNothing) {
    touchItem(0);
    // The question is still put to the delegate, but as nothing changes no notice follows.
    EXPECT_EQ(delegate->asked.size(), 1u);
    EXPECT_TRUE(delegate->told.empty());
    EXPECT_TRUE(showing(0));
}

TEST_F(TabBarControllerTest, ReselectingADeepStackPopsItToItsFirstScreen) {
    auto first = std::make_shared<KQRootViewController>();
    auto stack = std::make_shared<platform::NavigationController>(first);
    // Works on a copy of the list with the second screen replaced by a stack, then hands the
    // controller the whole new list. The fixture's own list still holds the old screen at that
    // place.
    auto tabs = screens;
    tabs[1] = stack;
    controller->setViewControllers(tabs);
    controller->setSelectedIndex(1);
    stack->pushViewController(std::make_shared<KQRootViewController>(), false);
    RunLoop::main().runFor(1);
    // Makes sure the stack really has two screens before the touch; with one, the pop checked
    // below would prove nothing.
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    touchItem(1);
    RunLoop::main().runFor(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(controller->selectedIndex(), 1u);
    // Neither choosing the tab in code nor popping the stack counts as a selection to report.
    EXPECT_TRUE(delegate->told.empty());
}

TEST_F(TabBarControllerTest, ARefusingDelegateKeepsTheTabAndTheBarSelection) {
    delegate->allow = false;
    touchItem(3);
    EXPECT_EQ(controller->selectedIndex(), 0u);
    EXPECT_TRUE(showing(0));
    // The bar must not run ahead of the controller: after a refusal its selected item is still the
    // one whose screen is shown.
    EXPECT_EQ(controller->tabBar()->selectedItem(), controller->tabBar()->items()[0]);
    EXPECT_TRUE(delegate->told.empty());
}

TEST_F(TabBarControllerTest, AnIndexBeyondTheTabsIsIgnored) {
    // The valid indexes are 0 to 3, so 4 is the first one past the end.
    controller->setSelectedIndex(4);
    EXPECT_EQ(controller->selectedIndex(), 0u);
    EXPECT_TRUE(showing(0));
}

TEST_F(TabBarControllerTest, SettingTheSelectedScreenDoesNotSwitchTabs) {
    // The call leaves index, screen and bar as they were, and the getter goes on answering from
    // the selected index. Switching goes through setSelectedIndex() or a touch.
    controller->setSelectedViewController(screens[2]);
    EXPECT_EQ(controller->selectedIndex(), 0u);
    EXPECT_TRUE(showing(0));
    EXPECT_FALSE(showing(2));
    EXPECT_EQ(controller->selectedViewController(), screens[0]);
    EXPECT_EQ(controller->tabBar()->selectedItem(), controller->tabBar()->items()[0]);
}

// A tab screen replaces its own item; the new item answers a touch like the
// others, and every item, kept or new, asks the controller once per touch.
TEST_F(TabBarControllerTest, ATabScreenPutsItsOwnItemInTheBar) {
    const auto& bar = controller->tabBar();
    // Holds on to the old item, so that it outlives its removal from the bar and can be touched at
    // the end.
    auto old = bar->items()[1];
    auto item = std::make_shared<KQTabBarItem>();
    item->title = "球队";
    pqt_setTabBarItem(screens[1], item);
    ASSERT_EQ(bar->items().size(), 4u);
    EXPECT_EQ(bar->items()[1], item);
    EXPECT_EQ(pqt_tabBarItem(screens[1]), item);
    EXPECT_EQ(item->superview().get(), bar.get());
    // The exchange is complete in the view tree too: the new item sits in the bar and the old one
    // has no parent.
    EXPECT_EQ(old->superview(), nullptr);

    touchItem(1);
    EXPECT_EQ(controller->selectedIndex(), 1u);
    EXPECT_TRUE(showing(1));
    // Exactly one question for one touch. An item whose touch had been connected twice while the
    // items were exchanged would show up here as a second entry.
    EXPECT_EQ(delegate->asked, std::vector<Screen>{screens[1]});
    EXPECT_EQ(delegate->told, std::vector<Screen>{screens[1]});
    touchItem(3);
    // Touches a kept item, to show that exchanging its neighbour did not connect it a second time.
    EXPECT_EQ(delegate->asked.size(), 2u);
    EXPECT_EQ(delegate->told, (std::vector<Screen>{screens[1], screens[3]}));
    old->sendActionsForControlEvents(platform::ControlEventTouchDown);
    EXPECT_EQ(delegate->asked.size(), 2u) << "the replaced item no longer reaches the bar";

    // A screen outside the tabs changes nothing.
    auto outside = std::make_shared<KQRootViewController>();
    pqt_setTabBarItem(outside, std::make_shared<KQTabBarItem>());
    EXPECT_EQ(bar->items()[1], item);
    // A screen without a tab has no item, even after one was offered for it.
    EXPECT_EQ(pqt_tabBarItem(outside), nullptr);
}

TEST_F(TabBarControllerTest, HidingTheBarSlidesItBelowTheScreenThenHidesIt) {
    const auto& bar = controller->tabBar();
    // Without animation the frames hold at once: the bar's top is 667 - 50 = 617.
    controller->setTabBarHidden(false, false);
    EXPECT_EQ(bar->frame(), Rect(0, 617, 375, 50));                       // a bar of height 0 is laid out 50 high
    EXPECT_EQ(controller->contentView()->frame(), Rect(0, 0, 375, 667));  // translucent: full height

    controller->setTabBarHidden(true, true);
    // The controller reports the new state at once, while the bar view itself is hidden only when
    // the slide has finished.
    EXPECT_TRUE(controller->isTabBarHidden());
    EXPECT_FALSE(bar->isHidden());
    // 0.2 s is still inside the 0.24 s slide; the next 0.1 s takes the clock to 0.3 s and past its
    // end.
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(bar->isHidden());
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(bar->isHidden());
    // A top of 667 is the window's height, so the bar lies wholly below the screen.
    EXPECT_EQ(bar->frame(), Rect(0, 667, 375, 50));

    controller->setTabBarHidden(false, true);
    EXPECT_FALSE(bar->isHidden());  // visible before the move starts
    RunLoop::main().advance(0.3);
    EXPECT_EQ(bar->frame(), Rect(0, 617, 375, 50));
}

TEST(KQTabBarTest, ItemsShareTheWidthRoundedToWholePoints) {
    struct Case {
        double width;
        double itemWidth;
        double lastX;
    };
    // 375 / 4 = 93.75 becomes 94, and the last item starts at 3 * 94 = 282. 330 / 4 = 82.5 goes up
    // to 83, with the last at 249. Rounding up lets the last item pass the bar's edge: 282 + 94 =
    // 376 against 375.
    for (const Case& c : {Case{320, 80, 240}, Case{375, 94, 282}, Case{330, 83, 249}}) {
        auto bar = std::make_shared<KQTabBar>(Rect(0, 0, c.width, 50));
        std::vector<std::shared_ptr<KQTabBarItem>> items;
        for (int i = 0; i < 4; ++i) items.push_back(std::make_shared<KQTabBarItem>());
        bar->setItems(items);
        // The item width is worked out during layout, so layout is run by hand before it is read.
        bar->layoutSubviews();
        EXPECT_EQ(bar->itemWidth(), c.itemWidth);
        EXPECT_EQ(items[3]->frame(), Rect(c.lastX, 0, c.itemWidth, 50));
    }
}

TEST(KQTabBarTest, AnItemWidthIsKeptOnlyAboveZeroUntilTheNextLayout) {
    auto bar = std::make_shared<KQTabBar>(Rect(0, 0, 320, 50));
    bar->setItems({std::make_shared<KQTabBarItem>(), std::make_shared<KQTabBarItem>()});
    bar->setItemWidth(60);
    EXPECT_EQ(bar->itemWidth(), 60);
    // Zero and negative widths are ignored, and the earlier 60 remains.
    for (double refused : {0.0, -5.0}) {
        bar->setItemWidth(refused);
        EXPECT_EQ(bar->itemWidth(), 60) << refused;
    }
    bar->layoutSubviews();
    // Layout works the width out again from the bar, 320 / 2 = 160, and replaces the 60 set by
    // hand.
    EXPECT_EQ(bar->itemWidth(), 160);
}

TEST(KQTabBarTest, ATouchAlreadySelectedStillAsksTheDelegate) {
    // Counts the questions and refuses each one, so the selection can come from setSelectedItem()
    // alone.
    struct Counting : KQTabBarDelegate {
        bool tabBarShouldSelectItemAtIndex(KQTabBar&, long) override {
            ++asked;
            return false;
        }
        int asked = 0;
    };
    auto bar = std::make_shared<KQTabBar>(Rect(0, 0, 320, 50));
    auto counting = std::make_shared<Counting>();
    bar->delegate = counting;
    std::vector<std::shared_ptr<KQTabBarItem>> items = {std::make_shared<KQTabBarItem>(),
                                                        std::make_shared<KQTabBarItem>()};
    bar->setItems(items);
    bar->setSelectedItem(items[0]);
    items[0]->sendActionsForControlEvents(platform::ControlEventTouchDown);
    items[1]->sendActionsForControlEvents(platform::ControlEventTouchDown);
    // One question for the item already selected and one for the other. Selecting in code asked
    // nothing, or the count would be higher.
    EXPECT_EQ(counting->asked, 2);
    EXPECT_EQ(bar->selectedItem(), items[0]);
}

TEST(KQTabBarItemTest, PlacementOfIconTitleAndBadge) {
    auto item = std::make_shared<KQTabBarItem>(Rect(0, 0, 80, 50));
    // An odd size is used on purpose: centred in 80 by 50 it falls on half points, 27.5 and 12.5,
    // which shows how placement rounds.
    auto icon = platform::Image::withColor(platform::Color::white(), platform::Size(25, 25));
    item->setFinishedSelectedImage(icon, icon);
    // Without a title the icon is centred.
    auto p = item->placement();
    EXPECT_EQ(p.image, Rect(28, 13, 25, 25));  // R(40 - 12.5) = 28 (halves away from zero)
    EXPECT_FALSE(p.badge);

    // A one-character badge is a circle: as wide as it is high.
    item->setBadgeValue(std::string(" "));
    p = item->placement();
    ASSERT_TRUE(p.badge);
    EXPECT_EQ(p.badge->width(), p.badge->height());
    // The badge starts nine tenths of half the icon's width to the right of the centre: 40 + 11.25
    // = 51.25, rounded to 51.
    EXPECT_EQ(p.badge->x(), std::round(40 + 12.5 * 0.9));
    EXPECT_EQ(p.badge->y(), 2);
    // Longer texts widen the badge beyond its height.
    item->setBadgeValue(std::string("128"));
    p = item->placement();
    EXPECT_GT(p.badge->width(), p.badge->height());
    item->setBadgeValue(std::string());
    EXPECT_FALSE(item->placement().badge);
    // The value is read back as set: an empty text, which draws no badge.
    EXPECT_EQ(item->badgeValue(), std::optional<std::string>(""));
    // No value and an empty text both draw nothing, but they read back differently: here the
    // optional itself is empty.
    item->setBadgeValue(std::nullopt);
    EXPECT_FALSE(item->badgeValue());

    // With a title the title sits 2 points under the icon.
    item->title = "赛事";
    item->setBadgeValue(std::nullopt);
    p = item->placement();
    EXPECT_EQ(p.title.y(), p.image.y() + 25 + 2);
    EXPECT_GT(p.title.width(), 0);
}

// The paired setters replace an image only with another one; the getters
// give what the item draws with.
TEST(KQTabBarItemTest, ThePairedImagesReadBackAsSet) {
    // Three separate pictures, so that a getter giving back the wrong one of a pair is noticed.
    auto image = [](platform::Color c) { return platform::Image::withColor(c, platform::Size(20, 20)); };
    auto a = image(platform::Color::white()), b = image(platform::Color::black()), c = image(platform::Color::red());
    auto made = std::make_shared<KQTabBarItem>();
    auto& item = *made;
    EXPECT_EQ(item.finishedSelectedImage(), nullptr);
    EXPECT_EQ(item.backgroundUnselectedImage(), nullptr);
    // The selected picture comes first and the unselected one second, in both paired setters.
    item.setFinishedSelectedImage(a, b);
    item.setBackgroundSelectedImage(b, c);
    EXPECT_EQ(item.finishedSelectedImage(), a);
    EXPECT_EQ(item.finishedUnselectedImage(), b);
    EXPECT_EQ(item.backgroundSelectedImage(), b);
    EXPECT_EQ(item.backgroundUnselectedImage(), c);
    // A null leaves its half of the pair alone while the other half is replaced: a stays as the
    // selected picture and c takes the place of b. The next line does the same the other way
    // round.
    item.setFinishedSelectedImage(nullptr, c);
    item.setBackgroundSelectedImage(a, nullptr);
    EXPECT_EQ(item.finishedSelectedImage(), a);
    EXPECT_EQ(item.finishedUnselectedImage(), c);
    EXPECT_EQ(item.backgroundSelectedImage(), a);
    EXPECT_EQ(item.backgroundUnselectedImage(), c);
    // What the item draws follows them.
    item.setFrame(Rect(0, 0, 80, 50));
    EXPECT_EQ(item.placement().image.size, platform::Size(20, 20));
}

// On its clear background picture an item draws only its icon, title and
// badge, and says so: the last item of a bar whose items pass the
// screen's edge draws nothing there (a page holding the bar may then be
// drawn from its picture). Nothing it draws lies outside what it says; a
// background picture that shows makes it all of its bounds.
TEST(KQTabBarItemTest, OnAClearBackgroundItSaysItDrawsOnlyItsIconTitleAndBadge) {
    // The frame is that of the last of four items in a 375-point bar: it ends at 282 + 94 = 376,
    // one point past the screen.
    auto item = std::make_shared<KQTabBarItem>(Rect(282, 0, 94, 50));
    auto icon = platform::Image::withColor(platform::Color::white(), platform::Size(25, 25));
    item->setFinishedSelectedImage(icon, icon);
    item->title = "我的";
    // A background picture is set but fully clear, so having one is not in itself enough to make
    // the item claim all of its bounds.
    auto clear = platform::Image::withColor(platform::Color::clear(), platform::Size(1, 60));
    item->setBackgroundSelectedImage(clear, clear);
    for (const auto& badge : {std::optional<std::string>(), std::optional<std::string>("8")}) {
        SCOPED_TRACE(badge ? "with a badge" : "without a badge");
        item->setBadgeValue(badge);
        const auto area = item->drawingArea();
        ASSERT_TRUE(area);
        EXPECT_GE(area->minX(), 1) << "its left and right edges are left out";
        // In the item's own coordinates 93 is the screen's edge, as 282 + 93 = 375.
        EXPECT_LE(area->maxX(), 93);
        // Drawn at two pixels to the point, so the loop below turns a pixel back into points by
        // halving the position of its centre.
        const auto drawn = platform::Renderer::snapshotView(*item, 2);
        for (int y = 0; y < drawn->pixelHeight(); ++y)
            for (int x = 0; x < drawn->pixelWidth(); ++x) {
                // Pixels inside the stated area may hold anything; those outside must be fully
                // transparent, for the promise to hold with and without a badge.
                if (area->contains({(x + 0.5) / 2, (y + 0.5) / 2})) continue;
                ASSERT_EQ(drawn->pixelColor(x, y).a, 0) << "drawn at " << x << ", " << y;
            }
    }
    auto grey = platform::Image::withColor(platform::Color::rgb(34, 34, 34), platform::Size(1, 60));
    item->setBackgroundSelectedImage(grey, grey);
    // An empty result stands for the whole bounds, which is the answer once the background can be
    // seen.
    EXPECT_FALSE(item->drawingArea());
}

}  // namespace
