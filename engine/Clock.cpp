/*
 * Maps stream timestamps to system time through one reference pair, system = sys_ref_ + (ts -
 * ts_ref_), and puts threads to sleep until a timestamp is due. The pair is set by Start, or by
 * Arm followed by StartIfArmed, StartArmedFallback or a WaitRunning call that brings a timestamp.
 * Pausing keeps the pair and Resume moves it on by the time spent paused. lock_ guards the state,
 * and changes that matter to waiters are followed by a notify on cv_.
 */
#include "engine/Internal.h"

#include <chrono>

namespace engine {

namespace {
// One flag for all clocks of the process. Setting it wakes nobody, so a thread asleep in WaitUntil
// sees it at its next wake-up.
std::atomic<bool> freeRun{false};
}

void input_clock_t::SetFreeRun(bool on) { freeRun.store(on); }
bool input_clock_t::FreeRun() { return freeRun.load(); }

void input_clock_t::Start(mtime_t ts_ref, mtime_t sys_ref) {
    {
        std::lock_guard<std::mutex> l(lock_);
        ts_ref_ = ts_ref;
        sys_ref_ = sys_ref;
        running_ = true;
        armed_ = false;
        // Started while paused, the pause counts from here. Paused at 100, started at 300 and
        // resumed at 500, sys_ref_ moves by 200 to 500, so ts_ref is due at the resume.
        if (paused_) pause_date_ = sys_ref;
    }
    cv_.notify_all();
}

void input_clock_t::Arm(mtime_t fallback_ts) {
    std::lock_guard<std::mutex> l(lock_);
    armed_ = true;
    armed_since_ = mdate();
    armed_fallback_ = fallback_ts;
}

mtime_t input_clock_t::ArmedSince() const {
    std::lock_guard<std::mutex> l(lock_);
    return armed_ ? armed_since_ : 0;
}

bool input_clock_t::StartIfArmed(mtime_t ts, mtime_t now) {
    {
        std::lock_guard<std::mutex> l(lock_);
        if (!armed_) return false;
        armed_ = false;
        ts_ref_ = ts;
        sys_ref_ = now;
        running_ = true;
        if (paused_) pause_date_ = now;
    }
    cv_.notify_all();
    return true;
}

void input_clock_t::StartArmedFallback(mtime_t now) {
    mtime_t ts;
    {
        std::lock_guard<std::mutex> l(lock_);
        if (!armed_) return;
        ts = armed_fallback_;
    }
    // Called with lock_ released, since StartIfArmed takes it too. It tests armed_ again, so a
    // start that came in between wins.
    StartIfArmed(ts, now);
}

void input_clock_t::Reset() {
    {
        std::lock_guard<std::mutex> l(lock_);
        running_ = false;
        armed_ = false;
        // A waiter that wakes only after a Reset and a new Start finds running_ true again; the
        // changed generation still tells it that its timestamp belongs to the old run.
        ++generation_;
    }
    cv_.notify_all();
}

void input_clock_t::Pause(mtime_t now) {
    {
        std::lock_guard<std::mutex> l(lock_);
        if (paused_) return;
        paused_ = true;
        pause_date_ = now;
    }
    cv_.notify_all();
}

void input_clock_t::Resume(mtime_t now) {
    {
        std::lock_guard<std::mutex> l(lock_);
        if (!paused_) return;
        paused_ = false;
        // With sys_ref_ 1000, paused at 1500 and resumed at 1800, the reference becomes 1300, so
        // stream time goes on from where it stopped. A stopped clock has no reference to move.
        if (running_) sys_ref_ += now - pause_date_;
    }
    cv_.notify_all();
}

bool input_clock_t::IsRunning() const {
    std::lock_guard<std::mutex> l(lock_);
    return running_;
}

bool input_clock_t::IsPaused() const {
    std::lock_guard<std::mutex> l(lock_);
    return paused_;
}

mtime_t input_clock_t::ToSystem(mtime_t ts) const {
    std::lock_guard<std::mutex> l(lock_);
    if (!running_) return VLC_TS_INVALID;
    if (freeRun.load()) return mdate();
    return sys_ref_ + (ts - ts_ref_);
}

mtime_t input_clock_t::StreamNow() const {
    std::lock_guard<std::mutex> l(lock_);
    if (!running_) return VLC_TS_INVALID;
    mtime_t now = paused_ ? pause_date_ : mdate();
    return ts_ref_ + (now - sys_ref_);
}

input_clock_t::Wait input_clock_t::WaitUntil(mtime_t ts, mtime_t lead, const std::function<bool()>& cancelled) {
    std::unique_lock<std::mutex> l(lock_);
    const uint64_t gen = generation_;
    for (;;) {
        if (cancelled && cancelled()) return Wait::Cancelled;
        if (!running_ || generation_ != gen) return Wait::Reset;
        if (freeRun.load()) return Wait::Due;
        // Pause, resume, reset and cancellation all wake the waiters; the
        // cap only bounds a missed wake-up.
        mtime_t wait;
        if (paused_) {
            // Paused, what is due at the paused moment is still shown (the
            // picture of a place sought or started at while paused).
            if (ts - lead <= ts_ref_ + (pause_date_ - sys_ref_)) return Wait::Due;
            wait = 200000;
        } else {
            // With ts_ref_ 1, sys_ref_ 5000000, ts 40001 and lead 10000, this gives 5030000.
            mtime_t due = sys_ref_ + (ts - ts_ref_) - lead;
            mtime_t now = mdate();
            if (due <= now) return Wait::Due;
            wait = std::min<mtime_t>(due - now, 200000);
        }
        cv_.wait_for(l, std::chrono::microseconds(wait));
    }
}

// Returns true once the clock runs, starting it from start_ts when it is armed. With a fallback of
// 10000000, a start_ts of 9499999 is turned away and 9500000 starts the clock.
bool input_clock_t::WaitRunning(const std::function<bool()>& cancelled, mtime_t start_ts) {
    std::unique_lock<std::mutex> l(lock_);
    for (;;) {
        if (cancelled && cancelled()) return false;
        if (running_) return true;
        // A picture from before the place the clock waits for (one decoded
        // just before a seek) does not start it.
        if (armed_ && start_ts != VLC_TS_INVALID && start_ts < armed_fallback_ - 500000) return false;
        if (armed_ && start_ts != VLC_TS_INVALID) {
            armed_ = false;
            ts_ref_ = start_ts;
            sys_ref_ = mdate();
            running_ = true;
            if (paused_) pause_date_ = sys_ref_;
            l.unlock();
            cv_.notify_all();
            return true;
        }
        cv_.wait_for(l, std::chrono::milliseconds(20));
    }
}

// Makes waiters ask their cancelled() again; the clock's state stays as it is.
void input_clock_t::Wake() { cv_.notify_all(); }

}  // namespace engine
