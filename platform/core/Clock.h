#pragma once
// Time for the whole program. In the program it is the machine's clock; in
// tests a virtual clock that only moves when the run loop is told to advance
// it, so a test can let 3.0 s pass and see a timer fire without sleeping.

namespace platform {

// Seconds on a monotonic time line (timers, animations, time-outs).
double monotonicNow();

// Seconds since 1970-01-01 UTC (dates shown to the user, time stamps).
double wallNow();

// CPU seconds the calling thread has used so far (its work, not its waits);
// the machine's clock even under the virtual clock.
double threadCpuNow();

class VirtualClock {
public:
    // Switches the process to virtual time. The wall clock starts at
    // `wallStart` (seconds since 1970) and the monotonic clock at 1000.
    static void install(double wallStart = 1781308800.0 /* 2026-06-13 00:00 UTC */);
    static void uninstall();
    static bool active();
    // Moves both clocks; used by RunLoop::advance, which also fires timers.
    static void move(double seconds);
    static void setWall(double wallSeconds);
};

}  // namespace platform
