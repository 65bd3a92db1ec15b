#pragma once
// The main thread's run loop: posted tasks, delayed tasks and timers. All
// interface work, request completions, player events and timers run here.
// Other threads hand work to the main thread with post().

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>
#include <condition_variable>

namespace platform {

using Task = std::function<void()>;

class RunLoop;

// A timer on the main run loop. The loop keeps a scheduled timer alive until
// it is invalidated; a one-shot timer invalidates itself after it fires.
class Timer {
public:
    using Callback = std::function<void(Timer&)>;

    // Schedules a timer on the main run loop, first firing `interval` seconds
    // from now. Call on the main thread.
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback);

    void invalidate();
    bool isValid() const;
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // Fires at once, out of schedule; a one-shot timer is then invalid.
    void fire();

    Timer(double interval, bool repeats, Callback callback);

private:
    friend class RunLoop;
    double interval_;
    bool repeats_;
    Callback callback_;
    double fireTime_ = 0;
    uint64_t generation_ = 0;
    bool valid_ = true;
};

class RunLoop {
public:
    static RunLoop& main();

    // The calling thread becomes the main thread (the first caller of main()
    // is, by default).
    void bindToCurrentThread();
    bool isMainThread() const;

    // Runs `task` on the main thread on the loop's next pass. Any thread.
    void post(Task task);
    // Runs `task` after `seconds`; 0 means the next pass. Any thread.
    void postAfter(double seconds, Task task);

    // One pass: the tasks posted before the pass, then every due timer.
    // When there was nothing to do, waits up to `maxWait` real seconds for
    // work (or, on the real clock, the next timer). Returns whether anything ran.
    bool runOnce(double maxWait = 0);
    // Lets `seconds` pass: on the virtual clock the time moves at once and
    // every timer and delayed task due in between fires in order; on the
    // real clock the loop runs for that long.
    void runFor(double seconds);
    // Same as runFor; reads better in tests on the virtual clock.
    void advance(double seconds) { runFor(seconds); }
    // Runs passes until `done` is true or `timeoutSeconds` real seconds have
    // gone by (time on the virtual clock does not move). Returns done().
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds = 10);
    // Runs until stop() is called.
    void run();
    void stop();

    // The desktop window replaces the idle wait with its own event wait and
    // wakes it when another thread posts.
    using WaitHook = std::function<void(double maxSeconds)>;
    using WakeHook = std::function<void()>;
    void setWaitHooks(WaitHook wait, WakeHook wake);
    // Wakes an idle loop (another thread has something for it).
    void wake();

    // Number of scheduled timers (valid ones) and queued tasks; for tests.
    size_t pendingTimers() const;
    size_t pendingTasks();
    // Drops every task and timer (between tests).
    void reset();

private:
    RunLoop();
    friend class Timer;
    void schedule(const std::shared_ptr<Timer>& timer);
    bool runPosted();
    bool fireDueTimers(double now);
    double nextTimerTime() const;
    void idleWait(double seconds);

    struct Entry {
        double time;
        uint64_t seq;
        uint64_t generation;
        std::shared_ptr<Timer> timer;
        bool operator>(const Entry& o) const { return time != o.time ? time > o.time : seq > o.seq; }
    };

    std::thread::id mainThread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Task> incoming_;
    std::vector<Task> running_;
    bool sleeping_ = false;
    bool stopped_ = false;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> timers_;
    uint64_t seq_ = 0;
    WaitHook waitHook_;
    WakeHook wakeHook_;
};

}  // namespace platform
