#pragma once
// WZAlertViewStack: the process-wide queue of the alerts that have been shown
// and not yet dismissed, oldest first. Only the newest is on screen.

#include <memory>
#include <vector>

class VNAlertView;

class WZAlertViewStack {
public:
    static WZAlertViewStack& sharedInstance();

    // Shows the alert: every queued alert before it is hidden; an alert that
    // is already queued is not shown again; a new one is appended and shown.
    void push(const std::shared_ptr<VNAlertView>& alert);
    // Hides the alert and takes it out of the queue; the newest remaining
    // alert is shown again when it is in no view.
    void pop(const std::shared_ptr<VNAlertView>& alert);

    const std::vector<std::shared_ptr<VNAlertView>>& alertViews() const { return alertViews_; }
    // Empties the queue without showing anything (between tests).
    void reset() { alertViews_.clear(); }

private:
    WZAlertViewStack() = default;
    std::vector<std::shared_ptr<VNAlertView>> alertViews_;
};
