#pragma once
// The container that shows one of its child screens above a KQTabBar. It is
// the first screen of the root navigation stack (bar hidden), so every other
// screen is pushed over the whole tab interface.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ViewController.h"
#include "shell/KQTabBar.h"

class KQTabBarController;

class KQTabBarControllerDelegate {
public:
    virtual ~KQTabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelectViewController(KQTabBarController& controller,
                                                            const std::shared_ptr<platform::ViewController>& screen) {
        return true;
    }
    virtual void tabBarControllerDidSelectViewController(KQTabBarController& controller,
                                                         const std::shared_ptr<platform::ViewController>& screen) {}
};

class KQTabBarController : public platform::ViewController, public KQTabBarDelegate {
public:
    static constexpr double kAnimationDuration = 0.24;
    static constexpr size_t kNotFound = static_cast<size_t>(-1);

    KQTabBarController();
    ~KQTabBarController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Null (nothing) detaches the current children.
    void setViewControllers(const std::optional<std::vector<std::shared_ptr<platform::ViewController>>>& screens);
    const std::vector<std::shared_ptr<platform::ViewController>>& viewControllers() const { return viewControllers_; }
    void setSelectedIndex(size_t index);
    size_t selectedIndex() const { return selectedIndex_; }
    std::shared_ptr<platform::ViewController> selectedViewController() const;
    // Only keeps the (unretained) reference; the tab shown is changed by
    // setSelectedIndex alone.
    void setSelectedViewController(const std::shared_ptr<platform::ViewController>& screen) {
        selectedViewController_ = screen;
    }
    size_t indexForViewController(const std::shared_ptr<platform::ViewController>& screen) const;

    void setTabBarHidden(bool hidden, bool animated);
    void setTabBarHidden(bool hidden) { setTabBarHidden(hidden, false); }
    bool isTabBarHidden() const { return tabBarHidden_; }

    const std::shared_ptr<platform::View>& contentView();
    const std::shared_ptr<KQTabBar>& tabBar();

    bool tabBarShouldSelectItemAtIndex(KQTabBar& bar, long index) override;
    void tabBarDidSelectItemAtIndex(KQTabBar& bar, long index) override;

    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;

    std::weak_ptr<KQTabBarControllerDelegate> delegate;

private:
    std::vector<std::shared_ptr<platform::ViewController>> viewControllers_;
    std::weak_ptr<platform::ViewController> selectedViewController_;
    size_t selectedIndex_ = 0;
    bool tabBarHidden_ = false;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<KQTabBar> tabBar_;
};

// What every screen can ask of the tab interface (not retained).
std::shared_ptr<KQTabBarController> pqt_tabBarController(const platform::ViewController& screen);
void pqt_setTabBarController(const platform::ViewController& screen,
                             const std::shared_ptr<KQTabBarController>& controller);
std::shared_ptr<KQTabBarItem> pqt_tabBarItem(const std::shared_ptr<platform::ViewController>& screen);
// Puts the item in the bar in place of the screen's own; a screen outside
// the tab interface (no tab controller, or not one of its tabs) changes
// nothing.
void pqt_setTabBarItem(const std::shared_ptr<platform::ViewController>& screen,
                       const std::shared_ptr<KQTabBarItem>& item);
