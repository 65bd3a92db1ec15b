#pragma once
// A strip of equal-width tabs described by KQTabItem: usual items of which at
// most one is on, unexcludable items switched on and off by themselves,
// button items that call an action and text items that do nothing.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "shell/KQTabItem.h"

class KQTabView;

struct HorizontalEdgeInsets {
    double left = 0;
    double right = 0;
};

// The tab view's listener. Both operations are optional: a listener sets
// those it implements.
class KQTabViewDelegate {
public:
    using TabChanged = std::function<void(KQTabView& view, size_t index, KQTabItem& tab)>;
    virtual ~KQTabViewDelegate() = default;
    TabChanged tabBecameEnabledAtIndex;
    TabChanged tabBecameDisabledAtIndex;
};

class KQTabView : public platform::View {
public:
    static constexpr int kOverlayTag = 33;

    KQTabView();
    KQTabView(const platform::Rect& frame, std::vector<std::shared_ptr<KQTabItem>> items);

    std::shared_ptr<KQTabItem> selectedTabItem() const;
    // Each setter keeps the value and rebuilds the tabs.
    void setTabItems(std::vector<std::shared_ptr<KQTabItem>> items);
    const std::vector<std::shared_ptr<KQTabItem>>& tabItems() const { return tabItems_; }
    void setHorizontalInsets(HorizontalEdgeInsets insets);
    HorizontalEdgeInsets horizontalInsets() const { return insets_; }
    // Whether the listener implements the operation; the debug log says so
    // when it does not.
    bool delegateRespondsToEnableSelector() const;
    bool delegateRespondsToDisableSelector() const;
    void switchTabIndex(size_t index);
    void switchTab(const std::shared_ptr<KQTabItem>& item, bool notify);
    void pressedTab(const std::shared_ptr<platform::Control>& tab);

    std::shared_ptr<platform::Control> tabForItem(const std::shared_ptr<KQTabItem>& item);
    std::shared_ptr<platform::Control> existingTabForTabItem(const std::shared_ptr<KQTabItem>& item) const;
    std::shared_ptr<KQTabItem> tabItemForTab(const std::shared_ptr<platform::Control>& tab) const;
    long indexOfTab(const std::shared_ptr<KQTabItem>& item) const;
    platform::Rect frameForTab(const std::shared_ptr<KQTabItem>& item) const;
    double tabItemWidth() const;
    double tabItemHeight() const;
    void setTabContent(const std::shared_ptr<KQTabItem>& item);
    void setTabContentWithTabItem(const std::shared_ptr<platform::Control>& tab,
                                  const std::shared_ptr<KQTabItem>& item);
    void buildUI();
    void cleanTabView();
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    static void draWLineFromPoint(platform::GraphicsContext& context, platform::Point from, platform::Point to,
                                  platform::Color colour, double width);

    std::vector<std::shared_ptr<platform::Control>>& tabViews() { return tabViews_; }
    platform::Font titlesFont = platform::Font::systemFont(9);
    platform::Color titlesFontColor = platform::Color::lightGray();
    std::optional<platform::Color> titlesFontColorEnabled;
    std::optional<platform::Color> enabledTabBackgrondColor;
    bool darkensBackgroundForEnabledTabs = false;
    bool drawSeparators = false;
    std::weak_ptr<KQTabViewDelegate> delegate;

private:
    std::vector<std::shared_ptr<KQTabItem>> tabItems_;
    std::vector<std::shared_ptr<platform::Control>> tabViews_;
    HorizontalEdgeInsets insets_;
};
