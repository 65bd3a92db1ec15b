#include "platform/kits/LocalNotifications.h"

#include <ctime>
#include <mutex>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {

namespace {
std::mutex gNotificationsMutex;
LocalNotifications::Presenter gNotificationsPresenter;

std::string localTimeText(double seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// Appends one line to the log, the file written whole each time.
void record(const LocalNotification& notification) {
    std::string line;
    if (!jsonDump(Json{{"time", localTimeText(wallNow())}, {"alertBody", notification.alertBody}}, line)) {
        logWarning("a local notification that is not UTF-8 text is not recorded");
        return;
    }
    const std::string path = LocalNotifications::logPath();
    std::string text = readFile(path).value_or("");
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += line + "\n";
    if (!makeDirectories(Paths::dataDir()) || !writeFileAtomic(path, text, 0600)) {
        logWarning("cannot record a local notification in " + path);
    }
}
}  // namespace

void LocalNotifications::setPresenter(Presenter presenter) {
    std::lock_guard<std::mutex> lock(gNotificationsMutex);
    gNotificationsPresenter = std::move(presenter);
}

std::string LocalNotifications::logPath() { return joinPath(Paths::dataDir(), "notices.log"); }

void LocalNotifications::presentNow(const LocalNotification& notification) {
    Presenter presenter;
    {
        std::lock_guard<std::mutex> lock(gNotificationsMutex);
        record(notification);
        presenter = gNotificationsPresenter;
    }
    if (presenter) {
        presenter(notification);
    } else {
        logInfo("local notification: " + notification.alertBody);
    }
}

}  // namespace platform
