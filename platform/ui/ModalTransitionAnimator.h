#pragma once
// The modal transition animator: made for one screen, it is that screen's
// transitioning delegate and slides it in from an edge when it is presented
// (`direction`: from the bottom, the left or the right) and back out the same
// way when it is dismissed, ending with a small overshoot when `bounces` is
// on. The screen's presentation style is the caller's (Custom, so the screen
// beneath stays). The screen does not own it: its presenter keeps it while
// the presentation lasts.

#include <memory>

#include "platform/ui/ViewController.h"

namespace platform {

enum class ModalTransitionDirection { Bottom = 0, Left = 1, Right = 2 };

class ModalTransitionAnimator : public ViewControllerAnimatedTransitioning,
                                public ViewControllerTransitioningDelegate,
                                public std::enable_shared_from_this<ModalTransitionAnimator> {
public:
    static std::shared_ptr<ModalTransitionAnimator> initWithModalViewController(
        const std::shared_ptr<ViewController>& modalViewController);

    bool bounces = true;
    ModalTransitionDirection direction = ModalTransitionDirection::Bottom;
    double duration = 0.8;

    std::shared_ptr<ViewController> modalViewController() const { return modal_.lock(); }

    double transitionDuration(ViewControllerContextTransitioning* context) override;
    void animateTransition(std::shared_ptr<ViewControllerContextTransitioning> context) override;
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresented(
        ViewController* presented, ViewController* presenting, ViewController* source) override;
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissed(
        ViewController* dismissed) override;

    // Where the screen stands off the screen's edge before it comes in and
    // after it goes out, for its frame in place.
    Rect offscreenFrame(const Rect& inPlace) const;

private:
    std::weak_ptr<ViewController> modal_;
};

}  // namespace platform
