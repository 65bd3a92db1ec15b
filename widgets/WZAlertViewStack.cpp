/*
 * Keeps the newest alert in front: push hides the queued ones and appends, pop removes one and
 * brings back the last.
 */
#include "widgets/WZAlertViewStack.h"

#include <algorithm>

#include "widgets/VNAlertView.h"

WZAlertViewStack& WZAlertViewStack::sharedInstance() {
    // Never deleted, so it stays usable during static destruction.
    static WZAlertViewStack* instance = new WZAlertViewStack();
    return *instance;
}

void WZAlertViewStack::push(const std::shared_ptr<VNAlertView>& alert) {
    if (!alert) return;
    // A copy: hiding must not disturb the walk.
    auto queued = alertViews_;
    for (const auto& each : queued) {
        if (each == alert) return;
        each->hide();
    }
    alertViews_.push_back(alert);
    alert->showInternal();
}

void WZAlertViewStack::pop(const std::shared_ptr<VNAlertView>& alert) {
    if (!alert) return;
    alert->hide();
    alertViews_.erase(std::remove(alertViews_.begin(), alertViews_.end(), alert), alertViews_.end());
    if (!alertViews_.empty()) {
        auto newest = alertViews_.back();
        // With A and B queued, popping A finds B still in a view and leaves it alone.
        if (!newest->superview()) newest->showInternal();
    }
}
