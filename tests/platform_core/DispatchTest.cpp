/*
 * Checks that a serial queue keeps its order, that work can hop to the main loop, and that the
 * global pool finishes what it is given.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"

using namespace platform;

TEST(DispatchTest, SerialQueueRunsInOrderAndResultsComeBackOnMain) {
    SerialQueue q("test");
    std::vector<int> seen;
    for (int i = 0; i < 50; ++i) q.async([&, i] { seen.push_back(i); });
    q.waitIdle();
    ASSERT_EQ(seen.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(seen[i], i);

    bool back = false;
    dispatchGlobal([&] { dispatchMain([&] { back = RunLoop::main().isMainThread(); }); });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return back; }, 5));
}

TEST(DispatchTest, GlobalPoolRunsEverything) {
    // Atomic because pool tasks may overlap; they hold it by reference, so the wait must end
    // before it goes.
    std::atomic<int> n{0};
    for (int i = 0; i < 200; ++i) dispatchGlobal([&] { ++n; });
    waitGlobalIdle();
    EXPECT_EQ(n, 200);
}
