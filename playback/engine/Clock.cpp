/*
 * Maps stream timestamps to system time through one reference pair: system = sys_ref_ + (ts -
 * ts_ref_), in microseconds. Start sets the pair, and Resume moves its system side by the length
 * of the pause. Threads block in WaitRunning or WaitUntil, and state changes under lock_ wake them
 * through cv_.
 */
#include "playback/engine/Internal.h"

#include <chrono>

namespace engine {

void input_clock_t::Start(mtime_t ts_ref, mtime_t sys_ref) {
    {
        std::lock_guard<std::mutex> l(lock_);
        ts_ref_ = ts_ref;
        sys_ref_ = sys_ref;
        running_ = true;
        // A start while paused counts the pause from sys_ref, so Resume at sys_ref + 3000 shifts
        // the reference by just 3000.
        if (paused_) pause_date_ = sys_ref;
    }
    cv_.notify_all();
}

void input_clock_t::Reset() {
    {
        std::lock_guard<std::mutex> l(lock_);
        running_ = false;
        // Lets a waiter notice a Reset even if Start has run again before it wakes.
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

uint64_t input_clock_t::Generation() const {
    std::lock_guard<std::mutex> l(lock_);
    return generation_;
}

mtime_t input_clock_t::ToSystem(mtime_t ts) const {
    std::lock_guard<std::mutex> l(lock_);
    if (!running_) return VLC_TS_INVALID;
    return sys_ref_ + (ts - ts_ref_);
}

mtime_t input_clock_t::StreamNow() const {
    std::lock_guard<std::mutex> l(lock_);
    if (!running_) return VLC_TS_INVALID;
    mtime_t now = paused_ ? pause_date_ : mdate();
    return ts_ref_ + (now - sys_ref_);
}

// Returns Due once the clock is within lead of ts; while paused it never does. Sleeps last at most
// 20 ms, so cancellation is noticed without a Wake. cancelled runs with lock_ held and must not
// call this clock.
input_clock_t::Wait input_clock_t::WaitUntil(mtime_t ts, mtime_t lead, const std::function<bool()>& cancelled) {
    std::unique_lock<std::mutex> l(lock_);
    const uint64_t gen = generation_;
    for (;;) {
        if (cancelled && cancelled()) return Wait::Cancelled;
        if (!running_ || generation_ != gen) return Wait::Reset;
        mtime_t wait;
        if (paused_) {
            wait = 20000;
        } else {
            mtime_t due = sys_ref_ + (ts - ts_ref_) - lead;
            mtime_t now = mdate();
            if (due <= now) return Wait::Due;
            wait = std::min<mtime_t>(due - now, 20000);
        }
        cv_.wait_for(l, std::chrono::microseconds(wait));
    }
}

bool input_clock_t::WaitRunning(const std::function<bool()>& cancelled) {
    std::unique_lock<std::mutex> l(lock_);
    for (;;) {
        if (cancelled && cancelled()) return false;
        // A paused clock counts as running here.
        if (running_) return true;
        cv_.wait_for(l, std::chrono::milliseconds(20));
    }
}

void input_clock_t::Wake() { cv_.notify_all(); }

}  // namespace engine
