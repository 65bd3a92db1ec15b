#include "platform/kits/LocalNotifications.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingBound.h"
#include "platform/core/Settings.h"
#include "platform/core/Utf8.h"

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

// The log is written on a queue of its own, never on the caller's thread
// (often the main one), one line appended at a time.
SerialQueue& recorder() {
    static SerialQueue queue("notices");
    return queue;
}

// Appends one line to the log at `path`. A log that has reached its bound
// becomes NAME.1 (the one before that goes) and a new one starts; a line cut
// short by a kill is ended before the next one is added.
void append(const std::string& path, const std::string& line, unsigned long long maxBytes) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) + line.size() > maxBytes) {
        std::rename(path.c_str(), (path + ".1").c_str());
    }
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        logWarning("cannot record a local notification in " + path);
        return;
    }
    std::string text = line;
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text.insert(0, 1, '\n');
    const char* at = text.data();
    size_t left = text.size();
    bool written = true;
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    if (!written || ::fdatasync(fd) != 0) logWarning("cannot record a local notification in " + path);
    ::close(fd);
}

void record(const LocalNotification& notification) {
    std::string line = jsonDumpReplacing(
        Json{{"time", localTimeText(wallNow())}, {"alertBody", notification.alertBody}});
    line += "\n";
    const auto maxBytes = static_cast<unsigned long long>(settingBound("notices.maxLogBytes"));
    recorder().async(
        [path = LocalNotifications::logPath(), folder = Paths::dataDir(), line = std::move(line), maxBytes] {
            makeDirectories(folder);
            append(path, line, maxBytes);
        });
}
}  // namespace

void LocalNotifications::setPresenter(Presenter presenter) {
    std::lock_guard<std::mutex> lock(gNotificationsMutex);
    gNotificationsPresenter = std::move(presenter);
}

std::string LocalNotifications::logPath() { return joinPath(Paths::dataDir(), "notices.log"); }

void LocalNotifications::waitUntilRecorded() { recorder().waitIdle(); }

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
