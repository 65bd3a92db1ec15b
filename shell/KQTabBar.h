#pragma once
// The bar at the bottom of the tab interface: a blurred dark background (a
// black one on systems without blur), a thin grey line along its top and one
// KQTabBarItem per tab. A touch on an item asks the delegate first.

#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "shell/KQTabBarItem.h"

class KQTabBar;

class KQTabBarDelegate {
public:
    virtual ~KQTabBarDelegate() = default;
    virtual bool tabBarShouldSelectItemAtIndex(KQTabBar& bar, long index) { return true; }
    virtual void tabBarDidSelectItemAtIndex(KQTabBar& bar, long index) {}
};

class KQTabBar : public platform::View {
public:
    KQTabBar();
    explicit KQTabBar(const platform::Rect& frame);

    void setItems(const std::vector<std::shared_ptr<KQTabBarItem>>& items);
    const std::vector<std::shared_ptr<KQTabBarItem>>& items() const { return items_; }
    double itemWidth() const { return itemWidth_; }
    // Kept only when above 0; the next layout computes it again.
    void setItemWidth(double width) {
        if (width > 0) itemWidth_ = width;
    }
    void setHeight(double height);
    double minimumContentHeight() const;
    void setSelectedItem(const std::shared_ptr<KQTabBarItem>& item);
    std::shared_ptr<const KQTabBarItem> selectedItem() const { return selectedItem_.lock(); }
    void tabBarItemWasSelected(const std::shared_ptr<KQTabBarItem>& item);
    void layoutSubviews() override;

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool value) { translucent_ = value; }
    std::shared_ptr<platform::View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<platform::View> view) { backgroundView_ = std::move(view); }
    platform::EdgeInsets contentEdgeInsets;
    std::weak_ptr<KQTabBarDelegate> delegate;

private:
    void commonInitialization();
    long indexOf(const std::shared_ptr<KQTabBarItem>& item) const;
    bool translucent_ = false;
    std::vector<std::shared_ptr<KQTabBarItem>> items_;
    std::weak_ptr<KQTabBarItem> selectedItem_;
    std::shared_ptr<platform::View> backgroundView_;
    double itemWidth_ = 0;
};
