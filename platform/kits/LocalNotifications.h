#pragma once
// Local notifications: a notice the application gives the user by itself,
// with no server, presented at once. The phone shows it as a banner.
//
// The stand-in records each one, one JSON line ({"time": "yyyy-MM-dd
// HH:mm:ss" local time, "alertBody": text}), appended to
// <data dir>/notices.log on a thread of its own (a log that reached
// "notices.maxLogBytes" is renamed notices.log.1 first), and hands it to
// the presenter, which the desktop host fills with a banner at
// the top of the window for 3 s; without a presenter it goes to the log.

#include <functional>
#include <string>

namespace platform {

struct LocalNotification {
    std::string alertBody;
};

class LocalNotifications {
public:
    using Presenter = std::function<void(const LocalNotification& notification)>;
    static void setPresenter(Presenter presenter);
    // Records the notification and presents it; any thread.
    static void presentNow(const LocalNotification& notification);
    // Where they are recorded.
    static std::string logPath();
    // Waits until every notification presented so far is in the log.
    static void waitUntilRecorded();
};

}  // namespace platform
