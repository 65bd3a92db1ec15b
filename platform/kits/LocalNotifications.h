#pragma once
// Local notifications: a notice the application gives the user by itself,
// with no server, presented at once. The phone shows it as a banner.
//
// The stand-in records each one, one JSON line ({"time": "yyyy-MM-dd
// HH:mm:ss" local time, "alertBody": text}), in <data dir>/notices.log, and
// hands it to the presenter, which the desktop host fills with a banner at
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
};

}  // namespace platform
