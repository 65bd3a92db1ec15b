// The network watch, the lifecycle notices and the background upload of
// visit records.

#include <cassert>

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/UsageAnalytics.h"
#include "platform/ui/Application.h"
#include "platform/net/Reachability.h"
#include "shell/AppDelegate.h"

using platform::Json;

void AppDelegate::checkNetWork() {
    auto& monitor = platform::Reachability::internet();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    observers_.emplace_back(platform::NotificationCenter::defaultCenter().addObserver(
        platform::Reachability::kChangedNotification, nullptr, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->reachabilityChanged(n);
        }));
    monitor.startNotifier();
    // The monitor's first report: the status it starts with.
    updateInterfaceWithReachability();
}

void AppDelegate::reachabilityChanged(const platform::Notification& notification) {
    // The monitors post with themselves as the sender.
    assert(notification.sender == &platform::Reachability::internet() ||
           notification.sender == &platform::Reachability::localWiFi());
    updateInterfaceWithReachability();
}

void AppDelegate::updateInterfaceWithReachability() {
    if (netTimer && netTimer->isValid()) return;  // changes within 0.2 s are merged
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    netTimer = platform::Timer::scheduled(0.2, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->timerCallBack();
    });
}

void AppDelegate::timerCallBack() {
    int status = platform::Reachability::internet().currentStatus();
    if (status >= 0 && status <= 2 && status != lastNetStatus_) {
        platform::NotificationCenter::defaultCenter().post("checkNet", this, std::any(status));
    }
    lastNetStatus_ = status;
    if (netTimer) netTimer->invalidate();
    netTimer.reset();
}

void AppDelegate::applicationWillResignActive() {
    appActiveNetworkStatus = lastNetStatus_;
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
    auto& defaults = platform::UserDefaults::standard();
    Json records = defaults.object("visitStatistics");
    if (!records.is_array() || records.empty()) return;
    if (!KQUtility::isWifi()) return;
    Json amended = Json::array();
    for (const Json& record : records) {
        Json copy = record.is_object() ? record : Json::object();
        copy["@timestamp"] = KQUtility::utcTimeStampFromDate(platform::wallNow());
        copy["@version"] = "1";
        amended.push_back(copy);
    }
    size_t sent = records.size();
    auto request = std::make_shared<KQHttpHelper>();
    request->send(
        kqop::uploadAppLog, Json{{"logModels", amended}, {"appName", "visitrecord"}},
        [sent](int, const Json& answer) {
            if (platform::jsonText(answer, "code") != "0") return;
            // Only the records that went out are removed; records the screens
            // appended meanwhile wait for the next upload.
            auto& store = platform::UserDefaults::standard();
            Json now = store.object("visitStatistics");
            if (now.is_array() && now.size() > sent) {
                Json rest(now.begin() + static_cast<long>(sent), now.end());
                store.set("visitStatistics", rest);
            } else {
                store.remove("visitStatistics");
            }
            store.synchronize();
        },
        [](int, const platform::URLError& error) {
            platform::logDebug("uploadVisitStatisticsData: " + error.message);
        });
}
