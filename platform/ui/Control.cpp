/*
 * Turns touches into highlight changes and control events, and calls the actions registered for
 * those events. A touch passes through began, moved, and ended or cancelled; these share the
 * tracking and inside flags, which the last two reset. Each handler updates the state first and
 * sends its events last, so actions see the new state. The handlers and the sender hold a shared
 * pointer to the control, so an action may release it; it must therefore be owned by a shared_ptr.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Touch.h"

namespace platform {

void Control::addTarget(const void* target, Action action, unsigned events) {
    if (!action || !events) return;
    actions_.push_back({target, std::move(action), events});
}

void Control::removeTarget(const void* target, unsigned events) {
    // Clears only the given bits: an entry for 0x41 with 0x40 removed stays for 0x01, and goes
    // once no bit is left.
    for (auto& e : actions_)
        if (!target || e.target == target) e.events &= ~events;
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [](auto& e) { return e.events == 0; }),
                   actions_.end());
}

void Control::sendActionsForControlEvents(unsigned events) {
    auto keep = shared_from_this();
    // Actions may add or remove targets while this runs; such changes take effect from the next
    // send, as the loop walks the copy.
    auto copy = actions_;
    for (auto& e : copy) {
        unsigned hit = e.events & events;
        if (!hit) continue;
        // One call per event the entry asked for.
        for (unsigned bit = 1; bit; bit <<= 1)
            if (hit & bit) e.action(this, bit);
    }
}

void Control::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Set directly, not through setHighlighted, so that stateDidChange runs once for both changes.
    if (!e) highlighted_ = false;
    stateDidChange();
    setNeedsDisplay();
}

void Control::setSelected(bool s) {
    if (selected_ == s) return;
    selected_ = s;
    stateDidChange();
    setNeedsDisplay();
}

void Control::setHighlighted(bool h) {
    if (highlighted_ == h) return;
    highlighted_ = h;
    stateDidChange();
    setNeedsDisplay();
}

unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

View::Ptr Control::hitTest(Point p, const Event* event) {
    if (!enabled_) return nullptr;
    return View::hitTest(p, event);
}

void Control::touchesBegan(const TouchSet& touches, const Event* event) {
    if (touches.empty() || !enabled_) return;
    auto keep = shared_from_this();
    Touch* t = touches.front().get();
    tracking_ = beginTracking(t, event);
    touchInside_ = true;
    setHighlighted(true);
    unsigned ev = ControlEventTouchDown;
    if (t->tapCount > 1) ev |= ControlEventTouchDownRepeat;
    sendActionsForControlEvents(ev);
}

void Control::touchesMoved(const TouchSet& touches, const Event* event) {
    if (touches.empty() || !enabled_) return;
    auto keep = shared_from_this();
    Touch* t = touches.front().get();
    bool inside = pointInside(t->locationInView(this), event);
    // The old value tells a crossing from a plain drag: leaving the bounds sends 0x08 and 0x20
    // together, 0x28.
    bool was = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    if (tracking_) tracking_ = continueTracking(t, event);
    unsigned ev = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    if (inside && !was) ev |= ControlEventTouchDragEnter;
    if (!inside && was) ev |= ControlEventTouchDragExit;
    sendActionsForControlEvents(ev);
}

void Control::touchesEnded(const TouchSet& touches, const Event* event) {
    if (touches.empty()) return;
    auto keep = shared_from_this();
    Touch* t = touches.front().get();
    bool inside = pointInside(t->locationInView(this), event);
    if (tracking_) endTracking(t, event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    // Checked after the reset, so a control disabled during a touch still ends tracking but sends
    // nothing.
    if (!enabled_) return;
    sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const TouchSet&, const Event* event) {
    auto keep = shared_from_this();
    if (tracking_) cancelTracking(event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

}  // namespace platform
