/*
 * Drives the main run loop through its ways of getting work: tasks posted for the next pass,
 * delayed tasks and timers fired by advancing the clock, and posts from other threads. Callbacks
 * record what ran and when, and the tests compare that record with the expected order. Tasks run
 * on the thread that drives the loop, so plain locals suffice where only tasks and that thread
 * touch them; what several threads share is atomic or under a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "tests/support/TestSupport.h"

using namespace platform;

class RunLoopTest : public ::testing::Test {
protected:
    // The tests all drive the one main loop, so the state is reset before each of them.
    void SetUp() override { kqtest::resetState(); }
    RunLoop& loop = RunLoop::main();
};

TEST_F(RunLoopTest, ZeroDelayPostRunsOnNextPassNotDuringCurrent) {
    std::vector<std::string> order;
    loop.post([&] {
        order.push_back("a");
        // Even with no delay the task waits for the next pass; "b" was already queued and runs in
        // this one.
        loop.postAfter(0, [&] { order.push_back("c"); });
    });
    loop.post([&] { order.push_back("b"); });
    loop.runOnce();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    loop.runOnce();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RunLoopTest, DelayedTasksAndTimersFireInTimeOrderOnVirtualClock) {
    std::vector<std::string> order;
    double start = monotonicNow();
    std::vector<double> at;
    loop.postAfter(2.0, [&] {
        order.push_back("2.0");
        at.push_back(monotonicNow() - start);
    });
    loop.postAfter(0.5, [&] {
        order.push_back("0.5");
        at.push_back(monotonicNow() - start);
    });
    auto t = Timer::scheduled(1.0, true, [&](Timer&) {
        order.push_back("tick");
        at.push_back(monotonicNow() - start);
    });
    loop.advance(0.4);
    EXPECT_TRUE(order.empty());
    // At 2.0 both the delayed task and the second tick are due, and the task, scheduled earlier,
    // goes first. The third tick, at 3.0, is out of reach.
    loop.advance(2.1);  // to 2.5
    EXPECT_EQ(order, (std::vector<std::string>{"0.5", "tick", "2.0", "tick"}));
    ASSERT_EQ(at.size(), 4u);
    // Each callback sees the clock at its own due time, not at the 2.5 where the advance ends.
    EXPECT_DOUBLE_EQ(at[0], 0.5);
    EXPECT_DOUBLE_EQ(at[1], 1.0);
    EXPECT_DOUBLE_EQ(at[2], 2.0);
    EXPECT_DOUBLE_EQ(at[3], 2.0);
    // A repeating timer would otherwise stay in the shared loop with references to this test's
    // locals.
    t->invalidate();
}

TEST_F(RunLoopTest, SameTimeFiresInScheduleOrder) {
    std::string order;
    loop.postAfter(1.0, [&] { order += "a"; });
    // Timers and delayed tasks share one order, so the timer fires between the two tasks.
    auto t = Timer::scheduled(1.0, false, [&](Timer&) { order += "b"; });
    loop.postAfter(1.0, [&] { order += "c"; });
    loop.advance(1.0);
    EXPECT_EQ(order, "abc");
}

TEST_F(RunLoopTest, InvalidatedTimerNeverFiresAndOneShotBecomesInvalid) {
    int repeats = 0, once = 0, cancelled = 0;
    auto repeating = Timer::scheduled(0.2, true, [&](Timer& t) {
        // Stops itself at its third firing, at 0.6, though the advance to 5.0 leaves room for many
        // more.
        if (++repeats == 3) t.invalidate();
    });
    auto oneShot = Timer::scheduled(0.3, false, [&](Timer&) { ++once; });
    auto never = Timer::scheduled(0.5, false, [&](Timer&) { ++cancelled; });
    never->invalidate();
    EXPECT_FALSE(never->isValid());
    loop.advance(5.0);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(repeating->isValid());
    EXPECT_FALSE(oneShot->isValid());
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST_F(RunLoopTest, TimerScheduledInsideCallbackCountsFromFiringTime) {
    std::vector<double> at;
    double start = monotonicNow();
    std::shared_ptr<Timer> second;
    auto first = Timer::scheduled(1.0, false, [&](Timer&) {
        second = Timer::scheduled(0.5, false, [&](Timer&) { at.push_back(monotonicNow() - start); });
    });
    // One advance also runs what its callbacks schedule: the second timer is set at 1.0 and fires
    // at 1.5, not half a second after 3.0.
    loop.advance(3.0);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_DOUBLE_EQ(at[0], 1.5);
}

TEST_F(RunLoopTest, PostsFromOtherThreadsArriveOnMainThread) {
    std::atomic<int> onMain{0};
    int count = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 100; ++j) {
                loop.post([&] {
                    if (loop.isMainThread()) ++onMain;
                    ++count;
                });
            }
        });
    }
    // Once the threads are joined all 400 tasks (4 threads of 100 posts) have been posted, and the
    // loop below runs them here.
    for (auto& t : threads) t.join();
    EXPECT_TRUE(loop.runUntil([&] { return count == 400; }, 5));
    EXPECT_EQ(onMain, 400);
}

TEST_F(RunLoopTest, RunUntilWaitsForWorkFromAnotherThread) {
    bool done = false;
    std::thread worker([&] {
        // A real sleep, so that the loop is normally already waiting with nothing to do when the
        // post arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        loop.post([&] { done = true; });
    });
    EXPECT_TRUE(loop.runUntil([&] { return done; }, 5));
    worker.join();
}

// On the virtual clock: run() ends after the task that stopped it, with the
// tasks posted behind it left for the next run, and ends when another thread
// stops it. A watchdog stops a hung loop after a minute, so a hang fails the
// test instead of holding it.
TEST_F(RunLoopTest, StopEndsRunFromATaskOrAnotherThread) {
    // Stands before the first thread is started: a failed ASSERT returns at once, and destroying a
    // thread not yet joined ends the program.
    ASSERT_TRUE(VirtualClock::active());
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> watchdogFired{false};
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // Waits in real time, whatever the virtual clock does. The predicate covers a false
        // wake-up and a finish that came before the wait; false means that the minute ran out.
        if (!done.wait_for(lock, std::chrono::seconds(60), [&] { return finished; })) {
            watchdogFired = true;
            loop.stop();
        }
    });

    std::vector<std::string> ran;
    loop.post([&] {
        ran.push_back("stop");
        loop.stop();
        // Posted after stop() but from within the same task: it must be neither run now nor lost.
        loop.post([&] { ran.push_back("after"); });
    });
    loop.run();
    EXPECT_EQ(ran, std::vector<std::string>{"stop"});
    EXPECT_EQ(loop.pendingTasks(), 1u) << "the task posted after the stop waits";

    std::atomic<bool> running{false};
    // Tells the stopper that the second run is under way, so its stop cannot come before the run
    // it is meant to end.
    loop.post([&] { running = true; });
    std::thread stopper([&] {
        while (!running) std::this_thread::yield();
        loop.stop();
    });
    loop.run();
    stopper.join();
    EXPECT_TRUE(running);
    // "after" was first in the queue, so the second run took it before the task that sets running.
    EXPECT_EQ(ran, (std::vector<std::string>{"stop", "after"}));

    {
        // Set under the mutex, so the change cannot fall between the watchdog's check and its
        // sleep, where the notification would be missed.
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_all();
    watchdog.join();
    EXPECT_FALSE(watchdogFired) << "run() did not end";
}
