/*
 * Keeps a list of child screens in step with the bar's items and shows the view of one of them
 * inside contentView. A touch reaches tabBarShouldSelectItemAtIndex, then
 * tabBarDidSelectItemAtIndex, which swaps the child through setSelectedIndex. A file-wide map
 * leads from a screen back to its controller, so the pqt_ functions work from the screen alone.
 * The controller must already be owned by a shared_ptr when tabBar, setViewControllers or
 * setTabBarHidden is called, since they use shared_from_this.
 */
#include "shell/KQTabBarController.h"

#include <map>
#include <mutex>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenChanges.h"

using platform::Rect;
using ScreenPtr = std::shared_ptr<platform::ViewController>;

namespace {
// Keyed by the screen's address and holding weak references, the map keeps neither screens nor
// controllers alive. An entry has to be erased explicitly; it does not go away with its screen.
std::map<const platform::ViewController*, std::weak_ptr<KQTabBarController>>& backReferences() {
    static std::map<const platform::ViewController*, std::weak_ptr<KQTabBarController>> map;
    return map;
}
}  // namespace

// Only the tabs themselves are entered in the map, so the search climbs the parents: a screen
// inside a tab's navigation stack finds the controller through that stack. An expired entry is
// passed over in the same way, and the top of the chain gives null.
std::shared_ptr<KQTabBarController> pqt_tabBarController(const platform::ViewController& screen) {
    auto& map = backReferences();
    auto it = map.find(&screen);
    if (it != map.end()) {
        if (auto controller = it->second.lock()) return controller;
    }
    if (auto parent = screen.parentViewController()) return pqt_tabBarController(*parent);
    return nullptr;
}

void pqt_setTabBarController(const platform::ViewController& screen,
                             const std::shared_ptr<KQTabBarController>& controller) {
    if (controller) backReferences()[&screen] = controller;
    else backReferences().erase(&screen);
}

std::shared_ptr<KQTabBarItem> pqt_tabBarItem(const ScreenPtr& screen) {
    if (!screen) return nullptr;
    auto controller = pqt_tabBarController(*screen);
    if (!controller) return nullptr;
    // For a screen that is not a tab this is kNotFound, the largest size_t, so the bounds test
    // below also covers that case.
    size_t index = controller->indexForViewController(screen);
    const auto& items = controller->tabBar()->items();
    return index < items.size() ? items[index] : nullptr;
}

void pqt_setTabBarItem(const ScreenPtr& screen, const std::shared_ptr<KQTabBarItem>& item) {
    if (!screen || !item) return;
    auto controller = pqt_tabBarController(*screen);
    if (!controller) return;
    size_t index = controller->indexForViewController(screen);
    // A copy, because items() returns a reference to the bar's own list. Going through setItems
    // moves the touch target and the subview along with the item.
    auto items = controller->tabBar()->items();
    if (index >= items.size()) return;
    items[index] = item;
    controller->tabBar()->setItems(items);
}

KQTabBarController::KQTabBarController() = default;

KQTabBarController::~KQTabBarController() {
    for (const auto& screen : viewControllers_) {
        auto& map = backReferences();
        auto it = map.find(screen.get());
        // The weak references to this controller have already expired when its destructor runs. A
        // living one means the screen now belongs to another controller, and its entry must stay.
        if (it != map.end() && it->second.expired()) map.erase(it);
    }
}

const std::shared_ptr<platform::View>& KQTabBarController::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<platform::View>(Rect());
        contentView_->setBackgroundColor(platform::Color::clear());
        contentView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    }
    return contentView_;
}

// Made on first use and not in the constructor, where shared_from_this does not work yet. The bar
// holds its delegate weakly, so the two do not keep each other alive.
const std::shared_ptr<KQTabBar>& KQTabBarController::tabBar() {
    if (!tabBar_) {
        tabBar_ = std::make_shared<KQTabBar>();
        tabBar_->setBackgroundColor(platform::Color::clear());
        tabBar_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleLeftMargin |
                                     platform::AutoresizingFlexibleRightMargin |
                                     platform::AutoresizingFlexibleTopMargin |
                                     platform::AutoresizingFlexibleBottomMargin);
        tabBar_->delegate = std::static_pointer_cast<KQTabBarController>(shared_from_this());
    }
    return tabBar_;
}

void KQTabBarController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // The content goes in first so that the bar lies over it, which a translucent bar relies on
    // when the content fills the full height.
    contentView()->setFrame(view()->bounds());
    view()->addSubview(contentView());
    view()->addSubview(tabBar());
}

void KQTabBarController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Runs at each appearance and attaches the current child again even when the index has not
    // changed; this is also what shows the first tab.
    setSelectedIndex(selectedIndex_);
    setTabBarHidden(tabBarHidden_, false);
}

void KQTabBarController::setViewControllers(const std::optional<std::vector<ScreenPtr>>& screens) {
    if (screens) {
        viewControllers_ = *screens;
        std::vector<std::shared_ptr<KQTabBarItem>> items;
        auto self = std::static_pointer_cast<KQTabBarController>(shared_from_this());
        for (const auto& screen : viewControllers_) {
            auto item = std::make_shared<KQTabBarItem>();
            // The title is copied once; a later change of the screen's title does not reach the
            // item.
            item->title = screen->title();
            items.push_back(item);
            pqt_setTabBarController(*screen, self);
        }
        tabBar()->setItems(items);
    } else {
        // The references are dropped while the list still names the screens, then the list is
        // cleared.
        for (const auto& screen : viewControllers_) pqt_setTabBarController(*screen, nullptr);
        viewControllers_.clear();
    }
}

ScreenPtr KQTabBarController::selectedViewController() const {
    return selectedIndex_ < viewControllers_.size() ? viewControllers_[selectedIndex_] : nullptr;
}

size_t KQTabBarController::indexForViewController(const ScreenPtr& screen) const {
    if (!screen) return kNotFound;
    const platform::ViewController* target = screen.get();
    // A screen in a navigation stack counts as the stack, since the stack is what the list holds:
    // a detail screen pushed in the second tab gives index 1.
    if (auto* stack = screen->navigationController()) target = stack;
    for (size_t i = 0; i < viewControllers_.size(); ++i) {
        if (viewControllers_[i].get() == target) return i;
    }
    return kNotFound;
}

// An index out of range changes nothing. The old child is told it is leaving, loses its view and
// is then removed; the new one is added, gets its frame and view, and is told last that it has
// arrived. Keep this order, as view controller containment expects it.
void KQTabBarController::setSelectedIndex(size_t index) {
    if (index >= viewControllers_.size()) return;
    // The list may have been replaced by a shorter one since the last selection, so the old index
    // is tested as well.
    if (selectedIndex_ < viewControllers_.size()) {
        const auto& old = viewControllers_[selectedIndex_];
        old->willMoveToParentViewController(nullptr);
        // Asking for view() would load it, so a child that was never shown is left alone.
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        old->removeFromParentViewController();
    }
    selectedIndex_ = index;
    const auto& items = tabBar()->items();
    // After a touch the bar has already marked this item, and setSelectedItem returns at once.
    if (index < items.size()) tabBar()->setSelectedItem(items[index]);
    const auto& screen = viewControllers_[index];
    selectedViewController_ = screen;
    addChildViewController(screen);
    screen->view()->setFrame(contentView()->bounds());
    contentView()->addSubview(screen->view());
    // Laid out, its pictures decoded and drawn once before its first frame,
    // which then puts that picture on the screen.
    platform::beginMovingAsPicture(*screen->view());
    platform::prepareToShow(*screen->view());
    platform::endMovingAsPicture(*screen->view(), true);
    screen->didMoveToParentViewController(this);
}

bool KQTabBarController::tabBarShouldSelectItemAtIndex(KQTabBar&, long index) {
    // The bar passes -1 for an item it does not hold.
    if (index < 0 || static_cast<size_t>(index) >= viewControllers_.size()) return false;
    const auto& screen = viewControllers_[static_cast<size_t>(index)];
    if (auto listener = delegate.lock()) {
        if (!listener->tabBarControllerShouldSelectViewController(*this, screen)) return false;
    }
    // The current tab is refused so that its child is not taken out and put back. A touch on it
    // returns its stack to the root instead: three screens deep becomes one. The delegate's
    // refusal comes earlier and prevents this too.
    if (screen == selectedViewController()) {
        if (auto stack = std::dynamic_pointer_cast<platform::NavigationController>(screen)) {
            if (stack->viewControllers().size() > 1) stack->popToRootViewControllerAnimated(true);
        }
        return false;
    }
    return true;
}

void KQTabBarController::tabBarDidSelectItemAtIndex(KQTabBar&, long index) {
    if (index < 0 || static_cast<size_t>(index) >= viewControllers_.size()) return;
    setSelectedIndex(static_cast<size_t>(index));
    // Told after the swap, so the listener already sees the new index and child.
    if (auto listener = delegate.lock()) {
        listener->tabBarControllerDidSelectViewController(*this, viewControllers_[static_cast<size_t>(index)]);
    }
}

// The flag changes at once, even when the move is animated. With a view 667 high and a bar of 50,
// the bar sits at 617 when shown and at 667, just below the edge, when hidden.
void KQTabBarController::setTabBarHidden(bool hidden, bool animated) {
    tabBarHidden_ = hidden;
    std::weak_ptr<KQTabBarController> weak = std::static_pointer_cast<KQTabBarController>(shared_from_this());
    auto layout = [weak, hidden] {
        auto self = weak.lock();
        if (!self) return;
        auto size = self->view()->bounds().size;
        double W = size.width, H = size.height;
        const auto& bar = self->tabBar();
        double h = bar->frame().height();
        // A bar that was never laid out has height 0 and gets 50.
        if (h == 0) h = 50;
        if (hidden) {
            bar->setFrame(Rect(0, H, W, h));
            self->contentView()->setFrame(Rect(0, 0, W, H));
        } else {
            bar->setHidden(false);
            bar->setFrame(Rect(0, H - h, W, h));
            double contentHeight = H;
            if (!bar->isTranslucent()) {
                // Read after the bar's frame is set, because the minimum starts from that height.
                // With an item of 44 in a bar of 50, an opaque bar leaves the content 667 - 44 =
                // 623.
                double minimum = bar->minimumContentHeight();
                contentHeight = H - (minimum > 0 ? minimum : h);
            }
            self->contentView()->setFrame(Rect(0, 0, W, contentHeight));
        }
    };
    // Hiding waits for the end of the move so that the bar is seen sliding out; for the same
    // reason a bar coming back is unhidden before it starts.
    auto completion = [weak, hidden](bool) {
        auto self = weak.lock();
        if (self && hidden) self->tabBar()->setHidden(true);
    };
    if (!hidden) tabBar()->setHidden(false);
    if (animated) {
        platform::View::animate(kAnimationDuration, layout, completion);
    } else {
        layout();
        completion(true);
    }
}

unsigned KQTabBarController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMaskPortrait;
}
