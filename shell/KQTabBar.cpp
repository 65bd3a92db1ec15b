/*
 * Lays the tab items out in columns of equal width over a background and turns a touch on one into
 * a selection. setItems makes the bar the target of its items; a touch then runs
 * tabBarItemWasSelected, which asks the delegate, marks the item and tells the delegate. The bar
 * must be owned by a shared_ptr before it is given items, because the touch handlers keep a weak
 * reference to it.
 */
#include "shell/KQTabBar.h"

#include "foundation/KQUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Device.h"

using platform::Color;
using platform::Rect;

KQTabBar::KQTabBar() : KQTabBar(Rect()) {}

KQTabBar::KQTabBar(const Rect& frame) : platform::View(frame) { commonInitialization(); }

// The frame may still be empty here, so the tint and the line take the screen's width instead of
// the bar's. The background is added before any item and so lies under them.
void KQTabBar::commonInitialization() {
    double S = platform::Device::screenSize().width;
    if (KQUtility::isSystemBiggerThenEight()) {
        // A light blur darkened by the tint view.
        backgroundView_ = KQUtility::creatBlurEffectWithFrame(Rect(), 1);
        auto tint = std::make_shared<platform::View>(Rect(0, 0, S, 50));
        tint->setBackgroundColor(Color(0, 0, 0, 0.8));
        backgroundView_->addSubview(tint);
    } else {
        backgroundView_ = std::make_shared<platform::View>(Rect());
        backgroundView_->setBackgroundColor(Color::black());
    }
    auto line = std::make_shared<platform::View>(Rect(0, 0, S, 0.5));
    line->setBackgroundColor(Color(0.2, 0.2, 0.2, 1));
    backgroundView_->addSubview(line);
    addSubview(backgroundView_);
    translucent_ = true;
}

void KQTabBar::setItems(const std::vector<std::shared_ptr<KQTabBarItem>>& items) {
    // The bar is the target of its items' touch-down once, also for an item
    // kept from the set before.
    for (const auto& item : items_) {
        item->removeTarget(this, platform::ControlEventTouchDown);
        item->removeFromSuperview();
    }
    items_ = items;
    for (const auto& item : items_) {
        std::weak_ptr<KQTabBar> weakBar = std::static_pointer_cast<KQTabBar>(shared_from_this());
        // The item keeps this handler, so a strong pointer to the item in it would be a cycle that
        // never frees.
        std::weak_ptr<KQTabBarItem> weakItem = item;
        item->addTarget(
            this,
            [weakBar, weakItem](platform::Control*, unsigned) {
                auto bar = weakBar.lock();
                auto it = weakItem.lock();
                if (bar && it) bar->tabBarItemWasSelected(it);
            },
            platform::ControlEventTouchDown);
        addSubview(item);
    }
    setNeedsLayout();
}

void KQTabBar::setHeight(double height) {
    Rect f = frame();
    setFrame(Rect(f.x(), f.y(), f.width(), height));
}

// The smallest positive itemHeight, capped by the bar's own height; 0 means the item has no height
// of its own. A bar of 50 with items of 0, 44 and 60 gives 44.
double KQTabBar::minimumContentHeight() const {
    double minimum = frame().height();
    for (const auto& item : items_) {
        if (item->itemHeight > 0 && item->itemHeight < minimum) minimum = item->itemHeight;
    }
    return minimum;
}

void KQTabBar::setSelectedItem(const std::shared_ptr<KQTabBarItem>& item) {
    auto current = selectedItem_.lock();
    // Selecting the same item again does nothing; a null item just clears the selection.
    if (item == current) return;
    if (current) current->setSelected(false);
    selectedItem_ = item;
    if (item) item->setSelected(true);
}

long KQTabBar::indexOf(const std::shared_ptr<KQTabBarItem>& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void KQTabBar::tabBarItemWasSelected(const std::shared_ptr<KQTabBarItem>& item) {
    auto listener = delegate.lock();
    if (listener && !listener->tabBarShouldSelectItemAtIndex(*this, indexOf(item))) return;
    setSelectedItem(item);
    // Locked again because the delegate may have been replaced or released since it was asked.
    listener = delegate.lock();
    if (listener) listener->tabBarDidSelectItemAtIndex(*this, indexOf(selectedItem_.lock()));
}

void KQTabBar::layoutSubviews() {
    platform::View::layoutSubviews();
    double W = frame().width(), H = frame().height();
    const auto& e = contentEdgeInsets;
    if (backgroundView_) backgroundView_->setFrame(Rect(0, H - minimumContentHeight(), W, H));
    if (items_.empty()) return;
    // Rounding can carry the last item past the edge: 375 over 4 items without insets gives 94
    // each, ending at 376. An empty bar has returned before this division.
    itemWidth_ = std::round((W - e.left - e.right) / static_cast<double>(items_.size()));
    for (size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        // An item taller than the bar rises above it: with H 50, h 60 and no insets, y is -10.
        double h = item->itemHeight > 0 ? item->itemHeight : H;
        item->setFrame(
            Rect(e.left + static_cast<double>(i) * itemWidth_, std::round(H - h) - e.top, itemWidth_, h - e.bottom));
        item->setNeedsDisplay();
    }
}
