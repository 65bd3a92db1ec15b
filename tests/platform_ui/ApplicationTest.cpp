/*
 * Drives the shared Application the way a host would, through lifecycle calls, background tasks,
 * URLs, windows and touches, and checks its state or what callbacks recorded. Callbacks write into
 * locals captured by reference, and advance() steps time for task expiry and animations.
 * Application::shared() is one object for all the tests, so expectations such as an empty window
 * list or a URL record of exactly two entries need it to start each test without leftovers. The
 * last test leaves Application aside and runs a presentation and a dismissal through a custom
 * animator.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"

using namespace platform;

namespace {

class ApplicationTest : public uitest::UiTest {};

class Delegate : public ApplicationDelegate {
public:
    // Refers to the test's own vector, which the notification observers append to as well, so a
    // single log shows the order between the two.
    std::vector<std::string>& log;
    explicit Delegate(std::vector<std::string>& l) : log(l) {}
    void applicationWillResignActive(Application*) override { log.push_back("d.resign"); }
    void applicationDidEnterBackground(Application*) override { log.push_back("d.background"); }
    void applicationWillEnterForeground(Application*) override { log.push_back("d.foreground"); }
    void applicationDidBecomeActive(Application*) override { log.push_back("d.active"); }
    void applicationWillTerminate(Application*) override { log.push_back("d.terminate"); }
};

TEST_F(ApplicationTest, LifecycleReachesTheDelegateThenTheObservers) {
    std::vector<std::string> log;
    auto& app = Application::shared();
    app.setDelegate(std::make_shared<Delegate>(log));
    // Declared after the log, so the tokens are destroyed before the vector the observer lambdas
    // write to.
    std::vector<ObserverToken> tokens;
    for (const char* n : {ApplicationWillResignActiveNotification, ApplicationDidEnterBackgroundNotification,
                          ApplicationWillEnterForegroundNotification, ApplicationDidBecomeActiveNotification,
                          ApplicationWillTerminateNotification})
        tokens.emplace_back(NotificationCenter::defaultCenter().addObserver(
            n, nullptr, [&](const Notification& note) { log.push_back(note.name); }));
    app.willResignActive();
    app.didEnterBackground();
    // Checked halfway, because the later calls make the state Active again.
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
    app.willEnterForeground();
    app.didBecomeActive();
    app.willTerminate();
    EXPECT_EQ(log, (std::vector<std::string>{"d.resign", "UIApplicationWillResignActiveNotification", "d.background",
                                             "UIApplicationDidEnterBackgroundNotification", "d.foreground",
                                             "UIApplicationWillEnterForegroundNotification", "d.active",
                                             "UIApplicationDidBecomeActiveNotification", "d.terminate",
                                             "UIApplicationWillTerminateNotification"}));
    // willTerminate() leaves the state that didBecomeActive() set.
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
}

TEST_F(ApplicationTest, BackgroundTaskExpiresAfterItsTimeInTheBackground) {
    auto& app = Application::shared();
    int expired = 0;
    auto id = app.beginBackgroundTask([&] { ++expired; });
    // Adds 10 where the first handler adds 1, so the total tells which ran: 1 means only the
    // first, 11 would mean that the ended task expired too.
    auto other = app.beginBackgroundTask([&] { expired += 10; });
    app.endBackgroundTask(other);
    advance(500);  // in the foreground nothing expires
    EXPECT_EQ(expired, 0);
    app.didEnterBackground();
    advance(179);
    EXPECT_EQ(expired, 0);
    // 179 seconds used and 1 left make an allowance of 180, counted from didEnterBackground(); the
    // 500 seconds in the foreground cost nothing.
    EXPECT_NEAR(app.backgroundTimeRemaining(), 1, 1e-6);
    advance(2);
    EXPECT_EQ(expired, 1);
    // The expiry handler only counts and doesn't end its task, so the test does that before
    // expecting none running.
    app.endBackgroundTask(id);
    EXPECT_EQ(app.runningBackgroundTasks(), 0u);
}

TEST_F(ApplicationTest, OpenURLIsRecordedAndHandedToTheHandler) {
    auto& app = Application::shared();
    // Without a handler the call returns false, yet the address is still recorded, as the first
    // entry checked below.
    EXPECT_FALSE(app.openURL("prefs:root=WIFI"));
    std::vector<std::string> handled;
    app.setOpenURLHandler([&](const std::string& u) {
        handled.push_back(u);
        return true;
    });
    EXPECT_TRUE(app.openURL("https://example.test/app"));
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"prefs:root=WIFI", "https://example.test/app"}));
    EXPECT_EQ(handled.size(), 1u);
    // Addresses of a megabyte, many times: the handler gets each whole, the
    // record keeps the newest, each its first characters.
    const std::string digits(1000000, '1');
    size_t whole = 0;
    app.setOpenURLHandler([&](const std::string& u) {
        // Adds 1 only for an address longer than the million digits, which a shortened one would
        // not be.
        whole += u.size() > digits.size();
        return true;
    });
    for (int i = 0; i < 300; ++i) app.openURL("tel:" + std::to_string(i) + digits);
    EXPECT_EQ(whole, 300u);
    ASSERT_EQ(app.openedURLs().size(), 100u);
    // "tel:299" is 7 characters, and 2041 digits bring it to 2048, after which the ellipsis marks
    // the cut.
    EXPECT_EQ(app.openedURLs().back(), "tel:299" + digits.substr(0, 2041) + "…");
    // Of the 300 calls the newest 100 stay, numbers 200 to 299, so the two addresses opened
    // earlier are gone as well.
    EXPECT_EQ(app.openedURLs().front().rfind("tel:200", 0), 0u);
    app.setApplicationIconBadgeNumber(3);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);
}

TEST_F(ApplicationTest, WindowsListKeyWindowAndLevels) {
    auto& app = Application::shared();
    auto main = std::make_shared<Window>();
    auto alert = std::make_shared<Window>();
    alert->setWindowLevel(WindowLevelAlert);
    EXPECT_TRUE(app.windows().empty());  // not shown yet
    main->makeKeyAndVisible();
    alert->makeKeyAndVisible();
    EXPECT_EQ(app.windows().size(), 2u);
    EXPECT_EQ(app.keyWindow(), alert);
    EXPECT_EQ(app.windowsByLevel().back(), alert);
    // Drops the test's reference. The window leaves the list, so the application doesn't keep it
    // alive, and key status goes to no window until main asks for it.
    alert.reset();
    EXPECT_EQ(app.windows().size(), 1u);
    EXPECT_EQ(app.keyWindow(), nullptr);
    main->makeKeyWindow();
    EXPECT_TRUE(main->isKeyWindow());
}

TEST_F(ApplicationTest, ScreenTouchesGoToTheTopmostWindowAndTypingToTheFocus) {
    auto& app = Application::shared();
    auto main = std::make_shared<Window>();
    main->makeKeyAndVisible();
    int mainTaps = 0, topTaps = 0;
    auto b1 = std::make_shared<Button>(Rect{0, 0, 375, 667});
    b1->addTarget(
        nullptr, [&](Control*, unsigned) { ++mainTaps; }, ControlEventTouchUpInside);
    main->addSubview(b1);
    auto field = std::make_shared<TextField>(Rect{0, 0, 100, 40});
    auto top = std::make_shared<Window>(Rect{0, 300, 375, 100});
    top->setWindowLevel(WindowLevelAlert);
    top->makeKeyAndVisible();
    auto b2 = std::make_shared<Button>(Rect{0, 0, 375, 100});
    b2->addTarget(
        nullptr, [&](Control*, unsigned) { ++topTaps; }, ControlEventTouchUpInside);
    top->addSubview(b2);
    // Added above b2, but it covers only y 300 to 340 of the screen, so the tap at y 350 still
    // reaches the button.
    top->addSubview(field);
    // The first point lies in both windows and must count only for the higher one; the second is
    // above y 300, where only main is.
    for (Point p : {Point{50, 350}, Point{50, 100}}) {
        app.sendTouch(static_cast<int>(TouchPhase::Began), p);
        app.sendTouch(static_cast<int>(TouchPhase::Ended), p);
    }
    EXPECT_EQ(topTaps, 1);
    EXPECT_EQ(mainTaps, 1);
    EXPECT_EQ(Application::focusedTextInput(), nullptr);
    field->becomeFirstResponder();
    ASSERT_EQ(Application::focusedTextInput(), field.get());
    // Types through the pointer the application returns, not through the field, to show that it
    // leads to the focused input.
    Application::focusedTextInput()->insertText("北京");
    EXPECT_EQ(field->text(), "北京");
    // Focus and keyboard are reached through static calls, so both are put back before the next
    // test.
    field->resignFirstResponder();
    Keyboard::reset();
}

// Slides the presented screen in from the right over a second.
class SlideIn : public ViewControllerAnimatedTransitioning, public ViewControllerTransitioningDelegate {
public:
    int presents = 0, dismissals = 0;
    // Matches the 1 second passed to View::animate below; change them together.
    double transitionDuration(ViewControllerContextTransitioning*) override { return 1; }
    void animateTransition(std::shared_ptr<ViewControllerContextTransitioning> ctx) override {
        auto to = ctx->toViewController();
        auto from = ctx->fromViewController();
        // One animator serves both directions: the presented controller is the "to" side when
        // coming in and the "from" side when leaving.
        if (to->isBeingPresented()) {
            auto v = to->view();
            Rect f = ctx->finalFrameForViewController(to.get());
            // Puts the view one width to the right at once, so that only the slide back to its
            // final frame is animated.
            View::performWithoutAnimation([&] { v->setFrame(f.offsetBy(f.width(), 0)); });
            View::animate(
                1, [v, f] { v->setFrame(f); }, [ctx](bool) { ctx->completeTransition(true); });
        } else {
            auto v = from->view();
            Rect f = v->frame();
            // The completion holds ctx by shared pointer, keeping it alive until
            // completeTransition() reports the end.
            View::animate(
                1, [v, f] { v->setFrame(f.offsetBy(f.width(), 0)); }, [ctx](bool) { ctx->completeTransition(true); });
        }
    }
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresented(ViewController*,
                                                                                         ViewController*,
                                                                                         ViewController*) override {
        ++presents;
        return self.lock();
    }
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissed(ViewController*) override {
        ++dismissals;
        return self.lock();
    }
    // Weak, so the animator doesn't own itself. It must be set after make_shared, or lock()
    // returns null and no animator is supplied.
    std::weak_ptr<SlideIn> self;
};

TEST_F(ApplicationTest, CustomTransitionHookAnimatesPresentationAndDismissal) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    auto animator = std::make_shared<SlideIn>();
    animator->self = animator;
    auto screen = std::make_shared<ViewController>();
    screen->modalPresentationStyle = ModalPresentationStyle::Custom;
    screen->transitioningDelegate = animator;
    bool presented = false;
    root->presentViewController(screen, true, [&] { presented = true; });
    EXPECT_EQ(animator->presents, 1);
    advance(0.5);
    EXPECT_FALSE(presented);
    // Halfway through, the centre as displayed is still right of its resting place at 187.5.
    EXPECT_GT(screen->view()->layer()->presentation().position.x, 375 / 2.0);
    // Brings the total to 1.1 seconds, just past the animation's 1, so the completion has run.
    advance(0.6);
    EXPECT_TRUE(presented);
    EXPECT_TRUE(screen->isVisible());
    // A custom presentation leaves the screen under it in place.
    EXPECT_EQ(root->view()->window(), window.get());
    bool dismissed = false;
    screen->dismissViewControllerAnimated(true, [&] { dismissed = true; });
    advance(1.1);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(animator->dismissals, 1);
    EXPECT_EQ(screen->view()->window(), nullptr);
}

}  // namespace
