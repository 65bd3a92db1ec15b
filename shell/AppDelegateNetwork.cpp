// The network watch (KQNetworkWatch) and the lifecycle notices
// (KQLifecycleNotices).

#include "foundation/KQUtility.h"
#include "platform/kits/UsageAnalytics.h"
#include "shell/AppDelegate.h"
#include "shell/KQLifecycleNotices.h"
#include "shell/KQNetworkWatch.h"

KQNetworkWatch& AppDelegate::networkWatch() {
    if (!networkWatch_) {
        std::weak_ptr<AppDelegate> weak = weak_from_this();
        networkWatch_ = std::make_shared<KQNetworkWatch>([weak](int status) {
            if (auto self = weak.lock())
                platform::NotificationCenter::defaultCenter().post("checkNet", self.get(), std::any(status));
        });
    }
    return *networkWatch_;
}

void AppDelegate::checkNetWork() { networkWatch().start(); }

int AppDelegate::lastPostedNetworkStatus() const { return networkWatch_ ? networkWatch_->lastStatus() : 0; }

void AppDelegate::applicationWillResignActive() {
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
