// The network watch and the lifecycle notices (KQLifecycleNotices).

#include <cassert>

#include "foundation/KQUtility.h"
#include "platform/kits/UsageAnalytics.h"
#include "platform/net/Reachability.h"
#include "shell/AppDelegate.h"
#include "shell/KQLifecycleNotices.h"

// Turns connection changes into "checkNet" posts and hands the application's lifecycle calls on,
// mostly to KQLifecycleNotices. A change notice passes through reachabilityChanged and
// updateInterfaceWithReachability to a 0.2 s one-shot timer, and timerCallBack then reads the
// status and posts it if it differs from the last one. checkNetWork sets up the monitor and the
// observer this path relies on; without a monitor the status reads as 0.
void AppDelegate::checkNetWork() {
    reachability = &platform::Reachability::internet();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    reachabilityObserver_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        platform::Reachability::kChangedNotification, nullptr, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->reachabilityChanged(n);
        }));
    reachability->startNotifier();
    // The first reading is the status the monitor starts with.
    updateInterfaceWithReachability(*reachability);
}

void AppDelegate::reachabilityChanged(const platform::Notification& notification) {
    // The monitors post with themselves as the sender.
    auto& internet = platform::Reachability::internet();
    auto& wifi = platform::Reachability::localWiFi();
    assert(notification.sender == &internet || notification.sender == &wifi);
    updateInterfaceWithReachability(notification.sender == &wifi ? wifi : internet);
}

void AppDelegate::updateInterfaceWithReachability(platform::Reachability&) {
    // A running timer is not restarted: notices at 0, 0.1 and 0.15 s give one reading at 0.2 s,
    // which sees the latest state.
    if (netTimer && netTimer->isValid()) return;  // changes within 0.2 s are merged
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    netTimer = platform::Timer::scheduled(0.2, false, [weak](platform::Timer& timer) {
        if (auto self = weak.lock()) self->timerCallBack(timer);
    });
}

void AppDelegate::timerCallBack(platform::Timer&) {
    // The delegate's own monitor, whichever one reported the change.
    int status = reachability ? reachability->currentStatus() : 0;
    // Only a changed value from 0 to 2 is posted: readings 1, 1, 2 post the second 1 not at all. A
    // value outside the range is still remembered below, so a following 1 counts as a change.
    if (status >= 0 && status <= 2 && status != lastPostedNetworkStatus_)
        platform::NotificationCenter::defaultCenter().post("checkNet", this, std::any(status));
    lastPostedNetworkStatus_ = status;
    if (netTimer) netTimer->invalidate();
    netTimer.reset();
}

int AppDelegate::lastPostedNetworkStatus() const { return lastPostedNetworkStatus_; }

void AppDelegate::applicationWillResignActive() {
    // Keeps the status the timer last handled, not a fresh reading.
    appActiveNetworkStatus = lastPostedNetworkStatus();
    KQLifecycleNotices::willResignActive(this);
}

void AppDelegate::applicationDidEnterBackground() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    KQLifecycleNotices::didEnterBackground(this, [weak] {
        if (auto self = weak.lock()) self->uploadVisitStatisticsData();
    });
}

void AppDelegate::applicationWillEnterForeground() { KQLifecycleNotices::willEnterForeground(this); }

void AppDelegate::applicationDidBecomeActive() { KQLifecycleNotices::didBecomeActive(this); }

void AppDelegate::applicationWillTerminate() { platform::UsageAnalytics::sharedInstance().stop(); }

int AppDelegate::supportedInterfaceOrientationsForWindow() const { return KQUtility::shouldOrientationAll() ? 30 : 2; }

void AppDelegate::uploadVisitStatisticsData() { KQLifecycleNotices::uploadVisitRecords(); }
