#pragma once
// SIGINT and SIGTERM as a request to end the program cleanly. Blocked in
// every thread (blockStopSignals() must run before the first thread starts,
// so the threads inherit the mask) and taken by one watcher thread, which
// hands them to the main run loop: `onStop` runs there, like any task. A
// second signal while the first is still being handled ends the process at
// once (status 128 + the signal's number).

#include <functional>

namespace platform {

void blockStopSignals();
// Starts the watcher (once; later calls only replace `onStop`).
void watchStopSignals(std::function<void(int signal)> onStop);

}  // namespace platform
