// The network watch: the internet monitor's changes merged over 0.2 s.

#include "shell/KQNetworkWatch.h"

#include <cassert>

#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"

KQNetworkWatch::KQNetworkWatch(Report report) : report_(std::move(report)) {}

// The watch must already be held by a shared_ptr: otherwise weak_from_this() is empty and neither
// the observer nor the timer reaches it.
void KQNetworkWatch::start() {
    auto& monitor = platform::Reachability::internet();
    std::weak_ptr<KQNetworkWatch> weak = weak_from_this();
    observer_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        platform::Reachability::kChangedNotification, nullptr, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->changed(n);
        }));
    monitor.startNotifier();
    // Checks the starting status 0.2 s later even if the monitor posts nothing.
    merge();
}

void KQNetworkWatch::changed(const platform::Notification& notification) {
    // The monitors post with themselves as the sender.
    assert(notification.sender == &platform::Reachability::internet() ||
           notification.sender == &platform::Reachability::localWiFi());
    (void)notification;
    merge();
}

void KQNetworkWatch::merge() {
    // A running timer is not extended: changes at 0, 0.05 and 0.15 s end in one settle() at 0.2 s.
    if (netTimer && netTimer->isValid()) return;  // changes within 0.2 s are merged
    std::weak_ptr<KQNetworkWatch> weak = weak_from_this();
    netTimer = platform::Timer::scheduled(0.2, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->settle();
    });
}

void KQNetworkWatch::settle() {
    // The status is read now, not taken from the notifications, so going from 1 to 0 and back to 1
    // within the window reports nothing.
    int status = platform::Reachability::internet().currentStatus();
    if (status >= 0 && status <= 2 && status != lastStatus_ && report_) report_(status);
    // Stored even when out of range or unreported, so the next comparison is with the last status
    // seen.
    lastStatus_ = status;
    if (netTimer) netTimer->invalidate();
    netTimer.reset();
}
