/*
 * Keeps a row of equal-width controls in step with a list of tab items and turns taps into state
 * changes. buildUI drops the old controls and makes new ones in item order, so tabViews_ and
 * tabItems_ share their indices, and the lookups between control and item rest on that. A tap runs
 * from the control's handler through pressedTab and tabItemForTab to switchTab, which changes the
 * states, redraws the tabs concerned and tells the delegate. The on/off state lives in the items,
 * so a rebuild shows the same tabs on as before.
 */
#include "shell/KQTabView.h"
#include "shell/KQShellUI.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

using platform::Color;
using platform::Rect;
using platform::Size;

KQTabView::KQTabView() : KQTabView(Rect(), {}) { setAutoresizesSubviews(true); }

// Stores the items without building their tabs: tabForItem calls shared_from_this, which needs a
// shared_ptr to own the view already. The tabs appear with the first buildUI, from a setter or
// from drawRect.
KQTabView::KQTabView(const Rect& frame, std::vector<std::shared_ptr<KQTabItem>> items) : platform::View(frame) {
    tabItems_ = std::move(items);
}

// Goes by state alone, whatever the item's type: a button item, which stays on, is returned if it
// stands before the usual item that is on. Null when no item is on.
std::shared_ptr<KQTabItem> KQTabView::selectedTabItem() const {
    for (const auto& item : tabItems_) {
        if (item->tabState == KQTabItem::On) return item;
    }
    return nullptr;
}

void KQTabView::setTabItems(std::vector<std::shared_ptr<KQTabItem>> items) {
    tabItems_ = std::move(items);
    buildUI();
}

bool KQTabView::delegateRespondsToEnableSelector() const {
    auto listener = delegate.lock();
    if (listener && listener->tabBecameEnabledAtIndex) return true;
    platform::logDebug(
        "Attention! Your delegate doesn't have tabView:tabBecameEnabledAtIndex:tab: method implementation!");
    return false;
}

bool KQTabView::delegateRespondsToDisableSelector() const {
    auto listener = delegate.lock();
    if (listener && listener->tabBecameDisabledAtIndex) return true;
    platform::logDebug(
        "Attention! Your delegate doesn't have tabView:tabBecameDisabledAtIndex:tab: method implementation!");
    return false;
}

void KQTabView::setHorizontalInsets(HorizontalEdgeInsets insets) {
    insets_ = insets;
    buildUI();
}

// Shares out what the insets leave: a width of 320 with insets of 10 and 10 and 4 items gives 300
// / 4 = 75. With no items the whole inner width is returned, which avoids dividing by zero.
double KQTabView::tabItemWidth() const {
    double inner = frame().width() - insets_.left - insets_.right;
    return tabItems_.empty() ? inner : inner / static_cast<double>(tabItems_.size());
}

double KQTabView::tabItemHeight() const { return frame().height(); }

// Items are matched by pointer, so an equal copy of an item is not found and gives -1.
long KQTabView::indexOfTab(const std::shared_ptr<KQTabItem>& item) const {
    auto it = std::find(tabItems_.begin(), tabItems_.end(), item);
    return it == tabItems_.end() ? -1 : static_cast<long>(it - tabItems_.begin());
}

// With a left inset of 10 and tabs 75 wide, the third item (index 2) starts at 10 + 2 * 75 = 160.
// An item outside the strip has index -1, which is raised to 0 and so gets the first tab's frame.
Rect KQTabView::frameForTab(const std::shared_ptr<KQTabItem>& item) const {
    long index = std::max(0L, indexOfTab(item));
    return Rect(insets_.left + static_cast<double>(index) * tabItemWidth(), 0, tabItemWidth(), tabItemHeight());
}

// The check against tabViews_.size() matters while buildUI runs: the control list is then shorter
// than the item list, and an item whose control is not made yet gives null.
std::shared_ptr<platform::Control> KQTabView::existingTabForTabItem(const std::shared_ptr<KQTabItem>& item) const {
    long index = indexOfTab(item);
    return index >= 0 && static_cast<size_t>(index) < tabViews_.size() ? tabViews_[static_cast<size_t>(index)]
                                                                       : nullptr;
}

std::shared_ptr<KQTabItem> KQTabView::tabItemForTab(const std::shared_ptr<platform::Control>& tab) const {
    auto it = std::find(tabViews_.begin(), tabViews_.end(), tab);
    if (it == tabViews_.end()) return nullptr;
    size_t index = static_cast<size_t>(it - tabViews_.begin());
    return index < tabItems_.size() ? tabItems_[index] : nullptr;
}

// Returns the control already standing at the item's index, or makes one. A new control is neither
// added to the view nor stored in tabViews_ here; buildUI does both.
std::shared_ptr<platform::Control> KQTabView::tabForItem(const std::shared_ptr<KQTabItem>& item) {
    if (auto existing = existingTabForTabItem(item)) return existing;
    auto tab = std::make_shared<platform::Control>(frameForTab(item));
    if (item->backgroundColor) tab->setBackgroundColor(*item->backgroundColor);
    tab->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // A button item gets no handler on its control, because the inner button made in
    // setTabContentWithTabItem takes the tap. Text items do get one, but switchTab has no branch
    // for them, so their tap changes nothing.
    if (item->tabType != KQTabItem::Button) {
        // The view owns the tab and the tab owns this handler, so strong pointers here would form
        // a cycle and keep both alive.
        std::weak_ptr<KQTabView> weak = std::static_pointer_cast<KQTabView>(shared_from_this());
        std::weak_ptr<platform::Control> weakTab = tab;
        kqshell::onEvent(*tab, platform::ControlEventTouchUpInside, [weak, weakTab] {
            auto self = weak.lock();
            auto control = weakTab.lock();
            if (self && control) self->pressedTab(control);
        });
        auto overlay = std::make_shared<platform::View>(tab->bounds());
        overlay->setTag(kOverlayTag);
        overlay->setBackgroundColor(Color::clear());
        // The overlay covers the whole tab, so it must let touches through to the control beneath.
        overlay->setUserInteractionEnabled(false);
        overlay->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        tab->addSubview(overlay);
    }
    setTabContentWithTabItem(tab, item);
    return tab;
}

void KQTabView::setTabContent(const std::shared_ptr<KQTabItem>& item) {
    if (auto tab = existingTabForTabItem(item)) setTabContentWithTabItem(tab, item);
}

// Rebuilds the tab's label and picture from the item's present state. It can be called again and
// again on the same control, since the previous content is removed first and only the tagged
// overlay stays.
void KQTabView::setTabContentWithTabItem(const std::shared_ptr<platform::Control>& tab,
                                         const std::shared_ptr<KQTabItem>& item) {
    // A copy of the list, because removing a subview changes the tab's own list during the loop.
    std::vector<std::shared_ptr<platform::View>> old = tab->subviews();
    for (const auto& subview : old) {
        if (subview->tag() != kOverlayTag) subview->removeFromSuperview();
    }
    bool on = item->tabState == KQTabItem::On;
    double W = tab->frame().width(), H = tab->frame().height();

    std::shared_ptr<platform::Label> label;
    Size ts;
    if (!item->titleString.empty()) {
        label = std::make_shared<platform::Label>(Rect());
        label->setNumberOfLines(2);
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setBackgroundColor(Color::clear());
        label->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleLeftMargin |
                                   platform::AutoresizingFlexibleRightMargin);
        platform::Font font = item->titleFont ? *item->titleFont : titlesFont;
        Color colour = item->titleFontColor ? *item->titleFontColor : titlesFontColor;
        // For a tab that is on, the enabled colours win over the normal ones, and within each pair
        // the item's colour wins over the view's. With just titleFontColor and
        // titlesFontColorEnabled set, an on tab uses the latter and an off tab the former.
        if (on) {
            if (item->titleFontColorEnabled) colour = *item->titleFontColorEnabled;
            else if (titlesFontColorEnabled) colour = *titlesFontColorEnabled;
        }
        label->setFont(font);
        label->setTextColor(colour);
        label->setText(item->titleString);
        ts = platform::TextMeasure::boundingSize(item->titleString, font, Size(W, 0));
    }

    std::shared_ptr<platform::View> picture;
    platform::ImagePtr image = item->imageForCurrentState();
    Size is = image ? image->size() : Size();
    if (item->tabType == KQTabItem::Button) {
        auto button = platform::Button::withType(platform::ButtonType::Custom);
        button->setFrame(Rect(0, 0, is.width, is.height));
        button->setImage(image, platform::ControlStateNormal);
        // The action is copied into the handler, so a later change of item->action takes effect
        // when the tab's content is next rebuilt.
        auto action = item->action;
        kqshell::onEvent(*button, platform::ControlEventTouchUpInside, [action] {
            if (action) action();
        });
        picture = button;
    } else {
        auto imageView = std::make_shared<platform::ImageView>(Rect(0, 0, is.width, is.height));
        imageView->setImage(image);
        picture = imageView;
    }
    picture->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin |
                                 platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);

    // A picture without a title is centred both ways in the tab.
    if (!label) {
        picture->setFrame(Rect((W - is.width) / 2, (H - is.height) / 2, is.width, is.height));
    } else {
        // The height left over is split in thirds: above the picture, between picture and title,
        // and below. With H = 50, a picture 20 high and text 12 high, free is 18, so the picture
        // starts at 6 and the title at 12 + 20 = 32.
        double free = H - is.height - ts.height;
        if (item->imageDisabled) {
            picture->setFrame(Rect(W / 2 - is.width / 2, free / 3, is.width, is.height));
            label->setFrame(Rect(W / 2 - ts.width / 2, 2 * free / 3 + is.height, ts.width + 2, ts.height + 2));
        } else {
            // Without imageDisabled the picture sits at the top edge, and the title follows after
            // one third of the free height: 18 / 3 + 20 = 26 with the same sizes.
            picture->setFrame(Rect(W / 2 - is.width / 2, 0, is.width, is.height));
            label->setFrame(Rect(W / 2 - ts.width / 2, free / 3 + is.height, ts.width + 2, ts.height + 2));
        }
        tab->addSubview(label);
    }
    tab->addSubview(picture);

    // The label and picture were just added above the overlay, so it is brought back to the front
    // for its tint to cover them. Button items have no overlay and pass through this loop
    // unchanged.
    for (const auto& subview : tab->subviews()) {
        if (subview->tag() == kOverlayTag) {
            if (darkensBackgroundForEnabledTabs)
                subview->setBackgroundColor(on ? Color(0, 0, 0, 0.15) : Color::clear());
            tab->bringSubviewToFront(subview.get());
        }
    }
    if (on) {
        if (item->enabledBackgroundColor) tab->setBackgroundColor(*item->enabledBackgroundColor);
        else if (enabledTabBackgrondColor) tab->setBackgroundColor(*enabledTabBackgrondColor);
    } else {
        // Going off must put back the item's own background, or clear, since the enabled colour
        // would otherwise stay on the control.
        tab->setBackgroundColor(item->backgroundColor ? *item->backgroundColor : Color::clear());
    }
}

// A switch made from code: the delegate is not told, and an index past the end is ignored.
void KQTabView::switchTabIndex(size_t index) {
    if (index < tabItems_.size()) switchTab(tabItems_[index], false);
}

// Usual items behave like radio buttons: a tap on the one already on just redraws it, without a
// state change or a call to the delegate. Unexcludable items flip at every call and leave the
// other items alone.
void KQTabView::switchTab(const std::shared_ptr<KQTabItem>& item, bool notify) {
    if (!item) return;
    size_t index = static_cast<size_t>(std::max(0L, indexOfTab(item)));
    // The listener is told through a strong reference held for the call.
    auto tell = [this, notify, index, &item](bool enabled) {
        auto listener = delegate.lock();
        if (!listener || !notify) return;
        if (enabled && delegateRespondsToEnableSelector()) listener->tabBecameEnabledAtIndex(*this, index, *item);
        if (!enabled && delegateRespondsToDisableSelector()) listener->tabBecameDisabledAtIndex(*this, index, *item);
    };
    if (item->tabType == KQTabItem::Usual) {
        if (item->tabState == KQTabItem::Off) {
            item->switchState();
            // The other usual items go off before the delegate is told, so a listener that reads
            // selectedTabItem or the item states does not find two usual items on.
            for (const auto& other : tabItems_) {
                if (other != item && other->tabType == KQTabItem::Usual) {
                    other->tabState = KQTabItem::Off;
                    setTabContent(other);
                }
            }
            tell(true);
        }
        // Drawn after the delegate's call, so changes the listener made to the item's title or
        // pictures show at once.
        setTabContent(item);
    } else if (item->tabType == KQTabItem::Unexcludable) {
        item->switchState();
        // Drawn before the call so the listener meets the new look, and again after it to pick up
        // what the listener changed.
        setTabContent(item);
        tell(item->tabState != KQTabItem::Off);
        setTabContent(item);
    }
}

// A control that is not in the strip gives a null item, which switchTab ignores.
void KQTabView::pressedTab(const std::shared_ptr<platform::Control>& tab) { switchTab(tabItemForTab(tab), true); }

void KQTabView::cleanTabView() {
    for (const auto& tab : tabViews_) tab->removeFromSuperview();
    tabViews_.clear();
}

// The old controls must go first: tabForItem returns whatever stands at an item's index, so
// leftovers would be reused for new items. Pushing in item order keeps the two lists parallel.
void KQTabView::buildUI() {
    cleanTabView();
    for (const auto& item : tabItems_) {
        auto tab = tabForItem(item);
        addSubview(tab);
        tabViews_.push_back(tab);
    }
}

void KQTabView::drawRect(platform::GraphicsContext& context, const Rect& rect) {
    platform::View::drawRect(context, rect);
    // Building here lays the tabs out for the frame the view has when it is drawn.
    buildUI();
    setClipsToBounds(false);
    if (!drawSeparators) return;
    double W = frame().width(), H = frame().height();
    Color dark = Color::white(0.0, 0.4), light = Color::white(0.5, 0.4);
    draWLineFromPoint(context, platform::Point(0, 0.25), platform::Point(W, 0.25), dark, 0.5);
    draWLineFromPoint(context, platform::Point(0, 0.75), platform::Point(W, 0.75), light, 0.5);
    draWLineFromPoint(context, platform::Point(0, H - 0.75), platform::Point(W, H - 0.75), dark, 0.5);
    draWLineFromPoint(context, platform::Point(0, H - 0.25), platform::Point(W, H - 0.25), light, 0.5);
}

void KQTabView::draWLineFromPoint(platform::GraphicsContext& context, platform::Point from, platform::Point to,
                                  platform::Color colour, double width) {
    platform::BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    context.setStrokeColor(colour);
    context.setLineWidth(width);
    context.strokePath(path);
}
