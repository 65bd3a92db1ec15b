/*
 * Turns SIGINT and SIGTERM into a task on the main run loop. A detached thread takes them with
 * sigwait, which needs them blocked beforehand, and posts the handler held in gOnStop. gMutex
 * guards that pointer, because a later watchStopSignals call may replace the handler while the
 * watcher reads it.
 */
#include "platform/host/StopSignals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace platform {

namespace {

sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

std::mutex gMutex;
std::shared_ptr<std::function<void(int)>> gOnStop;
// Set by the first signal and not cleared, so a second one ends the process even after the handler
// has run: status 130 for SIGINT, 143 for SIGTERM.
std::atomic<bool> gStopping{false};

}  // namespace

void blockStopSignals() {
    sigset_t set = stopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void watchStopSignals(std::function<void(int)> onStop) {
    static std::once_flag started;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gOnStop = std::make_shared<std::function<void(int)>>(std::move(onStop));
    }
    std::call_once(started, [] {
        blockStopSignals();
        std::thread([] {
            sigset_t set = stopSet();
            for (;;) {
                int signal = 0;
                if (sigwait(&set, &signal) != 0) continue;
                if (gStopping.exchange(true)) {
                    // Asked twice: the clean end is taking too long.
                    ::_exit(128 + signal);
                }
                // Copied under the lock, so the posted task keeps its handler alive even if it is
                // replaced meanwhile.
                std::shared_ptr<std::function<void(int)>> handler;
                {
                    std::lock_guard<std::mutex> lock(gMutex);
                    handler = gOnStop;
                }
                RunLoop::main().post([handler, signal] {
                    logInfo(std::string("ending on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
                    if (handler && *handler) (*handler)(signal);
                });
            }
        }).detach();
    });
}

}  // namespace platform
