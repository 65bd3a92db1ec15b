/*
 * Keeps the stack of screens and the view hierarchy in step. Push, pop and setViewControllers
 * change stack_ first and then call transition, which swaps the page views, updates the bar, and
 * sends the delegate and appearance notices, with or without a slide. The edge swipe takes its own
 * path through onEdgePan and shortens stack_ only once the closing animation of a completed swipe
 * ends. Both paths share transitioning_, which stops layout from moving pages in mid-slide and
 * makes stack changes finish a running animation first.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// The controller's root view, which hands its layout back to the controller. nav_ is a plain
// pointer because the view can outlive the controller; the destructor clears it, and
// layoutSubviews checks it.
class NavigationContainerView : public View {
public:
    explicit NavigationContainerView(NavigationController* nav, const Rect& frame) : View(frame), nav_(nav) {}
    void layoutSubviews() override {
        if (nav_) nav_->layoutContent();
    }
    NavigationController* nav_;
};

class EdgePanDelegate : public GestureRecognizerDelegate {
public:
    NavigationController* nav = nullptr;
    bool gestureRecognizerShouldBegin(GestureRecognizer* r) override {
        // The swipe needs a page to go back to and must not start over a running slide, whose
        // frames it would overwrite.
        if (!nav || nav->isInTransition() || nav->viewControllers().size() < 2) return false;
        auto* pan = static_cast<PanGestureRecognizer*>(r);
        // The starting point is the present location minus the distance moved: a finger now at x
        // 45 after moving 20 began at 25 and qualifies, while one at 60 after the same move began
        // at 40 and does not.
        Point start = pan->locationInView(nav->view().get()) - pan->translationInView(nav->view().get());
        Point t = pan->translationInView(nav->view().get());
        // Requires a mainly rightward move, so vertical scrolling near the edge is left alone.
        return start.x <= 30 && t.x > std::fabs(t.y);
    }
};

constexpr double kPushDuration = 0.35;

// The pages of a slide move as pictures of themselves, made before it
// starts (the one coming in first).
void slideAsPictures(View* in, View* out) {
    for (View* v : {in, out}) {
        // The outgoing page may be null, as when it had no loaded view.
        if (!v) continue;
        beginMovingAsPicture(*v);
        prepareToShow(*v);
    }
}
// NavigationBar::kHeight plus the 20 points above it.
constexpr double kBarHeight = 64;

}  // namespace

NavigationController::NavigationController() = default;

// No transition is needed here: the view is not loaded yet, and viewDidLoad inserts whatever is on
// top of the stack by then. The root is therefore told at once that it has moved to its parent.
NavigationController::NavigationController(const Ptr& root) {
    if (root) {
        addChildViewController(root);
        stack_.push_back(root);
        root->didMoveToParentViewController(this);
    }
}

NavigationController::~NavigationController() {
    if (isViewLoaded()) {
        if (auto* c = dynamic_cast<NavigationContainerView*>(view().get())) c->nav_ = nullptr;
    }
}

std::shared_ptr<NavigationController> NavigationController::withRoot(const Ptr& root) {
    return std::make_shared<NavigationController>(root);
}

void NavigationController::loadView() {
    setView(std::make_shared<NavigationContainerView>(this, Application::shared().screenBounds()));
}

// Catches up with everything done before the view existed. The page goes in at index 0 so that it
// lies beneath the bar, and the gesture getter is called for its side effect of attaching the
// recogniser.
void NavigationController::viewDidLoad() {
    if (!barHidden_) view()->addSubview(navigationBar());
    if (auto top = topViewController()) {
        auto v = top->view();
        v->setFrame(contentFrame());
        view()->insertSubview(v, 0);
    }
    interactivePopGestureRecognizer();
    updateBar();
}

bool NavigationController::shouldAutorotate() const { return ViewController::shouldAutorotate(); }
unsigned NavigationController::supportedInterfaceOrientations() const {
    return ViewController::supportedInterfaceOrientations();
}
InterfaceOrientation NavigationController::preferredInterfaceOrientationForPresentation() const {
    return ViewController::preferredInterfaceOrientationForPresentation();
}

// Makes the bar on first use. The back action holds the controller weakly, because the controller
// owns the bar and a strong capture would form a cycle. That weak pointer is taken at creation, so
// the controller must already be held by a shared_ptr for the back button to work.
const std::shared_ptr<NavigationBar>& NavigationController::navigationBar() {
    if (!bar_) {
        bar_ = std::make_shared<NavigationBar>();
        std::weak_ptr<ViewController> weak = weak_from_this();
        bar_->setBackAction([weak] {
            if (auto s = std::static_pointer_cast<NavigationController>(weak.lock()))
                s->popViewControllerAnimated(true);
        });
    }
    return bar_;
}

const std::shared_ptr<PanGestureRecognizer>& NavigationController::interactivePopGestureRecognizer() {
    if (!popGesture_) {
        popGesture_ = std::make_shared<PanGestureRecognizer>();
        auto d = std::make_shared<EdgePanDelegate>();
        d->nav = this;
        popGesture_->delegate = d;
        // The recogniser keeps its delegate alive through this capture.
        popGesture_->addTarget(this, [this, d](GestureRecognizer&) { onEdgePan(); });
        if (isViewLoaded()) view()->addGestureRecognizer(popGesture_);
    }
    // A recogniser requested before the view was loaded is attached here, when viewDidLoad calls
    // again.
    if (isViewLoaded() && !popGesture_->view()) view()->addGestureRecognizer(popGesture_);
    return popGesture_;
}

// The area left for a page: in a view 480 high it starts at y 64 and is 416 high, or fills the
// whole view when the bar is hidden. The height is held at zero for views shorter than the bar.
Rect NavigationController::contentFrame() const {
    Rect b = const_cast<NavigationController*>(this)->view()->bounds();
    if (barHidden_) return b;
    return {b.x(), b.y() + kBarHeight, b.width(), std::max(0.0, b.height() - kBarHeight)};
}

void NavigationController::layoutContent() {
    Rect b = view()->bounds();
    if (bar_) bar_->setFrame({0, 0, b.width(), kBarHeight});
    // During a slide or swipe the page frames belong to the animation, so only the bar is resized.
    // The superview check skips a top page that has not been inserted here.
    if (!transitioning_)
        if (auto top = topViewController()) {
            if (top->isViewLoaded() && top->view()->superviewPtr() == view().get())
                top->view()->setFrame(contentFrame());
        }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (barHidden_ == hidden) return;
    barHidden_ = hidden;
    // Before loading, the flag is enough, since viewDidLoad reads it to decide whether to add the
    // bar.
    if (!isViewLoaded()) return;
    if (hidden) {
        if (bar_) bar_->removeFromSuperview();
    } else {
        view()->addSubview(navigationBar());
        updateBar();
    }
    // The content area has just grown or shrunk by the bar's height, so the top page must be
    // fitted again.
    layoutContent();
}

// Shows the top screen's item, with a back button once the stack holds two or more. Bringing the
// bar to the front matters because transition inserts a pushed page above the outgoing one, where
// it could cover the bar.
void NavigationController::updateBar() {
    if (!bar_ || barHidden_) return;
    auto top = topViewController();
    bar_->showItem(top ? &top->navigationItem() : nullptr, stack_.size() > 1);
    view()->bringSubviewToFront(bar_.get());
}

// Follows the chain to its end: if this controller presents A and A presents B, the result is B.
ViewController::Ptr NavigationController::visibleViewController() const {
    if (presentedViewController()) {
        auto p = presentedViewController();
        while (p->presentedViewController()) p = p->presentedViewController();
        return p;
    }
    return topViewController();
}

// Moves the views from one page to the other after the caller has already changed stack_. `after`
// carries the caller's parent and child bookkeeping and runs last, at once or when the slide ends.
// Either page may be null.
void NavigationController::transition(const Ptr& from, const Ptr& to, bool push, bool animated,
                                      std::function<void()> after) {
    // There is no change to show when the view is not loaded or the top page stays the same. The
    // page and bar are still refreshed in the second case, and `after` still runs, but no delegate
    // or appearance notices are sent.
    if (!isViewLoaded() || from == to) {
        if (isViewLoaded() && to) {
            auto v = to->view();
            v->setFrame(contentFrame());
            view()->insertSubview(v, 0);
            updateBar();
        }
        if (after) after();
        return;
    }
    auto container = view();
    if (to) to->view();  // loaded before the notices start
    // Appearance notices and the slide make sense only in a window; otherwise the views are
    // swapped directly.
    bool visible = container->window() != nullptr;
    // Captured by finish, so the controller stays alive until the slide has ended.
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    if (auto d = delegate.lock()) d->willShowViewController(this, to.get(), animated);
    if (visible) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    Rect frame = contentFrame();
    auto toView = to ? to->view() : nullptr;
    // An outgoing page that was not loaded is not asked for its view, as there is nothing to take
    // off the screen.
    auto fromView = from && from->isViewLoaded() ? from->view() : nullptr;
    if (toView) {
        toView->setFrame(frame);
        // A pushed page slides over the old one; a popped page uncovers the one beneath it.
        if (fromView && fromView->superviewPtr() == container.get()) {
            if (push) container->insertSubviewAbove(toView, fromView.get());
            else container->insertSubviewBelow(toView, fromView.get());
        } else {
            container->insertSubview(toView, 0);
        }
    }
    updateBar();
    transitioning_ = true;
    // Shared ending for the animated and immediate paths. It cleans up the views, clears
    // transitioning_, and only then calls out, so a push made from one of these callbacks starts
    // as a new transition instead of trying to finish this one.
    auto finish = [self, from, to, fromView, toView, visible, animated, after](bool) {
        // The page that came in stays as its picture until it changes.
        if (toView) endMovingAsPicture(*toView, true);
        if (fromView) {
            endMovingAsPicture(*fromView, false);
            fromView->removeFromSuperview();
            fromView->setTransform(AffineTransform());
            // The slide left the page off to one side; putting it back at its resting frame
            // readies it for being shown again.
            View::performWithoutAnimation([&] { fromView->setFrame(self->contentFrame()); });
        }
        self->transitioning_ = false;
        if (visible) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
        if (auto d = self->delegate.lock()) d->didShowViewController(self.get(), to.get(), animated);
        if (after) after();
    };
    if (!animated || !visible || !toView) {
        finish(true);
        return;
    }
    double w = frame.width();
    // Starting places for the incoming page. With a width of 320, a push starts at x 320, just off
    // the right edge, and a pop starts at -96. They are set without animation so that the slide
    // begins from there.
    View::performWithoutAnimation([&] {
        if (push) toView->setFrame(frame.offsetBy(w, 0));
        else toView->setFrame(frame.offsetBy(-w * 0.3, 0));
    });
    // Both pages slide as pictures, laid out and drawn before the slide.
    slideAsPictures(toView.get(), fromView.get());
    View::animate(
        kPushDuration, 0, AnimationOptionCurveEaseOut,
        [=] {
            toView->setFrame(frame);
            // The outgoing page mirrors this: at width 320 it ends at -96 on a push and at 320 on
            // a pop, so the lower page moves less than the upper one.
            if (fromView) fromView->setFrame(push ? frame.offsetBy(-w * 0.3, 0) : frame.offsetBy(w, 0));
        },
        finish);
}

void NavigationController::pushViewController(const Ptr& vc, bool animated) {
    if (!vc || std::find(stack_.begin(), stack_.end(), vc) != stack_.end() || vc.get() == this) {
        logWarning("pushing a screen that is already in the stack; ignored");
        return;
    }
    if (transitioning_) {
        // A push during a running transition finishes the running one first.
        AnimationClock::finishAll();
    }
    // Read after finishAll, because the ending of a swipe can take a screen off the stack.
    auto from = topViewController();
    addChildViewController(vc);
    stack_.push_back(vc);
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    // The pushed screen becomes a child before the transition but hears that the move is complete
    // only afterwards.
    transition(from, vc, true, animated, [vc, weakSelf] {
        if (auto s = weakSelf.lock()) vc->didMoveToParentViewController(s.get());
    });
}

ViewController::Ptr NavigationController::popViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) return nullptr;
    if (transitioning_) AnimationClock::finishAll();
    // Checked again because finishAll may have completed a swipe that popped a screen, leaving
    // just the root.
    if (stack_.size() < 2) return nullptr;
    auto from = stack_.back();
    stack_.pop_back();
    auto to = stack_.back();
    // The screen is warned before the transition and detached after it, so it stays a child while
    // it slides out.
    from->willMoveToParentViewController(nullptr);
    transition(from, to, false, animated, [from] { from->removeFromParentViewController(); });
    return from;
}

// Pops everything above the target and returns it from lowest to highest. With A, B, C, D and
// target B, the result is C, D; D slides out and B comes in. An unknown target, or one already on
// top, gives an empty list.
std::vector<ViewController::Ptr> NavigationController::popToViewController(const ViewController* target,
                                                                           bool animated) {
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](auto& v) { return v.get() == target; });
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    if (transitioning_) AnimationClock::finishAll();
    std::vector<Ptr> popped(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    auto from = popped.back();
    auto to = stack_.back();
    for (auto& p : popped) p->willMoveToParentViewController(nullptr);
    // The screens between target and top are dropped at once without a slide; the last one popped
    // is left to the transition.
    for (size_t i = 0; i + 1 < popped.size(); ++i) {
        if (popped[i]->isViewLoaded()) popped[i]->view()->removeFromSuperview();
        popped[i]->removeFromParentViewController();
    }
    transition(from, to, false, animated, [from] { from->removeFromParentViewController(); });
    return popped;
}

std::vector<ViewController::Ptr> NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated);
}

// Replaces the whole stack, skipping nulls and repeats: A, null, B, A becomes A, B. Screens
// already parented here are not added as children again. An animated change of top slides in the
// push direction.
void NavigationController::setViewControllers(const std::vector<Ptr>& vcs, bool animated) {
    if (transitioning_) AnimationClock::finishAll();
    auto from = topViewController();
    auto old = stack_;
    stack_.clear();
    for (auto& vc : vcs) {
        if (!vc || std::find(stack_.begin(), stack_.end(), vc) != stack_.end()) continue;
        if (vc->parentViewController() != this) addChildViewController(vc);
        stack_.push_back(vc);
    }
    // Null if the list held no screens; transition then just removes the outgoing page without a
    // slide.
    auto to = topViewController();
    for (auto& o : old) {
        // The old top is left out here even if it is going, since it must remain a child until the
        // transition ends.
        if (std::find(stack_.begin(), stack_.end(), o) != stack_.end() || o == from) continue;
        o->willMoveToParentViewController(nullptr);
        o->removeFromParentViewController();
    }
    bool fromRemoved = from && std::find(stack_.begin(), stack_.end(), from) == stack_.end();
    if (fromRemoved) from->willMoveToParentViewController(nullptr);
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    transition(from, to, true, animated, [from, fromRemoved, weakSelf, vcs] {
        if (fromRemoved) from->removeFromParentViewController();
        if (auto s = weakSelf.lock())
            for (auto& vc : vcs)
                if (vc && vc->parentViewController() == s.get()) vc->didMoveToParentViewController(s.get());
    });
}

// Drives the swipe from the recogniser's states: Began places the lower page, Changed follows the
// finger, and Ended or Cancelled animates to one side. interactiveFrom_ marks a swipe in progress,
// so later states are ignored if Began returned early.
void NavigationController::onEdgePan() {
    auto& g = *popGesture_;
    auto container = view();
    double w = container->bounds().width();
    Rect frame = contentFrame();
    switch (g.state()) {
        case GestureState::Began: {
            if (stack_.size() < 2) return;
            interactiveFrom_ = stack_.back();
            interactiveTo_ = stack_[stack_.size() - 2];
            // Keeps layoutContent from resetting the page frames while the finger moves them.
            transitioning_ = true;
            interactiveFrom_->beginAppearanceTransition(false, true);
            interactiveTo_->beginAppearanceTransition(true, true);
            auto toView = interactiveTo_->view();
            toView->setFrame(frame.offsetBy(-w * 0.3, 0));
            container->insertSubviewBelow(toView, interactiveFrom_->view().get());
            slideAsPictures(toView.get(), interactiveFrom_->view().get());
            break;
        }
        case GestureState::Changed: {
            if (!interactiveFrom_) return;
            // Leftward movement counts as zero. At width 320 and a drag of 100, the top page is at
            // x 100 and the lower one at -66, reaching 0 when the drag reaches 320.
            double tx = std::max(0.0, g.translationInView(container.get()).x);
            interactiveFrom_->view()->setFrame(frame.offsetBy(tx, 0));
            interactiveTo_->view()->setFrame(frame.offsetBy(-w * 0.3 + 0.3 * tx, 0));
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled: {
            if (!interactiveFrom_) return;
            double tx = std::max(0.0, g.translationInView(container.get()).x);
            double vx = g.velocityInView(container.get()).x;
            // At width 320 the pop goes through after about 107 points, or on a shorter drag whose
            // rightward speed exceeds 500. A cancelled gesture goes back whatever its distance.
            bool complete = g.state() == GestureState::Ended && (tx > w / 3 || vx > 500);
            auto from = interactiveFrom_, to = interactiveTo_;
            // Cleared before the animation, so the swipe is over for any further gesture events;
            // the closures hold their own references.
            interactiveFrom_.reset();
            interactiveTo_.reset();
            auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
            auto fromView = from->view(), toView = to->view();
            if (complete) {
                View::animate(
                    0.25,
                    [=] {
                        fromView->setFrame(frame.offsetBy(w, 0));
                        toView->setFrame(frame);
                    },
                    [self, from, to, fromView](bool) {
                        auto& st = self->stack_;
                        // The stack was untouched during the drag, so the screen is removed here,
                        // provided it is still on top.
                        if (!st.empty() && st.back() == from) st.pop_back();
                        from->willMoveToParentViewController(nullptr);
                        endMovingAsPicture(*fromView, false);
                        endMovingAsPicture(*to->view(), true);
                        fromView->removeFromSuperview();
                        self->transitioning_ = false;
                        from->endAppearanceTransition();
                        to->endAppearanceTransition();
                        from->removeFromParentViewController();
                        self->updateBar();
                        if (auto d = self->delegate.lock()) d->didShowViewController(self.get(), to.get(), true);
                    });
            } else {
                // The swipe was abandoned, so the appearance changes begun in Began are reversed;
                // the completion below ends them. stack_ and the bar have not changed and need no
                // repair.
                to->beginAppearanceTransition(false, true);
                from->beginAppearanceTransition(true, true);
                View::animate(
                    0.25,
                    [=] {
                        fromView->setFrame(frame);
                        toView->setFrame(frame.offsetBy(-w * 0.3, 0));
                    },
                    [self, from, to, toView](bool) {
                        endMovingAsPicture(*toView, false);
                        endMovingAsPicture(*from->view(), true);
                        toView->removeFromSuperview();
                        self->transitioning_ = false;
                        to->endAppearanceTransition();
                        from->endAppearanceTransition();
                    });
            }
            break;
        }
        default: break;
    }
}

}  // namespace platform
