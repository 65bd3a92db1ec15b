#pragma once
// The network watch of the shell: follows the internet monitor, merges the
// changes that come within 0.2 s and reports the status (0 none, 1 Wi-Fi,
// 2 mobile data) when it differs from the last one reported.

#include <functional>
#include <memory>

#include "platform/core/NotificationCenter.h"

namespace platform {
class Timer;
}

class KQNetworkWatch : public std::enable_shared_from_this<KQNetworkWatch> {
public:
    using Report = std::function<void(int status)>;
    explicit KQNetworkWatch(Report report);

    // Observes the monitor and starts it; its first report is the status it
    // starts with.
    void start();
    // A change the monitor posted.
    void changed(const platform::Notification& notification);
    // Arms the merge timer unless it already runs.
    void merge();
    // The merge timer's end: reports a new status.
    void settle();
    // The status last seen (0 before the first).
    int lastStatus() const { return lastStatus_; }

private:
    Report report_;
    std::shared_ptr<platform::Timer> netTimer;
    int lastStatus_ = 0;
    platform::ObserverToken observer_;
};
