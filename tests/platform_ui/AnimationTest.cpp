/*
 * Checks how animations separate a layer's model values, which change at once, from its
 * presentation values, which follow a clock that the tests move by hand with advance(). The tests
 * go from view animations through layer animations by key path to image frames and transactions,
 * reading drawn values between steps and recording completions. Since time passes in these tests
 * through advance(), each expected value follows from the sum of the steps so far. Steps meant to
 * pass an end mostly overshoot it a little, so rounding cannot decide the result.
 */
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>
#include <memory>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "tests/platform_ui/UiTestSupport.h"

using namespace platform;

namespace {

class AnimationTest : public uitest::UiTest {};

TEST_F(AnimationTest, ModelChangesAtOnceAndTheDrawnValueFollowsTheClock) {
    auto v = std::make_shared<View>(Rect{0, 0, 100, 100});
    std::vector<bool> done;
    View::animate(
        0.5,
        [&] {
            v->setFrame({100, 0, 100, 100});
            v->setAlpha(0.5);
        },
        [&](bool finished) { done.push_back(finished); });
    EXPECT_EQ(v->frame(), Rect(100, 0, 100, 100));
    EXPECT_DOUBLE_EQ(v->alpha(), 0.5);
    auto start = v->layer()->presentation();
    // The position is the frame's center: 50 for the old frame, 150 for the new one. Before any
    // time passes the old value is still drawn, though the model already holds the new one.
    EXPECT_DOUBLE_EQ(start.position.x, 50);
    EXPECT_DOUBLE_EQ(start.opacity, 1);
    advance(0.25);
    auto mid = v->layer()->presentation();
    // Only the range is checked, so the test does not depend on the shape of the default timing
    // curve.
    EXPECT_GT(mid.position.x, 50);
    EXPECT_LT(mid.position.x, 150);
    EXPECT_TRUE(done.empty());
    // This makes 0.51 s in all, just past the 0.5 s duration.
    advance(0.26);
    EXPECT_EQ(done, std::vector<bool>{true});
    auto end = v->layer()->presentation();
    EXPECT_DOUBLE_EQ(end.position.x, 150);
    EXPECT_DOUBLE_EQ(end.opacity, 0.5);
    EXPECT_FALSE(AnimationClock::hasRunningAnimations());
}

TEST_F(AnimationTest, NothingToAnimateCompletesAtOnce) {
    auto v = std::make_shared<View>(Rect{0, 0, 100, 100});
    std::vector<bool> done;
    View::animate(
        0.3,
        [&] {
            // The same frame as before, so there is no change to animate. The completion must come
            // with true and without any advance(), or callers waiting for it would hang.
            v->setFrame({0, 0, 100, 100});
        },
        [&](bool f) { done.push_back(f); });
    EXPECT_EQ(done, std::vector<bool>{true});
}

TEST_F(AnimationTest, DelayHoldsTheOldValueAndAReplacedAnimationReportsUnfinished) {
    auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
    std::vector<bool> first, second;
    View::animate(
        0.2, 0.5, AnimationOptionNone, [&] { v->setAlpha(0); }, [&](bool f) { first.push_back(f); });
    advance(0.3);
    // At 0.3 s the 0.5 s delay still runs, so the old alpha 1 is drawn while the model already
    // holds 0.
    EXPECT_DOUBLE_EQ(v->layer()->presentation().opacity, 1);
    View::animate(
        0.2, [&] { v->setAlpha(1); }, [&](bool f) { second.push_back(f); });
    // Animating the same property again ends the waiting animation, and its completion gets false
    // straight away, before the clock moves.
    EXPECT_EQ(first, std::vector<bool>{false});
    advance(0.3);
    EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(AnimationTest, FinishAllEndsAnimationsAtOnce) {
    auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
    int completions = 0;
    View::animate(
        10,
        [&] {
            v->setCenter({500, 500});
        },
        [&](bool f) { completions += f; });
    AnimationClock::finishAll();
    // Adding the bool counts only completions that report true, so 1 means called once and
    // finished, although none of the 10 s has passed.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(v->layer()->presentation().position, Point(500, 500));
}

TEST_F(AnimationTest, KeyframeTransformHeldAtItsEndWhenNotRemoved) {
    auto layer = Layer::make();
    auto kf = KeyframeAnimation::withKeyPath("transform");
    kf->values = {AffineTransform::makeScale(1.2, 1.2), AffineTransform::makeScale(1.05, 1.05),
                  AffineTransform::makeScale(1, 1)};
    // Key times are fractions of the duration: 0.5 of 0.3 s puts the middle value 1.05 at 0.15 s.
    kf->keyTimes = {0, 0.5, 1};
    kf->duration = 0.3;
    // The two settings work together: the fill mode keeps the last value drawn after the end, and
    // the next line keeps the animation on the layer.
    kf->fillMode = FillMode::Forwards;
    kf->removedOnCompletion = false;
    bool stopped = false;
    kf->didStop = [&](bool f) { stopped = f; };
    layer->addAnimation(kf, "showAlert");
    EXPECT_NEAR(layer->presentation().transform.a, 1.2, 1e-9);
    advance(0.15);
    EXPECT_NEAR(layer->presentation().transform.a, 1.05, 1e-9);
    advance(0.2);
    EXPECT_TRUE(stopped);
    // The last keyframe equals the untouched model, scale 1, so the drawn value alone could not
    // tell a held animation from a removed one. Finding it by its key does.
    EXPECT_NE(layer->animation("showAlert"), nullptr);
    EXPECT_NEAR(layer->presentation().transform.a, 1, 1e-9);
    // The model never changed.
    EXPECT_TRUE(layer->transform().isIdentity());
}

// `got` is `want`, numbers to within rounding.
void expectValue(const AnimValue& got, const AnimValue& want, const std::string& key) {
    // The kinds must match before the values are read, since std::get throws on the wrong
    // alternative. A failed ASSERT returns from this helper only, so the calling loop goes on to
    // its next case.
    ASSERT_EQ(got.index(), want.index()) << key;
    std::visit(
        [&](const auto& w) {
            using T = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<T, double>) {
                EXPECT_NEAR(std::get<double>(got), w, 1e-9) << key;
            } else {
                // Points, sizes, rects and colors are compared with ==. That works because the
                // components used in the tables, such as 10 or 0.25, are exact in binary.
                EXPECT_EQ(std::get<T>(got), w) << key;
            }
        },
        want);
}

// Each key an animation reaches is read and written where the layer keeps
// it: a quarter of the way through a linear animation, the value drawn by
// that key is a quarter of the way, whatever its kind.
TEST_F(AnimationTest, EachKeyPathDrawsItsOwnValue) {
    struct Case {
        std::string key;
        // The quarter is from + (to - from) / 4, worked out by hand for each row: scale 1 to 3
        // gives 1.5, and position.y 0 to -40 gives -10.
        AnimValue from, to, quarter;
    };
    // Write numbers with a decimal point, so that the AnimValue holds a double, the kind
    // expectValue compares with a tolerance.
    const Case cases[] = {
        {"opacity", 0.0, 1.0, 0.25},
        {"cornerRadius", 0.0, 8.0, 2.0},
        {"borderWidth", 0.0, 4.0, 1.0},
        {"shadowOpacity", 0.0, 0.8, 0.2},
        {"strokeEnd", 0.0, 1.0, 0.25},
        {"strokeStart", 0.0, 0.4, 0.1},
        {"lineWidth", 1.0, 5.0, 2.0},
        {"position.x", 0.0, 40.0, 10.0},
        {"position.y", 0.0, -40.0, -10.0},
        {"transform.translation.x", 0.0, 8.0, 2.0},
        {"transform.translation.y", 0.0, -8.0, -2.0},
        {"transform.scale", 1.0, 3.0, 1.5},
        {"transform.scale.x", 1.0, 3.0, 1.5},
        {"transform.scale.y", 1.0, 3.0, 1.5},
        {"position", Point(0, 0), Point(40, 80), Point(10, 20)},
        {"bounds", Rect(0, 0, 10, 10), Rect(0, 0, 50, 90), Rect(0, 0, 20, 30)},
        {"bounds.size", Size(10, 10), Size(50, 90), Size(20, 30)},
        {"backgroundColor", Color(0, 0, 0, 1), Color(1, 1, 1, 1), Color(0.25, 0.25, 0.25, 1)},
        {"borderColor", Color(1, 0, 0, 1), Color(1, 0, 1, 1), Color(1, 0, 0.25, 1)},
    };
    for (const Case& c : cases) {
        // A shape layer takes the stroke and line width keys as well as the general ones, so one
        // type serves the whole table. A new one for each case keeps earlier values out.
        auto shape = ShapeLayer::make();
        auto a = BasicAnimation::withKeyPath(c.key);
        a->fromValue = c.from;
        a->toValue = c.to;
        a->duration = 1;
        // Linear timing makes the elapsed fraction the value fraction: 0.25 s of 1 s is a quarter.
        // Any other curve would upset the table.
        a->timingFunction = TimingFunction::Linear;
        shape->addAnimation(a, "a");
        advance(0.25);
        expectValue(shape->presentationValueForKeyPath(c.key), c.quarter, c.key);
        shape->removeAnimation("a");
    }
}

// The layer's own values by the same keys: set, read back; a value of
// another kind than the key's changes nothing.
TEST_F(AnimationTest, TheModelIsSetAndReadByKeyPath) {
    struct Case {
        std::string key;
        AnimValue value;
    };
    const Case cases[] = {
        {"position", Point(3, 4)},
        {"bounds", Rect(0, 0, 7, 8)},
        {"opacity", 0.5},
        {"backgroundColor", Color(0, 0.5, 1, 1)},
        {"borderColor", Color(1, 0, 0, 1)},
        {"cornerRadius", 3.0},
        {"borderWidth", 2.0},
        {"shadowOpacity", 0.3},
    };
    for (const Case& c : cases) {
        auto layer = ShapeLayer::make();
        layer->setValueForKeyPath(c.key, c.value);
        expectValue(layer->valueForKeyPath(c.key), c.value, c.key);
    }
    auto layer = ShapeLayer::make();
    layer->setPosition({3, 4});
    // The position is a Point, so a plain number must be ignored and {3, 4} must stay. Likewise a
    // Point leaves the background color at the clear it started with.
    layer->setValueForKeyPath("position", 9.0);
    layer->setValueForKeyPath("backgroundColor", Point(1, 1));
    EXPECT_EQ(layer->position(), Point(3, 4));
    EXPECT_EQ(layer->backgroundColor(), Color::clear());
}

TEST_F(AnimationTest, StrokeEndAndRotationKeyPaths) {
    auto shape = ShapeLayer::make();
    shape->setPath(BezierPath::withArc({50, 50}, 40, 0, 2 * M_PI, true));
    auto a = BasicAnimation::withKeyPath("strokeEnd");
    a->fromValue = 0.0;
    a->toValue = 1.0;
    a->duration = 1;
    a->timingFunction = TimingFunction::Linear;
    shape->addAnimation(a, "draw");
    advance(0.25);
    EXPECT_NEAR(shape->presentation().strokeEnd, 0.25, 1e-6);
    auto spin = BasicAnimation::withKeyPath("transform.rotation.z");
    spin->fromValue = 0.0;
    spin->toValue = M_PI;
    spin->duration = 1;
    spin->timingFunction = TimingFunction::Linear;
    // An infinite count makes the animation repeat without end.
    spin->repeatCount = HUGE_VAL;
    shape->addAnimation(spin, "spin");
    advance(0.5);
    auto t = shape->presentation().transform;
    // Half a turn takes 1 s, so 0.5 s gives a quarter turn. A rotation matrix has a = cos and b =
    // sin, and atan2(b, a) gets the angle back.
    EXPECT_NEAR(std::atan2(t.b, t.a), M_PI / 2, 1e-6);
    // A for-ever animation keeps running until removed.
    advance(10);
    EXPECT_NE(shape->animation("spin"), nullptr);
    shape->removeAnimation("spin");
    // With the spin gone, the drawn transform falls back to the model's, which was never set.
    EXPECT_TRUE(shape->presentation().transform.isIdentity());
}

// What a picture waits for: an animation that ends by itself, once it moves.
// One that repeats for ever (a spinner, a view animated with the repeat
// option) never counts, nor one still in its delay.
TEST_F(AnimationTest, OnlyFiniteAnimationsPastTheirDelayCountAsMoving) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    spinner->startAnimating();
    auto pulse = std::make_shared<View>(Rect{0, 0, 10, 10});
    View::animate(0.3, 0, AnimationOptionRepeat | AnimationOptionAutoreverse, [&] { pulse->setAlpha(0.2); });
    EXPECT_TRUE(AnimationClock::hasRunningAnimations());
    EXPECT_FALSE(AnimationClock::hasFiniteAnimationsMoving()) << "for-ever animations only";

    auto slide = std::make_shared<View>(Rect{0, 0, 10, 10});
    // The delay lasts until 0.5 s and the movement until 0.7 s. The checks below fall at 0, 0.5
    // and 0.71 s, so the very end of the delay already counts as moving.
    View::animate(0.2, 0.5, AnimationOptionNone, [&] { slide->setCenter({300, 5}); });
    EXPECT_FALSE(AnimationClock::hasFiniteAnimationsMoving()) << "in its delay";
    advance(0.5);
    EXPECT_TRUE(AnimationClock::hasFiniteAnimationsMoving()) << "past its delay";
    advance(0.21);
    EXPECT_FALSE(AnimationClock::hasFiniteAnimationsMoving()) << "ended";

    // A layer animation with a repeat count ends, so it counts; so does one
    // held at its end until it ends.
    auto shape = ShapeLayer::make();
    auto draw = BasicAnimation::withKeyPath("strokeEnd");
    draw->fromValue = 0.0;
    draw->toValue = 1.0;
    draw->duration = 0.1;
    // Three runs of 0.1 s end at 0.3 s: at 0.25 s the third is under way, at 0.35 s all are over.
    draw->repeatCount = 3;
    draw->removedOnCompletion = false;
    shape->addAnimation(draw, "draw");
    EXPECT_TRUE(AnimationClock::hasFiniteAnimationsMoving());
    advance(0.25);
    EXPECT_TRUE(AnimationClock::hasFiniteAnimationsMoving());
    advance(0.1);
    EXPECT_FALSE(AnimationClock::hasFiniteAnimationsMoving());
    EXPECT_NE(shape->animation("draw"), nullptr) << "held at its end";

    // Removed before its end, or its view gone: nothing moves.
    View::animate(5, [&] { slide->setCenter({5, 5}); });
    EXPECT_TRUE(AnimationClock::hasFiniteAnimationsMoving());
    // A change of center is animated under the key "position", so this takes away the slide.
    slide->layer()->removeAnimation("position");
    EXPECT_FALSE(AnimationClock::hasFiniteAnimationsMoving());
    // The model stayed at {5, 5} when the animation was removed, so 300 is a real change. Asking
    // for the current center again would leave nothing to animate.
    View::animate(5, [&] { slide->setCenter({300, 5}); });
    EXPECT_TRUE(AnimationClock::hasFiniteAnimationsMoving());
    // The lambdas captured slide by reference and add no owner, so this drops the test's own
    // pointer, and the animation must go with the view.
    slide.reset();
    EXPECT_FALSE(AnimationClock::hasFiniteAnimationsMoving());
    EXPECT_TRUE(AnimationClock::hasRunningAnimations()) << "the spinner and the pulse go on";
}

TEST_F(AnimationTest, ImageViewFramesPlayForTheirRepeatCount) {
    std::vector<ImagePtr> frames;
    // Four different grays, so that each frame can be told from the others.
    for (int i = 0; i < 4; ++i) frames.push_back(Image::withColor(Color::white(i / 4.0)));
    auto iv = std::make_shared<ImageView>();
    iv->setAnimationImages(frames);
    // The duration covers one pass through all the frames, so four frames in 0.4 s get 0.1 s each.
    // At 0.35 s frame 3 shows, and two passes are over at 0.8 s, before the last check at 0.85 s.
    iv->setAnimationDuration(0.4);
    iv->setAnimationRepeatCount(2);
    iv->startAnimating();
    EXPECT_EQ(iv->currentImage(), frames[0]);
    advance(0.1);
    EXPECT_EQ(iv->currentImage(), frames[1]);
    advance(0.25);
    EXPECT_EQ(iv->currentImage(), frames[3]);
    advance(0.5);
    EXPECT_FALSE(iv->isAnimating());
}

}  // namespace

namespace {

class TransactionTest : public uitest::UiTest {};

TEST_F(TransactionTest, FlipInTwoHalvesWithTransactionCompletions) {
    // As a flip of 1 s between two views runs: two transactions of 0.5 s.
    auto out = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto in = std::make_shared<View>(Rect{0, 0, 100, 100});
    std::vector<std::string> log;
    // Each half covers part of one progress range: 0 to 0.5 on the outgoing view, then 0.5 to 1 on
    // the incoming one.
    auto flip = [](double from, double to) {
        auto t = std::make_shared<TransitionAnimation>();
        t->type = "oglFlip";
        t->subtype = "fromLeft";
        t->duration = 0.5;
        t->startProgress = from;
        t->endProgress = to;
        t->fillMode = FillMode::Forwards;
        t->removedOnCompletion = false;
        return t;
    };
    Transaction::begin();
    // The block is set before the animation is added and runs once that has ended. It opens a
    // transaction of its own, which chains the second half to the first. It captures locals by
    // reference, so they must outlive the advance() calls below.
    Transaction::setCompletionBlock([&] {
        log.push_back("first half");
        Transaction::begin();
        Transaction::setCompletionBlock([&] { log.push_back("second half"); });
        // The views swap at the halfway point, so one is visible in each half.
        in->setAlpha(1);
        out->setAlpha(0);
        in->layer()->addAnimation(flip(0.5, 1), "fromLeft");
        Transaction::commit();
    });
    in->setAlpha(0);
    out->setAlpha(1);
    out->layer()->addAnimation(flip(0, 0.5), "fromLeft");
    Transaction::commit();
    advance(0.25);
    // Half of the 0.5 s has passed, so progress is halfway from 0 to 0.5.
    EXPECT_NEAR(out->layer()->presentation().transitionProgress, 0.25, 1e-9);
    EXPECT_TRUE(out->layer()->presentation().flipping);
    advance(0.3);
    // At 0.55 s the first half is over and its block has started the second, which has not yet
    // ended.
    EXPECT_EQ(log, std::vector<std::string>{"first half"});
    advance(0.5);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(log, (std::vector<std::string>{"first half", "second half"}));
    EXPECT_DOUBLE_EQ(in->alpha(), 1);
    EXPECT_DOUBLE_EQ(out->alpha(), 0);
    // A transaction with nothing in it completes at once.
    bool empty = false;
    Transaction::begin();
    Transaction::setCompletionBlock([&] { empty = true; });
    Transaction::commit();
    // The block has run by the time commit() returns, with no advance() in between.
    EXPECT_TRUE(empty);
}

}  // namespace
