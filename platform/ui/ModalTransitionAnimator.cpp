/*
 * Slides one view between its frame in place and a frame shifted by its own size, in either
 * direction of the transition. The delegate methods hand out this same object for both, and
 * animateTransition works out from the context which one is under way. Each path that has a
 * context ends in completeTransition, at once or when the animation is done.
 */
#include "platform/ui/ModalTransitionAnimator.h"

#include "platform/ui/ScreenChanges.h"
#include "platform/ui/View.h"

namespace platform {

std::shared_ptr<ModalTransitionAnimator> ModalTransitionAnimator::initWithModalViewController(
    const std::shared_ptr<ViewController>& modalViewController) {
    auto animator = std::make_shared<ModalTransitionAnimator>();
    // Only a weak link; the transition takes its controllers from the context instead.
    animator->modal_ = modalViewController;
    return animator;
}

double ModalTransitionAnimator::transitionDuration(ViewControllerContextTransitioning*) { return duration; }

// With a frame of 320 by 480 at the origin, Left gives x -320, Right x 320 and Bottom y 480.
Rect ModalTransitionAnimator::offscreenFrame(const Rect& inPlace) const {
    switch (direction) {
        case ModalTransitionDirection::Left: return inPlace.offsetBy(-inPlace.width(), 0);
        case ModalTransitionDirection::Right: return inPlace.offsetBy(inPlace.width(), 0);
        case ModalTransitionDirection::Bottom: break;
    }
    return inPlace.offsetBy(0, inPlace.height());
}

void ModalTransitionAnimator::animateTransition(std::shared_ptr<ViewControllerContextTransitioning> context) {
    if (!context) return;
    auto to = context->toViewController();
    bool presenting = to && to->isBeingPresented();
    // On dismissal the controller being shown is the one beneath, so the one leaving is moved.
    auto moving = presenting ? to : context->fromViewController();
    std::shared_ptr<View> view = moving && moving->isViewLoaded() ? moving->view() : nullptr;
    if (!view || !context->isAnimated()) {
        // Without animation a dismissed view still ends at its away frame, while a presented one
        // keeps the frame it has.
        if (view && !presenting) view->setFrame(offscreenFrame(view->frame()));
        context->completeTransition(true);
        return;
    }
    // The screen slides as a picture of itself, made before the move.
    Rect inPlace = presenting ? context->finalFrameForViewController(to.get()) : view->frame();
    Rect away = offscreenFrame(inPlace);
    // The starting frame must apply at once, or an animation already under way could animate this
    // jump too.
    if (presenting) View::performWithoutAnimation([&] { view->setFrame(away); });
    beginMovingAsPicture(*view);
    prepareToShow(*view);
    Rect target = presenting ? inPlace : away;
    // Holds the context and the view until the animation ends, and stops the picture before the
    // transition completes.
    auto done = [context, view, presenting](bool finished) {
        endMovingAsPicture(*view, presenting);
        context->completeTransition(finished);
    };
    // Only the way in can overshoot; dismissal eases in plainly even when bounces is on.
    if (bounces && presenting) {
        View::animateWithSpring(
            duration, 0, 0.8, 1, AnimationOptionCurveEaseOut, [view, target] { view->setFrame(target); }, done);
    } else {
        View::animate(
            duration, 0, presenting ? AnimationOptionCurveEaseOut : AnimationOptionCurveEaseIn,
            [view, target] { view->setFrame(target); }, done);
    }
}

std::shared_ptr<ViewControllerAnimatedTransitioning> ModalTransitionAnimator::animationControllerForPresented(
    ViewController*, ViewController*, ViewController*) {
    // Needs the animator to be owned by a shared_ptr already, as the factory ensures.
    return shared_from_this();
}

std::shared_ptr<ViewControllerAnimatedTransitioning> ModalTransitionAnimator::animationControllerForDismissed(
    ViewController*) {
    return shared_from_this();
}

}  // namespace platform
