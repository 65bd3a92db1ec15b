// The guidance, the missing-content page, the segmented tab view and the
// title bar.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KQGuidanceViewController.h"
#include "shell/KQNoDataViewController.h"
#include "shell/KQRootViewController.h"
#include "shell/KQTabView.h"
#include "shell/KQTitleBar.h"
#include "tests/support/TestSupport.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/Taps.h"

using platform::Rect;
using platform::RunLoop;

namespace {

// Keeps the calls in the order they arrive, so one comparison checks which were made, how often
// and in what order.
class Listener : public KQGuidanceViewControllerDelegate {
public:
    void loginSelected(KQGuidanceViewController&) override { calls.push_back("login"); }
    void registerSelected(KQGuidanceViewController&) override { calls.push_back("register"); }
    void skipSelected(KQGuidanceViewController&) override { calls.push_back("skip"); }
    std::vector<std::string> calls;
};

// Searches depth first and returns the first button with this title, or null. The root itself is
// not tested, and a button with another title is still searched for buttons inside it.
std::shared_ptr<platform::Button> buttonTitled(const std::shared_ptr<platform::View>& root, const std::string& title) {
    for (const auto& view : root->subviews()) {
        if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) {
            if (button->titleLabel() && button->titleLabel()->text() == title) return button;
        }
        if (auto found = buttonTitled(view, title)) return found;
    }
    return nullptr;
}

class GuidanceTest : public ::testing::Test {
protected:
    void SetUp() override { kqtest::resetState(); }
    // The guidance turns its pages on a timer, so the loop is cleared after each test. The
    // settings are shared by the whole process, and setting null drops the screen size that one of
    // the tests puts there.
    void TearDown() override {
        RunLoop::main().reset();
        platform::Settings::shared().set("screen.width", nullptr);
        platform::Settings::shared().set("screen.height", nullptr);
    }
};

TEST_F(GuidanceTest, PagesTurnEveryFourSecondsAndTheDotsFollow) {
    auto guidance = std::make_shared<KQGuidanceViewController>();
    auto window = std::make_shared<platform::Window>(Rect(0, 0, 375, 667));
    window->setRootViewController(guidance);
    window->makeKeyAndVisible();
    RunLoop::main().runFor(0);
    const auto& scroll = guidance->bgScrollview;
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->contentSize(), platform::Size(3 * 375, 667));
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        // Each round lasts 4.25 seconds, so the four rounds end at 4.25, 8.5, 12.75 and 17. The
        // turns at 4, 8, 12 and 16 fall one into each round, and the extra quarter second lets the
        // scroll settle before the offset is read.
        RunLoop::main().advance(4.0);
        RunLoop::main().advance(0.25);
        xs.push_back(scroll->contentOffset().x);
    }
    // The third turn goes from the last page back to the first. The fourth ends on page index 1,
    // which is why the second dot alone is at full alpha below.
    EXPECT_EQ(xs, (std::vector<double>{375, 750, 0, 375}));
    EXPECT_EQ(guidance->currentpageIndex, 1);
    EXPECT_EQ(guidance->tipsOne->alpha(), 0.5);
    EXPECT_EQ(guidance->tipsTwo->alpha(), 1.0);
    EXPECT_EQ(guidance->tipsThree->alpha(), 0.5);
}

TEST_F(GuidanceTest, ButtonsCallTheDelegateAndLayoutFollowsTheScreen) {
    // The size is set before the controller is created, because the layout is worked out from the
    // screen and not from a window, which this test does not have.
    platform::Settings::shared().set("screen.width", 320);
    platform::Settings::shared().set("screen.height", 568);
    auto guidance = std::make_shared<KQGuidanceViewController>();
    auto listener = std::make_shared<Listener>();
    guidance->delegate = listener;
    // Asking for the view loads it and so creates the buttons searched for next.
    guidance->view();
    auto login = buttonTitled(guidance->view(), "登录");
    auto reg = buttonTitled(guidance->view(), "注册");
    auto skip = buttonTitled(guidance->view(), "暂不注册,马上使用 >");
    ASSERT_TRUE(login && reg && skip);
    EXPECT_EQ(login->frame().x(), 16);
    EXPECT_EQ(login->frame().width(), 134.5);
    // The left button ends at 16 + 134.5 = 150.5, and a gap of 16 puts the right one at 166.5.
    EXPECT_EQ(reg->frame().x(), 166.5);
    EXPECT_EQ(login->frame().height(), 51);
    EXPECT_EQ(skip->frame().maxX(), 320 - 30);
    // With no window there is nothing to tap, so the events are sent to the buttons directly.
    login->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    reg->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    skip->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"login", "register", "skip"}));

    // Stopping the timer also takes the scroll view off the page, so this is a call for leaving
    // the guidance, not for pausing it.
    guidance->invalidateTimer();
    EXPECT_FALSE(guidance->switchTimer);
    EXPECT_FALSE(guidance->bgScrollview->superview());
}

// The page is the offset divided by the page width of 375, with the fraction dropped. 374 is still
// page 0, 375 is page 1, and 749 / 375 = 1.99 stays on page 1, so a page counts only once it is
// fully reached.
TEST_F(GuidanceTest, PageTrackingCutsTowardsZero) {
    auto guidance = std::make_shared<KQGuidanceViewController>();
    guidance->view();
    auto& scroll = *guidance->bgScrollview;
    scroll.setContentOffset(platform::Point(374, 0));
    EXPECT_EQ(guidance->currentpageIndex, 0);
    scroll.setContentOffset(platform::Point(375, 0));
    EXPECT_EQ(guidance->currentpageIndex, 1);
    scroll.setContentOffset(platform::Point(749, 0));
    EXPECT_EQ(guidance->currentpageIndex, 1);
    EXPECT_EQ(guidance->tipsTwo->alpha(), 1.0);
}

// The label goes into the host passed in, not into the guidance's own view, which is never loaded
// here. The left alignment is not an argument; the method sets it by itself.
TEST_F(GuidanceTest, AddOneLabelAddsALeftAlignedLabelWithItsTextTagFontAndColour) {
    auto guidance = std::make_shared<KQGuidanceViewController>();
    auto host = std::make_shared<platform::View>(Rect(0, 0, 200, 100));
    auto font = platform::Font::systemFont(14);
    auto label = guidance->addOneLabel(Rect(10, 20, 100, 30), "说明", 7, host, font, platform::Color::red());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->superview(), host);
    EXPECT_EQ(label->frame(), Rect(10, 20, 100, 30));
    EXPECT_EQ(label->text(), "说明");
    EXPECT_EQ(label->tag(), 7);
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_EQ(label->textColor(), platform::Color::red());
    EXPECT_EQ(label->textAlignment(), platform::TextAlignment::Left);
}

// The page is pushed on top of a plain first screen, so going back has somewhere to lead and
// leaves a stack of one.
TEST(NoDataViewControllerTest, ShowsTheFixedPageAndGoesBack) {
    kqtest::resetState();
    auto first = std::make_shared<KQRootViewController>();
    auto stack = std::make_shared<platform::NavigationController>(first);
    stack->setNavigationBarHidden(true);
    auto window = std::make_shared<platform::Window>(Rect(0, 0, 375, 667));
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    // There are two ways out of the page, and each round pushes a new page to try one of them. The
    // stack must be back to one screen at the end of a round, which is also the starting point of
    // the next.
    for (const char* which : {"back", "再逛逛"}) {
        auto page = std::make_shared<KQNoDataViewController>();
        stack->pushViewController(page, false);
        RunLoop::main().runFor(1);
        EXPECT_EQ(page->view()->backgroundColor(), platform::Color::rgb(240, 240, 240));
        auto again = buttonTitled(page->view(), "再逛逛");
        ASSERT_TRUE(again);
        EXPECT_EQ(again->frame().width(), 145);
        if (std::string(which) == "back") {
            // This goes through the window's hit testing, so it also fails if something covers the
            // back button. The other button is sent its event directly.
            ASSERT_TRUE(kqtest::tapReaches(*window, platform::Point(20, 40),
                                           *kqtest::buttonWithImage(page->view(), "icon_back.png")));
        } else {
            again->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        }
        RunLoop::main().runFor(1);
        EXPECT_EQ(stack->viewControllers().size(), 1u) << which;
    }
    RunLoop::main().reset();
}

// The listener's callbacks are function members, not virtual methods, so they are filled in by the
// constructor. They capture this, so a copy of the object would still write to the first one's
// list.
class Switches : public KQTabViewDelegate {
public:
    Switches() {
        tabBecameEnabledAtIndex = [this](KQTabView&, size_t index, KQTabItem&) {
            events.push_back("on " + std::to_string(index));
        };
        tabBecameDisabledAtIndex = [this](KQTabView&, size_t index, KQTabItem&) {
            events.push_back("off " + std::to_string(index));
        };
    }
    std::vector<std::string> events;
};

TEST(KQTabViewTest, SlotsAndSwitchingRules) {
    auto picture = platform::Image::withColor(platform::Color::white(), platform::Size(20, 20));
    std::vector<std::shared_ptr<KQTabItem>> items = {
        KQTabItem::createUsualItemWithImageEnabled(picture, picture),
        KQTabItem::createUsualItemWithImageEnabled(picture, picture),
        KQTabItem::createUnexcludableItemWithImageEnabled(picture, picture),
        KQTabItem::createTextItemWithAttributesEnabled(nullptr, nullptr)};
    auto view = std::make_shared<KQTabView>(Rect(0, 0, 320, 50), items);
    auto switches = std::make_shared<Switches>();
    view->delegate = switches;
    // The tabs share the width left between the insets: (320 - 10 - 10) / 4 = 75 each, starting at
    // 10, 85, 160 and 235.
    view->setHorizontalInsets({10, 10});
    ASSERT_EQ(view->tabViews().size(), 4u);
    std::vector<double> xs;
    for (const auto& tab : view->tabViews()) xs.push_back(tab->frame().x());
    EXPECT_EQ(xs, (std::vector<double>{10, 85, 160, 235}));
    EXPECT_EQ(view->tabViews()[0]->frame().width(), 75);

    // Pressing a usual item that is already on does nothing. Pressing the other one turns the
    // first off, but only the "on" is reported: the expected list has "on 1" and "on 0" and no
    // "off 1".
    view->pressedTab(view->tabViews()[1]);
    view->pressedTab(view->tabViews()[1]);
    view->pressedTab(view->tabViews()[0]);
    EXPECT_EQ(items[0]->tabState, KQTabItem::On);
    EXPECT_EQ(items[1]->tabState, KQTabItem::Off);
    // The unexcludable item toggles by itself, so two presses give "on 2" and "off 2". The text
    // item pressed last adds no event.
    view->pressedTab(view->tabViews()[2]);
    view->pressedTab(view->tabViews()[2]);
    view->pressedTab(view->tabViews()[3]);
    EXPECT_EQ(switches->events, (std::vector<std::string>{"on 1", "on 0", "on 2", "off 2"}));
    EXPECT_EQ(items[0]->tabState, KQTabItem::On);  // untouched by the unexcludable item

    // Four items have the indexes 0 to 3, so 4 is out of range and must be ignored. The second
    // call still switches the usual items against each other, as a press would.
    view->switchTabIndex(4);
    view->switchTabIndex(1);
    EXPECT_EQ(items[1]->tabState, KQTabItem::On);
    EXPECT_EQ(switches->events.size(), 4u);  // in code: nobody told
    EXPECT_EQ(items[0]->tabState, KQTabItem::Off);
    EXPECT_EQ(view->selectedTabItem(), items[1]);
}

// A button item's target needs no special base class; any object held by a shared pointer with a
// matching method will do.
class Pressed {
public:
    void press() { ++presses; }
    int presses = 0;
};

TEST(KQTabViewTest, NewItemsAndInsetsRebuildTheTabsAndAButtonItemCallsItsTarget) {
    auto picture = platform::Image::withColor(platform::Color::white(), platform::Size(20, 20));
    // Starting without items checks that the slot width is not a problem when there is nothing to
    // divide by: there are simply no tabs.
    auto view = std::make_shared<KQTabView>(Rect(0, 0, 320, 50), std::vector<std::shared_ptr<KQTabItem>>{});
    view->setHorizontalInsets({10, 10});
    EXPECT_TRUE(view->tabViews().empty());
    auto target = std::make_shared<Pressed>();
    auto button = KQTabItem::createButtonItemWithImage(picture, target, &Pressed::press);
    EXPECT_EQ(button->tabType, KQTabItem::Button);
    EXPECT_EQ(button->tabState, KQTabItem::On);
    view->setTabItems({KQTabItem::createUsualItemWithImageEnabled(picture, picture), button});
    ASSERT_EQ(view->tabViews().size(), 2u);
    // Two items share 300, so each is 150 wide and the second starts at 10 + 150 = 160.
    EXPECT_EQ(view->tabViews()[1]->frame(), Rect(160, 0, 150, 50));
    EXPECT_EQ(view->tabItems().at(1), button);

    // The button item's tab holds a button of the picture's size, centred.
    std::shared_ptr<platform::Button> shown;
    for (const auto& sub : view->tabViews()[1]->subviews())
        if (auto b = std::dynamic_pointer_cast<platform::Button>(sub)) shown = b;
    ASSERT_TRUE(shown);
    // Centred in a 150 x 50 tab: (150 - 20) / 2 = 65 and (50 - 20) / 2 = 15.
    EXPECT_EQ(shown->frame(), Rect(65, 15, 20, 20));
    shown->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(target->presses, 1);
    view->pressedTab(view->tabViews()[1]);  // a button item does not switch
    EXPECT_EQ(button->tabState, KQTabItem::On);

    // New insets keep the items; new items keep the insets.
    view->setHorizontalInsets({0, 20});
    EXPECT_EQ(view->horizontalInsets().right, 20);
    // The insets 0 and 20 again leave 300, but the row now starts at 0, so the second tab moves
    // from 160 to 150.
    EXPECT_EQ(view->tabViews()[1]->frame(), Rect(150, 0, 150, 50));
    view->setTabItems({button, KQTabItem::createTextItemWithAttributesEnabled(nullptr, nullptr),
                       KQTabItem::createTextItemWithAttributesEnabled(nullptr, nullptr)});
    ASSERT_EQ(view->tabViews().size(), 3u);
    // Three items over the same 300 give 100 each, which puts the third at 200. With the earlier
    // insets it would start at 210, so this shows that the new ones were kept.
    EXPECT_EQ(view->tabViews()[2]->frame(), Rect(200, 0, 100, 50));

    // The item does not keep its target.
    std::weak_ptr<Pressed> gone = target;
    // This was the last strong pointer. If the item or the view held one too, the weak pointer
    // would not expire.
    target.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(button->target.expired());
    button->action();  // nothing to call
}

TEST(KQTabViewTest, AListenerIsToldOnlyWhatItImplements) {
    auto picture = platform::Image::withColor(platform::Color::white(), platform::Size(20, 20));
    auto unexcludable = KQTabItem::createUnexcludableItemWithImageEnabled(picture, picture);
    auto view = std::make_shared<KQTabView>(Rect(0, 0, 320, 50), std::vector<std::shared_ptr<KQTabItem>>{});
    view->setTabItems({unexcludable});
    EXPECT_FALSE(view->delegateRespondsToEnableSelector()) << "no listener";

    // The base class is used as it is, with one callback filled in and the other left empty. An
    // empty callback is what counts as not implemented.
    auto listener = std::make_shared<KQTabViewDelegate>();
    std::vector<std::string> events;
    listener->tabBecameEnabledAtIndex = [&](KQTabView&, size_t index, KQTabItem&) {
        events.push_back("on " + std::to_string(index));
    };
    view->delegate = listener;
    EXPECT_TRUE(view->delegateRespondsToEnableSelector());
    // The log level is raised before capturing so that the notice about the missing callback gets
    // through, and is put back to Info afterwards. The checks in between do not end the test
    // early, so the level is restored even when one fails.
    platform::setLogLevel(platform::LogLevel::Debug);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(view->delegateRespondsToDisableSelector());
    view->pressedTab(view->tabViews()[0]);
    // The second press turns the item off. The state must change even though there is no callback
    // to report it to.
    view->pressedTab(view->tabViews()[0]);
    std::string log = testing::internal::GetCapturedStderr();
    platform::setLogLevel(platform::LogLevel::Info);
    EXPECT_EQ(events, (std::vector<std::string>{"on 0"}));
    EXPECT_EQ(unexcludable->tabState, KQTabItem::Off) << "switched off all the same";
    EXPECT_NE(log.find("Attention! Your delegate doesn't have tabView:tabBecameDisabledAtIndex:tab: method "
                       "implementation!"),
              std::string::npos);
    // The notice names just the missing callback; the one that is filled in must not be complained
    // about.
    EXPECT_EQ(log.find("tabBecameEnabledAtIndex"), std::string::npos);
}

TEST(KQTabViewTest, UsualItemWithTitleAndBothPictures) {
    auto picture = platform::Image::withColor(platform::Color::white(), platform::Size(30, 30));
    auto item = KQTabItem::createUsualItemWithImageEnabled(picture, picture);
    // The title is set before the view is made, as the tab is built from what the item holds at
    // that time.
    item->titleString = "赛事";
    auto view = std::make_shared<KQTabView>(Rect(0, 0, 60, 60), std::vector<std::shared_ptr<KQTabItem>>{item});
    view->buildUI();
    auto tab = view->tabViews().at(0);
    std::shared_ptr<platform::View> image, label;
    // The children are told apart by type and tag and not by position: the label by its class, the
    // overlay by its tag, and what remains is taken as the picture.
    for (const auto& sub : tab->subviews()) {
        if (std::dynamic_pointer_cast<platform::Label>(sub)) label = sub;
        else if (sub->tag() != KQTabView::kOverlayTag) image = sub;
    }
    ASSERT_TRUE(image && label);
    // The label is 2 taller than its text. The height left over by picture and text is split into
    // three equal gaps: above, between and below. With a text height of 15, for example, 60 - 30 -
    // 15 = 15 is free, the picture starts at 5 and ends at 35, and the label starts at 40.
    double th = label->frame().height() - 2;
    double free = 60 - 30 - th;
    EXPECT_DOUBLE_EQ(image->frame().y(), free / 3);
    EXPECT_DOUBLE_EQ(label->frame().y(), 2 * free / 3 + 30);
}

TEST(KQTitleBarTest, LayoutAndBackButton) {
    int pressed = 0;
    auto bar = KQTitleBar::create(Rect(0, 0, 320, 44), "标题", nullptr, nullptr);
    // Called by hand, because the bar is in no window and nothing else would lay it out here.
    bar->layoutSubviews();
    // The title takes the full width and runs beneath the 40 wide left item, so its middle is the
    // middle of the bar.
    EXPECT_EQ(bar->titleLabel->frame(), Rect(0, 0, 320, 44));
    EXPECT_EQ(bar->leftItem->frame(), Rect(0, 0, 40, 44));
    EXPECT_EQ(bar->titleLabel->text(), "标题");
    bar->leftItem->sendActionsForControlEvents(platform::ControlEventTouchUpInside);  // no handler: nothing
    // The handler is read at the time of the press, so it can be set after the bar has been
    // created.
    bar->leftItemHandler = [&] { ++pressed; };
    bar->leftItem->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(pressed, 1);
}

}  // namespace
