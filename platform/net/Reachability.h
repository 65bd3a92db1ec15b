#pragma once
// Network reachability: one three-state value, 0 none, 1 mobile data,
// 2 Wi-Fi, for the internet and for the local Wi-Fi alike. On the desktop a
// connected default route counts as Wi-Fi; the setting "net.forceStatus"
// (0, 1 or 2) or a test's forceStatus() fixes the value.

#include <memory>
#include <optional>
#include <string>

namespace platform {

class Timer;

class Reachability {
public:
    enum Status { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

    // Posted on the main thread when the status changes; the notice's object
    // is the new status (int), its sender the monitor.
    static constexpr const char* kChangedNotification = "kNetworkReachabilityChangedNotification";

    static Reachability& internet();
    static Reachability& localWiFi();

    int currentStatus();
    // Watches for changes (a check every `interval` seconds on the run loop).
    void startNotifier(double interval = 2.0);
    void stopNotifier();
    bool isNotifying() const;

    // Forces the status of both monitors (nothing: read the machine again).
    // A change is posted at once to the monitors that are notifying.
    static void forceStatus(std::optional<int> status);

private:
    explicit Reachability(bool wifiOnly);
    int read();
    void check();
    bool wifiOnly_;
    int last_ = -1;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
