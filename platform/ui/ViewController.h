#pragma once
// A screen: owns its view (made on first access by loadView and viewDidLoad),
// is told when it appears and disappears, holds child screens, presents
// other screens modally and says which orientations it allows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace platform {

class View;
class NavigationController;
class NavigationItem;
class ViewController;

enum class ModalPresentationStyle {
    FullScreen,
    PageSheet,
    FormSheet,
    CurrentContext,
    Custom,
    OverFullScreen,
    OverCurrentContext
};
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };

// What a custom transition animator is given.
class ViewControllerContextTransitioning {
public:
    virtual ~ViewControllerContextTransitioning() = default;
    virtual std::shared_ptr<View> containerView() const = 0;
    virtual std::shared_ptr<ViewController> fromViewController() const = 0;
    virtual std::shared_ptr<ViewController> toViewController() const = 0;
    virtual Rect finalFrameForViewController(const ViewController* vc) const = 0;
    virtual bool isAnimated() const = 0;
    // The animator calls this once when its animation is over.
    virtual void completeTransition(bool didComplete) = 0;
};

class ViewControllerAnimatedTransitioning {
public:
    virtual ~ViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(ViewControllerContextTransitioning* context) { return 0.3; }
    // By default the transition completes at once.
    virtual void animateTransition(std::shared_ptr<ViewControllerContextTransitioning> context) {
        if (context) context->completeTransition(true);
    }
};

// The custom transition hook (for the Custom presentation style and any other).
class ViewControllerTransitioningDelegate {
public:
    virtual ~ViewControllerTransitioningDelegate() = default;
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresented(
        ViewController* presented, ViewController* presenting, ViewController* source) {
        return nullptr;
    }
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissed(
        ViewController* dismissed) {
        return nullptr;
    }
};

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
public:
    using Ptr = std::shared_ptr<ViewController>;
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    ~ViewController() override;

    // --- The view ---
    // The view, loaded on first access (loadView, then viewDidLoad).
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);
    // Makes the view; by default a plain view the size of the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& title);
    NavigationItem& navigationItem();

    // --- Containment ---
    ViewController* parentViewController() const { return parent_; }
    const std::vector<Ptr>& childViewControllers() const { return children_; }
    // Calls willMoveToParentViewController(this) on the child.
    void addChildViewController(const Ptr& child);
    // Calls didMoveToParentViewController(null).
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) {}
    virtual void didMoveToParentViewController(ViewController* parent) {}
    // The navigation stack this screen is in (climbing the parents).
    NavigationController* navigationController() const;

    // --- Modal presentation ---
    void presentViewController(const Ptr& vc, bool animated, std::function<void()> completion = {});
    // Dismisses what this screen presents, or this screen when it is presented.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    const Ptr& presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const { return presenting_; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::CoverVertical;
    std::weak_ptr<ViewControllerTransitioningDelegate> transitioningDelegate;
    bool definesPresentationContext = false;

    // --- Orientation and status bar ---
    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return InterfaceOrientationMaskAllButUpsideDown; }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return InterfaceOrientationPortrait;
    }

    bool hidesBottomBarWhenPushed = false;
    bool automaticallyAdjustsScrollViewInsets = true;

    // --- Appearance transitions (containers call these) ---
    // Sends viewWillAppear/viewWillDisappear unless already in that state.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    // Sends the matching viewDidAppear/viewDidDisappear.
    void endAppearanceTransition();
    AppearanceState appearanceState() const { return appearance_; }
    // Whether the view is in a window and has appeared.
    bool isVisible() const { return appearance_ == AppearanceState::Appeared; }

    Responder* nextResponder() const override;

protected:
    friend class NavigationController;

private:
    void finishDismiss(bool animated, std::function<void()> completion);

    std::shared_ptr<View> view_;
    std::string title_;
    std::unique_ptr<NavigationItem> navigationItem_;
    ViewController* parent_ = nullptr;
    std::vector<Ptr> children_;
    Ptr presented_;
    ViewController* presenting_ = nullptr;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool loading_ = false;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    bool appearanceAnimated_ = false;
    std::shared_ptr<View> presenterHiddenView_;
};

}  // namespace platform
