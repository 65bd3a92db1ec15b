/*
 * Builds, shows and takes down modal panels, each in a window of its own at the alert level.
 * Showing lays out the panel from the current titles, opens the window and records the panel in a
 * registry of weak pointers; a click comes back through a closure into
 * dismissWithClickedButtonIndex(), which tells the delegate and onClick, closes the window and
 * drops the registry entry. The alert registry also acts as a stack: only the newest alert's
 * window is showing, and dismissing an alert uncovers the one at the back. Panels must be owned by
 * a shared_ptr before they are shown, since showing calls shared_from_this().
 */
#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// Entries are in the order shown, newest at the back. They are weak, so being listed here doesn't
// keep an alert alive, and readers have to lock each one.
std::vector<std::weak_ptr<AlertView>>& alertRegistry() {
    static std::vector<std::weak_ptr<AlertView>> r;
    return r;
}
std::vector<std::weak_ptr<ActionSheet>>& sheetRegistry() {
    static std::vector<std::weak_ptr<ActionSheet>> r;
    return r;
}

// Shared by both panels. The size 17 font is the alert's; the action sheet sets its own size 20
// font on the title label afterwards.
std::shared_ptr<Button> makeButton(const std::string& title, bool bold, Color color) {
    auto b = std::make_shared<Button>();
    b->setTitle(title);
    b->setTitleColor(color);
    b->titleLabel()->setFont(bold ? Font::boldSystemFont(17) : Font::systemFont(17));
    b->setBackgroundImage(Image::withColor(Color::white(0.85)), ControlStateHighlighted);
    return b;
}

// A separator that only draws: with interaction off it takes no touches where it borders a button.
std::shared_ptr<View> line(const Rect& r) {
    auto v = std::make_shared<View>(r);
    v->setBackgroundColor(Color::separator());
    v->setUserInteractionEnabled(false);
    return v;
}

// A window at the alert level that keeps the previous key window to give
// the keyboard back to.
std::shared_ptr<Window> makeAlertWindow(std::weak_ptr<Window>& previousKey) {
    previousKey = Application::shared().keyWindow();
    auto w = std::make_shared<Window>();
    w->setWindowLevel(WindowLevelAlert);
    w->makeKeyAndVisible();
    return w;
}

// Hides and drops the window an alert or sheet was shown in.
void closeAlertWindow(std::shared_ptr<Window>& window) {
    // The window is hidden and removed from the application while this reference still holds it,
    // and reset last because removeWindow() is given the raw pointer. The parameter is the
    // caller's own member, so that becomes null too; a null window is accepted.
    if (window) {
        window->setHidden(true);
        Application::shared().removeWindow(window.get());
    }
    window.reset();
}

// Removes `self` (and any entry already gone) from a registry of shown ones.
template <class T>
void unregister(std::vector<std::weak_ptr<T>>& reg, const T* self) {
    // remove_if keeps the remaining entries in order, so back() is still the newest. Clearing dead
    // entries at the same time lets the caller take an empty registry to mean that nothing is left
    // on screen.
    reg.erase(std::remove_if(reg.begin(), reg.end(),
                             [&](auto& w) {
                                 auto a = w.lock();
                                 return !a || a.get() == self;
                             }),
              reg.end());
}

// The key window goes back to the application's first normal window.
void restoreKeyWindow() {
    // Stops at the first match in the order of windows(). If every normal window is hidden, the
    // key window is left as it is.
    for (auto& w : Application::shared().windows())
        if (w->windowLevel() == WindowLevelNormal && !w->isHidden()) {
            w->makeKeyWindow();
            break;
        }
}

}  // namespace

// --- AlertView ----------------------------------------------------------------------

AlertView::AlertView(const std::string& t, const std::string& m, std::weak_ptr<AlertViewDelegate> d,
                     const std::string& cancel, const std::vector<std::string>& others)
    : title(t), message(m), delegate(std::move(d)) {
    // An empty cancel title adds no button and leaves cancelIndex_ at -1, so the other buttons
    // start at index 0 instead of 1.
    if (!cancel.empty()) {
        buttons_.push_back(cancel);
        cancelIndex_ = 0;
    }
    for (auto& o : others) buttons_.push_back(o);
}

AlertView::~AlertView() = default;

// The new button takes the next free index, and cancelIndex_ doesn't move. build() reads the list
// when the alert is shown, so buttons added up to and including willPresentAlertView() get a view.
int AlertView::addButtonWithTitle(const std::string& t) {
    buttons_.push_back(t);
    return static_cast<int>(buttons_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(int i) const {
    // The bounds check also covers -1, so the result of cancelButtonIndex() or
    // firstOtherButtonIndex() can be passed in directly and gives an empty string when there is no
    // such button.
    if (i < 0 || i >= static_cast<int>(buttons_.size())) return {};
    return buttons_[static_cast<size_t>(i)];
}

// With a cancel button at 0 and two others this gives 1; without a cancel button it gives 0; with
// nothing but a cancel button, or no buttons, it gives -1.
int AlertView::firstOtherButtonIndex() const {
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) return i;
    return -1;
}

std::string AlertView::visibleText() const { return noticeText(title); }

// Lays the panel out from top to bottom, with y as the running offset inside it; the final y is
// the panel's height. With a title 20 high, a message 16 high and two buttons, y goes 20, 44, 64,
// 80, 124.5. On a 320 by 480 screen the panel then sits at (25, 177.75).
void AlertView::build() {
    // Clears what an earlier show() built. The loop runs over a copy because removeFromSuperview()
    // changes the subview list being walked.
    for (auto& s : std::vector<Ptr>(subviews())) s->removeFromSuperview();
    buttonViews_.clear();
    Rect screen = Application::shared().screenBounds();
    setFrame(screen);
    setBackgroundColor(Color::black().withAlpha(0.4));
    const double W = 270;
    panel_ = std::make_shared<View>();
    panel_->setBackgroundColor(Color::white().withAlpha(0.97));
    panel_->layer()->setCornerRadius(12);
    panel_->setClipsToBounds(true);
    double y = 20;
    if (!title.empty()) {
        auto l = std::make_shared<Label>();
        l->setFont(Font::boldSystemFont(17));
        l->setNumberOfLines(0);
        l->setTextAlignment(TextAlignment::Center);
        l->setText(noticeText(title));
        Size s = l->sizeThatFits({W - 32, 0});
        l->setFrame({16, y, W - 32, s.height});
        panel_->addSubview(l);
        y += s.height + 4;
    }
    if (!message.empty()) {
        auto l = std::make_shared<Label>();
        l->setFont(Font::systemFont(13));
        l->setNumberOfLines(0);
        l->setTextAlignment(TextAlignment::Center);
        l->setText(noticeText(message));
        l->setCharactersInOrder(messageInCharacterOrder);
        Size s = l->sizeThatFits({W - 32, 0});
        // A long message is cut so that the title and buttons still have room: on a screen 480
        // high it gets at most 280.
        double h = std::min(s.height, screen.height() - 200);
        l->setFrame({16, y, W - 32, h});
        panel_->addSubview(l);
        y += h + 4;
    }
    y += 16;
    int n = numberOfButtons();
    // The closure holds a weak pointer because the alert owns its buttons through buttonViews_; a
    // strong one would make a cycle and the alert would never be freed. The static cast is sound
    // because the pointer comes from this same alert.
    auto click = [this](int i) {
        std::weak_ptr<View> weak = weak_from_this();
        return [weak, i](Control*, unsigned) {
            if (auto s = std::static_pointer_cast<AlertView>(weak.lock())) s->dismissWithClickedButtonIndex(i, true);
        };
    };
    // Sized before any button is made, since the rows below may be created out of index order and
    // each view is stored under its button's index.
    buttonViews_.resize(static_cast<size_t>(n));
    // Two buttons share one row in index order, each 135 wide. Here the button that isn't the
    // cancel one is bold, and neither is when there is no cancel button; in the stacked layout
    // below the bold one is the cancel button.
    if (n == 2) {
        panel_->addSubview(line({0, y, W, 0.5}));
        for (int i = 0; i < 2; ++i) {
            auto b = makeButton(buttons_[static_cast<size_t>(i)], i != cancelIndex_ && cancelIndex_ >= 0,
                                Color::systemBlue());
            b->setFrame({i * W / 2, y + 0.5, W / 2, 44});
            b->addTarget(this, click(i), ControlEventTouchUpInside);
            panel_->addSubview(b);
            buttonViews_[static_cast<size_t>(i)] = b;
        }
        panel_->addSubview(line({W / 2, y, 0.5, 44.5}));
        y += 44.5;
    } else {
        // One per row; the cancel button at the bottom.
        std::vector<int> order;
        for (int i = 0; i < n; ++i)
            if (i != cancelIndex_) order.push_back(i);
        // With three buttons and cancel at 0 the rows run 1, 2, 0. Only the position on screen
        // changes: clicks still report the original index.
        if (cancelIndex_ >= 0) order.push_back(cancelIndex_);
        for (int i : order) {
            panel_->addSubview(line({0, y, W, 0.5}));
            auto b = makeButton(buttons_[static_cast<size_t>(i)], i == cancelIndex_, Color::systemBlue());
            b->setFrame({0, y + 0.5, W, 44});
            b->addTarget(this, click(i), ControlEventTouchUpInside);
            panel_->addSubview(b);
            buttonViews_[static_cast<size_t>(i)] = b;
            y += 44.5;
        }
    }
    // The frame can only be set now, because the height and the vertical centring depend on the
    // final y.
    panel_->setFrame({(screen.width() - W) / 2, (screen.height() - y) / 2, W, y});
    addSubview(panel_);
}

void AlertView::show() {
    if (visible_) return;
    // Throws std::bad_weak_ptr if no shared_ptr owns the alert, so create it with make() and not
    // on the stack.
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    // Told before build(), so a title, message or button the delegate changes here still appears.
    if (auto d = delegate.lock()) d->willPresentAlertView(this);
    build();
    static std::weak_ptr<Window> previousKey;
    window_ = makeAlertWindow(previousKey);
    window_->addSubview(self);
    visible_ = true;
    // Added before the loop below, which hides the window of each other alert. Those alerts stay
    // registered and keep visible_ true, waiting to be uncovered.
    alertRegistry().push_back(self);
    // Only the newest alert shows.
    for (auto& w : alertRegistry())
        if (auto a = w.lock()) a->window_->setHidden(a.get() != this);
    window_->setHidden(false);
    if (auto d = delegate.lock()) d->didPresentAlertView(this);
}

// Runs in a fixed order: click, will-dismiss, teardown, did-dismiss. An index past the last button
// does nothing, while a negative one closes the alert without any click being reported, though
// both dismiss calls still receive it.
void AlertView::dismissWithClickedButtonIndex(int index, bool animated) {
    if (!visible_) return;
    if (index >= numberOfButtons()) return;
    // Keeps the alert alive to the end of the method; a callback or removeFromSuperview() may
    // release the other references while members are still needed.
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (index >= 0) {
        if (auto d = delegate.lock()) d->alertViewClickedButtonAtIndex(this, index);
        if (onClick) onClick(index);
    }
    if (auto d = delegate.lock()) d->alertViewWillDismissWithButtonIndex(this, index);
    visible_ = false;
    removeFromSuperview();
    closeAlertWindow(window_);
    auto& reg = alertRegistry();
    // Must come before the back of the registry is read, or this alert could be picked as the next
    // to show. An alert opened by a click callback is already at the back by now, so its window
    // stays up.
    unregister(reg, this);
    if (!reg.empty())
        if (auto top = reg.back().lock())
            if (top->window_) top->window_->setHidden(false);
    // While another alert remains, no normal window is made key.
    if (reg.empty()) restoreKeyWindow();
    // Comes last, so an alert shown from this callback takes the key window after
    // restoreKeyWindow() has run and doesn't lose it again.
    if (auto d = delegate.lock()) d->alertViewDidDismissWithButtonIndex(this, index);
}

// Includes alerts covered by a newer one. The result is a separate list of strong pointers, so a
// caller can dismiss alerts while looping over it.
std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
    std::vector<std::shared_ptr<AlertView>> out;
    for (auto& w : alertRegistry())
        if (auto a = w.lock()) out.push_back(a);
    return out;
}

// --- ActionSheet -------------------------------------------------------------------

ActionSheet::ActionSheet(const std::string& t, std::weak_ptr<ActionSheetDelegate> d, const std::string& cancel,
                         const std::string& destructive, const std::vector<std::string>& others)
    : title(t), delegate(std::move(d)) {
    if (!destructive.empty()) {
        destructiveIndex_ = 0;
        buttons_.push_back(destructive);
    }
    for (auto& o : others) buttons_.push_back(o);
    if (!cancel.empty()) {
        // Taken just before the push, so it is the index cancel is about to get: with a
        // destructive button and two others, cancel is 3. A button added later gets 4, yet is
        // still drawn above cancel, because showInView() places cancel separately.
        cancelIndex_ = static_cast<int>(buttons_.size());
        buttons_.push_back(cancel);
    }
}

ActionSheet::~ActionSheet() = default;

int ActionSheet::addButtonWithTitle(const std::string& t) {
    buttons_.push_back(t);
    return static_cast<int>(buttons_.size()) - 1;
}

std::string ActionSheet::buttonTitleAtIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(buttons_.size())) return {};
    return buttons_[static_cast<size_t>(i)];
}

// Skips both special buttons: with a destructive button at 0 the first other is 1. Gives -1 when
// only special buttons exist.
int ActionSheet::firstOtherButtonIndex() const {
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    return -1;
}

// Stacks the title and ordinary buttons in one rounded group, puts cancel in a block of its own 8
// below, and sets the whole against the bottom of the screen. On a 320 by 480 screen with no
// title, two ordinary buttons and cancel, the group is 115 high, cancel starts at 123, the total
// is 180 and the panel's top is at 292.
void ActionSheet::showInView(const std::shared_ptr<View>&) {
    if (visible_) return;
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    for (auto& s : std::vector<Ptr>(subviews())) s->removeFromSuperview();
    buttonViews_.clear();
    Rect screen = Application::shared().screenBounds();
    setFrame(screen);
    setBackgroundColor(Color::black().withAlpha(0.4));
    const double margin = 8, W = screen.width() - 2 * margin;
    panel_ = std::make_shared<View>();
    auto group = std::make_shared<View>();
    group->setBackgroundColor(Color::white().withAlpha(0.97));
    group->layer()->setCornerRadius(13);
    // Clipping keeps the square row backgrounds and separators inside the rounded corners. The
    // cancel button lies outside the group and so needs its own radius and clipping.
    group->setClipsToBounds(true);
    double y = 0;
    if (!title.empty()) {
        auto l = std::make_shared<Label>();
        l->setFont(Font::systemFont(13));
        l->setTextColor(Color::rgb(143, 143, 143));
        l->setNumberOfLines(0);
        l->setTextAlignment(TextAlignment::Center);
        l->setText(title);
        Size s = l->sizeThatFits({W - 32, 0});
        l->setFrame({16, 14, W - 32, s.height});
        group->addSubview(l);
        // The title has 14 above and 14 below, hence its height plus 28.
        y = s.height + 28;
    }
    buttonViews_.resize(buttons_.size());
    auto click = [this](int i) {
        // Weak for the same reason as in AlertView::build(): the sheet owns the buttons that hold
        // this closure.
        std::weak_ptr<View> weak = weak_from_this();
        return [weak, i](Control*, unsigned) {
            if (auto s = std::static_pointer_cast<ActionSheet>(weak.lock())) s->dismissWithClickedButtonIndex(i, true);
        };
    };
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i == cancelIndex_) continue;
        // Without a title the first row starts at 0 and gets no separator along the group's top
        // edge.
        if (y > 0) group->addSubview(line({0, y, W, 0.5}));
        auto b = makeButton(buttons_[static_cast<size_t>(i)], false,
                            i == destructiveIndex_ ? Color::rgb(255, 59, 48) : Color::systemBlue());
        b->titleLabel()->setFont(Font::systemFont(20));
        b->setFrame({0, y + 0.5, W, 57});
        b->addTarget(this, click(i), ControlEventTouchUpInside);
        group->addSubview(b);
        buttonViews_[static_cast<size_t>(i)] = b;
        y += 57.5;
    }
    group->setFrame({0, 0, W, y});
    panel_->addSubview(group);
    double total = y;
    if (cancelIndex_ >= 0) {
        auto b = makeButton(buttons_[static_cast<size_t>(cancelIndex_)], true, Color::systemBlue());
        b->titleLabel()->setFont(Font::boldSystemFont(20));
        b->setBackgroundColor(Color::white());
        b->layer()->setCornerRadius(13);
        b->setClipsToBounds(true);
        b->setFrame({0, y + 8, W, 57});
        b->addTarget(this, click(cancelIndex_), ControlEventTouchUpInside);
        panel_->addSubview(b);
        buttonViews_[static_cast<size_t>(cancelIndex_)] = b;
        total = y + 8 + 57;
    }
    panel_->setFrame({margin, screen.height() - total - margin, W, total});
    addSubview(panel_);
    static std::weak_ptr<Window> previousKey;
    window_ = makeAlertWindow(previousKey);
    window_->addSubview(self);
    visible_ = true;
    sheetRegistry().push_back(self);
}

// Follows the order of the alert's dismissal, and likewise a negative index closes the sheet
// without reporting a click.
void ActionSheet::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_ || index >= numberOfButtons()) return;
    // Holds the sheet until the did-dismiss call below has returned.
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    if (index >= 0) {
        if (auto d = delegate.lock()) d->actionSheetClickedButtonAtIndex(this, index);
        if (onClick) onClick(index);
    }
    if (auto d = delegate.lock()) d->actionSheetWillDismissWithButtonIndex(this, index);
    visible_ = false;
    removeFromSuperview();
    closeAlertWindow(window_);
    unregister(sheetRegistry(), this);
    restoreKeyWindow();
    if (auto d = delegate.lock()) d->actionSheetDidDismissWithButtonIndex(this, index);
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets() {
    std::vector<std::shared_ptr<ActionSheet>> out;
    for (auto& w : sheetRegistry())
        if (auto a = w.lock()) out.push_back(a);
    return out;
}

}  // namespace platform
