/*
 * Keeps one process-wide volume in an atomic, clamps what is set and posts a notification when the
 * level changes.
 */
#include "platform/core/SystemVolume.h"

#include <algorithm>
#include <any>
#include <atomic>

#include "platform/core/NotificationCenter.h"

namespace platform {

namespace {
std::atomic<double> gVolumeLevel{1.0};
}

double SystemVolume::level() { return gVolumeLevel.load(); }

void SystemVolume::setLevel(double level) {
    const double kept = std::clamp(level, 0.0, 1.0);
    // exchange() returns the previous level, so setting 1.7 at level 1.0 posts nothing.
    if (gVolumeLevel.exchange(kept) == kept) return;
    NotificationCenter::defaultCenter().post(kChangedNotification, nullptr, std::any(kept));
}

}  // namespace platform
