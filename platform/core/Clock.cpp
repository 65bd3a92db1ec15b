/*
 * Gives the program its time, either from the system clocks or from two stored numbers that tests
 * move by hand. A flag chooses the source on each call, and a mutex guards the numbers. The CPU
 * time reading ignores the flag.
 */
#include "platform/core/Clock.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {
namespace {
std::atomic<bool> gVirtual{false};
std::mutex gClockMutex;
double gVirtualMono = 1000.0;
double gVirtualWall = 0.0;
}  // namespace

double monotonicNow() {
    if (gVirtual.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(gClockMutex);
        return gVirtualMono;
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double wallNow() {
    if (gVirtual.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(gClockMutex);
        return gVirtualWall;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double threadCpuNow() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void VirtualClock::install(double wallStart) {
    std::lock_guard<std::mutex> lock(gClockMutex);
    gVirtualMono = 1000.0;
    gVirtualWall = wallStart;
    // Set last and under the lock, so a thread that sees the flag and then takes the mutex finds
    // both start values in place.
    gVirtual.store(true, std::memory_order_release);
}

void VirtualClock::uninstall() { gVirtual.store(false, std::memory_order_release); }

bool VirtualClock::active() { return gVirtual.load(std::memory_order_acquire); }

void VirtualClock::move(double seconds) {
    std::lock_guard<std::mutex> lock(gClockMutex);
    // Both clocks move by the same amount: after install(0), move(3) gives 1003 monotonic and 3
    // wall.
    gVirtualMono += seconds;
    gVirtualWall += seconds;
}

void VirtualClock::setWall(double wallSeconds) {
    std::lock_guard<std::mutex> lock(gClockMutex);
    // The monotonic clock stays put, so changing the date does not shift elapsed times.
    gVirtualWall = wallSeconds;
}

}  // namespace platform
