// The lifecycle notices and the background upload of visit records.

#include "shell/KQLifecycleNotices.h"

#include <memory>

#include "api/KQLogUpload.h"
#include "foundation/KQUtility.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/UsageAnalytics.h"
#include "platform/ui/Application.h"

void KQLifecycleNotices::willResignActive(const void* sender) {
    platform::NotificationCenter::defaultCenter().post("VN_APP_RESIGNACTIVE", sender);
}

// The notice and the analytics stop happen before this returns; only `inBackground` is put off to
// the run loop.
void KQLifecycleNotices::didEnterBackground(const void* sender, std::function<void()> inBackground) {
    platform::NotificationCenter::defaultCenter().post("insertBackground", sender);
    platform::UsageAnalytics::sharedInstance().stop();
    auto& app = platform::Application::shared();
    // The id is shared because the expiry handler is built before beginBackgroundTask returns it.
    // Zero means there is no task left to end.
    auto task = std::make_shared<platform::Application::BackgroundTaskIdentifier>(0);
    *task = app.beginBackgroundTask([task] {
        platform::Application::shared().endBackgroundTask(*task);
        *task = 0;
    });
    // Whichever of this block and the expiry handler comes first ends the task and zeroes the id.
    // With id 7, an expiry ends 7 and stores 0; this block then still runs `inBackground` but
    // skips the second end.
    platform::RunLoop::main().post([inBackground = std::move(inBackground), task] {
        // An empty function is allowed; the task is still ended below.
        if (inBackground) inBackground();
        if (*task) platform::Application::shared().endBackgroundTask(*task);
        *task = 0;
    });
}

void KQLifecycleNotices::willEnterForeground(const void* sender) {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post("outBackground", sender);
    center.post("VN_GoHome_MSG", sender);
}

void KQLifecycleNotices::didBecomeActive(const void* sender) {
    platform::Application::shared().setApplicationIconBadgeNumber(0);
    platform::NotificationCenter::defaultCenter().post("VN_APP_BECOMEACTIVE", sender);
}

void KQLifecycleNotices::uploadVisitRecords() {
    platform::Json records = platform::UserDefaults::standard().object(KQLogUpload::kVisitStatisticsKey);
    // A missing or non-array value counts as no records, and the network is not checked.
    if (!records.is_array() || records.empty()) return;
    if (!KQUtility::isWifi()) return;
    // A failed delivery is only logged; nothing here retries it.
    KQLogUpload::uploadVisitRecords([](bool delivered) {
        if (!delivered) platform::logDebug("uploadVisitStatisticsData: not delivered");
    });
}
