/*
 * Turns a kind number into one view animation. The public overloads fill in a missing outgoing
 * view or open flag and meet in doAnimation, whose switch hands the work to a single helper. Apart
 * from the curl, the helpers set a starting alpha, frame or transform at once and leave the end
 * state to an animated block or a layer animation. Nothing is stored between calls: the lambdas
 * carry the views and the completion. A null view is skipped, but an animation or timer is still
 * started so the completion has something to follow.
 */
#include "widgets/VNAnimation.h"

#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {
// Calling an empty std::function throws std::bad_function_call, so this test is what lets callers
// pass no completion.
void call(const VNAnimation::Completion& c, bool finished) {
    if (c) c(finished);
}
}  // namespace

void VNAnimation::animation(int kind, const ViewPtr& target, double duration, Completion completion) {
    doAnimation(kind, nullptr, target, duration, true, std::move(completion));
}

void VNAnimation::animation(int kind, const ViewPtr& outTarget, const ViewPtr& inTarget, double duration,
                            Completion completion) {
    doAnimation(kind, outTarget, inTarget, duration, true, std::move(completion));
}

void VNAnimation::animation(int kind, const ViewPtr& target, double duration, bool isOpen, Completion completion) {
    doAnimation(kind, nullptr, target, duration, isOpen, std::move(completion));
}

void VNAnimation::doAnimation(int kind, const ViewPtr& out, const ViewPtr& in, double duration, bool isOpen,
                              Completion completion) {
    switch (kind) {
        case VNAnimationTypeRandom:
            // The low three bits give 0 to 7 and the offset makes that 2 to 9: a draw of 13
            // becomes 5, then 7, a slide to the right. The result can't be 1, so the recursion
            // goes one level deep. Adding or renumbering kinds means changing the mask and offset
            // too.
            doAnimation(static_cast<int>(Random::uniform(1ULL << 32) & 7) + 2, out, in, duration, isOpen,
                        std::move(completion));
            return;
        case VNAnimationTypeFade:
            doFadeInOutAnimation(isOpen ? in : out, duration, isOpen, std::move(completion));
            return;
        case VNAnimationTypeFlipFromLeft:
        case VNAnimationTypeFlipFromRight: doFlipAnimation(kind, out, in, duration, std::move(completion)); return;
        case VNAnimationTypeCurlUp:
        case VNAnimationTypeCurlDown: curlupDownAnimation(kind, in, duration, std::move(completion)); return;
        case VNAnimationTypeSlideToRight:
        case VNAnimationTypeSlideToLeft: doSlideAnimation(kind, out, in, duration, std::move(completion)); return;
        case VNAnimationTypePopup: doPopupAnimation(in, duration, isOpen, std::move(completion)); return;
        default:
            // Not a kind: nothing runs and the completion is not called.
            return;
    }
}

void VNAnimation::curlupDownAnimation(int kind, const ViewPtr& target, double duration, Completion completion) {
    unsigned option;
    if (kind == VNAnimationTypeCurlUp) {
        option = AnimationOptionTransitionCurlUp;
    } else if (kind == VNAnimationTypeCurlDown) {
        option = AnimationOptionTransitionCurlDown;
    } else {
        return;
    }
    if (!target) {
        // With no view to transition, an empty animation carries the completion, so a caller
        // waiting on it still hears back.
        View::animate(
            duration, [] {}, [completion](bool f) { call(completion, f); });
        return;
    }
    View::transition(
        target, duration, option, [] {}, [completion](bool f) { call(completion, f); });
}

void VNAnimation::doFadeInOutAnimation(const ViewPtr& view, double duration, bool isOpen, Completion completion) {
    // Set outside the animated block, so this is the starting value whatever alpha the view had
    // before: opening runs from 0 to 1, closing from 1 to 0.
    if (view) view->setAlpha(isOpen ? 0 : 1);
    View::animate(
        duration, 0, AnimationOptionCurveEaseInOut,
        [view, isOpen] {
            if (view) view->setAlpha(isOpen ? 1 : 0);
        },
        [completion](bool f) { call(completion, f); });
}

void VNAnimation::doFlipAnimation(int kind, const ViewPtr& out, const ViewPtr& in, double duration,
                                  Completion completion) {
    // The platform's layers have no flip transition: each half turns its
    // view edge-on about the vertical axis (the x scale from 1 to 0, then
    // from 0 to 1), linear, half the duration each.
    std::string subtype = kind == VNAnimationTypeFlipFromLeft    ? "fromLeft"
                          : kind == VNAnimationTypeFlipFromRight ? "fromRight"
                                                                 : "";
    double half = duration / 2;
    // Forwards fill without removal holds the last value once a half ends; otherwise the outgoing
    // layer could jump back to full width before it is hidden. A duration of 0.6 gives two halves
    // of 0.3.
    auto makeHalf = [half](double from, double to) {
        auto a = BasicAnimation::withKeyPath("transform.scale.x");
        a->fromValue = from;
        a->toValue = to;
        a->duration = half;
        a->timingFunction = TimingFunction::Linear;
        a->fillMode = FillMode::Forwards;
        a->removedOnCompletion = false;
        return a;
    };
    if (in) in->setAlpha(0);
    if (out) out->setAlpha(1);
    // Runs at the midpoint, when the outgoing view has been scaled to no width, so swapping the
    // alphas there doesn't show.
    auto second = [in, out, subtype, makeHalf, half, completion] {
        if (in) in->setAlpha(1);
        if (out) out->setAlpha(0);
        auto a = makeHalf(0, 1);
        // The stop flag is ignored, so a flip reports true even if its layer animation was cut
        // short.
        a->didStop = [completion](bool) { call(completion, true); };
        if (in) {
            in->layer()->addAnimation(a, subtype);
        } else {
            RunLoop::main().postAfter(half, [completion] { call(completion, true); });
        }
    };
    auto first = makeHalf(1, 0);
    if (out) {
        first->didStop = [second](bool) { second(); };
        out->layer()->addAnimation(first, subtype);
    } else {
        // Without an outgoing layer there is no stop callback to chain from, so a timer of the
        // same length keeps the second half on schedule.
        RunLoop::main().postAfter(half, second);
    }
}

void VNAnimation::doSlideAnimation(int kind, const ViewPtr& out, const ViewPtr& in, double duration,
                                   Completion completion) {
    // Read before anything moves, because the offsets are measured from it and the incoming view
    // ends in it.
    Rect start = out ? out->frame() : Rect();
    double x = start.x(), y = start.y(), w = start.width(), h = start.height();
    // Stays empty for a kind that is neither slide; the block then moves nothing, but the
    // completion is still handed on.
    std::optional<Rect> outEnd;
    if (kind == VNAnimationTypeSlideToRight) {
        outEnd = Rect(x + w, y, w, h);
        if (in) in->setFrame(Rect(x - w, y - h, w, h));
    } else if (kind == VNAnimationTypeSlideToLeft) {
        outEnd = Rect(x - w, y, w, h);
        if (in) in->setFrame(Rect(x + w, y - h, w, h));
    }
    View::animate(
        duration,
        [out, in, outEnd, start] {
            if (!outEnd) return;
            if (out) out->setFrame(*outEnd);
            if (in) in->setFrame(start);
        },
        [completion](bool f) { call(completion, f); });
}

void VNAnimation::doPopupAnimation(const ViewPtr& view, double duration, bool isOpen, Completion completion) {
    AffineTransform t = view ? view->transform() : AffineTransform();
    // Scaling on top of the view's own transform keeps any rotation it has. A factor just above
    // zero keeps the matrix invertible; a width of 200 shrinks to 0.2.
    AffineTransform tiny = t.scale(0.001, 0.001);
    AffineTransform full = t.scale(1, 1);
    if (view) view->setTransform(isOpen ? tiny : t);
    View::animate(
        duration, 0, AnimationOptionCurveEaseIn,
        [view, isOpen, tiny, full] {
            if (view) view->setTransform(isOpen ? full : tiny);
        },
        [completion](bool f) { call(completion, f); });
}
