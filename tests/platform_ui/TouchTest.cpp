/*
 * Sends simulated touches through a window and checks which view gets them and what buttons and
 * gesture recognizers make of them. A touch first finds its view by position, visibility and
 * whether it accepts input; recognizers on that view or its ancestors may then act on it, and the
 * view's own handling is cancelled or goes on. The tests note callbacks in local logs and compare
 * their order. Gestures that depend on time are decided only as a test advances it, so the waits
 * between touches are part of what is tested.
 */
#include <memory>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace {

class TouchTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 375, 667});
        window->makeKeyAndVisible();
    }
    // The name is copied into the callback but the log is held by reference, so the caller's log
    // must live as long as the button can be tapped.
    std::shared_ptr<Button> button(const Rect& frame, const std::string& name, std::vector<std::string>& log) {
        auto b = std::make_shared<Button>(frame);
        b->addTarget(
            this, [&log, name](Control*, unsigned) { log.push_back(name); }, ControlEventTouchUpInside);
        return b;
    }
    std::shared_ptr<Window> window;
};

TEST_F(TouchTest, TapReachesTheTopmostVisibleButtonThroughTransforms) {
    std::vector<std::string> log;
    auto container = std::make_shared<View>(Rect{100, 100, 100, 100});
    // Rotated half a turn: the container's top-left corner is now at its
    // bottom-right on screen.
    container->setTransform(AffineTransform::makeRotation(M_PI));
    window->addSubview(container);
    auto a = button({0, 0, 40, 40}, "a", log);
    // This and the faded button cover the same square as the first and are added after it, so they
    // lie on top. The tap must pass through both, one hidden and the other with alpha 0.
    auto hiddenOnTop = button({0, 0, 40, 40}, "hidden", log);
    hiddenOnTop->setHidden(true);
    auto faded = button({0, 0, 40, 40}, "faded", log);
    faded->setAlpha(0);
    container->addSubview(a);
    container->addSubview(hiddenOnTop);
    container->addSubview(faded);
    auto b = button({60, 60, 40, 40}, "b", log);
    container->addSubview(b);

    // Container's (10,10) lands at screen (190,190); its (80,80) at (120,120).
    EXPECT_EQ(window->simulateTap({190, 190}), a);
    EXPECT_EQ(window->simulateTap({120, 120}), b);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    // Outside the container nothing of it gets the tap, even where a
    // subview would stick out.
    auto outside = button({-50, -50, 40, 40}, "outside", log);
    container->addSubview(outside);
    EXPECT_FALSE(kqtest::tapReaches(*window, {230, 230}, *container));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchTest, ButtonEventsFollowTheFinger) {
    std::vector<unsigned> events;
    auto b = std::make_shared<Button>(Rect{10, 10, 100, 44});
    b->addTarget(
        nullptr, [&](Control*, unsigned e) { events.push_back(e); }, ControlEventAllTouchEvents);
    window->addSubview(b);
    window->sendTouch(TouchPhase::Began, {20, 20});
    EXPECT_TRUE(b->isHighlighted());
    // The button ends at x = 110, so 200 is 90 points past its edge: far enough to lose the
    // highlight. The touch still belongs to the button, which lights up again when the finger
    // returns.
    window->sendTouch(TouchPhase::Moved, {200, 20});
    EXPECT_FALSE(b->isHighlighted());
    window->sendTouch(TouchPhase::Moved, {30, 20});
    EXPECT_TRUE(b->isHighlighted());
    window->sendTouch(TouchPhase::Ended, {30, 20});
    EXPECT_FALSE(b->isHighlighted());
    std::vector<unsigned> want = {ControlEventTouchDown, ControlEventTouchDragOutside | ControlEventTouchDragExit,
                                  ControlEventTouchDragInside | ControlEventTouchDragEnter, ControlEventTouchUpInside};
    // Each bit is sent as its own call.
    std::vector<unsigned> merged;
    for (unsigned e : events) {
        // An exit or enter event is folded into the entry before it, so the comparison also
        // requires that the matching drag event comes first. An exit sent before it would join the
        // touch-down entry and fail.
        if (!merged.empty() && (e == ControlEventTouchDragExit || e == ControlEventTouchDragEnter)) merged.back() |= e;
        else merged.push_back(e);
    }
    EXPECT_EQ(merged, want);
}

TEST_F(TouchTest, DisabledButtonAndNonInteractiveParentGetNothing) {
    std::vector<std::string> log;
    auto b = button({0, 0, 50, 50}, "b", log);
    b->setEnabled(false);
    window->addSubview(b);
    EXPECT_FALSE(kqtest::tapReaches(*window, {10, 10}, *b));
    auto box = std::make_shared<View>(Rect{100, 0, 100, 100});
    // The button inside is enabled, but a parent that takes no input shuts out its subviews too.
    // The tap at (110,10) is the inner button's (10,10).
    box->setUserInteractionEnabled(false);
    box->addSubview(button({0, 0, 50, 50}, "inner", log));
    window->addSubview(box);
    EXPECT_FALSE(kqtest::tapReaches(*window, {110, 10}, *box));
    EXPECT_TRUE(log.empty());
    // Enabling the same button and tapping the same place shows that only the disabled state held
    // the tap back before.
    b->setEnabled(true);
    ASSERT_TRUE(kqtest::tapReaches(*window, {10, 10}, *b));
    EXPECT_EQ(log, std::vector<std::string>{"b"});
}

// Notes each touch phase and does not pass it on, so a touch that arrives here ends its way up the
// responder chain.
class Recorder : public View {
public:
    using View::View;
    std::vector<std::string> log;
    void touchesBegan(const TouchSet&, const Event*) override { log.push_back("began"); }
    void touchesMoved(const TouchSet&, const Event*) override { log.push_back("moved"); }
    void touchesEnded(const TouchSet&, const Event*) override { log.push_back("ended"); }
    void touchesCancelled(const TouchSet&, const Event*) override { log.push_back("cancelled"); }
};

TEST_F(TouchTest, TapRecognizerFiresAndCancelsTheViewsTouch) {
    auto v = std::make_shared<Recorder>(Rect{0, 0, 200, 200});
    window->addSubview(v);
    int taps = 0;
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer& g) {
        // Counts only the recognized state, so a call for another state would not pass as a tap.
        if (g.state() == GestureStateRecognized) ++taps;
    });
    v->addGestureRecognizer(tap);
    ASSERT_TRUE(kqtest::tapReaches(*window, {50, 50}, *v));
    EXPECT_EQ(taps, 1);
    // The touch reaches the view first; once the tap is recognized the view gets a cancel in place
    // of the end.
    EXPECT_EQ(v->log, (std::vector<std::string>{"began", "cancelled"}));
    // A finger that wanders is no tap.
    window->simulateDrag({50, 50}, {150, 50}, 0.2, 4);
    EXPECT_EQ(taps, 1);
}

TEST_F(TouchTest, DoubleTapAndSingleTapThatWaitsForItsFailure) {
    auto v = std::make_shared<View>(Rect{0, 0, 200, 200});
    window->addSubview(v);
    std::vector<std::string> log;
    auto single = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { log.push_back("single"); });
    auto dbl = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { log.push_back("double"); });
    dbl->numberOfTapsRequired = 2;
    // Without this the single tap would fire on the first touch of a double tap. With it, the
    // single tap is held until the double one has failed.
    single->requireGestureRecognizerToFail(dbl);
    v->addGestureRecognizer(single);
    v->addGestureRecognizer(dbl);

    ASSERT_TRUE(kqtest::tapReaches(*window, {50, 50}, *v));
    advance(0.1);
    // The second tap comes 0.1 s later and 2 points aside, near enough in time and place to make a
    // pair.
    ASSERT_TRUE(kqtest::tapReaches(*window, {52, 50}, *v));
    EXPECT_EQ(log, std::vector<std::string>{"double"});
    // A held single tap must not turn up late once the double tap has won.
    advance(1);
    EXPECT_EQ(log, std::vector<std::string>{"double"});

    log.clear();
    ASSERT_TRUE(kqtest::tapReaches(*window, {50, 50}, *v));
    EXPECT_TRUE(log.empty());  // still waiting to see whether a second tap comes
    // With no second tap in this time the double tap fails, which releases the single one.
    advance(0.5);
    EXPECT_EQ(log, std::vector<std::string>{"single"});
}

TEST_F(TouchTest, LongPressBeginsAfterItsDurationAndEndsOnRelease) {
    auto v = std::make_shared<View>(Rect{0, 0, 200, 200});
    window->addSubview(v);
    std::vector<GestureState> states;
    auto lp = std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer& g) { states.push_back(g.state()); });
    v->addGestureRecognizer(lp);
    window->sendTouch(TouchPhase::Began, {50, 50});
    advance(0.3);
    EXPECT_TRUE(states.empty());
    // 0.6 s in all: the press begins somewhere between 0.3 and 0.6 s while the finger is still
    // down, without any further touch.
    advance(0.3);
    EXPECT_EQ(states, std::vector<GestureState>{GestureState::Began});
    // Once begun, a small move is reported as a change and does not undo the press.
    window->sendTouch(TouchPhase::Moved, {55, 50});
    window->sendTouch(TouchPhase::Ended, {55, 50});
    EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Changed, GestureState::Ended}));
    // Lifted early: nothing.
    states.clear();
    window->sendTouch(TouchPhase::Began, {50, 50});
    advance(0.2);
    window->sendTouch(TouchPhase::Ended, {50, 50});
    // The wait runs past the press duration to show that lifting the finger also dropped the
    // pending press.
    advance(1);
    EXPECT_TRUE(states.empty());
}

TEST_F(TouchTest, PanReportsTranslationAndVelocity) {
    auto v = std::make_shared<View>(Rect{0, 0, 375, 667});
    window->addSubview(v);
    std::vector<GestureState> states;
    Point lastTranslation, velocity;
    auto pan = std::make_shared<PanGestureRecognizer>();
    pan->addTarget(nullptr, [&](GestureRecognizer& g) {
        auto& p = static_cast<PanGestureRecognizer&>(g);
        states.push_back(g.state());
        // Both values are overwritten on every call, so after the drag they hold what the last
        // call, the end of the pan, reported.
        lastTranslation = p.translationInView(v.get());
        velocity = p.velocityInView(v.get());
    });
    v->addGestureRecognizer(pan);
    window->simulateDrag({100, 100}, {100, 300}, 0.4, 8);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), GestureState::Began);
    EXPECT_EQ(states.back(), GestureState::Ended);
    // The translation counts from where the finger went down, 100 to 300, including the way it
    // moved before the pan began.
    EXPECT_DOUBLE_EQ(lastTranslation.y, 200);
    EXPECT_NEAR(velocity.y, 500, 1);  // 200 points in 0.4 s
    EXPECT_NEAR(velocity.x, 0, 1e-6);
}

class Refuser : public GestureRecognizerDelegate {
public:
    bool gestureRecognizerShouldBegin(GestureRecognizer*) override { return false; }
};

TEST_F(TouchTest, SwipeRecognizesItsDirectionAndDelegateMayRefuse) {
    auto v = std::make_shared<View>(Rect{0, 0, 375, 667});
    window->addSubview(v);
    int swipes = 0;
    auto swipe = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer&) { ++swipes; });
    swipe->direction = SwipeDirectionLeft;
    v->addGestureRecognizer(swipe);
    // The finger drifts 10 points down over 200 to the left, which still counts as a swipe to the
    // left.
    window->simulateDrag({300, 100}, {100, 110}, 0.2, 4);
    EXPECT_EQ(swipes, 1);
    window->simulateDrag({100, 100}, {300, 100}, 0.2, 4);  // wrong way
    EXPECT_EQ(swipes, 1);
    auto refuser = std::make_shared<Refuser>();
    // The same movement that counted before is now refused by the delegate, so the count stays at
    // 1.
    swipe->delegate = refuser;
    window->simulateDrag({300, 100}, {100, 100}, 0.2, 4);
    EXPECT_EQ(swipes, 1);
    // The delegate goes first, so the next result rests on the disabled state alone.
    swipe->delegate.reset();
    swipe->setEnabled(false);
    window->simulateDrag({300, 100}, {100, 100}, 0.2, 4);
    EXPECT_EQ(swipes, 1);
}

TEST_F(TouchTest, ButtonKeepsItsTapFromAParentTapRecognizer) {
    std::vector<std::string> log;
    auto parent = std::make_shared<View>(Rect{0, 0, 300, 300});
    window->addSubview(parent);
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { log.push_back("parent"); });
    parent->addGestureRecognizer(tap);
    auto inner = button({10, 10, 50, 50}, "button", log);
    parent->addSubview(inner);
    // The button lies inside the view with the recognizer, so both could claim this tap; only the
    // button may act. The second tap, beside the button, goes to the parent.
    ASSERT_TRUE(kqtest::tapReaches(*window, {20, 20}, *inner));
    ASSERT_TRUE(kqtest::tapReaches(*window, {200, 200}, *parent));
    EXPECT_EQ(log, (std::vector<std::string>{"button", "parent"}));
}

TEST_F(TouchTest, UnhandledTouchesTravelUpTheResponderChain) {
    auto outer = std::make_shared<Recorder>(Rect{0, 0, 300, 300});
    auto inner = std::make_shared<View>(Rect{0, 0, 100, 100});
    outer->addSubview(inner);
    window->addSubview(outer);
    ASSERT_TRUE(kqtest::tapReaches(*window, {10, 10}, *inner));
    // The inner view handles no touches, so its parent gets them. With no recognizer to step in,
    // the sequence ends with an end and not a cancel.
    EXPECT_EQ(outer->log, (std::vector<std::string>{"began", "ended"}));
}

}  // namespace
