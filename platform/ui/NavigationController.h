#pragma once
// A stack of screens: the top one fills the view under an optional bar;
// pushing slides a screen in from the right, popping slides it out; a swipe
// from the left edge pops.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform {

class NavigationBar;
class NavigationController;
class PanGestureRecognizer;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController* nav, ViewController* vc, bool animated) {}
    virtual void didShowViewController(NavigationController* nav, ViewController* vc, bool animated) {}
};

class NavigationController : public ViewController {
public:
    NavigationController();
    explicit NavigationController(const Ptr& root);
    ~NavigationController() override;
    static std::shared_ptr<NavigationController> withRoot(const Ptr& root);

    void pushViewController(const Ptr& vc, bool animated);
    // The screen popped, or null when only the root is left.
    Ptr popViewControllerAnimated(bool animated);
    std::vector<Ptr> popToRootViewControllerAnimated(bool animated);
    std::vector<Ptr> popToViewController(const ViewController* vc, bool animated);
    void setViewControllers(const std::vector<Ptr>& vcs, bool animated);
    std::vector<Ptr> viewControllers() const { return stack_; }
    Ptr topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The top screen, or what it presents.
    Ptr visibleViewController() const;

    const std::shared_ptr<NavigationBar>& navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // The swipe from the left edge that pops (enabled by default).
    const std::shared_ptr<PanGestureRecognizer>& interactivePopGestureRecognizer();
    std::weak_ptr<NavigationControllerDelegate> delegate;
    // Whether a push or pop is under way.
    bool isInTransition() const { return transitioning_; }

    void loadView() override;
    void viewDidLoad() override;
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

    // Internal: lays out the bar and the top view.
    void layoutContent();

private:
    Rect contentFrame() const;
    void transition(const Ptr& from, const Ptr& to, bool push, bool animated, std::function<void()> after);
    void updateBar();
    void onEdgePan();

    std::vector<Ptr> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    bool transitioning_ = false;
    std::shared_ptr<PanGestureRecognizer> popGesture_;
    Ptr interactiveFrom_;
    Ptr interactiveTo_;
};

}  // namespace platform
