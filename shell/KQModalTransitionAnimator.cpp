/*
 * Slides a modal screen in from one edge of its container and back out to that edge. For a
 * presentation or a dismissal the delegate methods hand out a new Slide, which keeps the animator
 * as its owner and asks it for the duration, the bounce and the off-screen frame when the
 * transition runs. A direction or bounce changed while the screen is up therefore applies to its
 * dismissal. Whatever branch animateTransition takes, it leads to completeTransition.
 */
#include "shell/KQModalTransitionAnimator.h"

#include "platform/ui/View.h"

namespace {
class Slide : public platform::ViewControllerAnimatedTransitioning {
public:
    Slide(std::shared_ptr<KQModalTransitionAnimator> owner, bool presenting)
        : owner_(std::move(owner)), presenting_(presenting) {}

    double transitionDuration(platform::ViewControllerContextTransitioning*) override { return owner_->duration; }

    void animateTransition(std::shared_ptr<platform::ViewControllerContextTransitioning> context) override {
        auto container = context->containerView();
        auto moving = presenting_ ? context->toViewController() : context->fromViewController();
        // With nothing to move the transition is still completed, since one left open would keep
        // the presentation unfinished.
        if (!container || !moving) {
            context->completeTransition(true);
            return;
        }
        auto view = moving->view();
        // A dismissal starts from the frame the view has now, so a screen resized while shown
        // slides out from where it stands.
        platform::Rect final = presenting_ ? context->finalFrameForViewController(moving.get()) : view->frame();
        platform::Rect away = owner_->offscreenFrame(final, container->bounds());
        // The view takes its off-screen frame before it joins the container, or it could show at
        // its old place first. When dismissing, it is already on screen.
        if (presenting_) {
            view->setFrame(away);
            container->addSubview(view);
        }
        platform::Rect target = presenting_ ? final : away;
        auto done = [context](bool) { context->completeTransition(true); };
        if (!context->isAnimated()) {
            view->setFrame(target);
            done(true);
            return;
        }
        if (owner_->bounces()) {
            platform::View::animateWithSpring(
                owner_->duration, 0, 0.8, 0.1, 0, [view, target] { view->setFrame(target); }, done);
        } else {
            platform::View::animate(
                owner_->duration, [view, target] { view->setFrame(target); }, done);
        }
    }

private:
    std::shared_ptr<KQModalTransitionAnimator> owner_;
    bool presenting_;
};
}  // namespace

KQModalTransitionAnimator::KQModalTransitionAnimator(const std::shared_ptr<platform::ViewController>& modal)
    : modal_(modal) {}

// Only one coordinate moves; the size stays. For a 375 by 667 frame at (0, 0) in a container of
// that size, Right gives x = 375, Left x = -375, Top y = -667. Bottom and any unknown direction
// give y = 667.
platform::Rect KQModalTransitionAnimator::offscreenFrame(const platform::Rect& f, const platform::Rect& c) const {
    switch (direction_) {
        case Left: return platform::Rect(-f.width(), f.y(), f.width(), f.height());
        case Right: return platform::Rect(c.width(), f.y(), f.width(), f.height());
        case Top: return platform::Rect(f.x(), -f.height(), f.width(), f.height());
        default: return platform::Rect(f.x(), c.height(), f.width(), f.height());
    }
}

std::shared_ptr<platform::ViewControllerAnimatedTransitioning>
KQModalTransitionAnimator::animationControllerForPresented(platform::ViewController*, platform::ViewController*,
                                                           platform::ViewController*) {
    return std::make_shared<Slide>(shared_from_this(), true);
}

std::shared_ptr<platform::ViewControllerAnimatedTransitioning>
KQModalTransitionAnimator::animationControllerForDismissed(platform::ViewController*) {
    return std::make_shared<Slide>(shared_from_this(), false);
}
