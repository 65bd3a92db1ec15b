#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/DeviceHold.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Seen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

class Screen : public ViewController {
public:
    Screen(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void viewDidLoad() override { log_.push_back(name_ + ".load"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }
    void willMoveToParentViewController(ViewController* p) override {
        log_.push_back(name_ + (p ? ".willMoveTo" : ".willMoveToNull"));
    }
    void didMoveToParentViewController(ViewController* p) override {
        log_.push_back(name_ + (p ? ".didMoveTo" : ".didMoveToNull"));
    }
    std::string name_;
    Log& log_;
};

class ScreenTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }
    std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log); }
    std::shared_ptr<Window> window;
    Log log;
};

TEST_F(ScreenTest, ViewLoadsOnceOnFirstAccess) {
    auto a = screen("a");
    EXPECT_FALSE(a->isViewLoaded());
    auto v = a->view();
    EXPECT_EQ(a->view(), v);
    EXPECT_EQ(log, Log{"a.load"});
    EXPECT_EQ(v->owningViewController(), a.get());
    EXPECT_EQ(v->nextResponder(), a.get());
}

TEST_F(ScreenTest, RootScreenAppearsWhenPutInTheWindow) {
    auto a = screen("a");
    window->setRootViewController(a);
    EXPECT_EQ(log, (Log{"a.load", "a.willAppear", "a.didAppear"}));
    EXPECT_EQ(a->view()->frame(), window->bounds());
}

TEST_F(ScreenTest, PushAndPopInOrderWithAndWithoutAnimation) {
    auto a = screen("a"), b = screen("b");
    auto nav = NavigationController::withRoot(a);
    window->setRootViewController(nav);
    log.clear();
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav.get());
    EXPECT_EQ(log, (Log{"b.willMoveTo", "b.load", "a.willDisappear", "b.willAppear"}));
    advance(0.5);
    EXPECT_EQ(log, (Log{"b.willMoveTo", "b.load", "a.willDisappear", "b.willAppear", "a.didDisappear", "b.didAppear",
                        "b.didMoveTo"}));
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_EQ(b->view()->superview(), nav->view());

    log.clear();
    auto popped = nav->popViewControllerAnimated(false);
    EXPECT_EQ(popped, b);
    EXPECT_EQ(log, (Log{"b.willMoveToNull", "b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear",
                        "b.didMoveToNull"}));
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);  // the root stays
}

// What a person sees, as a view that takes the keyboard by itself must be
// seen: a page of a pager while the pager shows some of it; nothing of a
// screen another is pushed over (already while it slides in) or presented
// over, nor of a tab not shown (hidden, or out of the window), nor under a
// window above that takes the touches (an alert's). The keyboard's window
// covers nothing.
TEST_F(ScreenTest, AViewIsSeenOnlyWhileAPersonSeesIt) {
    auto a = screen("a"), b = screen("b");
    auto nav = NavigationController::withRoot(a);
    window->setRootViewController(nav);
    // A pager of three pages in the screen's view, the first shown.
    const double w = window->bounds().width();
    auto strip = std::make_shared<ScrollView>(Rect{0, 0, w, 600});
    strip->setContentSize({w * 3, 600});
    std::vector<std::shared_ptr<View>> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(std::make_shared<View>(Rect{w * i, 0, w, 600}));
        strip->addSubview(pages.back());
    }
    a->view()->addSubview(strip);
    auto seen = [&] {
        std::string out;
        for (const auto& p : pages) out += isSeen(*p) ? '1' : '0';
        return out;
    };
    EXPECT_EQ(seen(), "100");
    strip->setContentOffset({w * 1.5, 0});
    EXPECT_EQ(seen(), "011") << "the pager between two pages";
    strip->setContentOffset({w * 2, 0});
    EXPECT_EQ(seen(), "001");

    struct Case {
        const char* name;
        std::function<void()> cover, uncover;
    };
    auto alert = std::make_shared<Window>();
    alert->setWindowLevel(WindowLevelAlert);
    auto modal = screen("modal");
    modal->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    // A failure view laid over the pager (clear, it takes the touches), and
    // a loading box in the middle of it, which hides little.
    auto failure = std::make_shared<View>(Rect{0, 0, w, 600});
    auto box = std::make_shared<View>(Rect{w / 2 - 50, 250, 100, 100});
    box->setBackgroundColor(Color(0, 0, 0, 0.6));
    a->view()->addSubview(box);
    const Case cases[] = {
        {"a view laid over it", [&] { a->view()->addSubview(failure); }, [&] { failure->removeFromSuperview(); }},
        {"hidden (a tab not shown)", [&] { strip->setHidden(true); }, [&] { strip->setHidden(false); }},
        {"faded out", [&] { a->view()->setAlpha(0); }, [&] { a->view()->setAlpha(1); }},
        {"out of the window", [&] { strip->removeFromSuperview(); }, [&] { a->view()->addSubview(strip); }},
        {"a screen sliding in over it", [&] { nav->pushViewController(b, true); },
         [&] {
             advance(0.5);
             EXPECT_EQ(seen(), "000") << "pushed over";
             nav->popViewControllerAnimated(false);
         }},
        {"a screen presented over it", [&] { a->presentViewController(modal, false); },
         [&] { modal->dismissViewControllerAnimated(false); }},
        {"an alert's window above", [&] { alert->setHidden(false); }, [&] { alert->setHidden(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cover();
        EXPECT_EQ(seen(), "000");
        c.uncover();
        EXPECT_EQ(seen(), "001");
    }
    // The keyboard's panel (a window of its own) over the bottom of the page
    // hides none of it.
    Keyboard::setStandInShown(true);
    Keyboard::show();
    EXPECT_TRUE(Keyboard::standIn());
    EXPECT_EQ(seen(), "001");
    Keyboard::hide();
    Keyboard::setStandInShown(false);
}

TEST_F(ScreenTest, PopToRootSkipsTheMiddleScreens) {
    auto a = screen("a"), b = screen("b"), c = screen("c");
    auto nav = NavigationController::withRoot(a);
    window->setRootViewController(nav);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    log.clear();
    auto popped = nav->popToRootViewControllerAnimated(false);
    ASSERT_EQ(popped.size(), 2u);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Only the top and the new top see appearance notices.
    EXPECT_EQ(log, (Log{"b.willMoveToNull", "c.willMoveToNull", "b.didMoveToNull", "c.willDisappear", "a.willAppear",
                        "c.didDisappear", "a.didAppear", "c.didMoveToNull"}));
}

TEST_F(ScreenTest, PresentAndDismissInOrder) {
    auto a = screen("a"), m = screen("m");
    window->setRootViewController(a);
    log.clear();
    bool presented = false;
    a->presentViewController(m, true, [&] { presented = true; });
    EXPECT_EQ(log, (Log{"m.load", "a.willDisappear", "m.willAppear"}));
    EXPECT_EQ(m->view()->frame().y(), 0);  // the model is at its end at once
    EXPECT_DOUBLE_EQ(m->view()->layer()->presentation().frame().y(), window->bounds().height());  // drawn below
    advance(0.4);
    EXPECT_TRUE(presented);
    EXPECT_EQ(log, (Log{"m.load", "a.willDisappear", "m.willAppear", "m.didAppear", "a.didDisappear"}));
    EXPECT_EQ(a->presentedViewController(), m);
    EXPECT_EQ(m->presentingViewController(), a.get());
    EXPECT_EQ(Application::shared().topViewController(), m);

    log.clear();
    bool dismissed = false;
    m->dismissViewControllerAnimated(false, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(log, (Log{"m.willDisappear", "a.willAppear", "m.didDisappear", "a.didAppear"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(a->view()->window(), window.get());
    EXPECT_EQ(m->view()->window(), nullptr);
}

TEST_F(ScreenTest, AScreenThatLostTheWindowWhilePresentingStaysOffItAfterTheDismissal) {
    // The start-up's way: the first screen presents a sheet, the window gets
    // another root screen, and then the sheet goes.
    auto a = screen("a"), m = screen("m"), b = screen("b"), sheet = screen("sheet");
    window->setRootViewController(a);
    a->presentViewController(m, false);
    window->setRootViewController(b);
    m->dismissViewControllerAnimated(false);
    EXPECT_EQ(a->view()->window(), nullptr);
    EXPECT_EQ(m->view()->window(), nullptr);
    EXPECT_EQ(b->view()->window(), window.get());
    // A later sheet of the new root leaves it in front when it goes.
    b->presentViewController(sheet, false);
    sheet->dismissViewControllerAnimated(false);
    ASSERT_FALSE(window->subviews().empty());
    EXPECT_EQ(window->subviews().back(), b->view());
    EXPECT_EQ(a->view()->window(), nullptr);
    // A presented screen that presents in turn comes back over the root.
    auto player = screen("player");
    b->presentViewController(player, false);
    player->presentViewController(sheet, false);
    EXPECT_EQ(player->view()->window(), nullptr);
    sheet->dismissViewControllerAnimated(false);
    EXPECT_EQ(player->view()->window(), window.get());
    EXPECT_EQ(window->subviews().back(), player->view());
}

TEST_F(ScreenTest, PresentingFromAChildUsesTheRootScreen) {
    auto a = screen("a"), b = screen("b"), m = screen("m");
    auto nav = NavigationController::withRoot(a);
    window->setRootViewController(nav);
    nav->pushViewController(b, false);
    b->presentViewController(m, false);
    EXPECT_EQ(nav->presentedViewController(), m);
    EXPECT_EQ(nav->visibleViewController(), m);
    EXPECT_FALSE(b->isVisible());
    b->dismissViewControllerAnimated(false);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(ScreenTest, ChildContainmentSendsMoveAndAppearanceNotices) {
    auto parent = screen("p"), child = screen("c");
    window->setRootViewController(parent);
    log.clear();
    parent->addChildViewController(child);
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent.get());
    EXPECT_EQ(log, (Log{"c.willMoveTo", "c.load", "c.willAppear", "c.didAppear", "c.didMoveTo"}));
    log.clear();
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_EQ(log, (Log{"c.willMoveToNull", "c.willDisappear", "c.didDisappear", "c.didMoveToNull"}));
    EXPECT_TRUE(parent->childViewControllers().empty());
}

// A container that shows its child when it is about to appear, as a tab
// controller shows its selected screen.
class ShowsChildOnAppear : public Screen {
public:
    using Screen::Screen;
    std::shared_ptr<Screen> child;
    void viewWillAppear(bool animated) override {
        Screen::viewWillAppear(animated);
        addChildViewController(child);
        view()->addSubview(child->view());
        child->didMoveToParentViewController(this);
    }
};

TEST_F(ScreenTest, AChildShownWhileItsContainerAppearsAppearsWithItAndLaterDisappears) {
    auto parent = std::make_shared<ShowsChildOnAppear>("p", log);
    parent->child = screen("c");
    window->setRootViewController(parent);
    EXPECT_EQ(log, (Log{"p.load", "p.willAppear", "c.willMoveTo", "c.load", "c.didMoveTo", "c.willAppear",
                        "p.didAppear", "c.didAppear"}));
    log.clear();
    parent->child->view()->removeFromSuperview();
    EXPECT_EQ(log, (Log{"c.willDisappear", "c.didDisappear"}));
    log.clear();
    parent->view()->addSubview(parent->child->view());
    EXPECT_EQ(log, (Log{"c.willAppear", "c.didAppear"}));
}

TEST_F(ScreenTest, SwipeFromTheLeftEdgePops) {
    auto a = screen("a"), b = screen("b");
    auto nav = NavigationController::withRoot(a);
    nav->setNavigationBarHidden(true);
    window->setRootViewController(nav);
    nav->pushViewController(b, false);
    // A short drag falls back.
    window->simulateDrag({5, 300}, {60, 300}, 0.5, 10);
    advance(0.5);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_TRUE(b->isVisible());
    // A long one pops.
    window->simulateDrag({5, 300}, {300, 300}, 0.3, 10);
    advance(0.5);
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // Not from the middle of the screen.
    nav->pushViewController(b, false);
    window->simulateDrag({150, 300}, {370, 300}, 0.3, 10);
    advance(0.5);
    EXPECT_EQ(nav->topViewController(), b);
}

class LandscapeOnly : public ViewController {
public:
    unsigned supportedInterfaceOrientations() const override { return InterfaceOrientationMaskLandscape; }
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return InterfaceOrientationLandscapeRight;
    }
};

class PortraitOnly : public ViewController {
public:
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override { return InterfaceOrientationMaskPortrait; }
};

TEST_F(ScreenTest, PresentingALandscapePlayerTurnsTheInterfaceAndBack) {
    auto root = std::make_shared<PortraitOnly>();
    window->setRootViewController(root);
    auto player = std::make_shared<LandscapeOnly>();
    int notices = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(ApplicationDidChangeStatusBarOrientationNotification,
                                                                 nullptr, [&](const Notification&) { ++notices; });
    root->presentViewController(player, false);
    EXPECT_TRUE(isLandscape(Application::shared().statusBarOrientation()));
    EXPECT_EQ(window->bounds().size, Size(667, 375));
    EXPECT_EQ(player->view()->frame().size, Size(667, 375));
    player->dismissViewControllerAnimated(false);
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientationPortrait);
    EXPECT_EQ(window->bounds().size, Size(375, 667));
    EXPECT_EQ(notices, 2);
    // The portrait-only root does not follow the device.
    Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientationPortrait);
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ScreenTest, ALandscapePlayerPresentedWhileThePhoneIsTurnedTakesTheWayItIsHeld) {
    auto root = std::make_shared<PortraitOnly>();
    window->setRootViewController(root);
    const std::pair<DeviceOrientation, InterfaceOrientation> cases[] = {
        {DeviceOrientationLandscapeLeft, InterfaceOrientationLandscapeRight},
        {DeviceOrientationLandscapeRight, InterfaceOrientationLandscapeLeft},
        // Held upright: the player's own choice.
        {DeviceOrientationPortrait, InterfaceOrientationLandscapeRight},
    };
    for (const auto& [held, shown] : cases) {
        Application::shared().setDeviceOrientation(held);
        auto player = std::make_shared<LandscapeOnly>();
        root->presentViewController(player, false);
        EXPECT_EQ(Application::shared().statusBarOrientation(), shown) << held;
        player->dismissViewControllerAnimated(false);
        EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientationPortrait);
    }
}

// A player that turns the device to landscape right as it loads, as the
// replay player does.
class ForcingPlayer : public LandscapeOnly {
public:
    void viewDidLoad() override {
        LandscapeOnly::viewDidLoad();
        Application::shared().setDeviceOrientation(DeviceOrientationLandscapeRight);
    }
};

// A screen that turns the window as it loads, presented with the slide,
// comes up laid out at the turned size, not upright in the turned window.
TEST_F(ScreenTest, AScreenThatTurnsAsItLoadsComesUpAtTheTurnedSize) {
    auto root = std::make_shared<PortraitOnly>();
    window->setRootViewController(root);
    auto player = std::make_shared<ForcingPlayer>();
    root->presentViewController(player, true);
    ASSERT_EQ(window->bounds().size, Size(667, 375));
    EXPECT_EQ(player->view()->frame().size, Size(667, 375)) << "as it starts to slide up";
    advance(0.5);
    EXPECT_EQ(player->view()->frame(), window->bounds());
    player->dismissViewControllerAnimated(false);
    EXPECT_EQ(window->bounds().size, Size(375, 667));
}

// A screen that turns the window comes and goes without the slide, both
// ways: a slide's frames would show the screen beneath, laid out the other
// way up, in the turned window (its first turned frame, its last).
TEST_F(ScreenTest, AScreenThatTurnsTheWindowComesAndGoesWholeAtOnce) {
    auto root = std::make_shared<PortraitOnly>();
    window->setRootViewController(root);
    auto player = std::make_shared<ForcingPlayer>();
    root->presentViewController(player, true);
    ASSERT_EQ(window->bounds().size, Size(667, 375));
    EXPECT_EQ(player->view()->frame(), window->bounds()) << "in place at once, not sliding up";
    EXPECT_FALSE(root->view()->window()) << "the upright screen beneath is off the window";
    player->dismissViewControllerAnimated(true);
    EXPECT_EQ(window->bounds().size, Size(375, 667)) << "turned back as it goes, not after a slide";
    EXPECT_FALSE(player->view()->window());
    EXPECT_EQ(root->view()->frame(), window->bounds());
}

// A screen that can take the way the phone is held takes it when it
// appears, though a screen before it forced the device another way; a turn
// that the screen in view refused is no way the phone is held for the next.
TEST_F(ScreenTest, AScreenThatCanTurnTakesTheHeldPositionWhenItAppears) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    auto& app = Application::shared();
    std::vector<DeviceOrientation> reported;
    auto token = NotificationCenter::defaultCenter().addObserver(
        DeviceOrientationDidChangeNotification, nullptr,
        [&](const Notification&) { reported.push_back(app.deviceOrientation()); });
    // Held turned left, the window with it; the player forces the other
    // landscape as it loads, and takes the way the phone is held.
    DeviceHold::hold(DeviceOrientationLandscapeLeft);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientationLandscapeRight);
    reported.clear();
    auto player = std::make_shared<ForcingPlayer>();
    root->presentViewController(player, false);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientationLandscapeRight);
    EXPECT_EQ(app.deviceOrientation(), DeviceOrientationLandscapeLeft);
    EXPECT_EQ(reported,
              (std::vector<DeviceOrientation>{DeviceOrientationLandscapeRight, DeviceOrientationLandscapeLeft}));
    EXPECT_EQ(DeviceHold::orientation(), DeviceOrientationLandscapeLeft);
    player->dismissViewControllerAnimated(false);
    DeviceHold::hold(DeviceOrientationPortrait);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientationPortrait);

    // Turned left on a screen that refuses to turn, then the player: it keeps
    // the landscape it chose, as it does for a phone held upright.
    auto portrait = std::make_shared<PortraitOnly>();
    window->setRootViewController(portrait);
    for (const DeviceOrientation refused : {DeviceOrientationLandscapeLeft, DeviceOrientationPortrait}) {
        SCOPED_TRACE(refused);
        DeviceHold::hold(refused);
        EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientationPortrait);
        player = std::make_shared<ForcingPlayer>();
        portrait->presentViewController(player, false);
        EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientationLandscapeLeft);
        EXPECT_EQ(app.deviceOrientation(), DeviceOrientationLandscapeRight);
        EXPECT_EQ(DeviceHold::orientation(), DeviceOrientationPortrait);
        player->dismissViewControllerAnimated(false);
        // The window stands upright again: so does the phone at the window,
        // and the next quarter turn goes from upright.
        EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientationPortrait);
        EXPECT_EQ(DeviceHold::orientation(), DeviceOrientationPortrait);
    }
    NotificationCenter::defaultCenter().removeObserver(token);
}

}  // namespace
