/*
 * Runs a screen's life: loading its view on demand, holding child screens, sending appearance
 * callbacks, and presenting or dismissing other screens modally. Parent and presenter links are
 * raw pointers, while children and the presented screen are held by shared pointers, so the owning
 * side must clear the raw links when it goes. Presenting and dismissing share one shape: begin the
 * appearance changes, run a custom animator, a built-in animation or nothing, then call a finish
 * closure that ends those changes. A presenter's view taken out after a full-cover presentation is
 * remembered through its superview, which the dismissal uses to put it back.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/DeviceHold.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(ImagePtr image, std::function<void()> action) {
    auto b = std::make_shared<BarButtonItem>();
    b->image = std::move(image);
    b->action = std::move(action);
    return b;
}

ViewController::ViewController() = default;

// Children and the presented screen can outlive this object through other owners, so their raw
// pointers back to it are cleared. Each check leaves alone a link that already points to another
// controller.
ViewController::~ViewController() {
    if (view_ && view_->owningViewController() == this) view_->setOwningViewController(nullptr);
    for (auto& c : children_)
        if (c->parent_ == this) c->parent_ = nullptr;
    if (presented_ && presented_->presenting_ == this) presented_->presenting_ = nullptr;
}

// While loadView runs, loading_ makes a nested call return the still unset view instead of
// recursing. The flag drops before viewDidLoad, where view() simply returns the loaded view. A
// loadView that sets nothing gets a plain view of screen size.
const std::shared_ptr<View>& ViewController::view() {
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        if (!view_) setView(std::make_shared<View>(Application::shared().screenBounds()));
        loading_ = false;
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    // The old view is released only if it still names this controller as owner; another controller
    // may have taken it since.
    if (view_ && view_->owningViewController() == this) view_->setOwningViewController(nullptr);
    view_ = std::move(view);
    if (view_) view_->setOwningViewController(this);
}

void ViewController::loadView() { setView(std::make_shared<View>(Application::shared().screenBounds())); }

void ViewController::setTitle(const std::string& title) {
    title_ = title;
    navigationItem().title = title;
}

NavigationItem& ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = std::make_unique<NavigationItem>();
    return *navigationItem_;
}

// Null, the screen itself and a child already held here are ignored. A child of another parent
// leaves it first, so it hears didMoveToParentViewController(null) before
// willMoveToParentViewController(this). The didMove call for the new parent is not sent from here.
void ViewController::addChildViewController(const Ptr& child) {
    if (!child || child.get() == this || child->parent_ == this) return;
    if (child->parent_) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->parent_ = this;
    children_.push_back(child);
}

void ViewController::removeFromParentViewController() {
    ViewController* p = parent_;
    if (!p) return;
    // The parent's list may hold the last reference; without this one, the erase could destroy the
    // object before parent_ is cleared and the callback sent.
    auto keep = shared_from_this();
    auto& v = p->children_;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& c) { return c.get() == this; }), v.end());
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

NavigationController* ViewController::navigationController() const {
    // The climb starts at the parent, so a navigation controller asking for its own gets an
    // enclosing one or null, not itself.
    for (ViewController* p = parent_; p; p = p->parent_)
        if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
    return nullptr;
}

// Events go first to the view that contains this screen's view, then to the parent screen, then to
// the presenter.
Responder* ViewController::nextResponder() const {
    if (view_ && view_->superviewPtr()) return view_->superviewPtr();
    if (parent_) return parent_;
    if (presenting_) return presenting_;
    return nullptr;
}

// --- Appearance -------------------------------------------------------------------

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // The callbacks below may drop the last outside reference to this screen.
    auto keep = shared_from_this();
    if (appearing) {
        // Only a repeat in the same direction is ignored. A screen still Disappearing can turn
        // back to Appearing, and then gets viewWillAppear without a viewDidDisappear in between.
        if (appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared) return;
        appearance_ = AppearanceState::Appearing;
        appearanceAnimated_ = animated;
        view();  // loaded before it appears
        viewWillAppear(animated);
    } else {
        if (appearance_ == AppearanceState::Disappearing || appearance_ == AppearanceState::Disappeared) return;
        appearance_ = AppearanceState::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
}

// Acts only on a transition that has begun, so a surplus call does nothing. The finish closures
// rely on this when they end the presenter's transition without checking that one was started.
void ViewController::endAppearanceTransition() {
    auto keep = shared_from_this();
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        DeviceHold::screenAppeared();
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    }
}

// --- Presentation -----------------------------------------------------------------

namespace {

// For the styles not listed here, the presenter's view stays in place and the presenter gets no
// disappearance callbacks.
bool coversFully(ModalPresentationStyle s) {
    return s == ModalPresentationStyle::FullScreen || s == ModalPresentationStyle::PageSheet ||
           s == ModalPresentationStyle::FormSheet || s == ModalPresentationStyle::CurrentContext;
}

// Holds the screens and container weakly but the animator strongly. An animator that stores its
// context forms a reference cycle, which completeTransition breaks by moving the animator out.
class TransitionContext : public ViewControllerContextTransitioning {
public:
    std::weak_ptr<View> container;
    std::weak_ptr<ViewController> from, to;
    Rect finalFrame;
    bool animated = true;
    std::function<void(bool)> done;
    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;  // kept alive until complete

    std::shared_ptr<View> containerView() const override { return container.lock(); }
    std::shared_ptr<ViewController> fromViewController() const override { return from.lock(); }
    std::shared_ptr<ViewController> toViewController() const override { return to.lock(); }
    Rect finalFrameForViewController(const ViewController* vc) const override { return finalFrame; }
    bool isAnimated() const override { return animated; }
    void completeTransition(bool didComplete) override {
        if (!done) return;
        // Emptied before the call, so a second or nested completion finds nothing to run.
        auto d = std::move(done);
        done = nullptr;
        auto keepAnimator = std::move(animator);
        d(didComplete);
    }
};

}  // namespace

// The host is the nearest screen, from this one up, that defines a presentation context, or else
// the topmost parent. A screen inside a navigation controller with no such flag set is therefore
// presented over by the navigation controller.
void ViewController::presentViewController(const Ptr& vc, bool animated, std::function<void()> completion) {
    ViewController* host = this;
    while (host->parent_ && !host->definesPresentationContext) host = host->parent_;
    if (!vc || vc.get() == host) return;
    if (host->presented_) {
        logWarning("a screen is presented over one that already presents another; ignored");
        return;
    }
    if (vc->presenting_ || vc->parent_) return;
    auto hostRef = host->shared_from_this();
    // Linked before the new view loads, so its viewDidLoad can already see the presenter.
    host->presented_ = vc;
    vc->presenting_ = host;
    vc->beingPresented_ = true;
    bool full = coversFully(vc->modalPresentationStyle);
    auto hostView = host->view();
    Window* window = hostView->window();
    std::shared_ptr<View> container = window ? window->shared_from_this() : nullptr;
    // Loaded before its place is taken: a screen that turns the phone as it
    // loads (a player) turns the window, and comes up at the turned size,
    // whole in the first turned frame: a slide would show the screen
    // beneath, laid out the other way up, in the turned window.
    const bool wasLandscape = isLandscape(Application::shared().statusBarOrientation());
    auto pv = vc->view();
    if (isLandscape(Application::shared().statusBarOrientation()) != wasLandscape) animated = false;
    // Measured after loading, since the load may have turned the window and changed its bounds.
    Rect finalFrame = container ? container->bounds() : hostView->bounds();

    if (full) host->beginAppearanceTransition(false, animated);  // otherwise it stays visible under it
    vc->beginAppearanceTransition(true, animated);

    std::weak_ptr<ViewController> weakHost = hostRef;
    // Owns the new screen but not the host, which may go away during the animation. The flag is
    // ignored: an interrupted animation still ends as a completed presentation.
    auto finish = [weakHost, vc, full, completion](bool) {
        vc->beingPresented_ = false;
        vc->endAppearanceTransition();
        if (auto h = weakHost.lock()) {
            if (full && h->view_ && h->view_->superviewPtr()) {
                // Kept so that finishDismiss knows where to put the view back.
                h->presenterHiddenView_ = h->view_->superview();
                h->view_->removeFromSuperview();
            }
            h->endAppearanceTransition();
        }
        Application::shared().attemptRotationToDeviceOrientation();
        if (completion) completion();
    };

    if (!container) {
        finish(true);
        return;
    }
    pv->setFrame(finalFrame);
    pv->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    container->addSubview(pv);

    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
    // An animator is asked for even when animated is false; it reads that from the context. Once
    // it takes over, finish runs only through completeTransition.
    if (auto td = vc->transitioningDelegate.lock())
        animator = td->animationControllerForPresented(vc.get(), host, this);
    if (animator) {
        auto ctx = std::make_shared<TransitionContext>();
        ctx->container = container;
        ctx->from = hostRef;
        ctx->to = vc;
        ctx->finalFrame = finalFrame;
        ctx->animated = animated;
        ctx->done = finish;
        ctx->animator = animator;
        animator->animateTransition(ctx);
        return;
    }
    if (!animated) {
        finish(true);
        return;
    }
    // The screen coming up and the one beneath move and show as pictures
    // of themselves, made before the move.
    for (View* v : {pv.get(), hostView.get()}) {
        beginMovingAsPicture(*v);
        prepareToShow(*v);
    }
    auto shown = [finish, pv, hostView](bool done) {
        endMovingAsPicture(*pv, true);
        endMovingAsPicture(*hostView, false);
        finish(done);
    };
    if (vc->modalTransitionStyle == ModalTransitionStyle::CrossDissolve) {
        View::performWithoutAnimation([&] { pv->setAlpha(0); });
        View::animate(
            0.3, [pv] { pv->setAlpha(1); }, shown);
    } else {
        // Every style but CrossDissolve slides up. With a final frame at y 0 and height 480, the
        // view starts at y 480 and moves to 0.
        View::performWithoutAnimation([&] { pv->setFrame(finalFrame.offsetBy(0, finalFrame.height())); });
        View::animate(
            0.3, 0, AnimationOptionCurveEaseOut, [pv, finalFrame] { pv->setFrame(finalFrame); }, shown);
    }
}

// What this screen presents goes first; failing that, the nearest presentation found going up the
// parents. If A presents B and B presents C, the call on B or on C removes C. With nothing to
// dismiss, completion still runs.
void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    ViewController* host = nullptr;
    if (presented_) {
        host = this;
    } else {
        for (ViewController* p = this; p; p = p->parent_) {
            if (p->presented_) {
                host = p;
                break;
            }
            if (p->presenting_) {
                host = p->presenting_;
                break;
            }
        }
    }
    if (!host || !host->presented_) {
        if (completion) completion();
        return;
    }
    host->finishDismiss(animated, std::move(completion));
}

void ViewController::finishDismiss(bool animated, std::function<void()> completion) {
    auto vc = presented_;
    if (!vc || vc->beingDismissed_) return;
    auto self = shared_from_this();
    // Whatever the presented screen presents goes first, at once.
    if (vc->presented_) vc->finishDismiss(false, nullptr);
    vc->beingDismissed_ = true;
    // A screen beneath that does not take the way the phone is turned now
    // turns the window back as this one goes: at once, so that no frame
    // shows it laid out the other way up in the turned window.
    const InterfaceOrientation now = Application::shared().statusBarOrientation();
    if (now != InterfaceOrientationUnknown && !(supportedInterfaceOrientations() & (1u << now))) animated = false;
    bool full = coversFully(vc->modalPresentationStyle);
    vc->beginAppearanceTransition(false, animated);
    if (presenterHiddenView_ && view_) {
        auto parent = presenterHiddenView_;
        presenterHiddenView_.reset();
        // A root screen whose window took another root while it presented
        // stays off the window; a presented screen always comes back.
        auto* window = dynamic_cast<Window*>(parent.get());
        if (!window || presenting_ || window->rootViewController().get() == this) {
            beginAppearanceTransition(true, animated);
            view_->setFrame(parent->bounds());
            // Index 0 puts it beneath the outgoing view, which is still in the same parent. The
            // frame was reset because the parent may have changed size meanwhile.
            parent->insertSubview(view_, 0);
        }
    } else if (full) {
        // Reached when no view was taken out, for instance when the dismissal starts before the
        // presentation has finished; the presenter then turns from Disappearing back to Appearing.
        beginAppearanceTransition(true, animated);
    }
    std::weak_ptr<ViewController> weakSelf = self;
    auto finish = [weakSelf, vc, completion](bool) {
        if (vc->view_) vc->view_->removeFromSuperview();
        vc->beingDismissed_ = false;
        vc->endAppearanceTransition();
        if (auto h = weakSelf.lock()) {
            // Cleared before the presenter's viewDidAppear, so the presenter can present another
            // screen from that callback.
            if (h->presented_ == vc) h->presented_.reset();
            h->endAppearanceTransition();
        }
        vc->presenting_ = nullptr;
        Application::shared().attemptRotationToDeviceOrientation();
        if (completion) completion();
    };
    auto pv = vc->view_;
    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
    if (auto td = vc->transitioningDelegate.lock()) animator = td->animationControllerForDismissed(vc.get());
    if (animator && pv && pv->superviewPtr()) {
        auto ctx = std::make_shared<TransitionContext>();
        ctx->container = pv->superview();
        ctx->from = vc;
        ctx->to = self;
        ctx->finalFrame = pv->superviewPtr()->bounds();
        ctx->animated = animated;
        ctx->done = finish;
        ctx->animator = animator;
        animator->animateTransition(ctx);
        return;
    }
    if (!animated || !pv || !pv->superviewPtr()) {
        finish(true);
        return;
    }
    // The screen going down and the one beneath move and show as pictures.
    std::shared_ptr<View> beneath = view_ && view_->window() ? view_ : nullptr;
    // The view beneath is skipped when it is not in a window.
    for (View* v : {beneath.get(), pv.get()}) {
        if (!v) continue;
        beginMovingAsPicture(*v);
        prepareToShow(*v);
    }
    auto gone = [finish, pv, beneath](bool done) {
        endMovingAsPicture(*pv, false);
        if (beneath) endMovingAsPicture(*beneath, true);
        finish(done);
    };
    if (vc->modalTransitionStyle == ModalTransitionStyle::CrossDissolve) {
        View::animate(
            0.3, [pv] { pv->setAlpha(0); }, gone);
    } else {
        Rect f = pv->frame();
        // Slides down by its own height from wherever it is now: y 0 with height 480 ends at y
        // 480.
        View::animate(
            0.3, 0, AnimationOptionCurveEaseIn, [pv, f] { pv->setFrame(f.offsetBy(0, f.height())); }, gone);
    }
}

}  // namespace platform
