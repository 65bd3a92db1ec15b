/*
 * Runs posted tasks and timers on one thread, sleeping when neither has work. post() fills
 * incoming_ under the mutex from other threads, and a pass takes that batch out, runs it, then
 * fires due timers from a heap ordered by time. The heap, the timers and the hooks have no lock
 * and belong to the main thread. Invalidated timers stay in the heap and are dropped when they
 * reach the top, recognised by their validity and generation.
 */
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Clock.h"

namespace platform {

namespace {
// A repeating timer never fires more often than this.
constexpr double kMinRepeatInterval = 0.0001;
}  // namespace

Timer::Timer(double interval, bool repeats, Callback callback)
    : interval_(std::max(0.0, interval)), repeats_(repeats), callback_(std::move(callback)) {
    // A zero interval would be due again at once and keep fireDueTimers() looping forever.
    if (repeats_) interval_ = std::max(interval_, kMinRepeatInterval);
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback) {
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(callback));
    timer->fireTime_ = monotonicNow() + timer->interval_;
    RunLoop::main().schedule(timer);
    return timer;
}

void Timer::invalidate() {
    valid_ = false;
    ++generation_;
    // The callback may hold the owner of the timer; let it go now.
    Callback dropped;
    std::swap(dropped, callback_);
}

bool Timer::isValid() const { return valid_; }

void Timer::fire() {
    if (!valid_) return;
    Callback cb = callback_;  // the callback may invalidate the timer
    // A one-shot timer is already invalid when its callback runs; the copy above keeps the
    // callable alive after invalidate() drops it.
    if (!repeats_) invalidate();
    if (cb) cb(*this);
}

RunLoop& RunLoop::main() {
    static RunLoop* loop = new RunLoop();  // never destroyed: threads may post at exit
    return *loop;
}

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()) {}

void RunLoop::bindToCurrentThread() { mainThread_ = std::this_thread::get_id(); }

bool RunLoop::isMainThread() const { return std::this_thread::get_id() == mainThread_; }

void RunLoop::post(Task task) {
    bool wakeNeeded;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(task));
        // Read under the same lock as the push: either idleWait() sees the task before sleeping,
        // or this sees it asleep. wake() locks the mutex itself, so it is called after the
        // release.
        wakeNeeded = sleeping_;
    }
    if (wakeNeeded) wake();
}

void RunLoop::postAfter(double seconds, Task task) {
    if (seconds <= 0) {
        post(std::move(task));
        return;
    }
    auto schedule = [this, seconds, task = std::move(task)]() mutable {
        auto timer = std::make_shared<Timer>(seconds, false, [task = std::move(task)](Timer&) { task(); });
        timer->fireTime_ = monotonicNow() + seconds;
        this->schedule(timer);
    };
    if (isMainThread()) {
        schedule();
    } else {
        // The heap may be touched only on the main thread, so the timer is made there; the delay
        // then counts from when this task runs, not from the call.
        post(std::move(schedule));
    }
}

void RunLoop::schedule(const std::shared_ptr<Timer>& timer) {
    // The sequence number makes timers with equal times fire in the order they were scheduled.
    timers_.push(Entry{timer->fireTime_, seq_++, timer->generation_, timer});
}

void RunLoop::wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Clearing the flag makes the predicate in idleWait() true, so the wait ends even with no
        // task queued.
        sleeping_ = false;
    }
    cv_.notify_one();
    if (wakeHook_) wakeHook_();
}

void RunLoop::setWaitHooks(WaitHook wait, WakeHook wake) {
    waitHook_ = std::move(wait);
    wakeHook_ = std::move(wake);
}

bool RunLoop::runPosted() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (incoming_.empty()) return false;
        running_.swap(incoming_);
    }
    // Tasks posted while these run wait for the next pass.
    std::vector<Task> batch;
    // The batch is local so that a task may itself run the loop without disturbing this iteration.
    batch.swap(running_);
    for (auto& task : batch) {
        if (task) task();
    }
    batch.clear();
    // Hands the emptied storage back, to be swapped into incoming_ on a later pass instead of
    // allocating again.
    if (running_.capacity() < batch.capacity()) running_.swap(batch);
    return true;
}

// Gives -1 when the heap is empty. The top may be an invalidated timer, which costs just an early
// wake.
double RunLoop::nextTimerTime() const { return timers_.empty() ? -1 : timers_.top().time; }

bool RunLoop::fireDueTimers(double now) {
    bool fired = false;
    while (!timers_.empty() && timers_.top().time <= now) {
        // The copy keeps the timer alive once its heap entry is popped.
        Entry entry = timers_.top();
        timers_.pop();
        Timer& timer = *entry.timer;
        if (!timer.valid_ || entry.generation != timer.generation_) continue;
        fired = true;
        if (timer.repeats_) {
            double next = entry.time + timer.interval_;
            // With interval 1, due at 10 and now 13.5, the real clock skips the missed firings and
            // goes on at 14.5, while the virtual clock also fires those for 11, 12 and 13.
            if (next <= now && !VirtualClock::active()) next = now + timer.interval_;
            timer.fireTime_ = next;
            // Queued before the callback, so that an invalidate() inside it makes this new entry
            // stale too.
            schedule(entry.timer);
        }
        timer.fire();
    }
    return fired;
}

void RunLoop::idleWait(double seconds) {
    if (seconds <= 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!incoming_.empty()) return;
    sleeping_ = true;
    if (waitHook_) {
        // The hook must wait without the mutex, or post() and wake() would block until it
        // returned.
        lock.unlock();
        waitHook_(seconds);
        lock.lock();
    } else {
        cv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !incoming_.empty() || !sleeping_; });
    }
    sleeping_ = false;
}

bool RunLoop::runOnce(double maxWait) {
    bool ran = runPosted();
    // The call stands before "|| ran" because short-circuiting would otherwise skip the timers
    // whenever a task had run.
    ran = fireDueTimers(monotonicNow()) || ran;
    if (ran || maxWait <= 0) return ran;
    double wait = maxWait;
    if (!VirtualClock::active()) {
        double next = nextTimerTime();
        // With maxWait 1, now 10.0 and the next timer at 10.2, the wait is 0.2 seconds.
        if (next >= 0) wait = std::min(wait, std::max(0.0, next - monotonicNow()));
    }
    idleWait(wait);
    ran = runPosted();
    ran = fireDueTimers(monotonicNow()) || ran;
    return ran;
}

void RunLoop::runFor(double seconds) {
    if (VirtualClock::active()) {
        double target = monotonicNow() + std::max(0.0, seconds);
        for (;;) {
            // Settle what is due now (tasks may post tasks; bounded passes).
            for (int pass = 0; pass < 1000; ++pass) {
                bool ran = runPosted();
                ran = fireDueTimers(monotonicNow()) || ran;
                if (!ran) break;
            }
            double next = nextTimerTime();
            double now = monotonicNow();
            if (next < 0 || next > target) break;
            // Time moves just to the next timer, not to the target, so a callback reads its own
            // due time from the clock.
            if (next > now) VirtualClock::move(next - now);
        }
        double now = monotonicNow();
        if (target > now) VirtualClock::move(target - now);
        runPosted();
        return;
    }
    double deadline = monotonicNow() + seconds;
    for (;;) {
        double left = deadline - monotonicNow();
        if (left <= 0) break;
        runOnce(left);
    }
    runOnce(0);
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() +
                    std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    while (!done()) {
        auto now = clock::now();
        if (now >= deadline) return done();
        double left = std::chrono::duration<double>(deadline - now).count();
        // Capped at 50 ms so that done() is asked again even if its answer changes without waking
        // the loop.
        runOnce(std::min(left, 0.05));
    }
    return true;
}

void RunLoop::run() {
    stopped_ = false;
    while (!stopped_) runOnce(1.0);
}

void RunLoop::stop() {
    if (isMainThread()) {
        stopped_ = true;
    } else {
        // stopped_ is a plain bool, so another thread has the main thread set it.
        post([this] { stopped_ = true; });
    }
    wake();
}

size_t RunLoop::pendingTimers() const {
    // A priority queue cannot be walked, so a copy is emptied instead.
    auto copy = timers_;
    size_t n = 0;
    while (!copy.empty()) {
        const Entry& e = copy.top();
        if (e.timer->valid_ && e.generation == e.timer->generation_) ++n;
        copy.pop();
    }
    return n;
}

size_t RunLoop::pendingTasks() {
    std::lock_guard<std::mutex> lock(mutex_);
    return incoming_.size();
}

void RunLoop::reset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.clear();
    }
    while (!timers_.empty()) timers_.pop();
    stopped_ = false;
}

}  // namespace platform
