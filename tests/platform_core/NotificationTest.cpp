/*
 * Exercises the default notification centre: order of calls, the values a post carries, filtering
 * by sender, and removal by hand, during a post or by a token's end of scope. The centre is shared
 * by all these tests and the callbacks capture locals by reference, so each test must have its
 * observers removed before it returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/NotificationCenter.h"

using namespace platform;

TEST(NotificationCenterTest, ObserversCalledInOrderAddedWithValues) {
    auto& nc = NotificationCenter::defaultCenter();
    std::string order;
    auto a = nc.addObserver("checkNet", nullptr, [&](const Notification& n) {
        // The any_cast needs exactly the type that was posted and throws otherwise; the int 2
        // gives "a2".
        order += "a" + std::to_string(std::any_cast<int>(n.object));
    });
    auto b = nc.addObserver("checkNet", nullptr,
                            [&](const Notification& n) { order += "b" + n.userInfo.value("k", std::string()); });
    auto other = nc.addObserver("other", nullptr, [&](const Notification&) { order += "x"; });
    nc.post("checkNet", nullptr, 2, Json{{"k", "v"}});
    EXPECT_EQ(order, "a2bv");
    nc.removeObserver(a);
    nc.post("checkNet", nullptr, 1, Json{{"k", "w"}});
    EXPECT_EQ(order, "a2bvbw");
    nc.removeObserver(b);
    nc.removeObserver(other);
}

TEST(NotificationCenterTest, SenderFilter) {
    auto& nc = NotificationCenter::defaultCenter();
    int mine = 0, any = 0;
    int senderA = 0, senderB = 0;
    ObserverToken t1(nc.addObserver("n", &senderA, [&](const Notification&) { ++mine; }));
    ObserverToken t2(nc.addObserver("n", nullptr, [&](const Notification&) { ++any; }));
    nc.post("n", &senderA);
    nc.post("n", &senderB);
    // A post without a sender reaches only the unfiltered observer, hence 1 against 3.
    nc.post("n");
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(any, 3);
}

TEST(NotificationCenterTest, ObserverRemovedDuringPostIsNotCalled) {
    auto& nc = NotificationCenter::defaultCenter();
    int second = 0;
    NotificationCenter::Token t2 = 0;
    // t2 is captured by reference because it gets its value only on the next line, before the
    // post.
    auto t1 = nc.addObserver("n2", nullptr, [&](const Notification&) { nc.removeObserver(t2); });
    t2 = nc.addObserver("n2", nullptr, [&](const Notification&) { ++second; });
    nc.post("n2");
    EXPECT_EQ(second, 0);
    nc.removeObserver(t1);
    EXPECT_EQ(nc.observerCount("n2"), 0u);
}

TEST(NotificationCenterTest, TokenRemovesOnDestruction) {
    auto& nc = NotificationCenter::defaultCenter();
    int calls = 0;
    {
        ObserverToken t(nc.addObserver("n3", nullptr, [&](const Notification&) { ++calls; }));
        nc.post("n3");
    }
    nc.post("n3");
    EXPECT_EQ(calls, 1);
}
