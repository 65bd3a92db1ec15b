/*
 * Checks the two reachability monitors and the change notices they post. A status can be forced in
 * code, set through "net.forceStatus" or, with neither, read from the machine. The fixture
 * collects the notices with sender and status, and the tests advance the main run loop to let a
 * monitor look at the setting again.
 */
#include <gtest/gtest.h>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {
class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        token = ObserverToken(NotificationCenter::defaultCenter().addObserver(
            Reachability::kChangedNotification, nullptr, [this](const Notification& n) {
                notices.push_back({n.sender, std::any_cast<int>(n.object)});
                // Stays false once a single notice has come on another thread.
                onMain = onMain && RunLoop::main().isMainThread();
            }));
    }
    void TearDown() override {
        // The monitors, the forced status and the setting belong to the process, so whatever a
        // test changed is undone here, even after a failed assertion.
        Reachability::internet().stopNotifier();
        Reachability::localWiFi().stopNotifier();
        Reachability::forceStatus(std::nullopt);
        Settings::shared().set("net.forceStatus", nullptr);
    }
    std::vector<std::pair<const void*, int>> notices;
    bool onMain = true;
    ObserverToken token;
};
}  // namespace

TEST_F(ReachabilityTest, ForcedStatusIsReportedByBothMonitors) {
    for (int status : {0, 1, 2}) {
        Reachability::forceStatus(status);
        EXPECT_EQ(Reachability::internet().currentStatus(), status);
        EXPECT_EQ(Reachability::localWiFi().currentStatus(), status);
    }
    // Without forcing, the machine's own reading: a connected network or none.
    Reachability::forceStatus(std::nullopt);
    int machine = Reachability::internet().currentStatus();
    EXPECT_TRUE(machine == 0 || machine == 2) << machine;
}

TEST_F(ReachabilityTest, ForcingPostsAChangeAtOnceToNotifyingMonitorsOnly) {
    // Forced before the notifier starts, so that 2 is the known status and the later 1 counts as a
    // change.
    Reachability::forceStatus(2);
    Reachability::internet().startNotifier();
    EXPECT_TRUE(Reachability::internet().isNotifying());
    EXPECT_FALSE(Reachability::localWiFi().isNotifying());

    Reachability::forceStatus(1);
    // The run loop has not been run in between, so the notice was posted within forceStatus
    // itself.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, &Reachability::internet());
    EXPECT_EQ(notices[0].second, 1);
    Reachability::forceStatus(1);  // no change, no notice
    Reachability::forceStatus(0);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].second, 0);
    EXPECT_TRUE(onMain);

    Reachability::internet().stopNotifier();
    Reachability::forceStatus(2);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(ReachabilityTest, SettingIsWatchedOnTheRunLoop) {
    Settings::shared().set("net.forceStatus", 1);
    EXPECT_EQ(Reachability::internet().currentStatus(), 1);
    // The 2.0 is the time between looks at the setting: the change shows nothing after 1.9 seconds
    // and one notice after 2.1.
    Reachability::localWiFi().startNotifier(2.0);
    Settings::shared().set("net.forceStatus", 0);
    RunLoop::main().advance(1.9);
    EXPECT_TRUE(notices.empty());
    RunLoop::main().advance(0.2);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, &Reachability::localWiFi());
    EXPECT_EQ(notices[0].second, 0);
    // A forced status goes before the setting.
    Reachability::forceStatus(2);
    EXPECT_EQ(Reachability::localWiFi().currentStatus(), 2);
    // The second notice came without advancing the clock: forcing does not wait for the next look.
    ASSERT_EQ(notices.size(), 2u);
}
