#pragma once
// A control: a view with states (highlighted, selected, enabled) that sends
// actions to its targets for control events.

#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

// Control states (a bit set; Normal is 0).
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
};

// Control events (a bit set).
enum ControlEvents : unsigned {
    ControlEventTouchDown = 1 << 0,
    ControlEventTouchDownRepeat = 1 << 1,
    ControlEventTouchDragInside = 1 << 2,
    ControlEventTouchDragOutside = 1 << 3,
    ControlEventTouchDragEnter = 1 << 4,
    ControlEventTouchDragExit = 1 << 5,
    ControlEventTouchUpInside = 1 << 6,
    ControlEventTouchUpOutside = 1 << 7,
    ControlEventTouchCancel = 1 << 8,
    ControlEventValueChanged = 1 << 12,
    ControlEventEditingDidBegin = 1 << 16,
    ControlEventEditingChanged = 1 << 17,
    ControlEventEditingDidEnd = 1 << 18,
    ControlEventEditingDidEndOnExit = 1 << 19,
    ControlEventAllTouchEvents = 0x0FFF,
    ControlEventAllEditingEvents = 0x000F0000,
    ControlEventAllEvents = 0xFFFFFFFF,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    // The action gets the control that sent it and the event.
    using Action = std::function<void(Control* sender, unsigned event)>;

    using View::View;

    // `target` identifies the action for removeTarget (may be null).
    void addTarget(const void* target, Action action, unsigned events);
    // Removes the target's actions for the events (null target: all targets).
    void removeTarget(const void* target, unsigned events = ControlEventAllEvents);
    // Calls the actions registered for any of the events.
    void sendActionsForControlEvents(unsigned events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h);
    unsigned state() const;

    ContentHorizontalAlignment contentHorizontalAlignment = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment contentVerticalAlignment = ContentVerticalAlignment::Center;

    // Tracking, for subclasses (return false to stop tracking).
    virtual bool beginTracking(Touch* touch, const Event* event) { return true; }
    virtual bool continueTracking(Touch* touch, const Event* event) { return true; }
    virtual void endTracking(Touch* touch, const Event* event) {}
    virtual void cancelTracking(const Event* event) {}

    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    Ptr hitTest(Point p, const Event* event) override;

protected:
    // Called when the state (highlighted, selected, enabled) changes.
    virtual void stateDidChange() {}

private:
    struct Entry {
        const void* target;
        Action action;
        unsigned events;
    };
    std::vector<Entry> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};

}  // namespace platform
