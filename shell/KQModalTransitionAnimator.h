#pragma once
// The transition of a screen presented modally with a slide: from the right
// edge (direction 2), the left (1), the bottom (0) or the top (3); optional
// bounce. Presented and dismissed the same way, in reverse.

#include <memory>

#include "platform/ui/ViewController.h"

class KQModalTransitionAnimator : public platform::ViewControllerTransitioningDelegate,
                                  public std::enable_shared_from_this<KQModalTransitionAnimator> {
public:
    enum Direction { Bottom = 0, Left = 1, Right = 2, Top = 3 };

    explicit KQModalTransitionAnimator(const std::shared_ptr<platform::ViewController>& modal);

    void setBounces(bool bounces) { bounces_ = bounces; }
    bool bounces() const { return bounces_; }
    void setDirection(int direction) { direction_ = direction; }
    int direction() const { return direction_; }
    double duration = 0.3;

    std::shared_ptr<platform::ViewControllerAnimatedTransitioning> animationControllerForPresented(
        platform::ViewController* presented, platform::ViewController* presenting,
        platform::ViewController* source) override;
    std::shared_ptr<platform::ViewControllerAnimatedTransitioning> animationControllerForDismissed(
        platform::ViewController* dismissed) override;

    // Where the screen starts (presenting) or ends (dismissing), off the container.
    platform::Rect offscreenFrame(const platform::Rect& finalFrame, const platform::Rect& container) const;

private:
    std::weak_ptr<platform::ViewController> modal_;
    bool bounces_ = true;
    int direction_ = Bottom;
};
