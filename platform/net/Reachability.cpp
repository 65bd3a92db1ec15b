/*
 * Works out a three-state network status and posts a notification when it changes. A reading takes
 * the forced value first, then the setting, then the kernel's route tables. While a monitor is
 * notifying, a repeating timer compares each reading with the last one and posts only on a
 * difference. The forced value is shared by both monitors under a mutex; the timer and last
 * reading have no lock.
 */
#include "platform/net/Reachability.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace platform {

namespace {
std::mutex gForcedMutex;
std::optional<int> gForced;

// Rounds down to a state and limits the range: 1.7 gives 1, 5 gives 2, and -3 or NaN gives 0.
int clampStatus(double v) {
    if (v >= 2) return Reachability::ReachableViaWiFi;
    if (v >= 1) return Reachability::ReachableViaWWAN;
    return Reachability::NotReachable;
}

// A default route on an interface that is up (IPv4 or IPv6).
bool hasDefaultRoute() {
    {
        std::ifstream in("/proc/net/route");
        std::string line;
        std::getline(in, line);  // column titles
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string iface, dest, gateway, flags;
            if (!(fields >> iface >> dest >> gateway >> flags)) continue;
            // The flags column is hexadecimal text, so "0003" has the up bit set.
            unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
            if (dest == "00000000" && (f & 0x1) && iface != "lo") return true;  // RTF_UP
        }
    }
    std::ifstream in6("/proc/net/ipv6_route");
    std::string line;
    while (std::getline(in6, line)) {
        std::istringstream fields(line);
        std::string dest, destLen, src, srcLen, next, metric, refs, use, flags, iface;
        if (!(fields >> dest >> destLen >> src >> srcLen >> next >> metric >> refs >> use >> flags >> iface)) continue;
        unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
        // A default route has an all-zero destination with prefix length 00; one without a next
        // hop is passed over.
        if (dest == std::string(32, '0') && destLen == "00" && (f & 0x1) && iface != "lo" &&
            next != std::string(32, '0')) {
            return true;
        }
    }
    return false;
}
}  // namespace

Reachability::Reachability(bool wifiOnly) : wifiOnly_(wifiOnly) {}

Reachability& Reachability::internet() {
    static Reachability r(false);
    return r;
}

Reachability& Reachability::localWiFi() {
    static Reachability r(true);
    return r;
}

int Reachability::read() {
    {
        std::lock_guard<std::mutex> lock(gForcedMutex);
        if (gForced) return *gForced;
    }
    Json setting = Settings::shared().get("net.forceStatus");
    if (setting.is_number()) return clampStatus(setting.get<double>());
    if (setting.is_string() && !setting.get<std::string>().empty()) {
        // Text that does not start with a number reads as 0, so it means not reachable; an empty
        // string falls through to the routes.
        return clampStatus(std::atof(setting.get<std::string>().c_str()));
    }
    // On the desktop a connected network counts as Wi-Fi, for the internet
    // and the local Wi-Fi alike.
    return hasDefaultRoute() ? ReachableViaWiFi : NotReachable;
}

int Reachability::currentStatus() { return read(); }

void Reachability::startNotifier(double interval) {
    stopNotifier();
    // The baseline is read before the timer starts, so the first tick posts only if the status has
    // changed since.
    last_ = read();
    timer_ = Timer::scheduled(interval > 0 ? interval : 2.0, true, [this](Timer&) { check(); });
}

void Reachability::stopNotifier() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    last_ = -1;
}

bool Reachability::isNotifying() const { return timer_ && timer_->isValid(); }

void Reachability::check() {
    // forceStatus() calls this on both monitors, including those that are not watching.
    if (!isNotifying()) return;
    int now = read();
    if (now == last_) return;
    // Stored before posting, so an observer that triggers another check does not get the same
    // change twice.
    last_ = now;
    NotificationCenter::defaultCenter().post(kChangedNotification, this, now);
}

void Reachability::forceStatus(std::optional<int> status) {
    {
        // The lock must end with this block: notify() reaches read(), which takes the same
        // non-recursive mutex.
        std::lock_guard<std::mutex> lock(gForcedMutex);
        gForced = status ? std::optional<int>(clampStatus(*status)) : std::nullopt;
    }
    auto notify = [] {
        internet().check();
        localWiFi().check();
    };
    if (RunLoop::main().isMainThread()) {
        notify();
    } else {
        RunLoop::main().post(notify);
    }
}

}  // namespace platform
