// The network watch (KQNetworkWatch), the lifecycle notices and the background upload of
// visit records.

#include "api/KQLogUpload.h"
#include "foundation/KQUtility.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/UsageAnalytics.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"
#include "shell/KQNetworkWatch.h"

using platform::Json;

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
    platform::NotificationCenter::defaultCenter().post("VN_APP_RESIGNACTIVE", this);
}

void AppDelegate::applicationDidEnterBackground() {
    platform::NotificationCenter::defaultCenter().post("insertBackground", this);
    platform::UsageAnalytics::sharedInstance().stop();
    auto& app = platform::Application::shared();
    auto task = std::make_shared<platform::Application::BackgroundTaskIdentifier>(0);
    *task = app.beginBackgroundTask([task] {
        platform::Application::shared().endBackgroundTask(*task);
        *task = 0;
    });
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    platform::RunLoop::main().post([weak, task] {
        if (auto self = weak.lock()) self->uploadVisitStatisticsData();
        if (*task) platform::Application::shared().endBackgroundTask(*task);
        *task = 0;
    });
}

void AppDelegate::applicationWillEnterForeground() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post("outBackground", this);
    center.post("VN_GoHome_MSG", this);
}

void AppDelegate::applicationDidBecomeActive() {
    platform::Application::shared().setApplicationIconBadgeNumber(0);
    platform::NotificationCenter::defaultCenter().post("VN_APP_BECOMEACTIVE", this);
}

void AppDelegate::applicationWillTerminate() { platform::UsageAnalytics::sharedInstance().stop(); }

int AppDelegate::supportedInterfaceOrientationsForWindow() const { return KQUtility::shouldOrientationAll() ? 30 : 2; }

void AppDelegate::uploadVisitStatisticsData() {
    Json records = platform::UserDefaults::standard().object(KQLogUpload::kVisitStatisticsKey);
    if (!records.is_array() || records.empty()) return;
    if (!KQUtility::isWifi()) return;
    KQLogUpload::uploadVisitRecords([](bool delivered) {
        if (!delivered) platform::logDebug("uploadVisitStatisticsData: not delivered");
    });
}
