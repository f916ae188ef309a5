/*
 * Checks that a reachability monitor takes a new status whether or not its notifier has started,
 * but posts the change notification only while the notifier runs and the status differs from the
 * one it holds.
 */
#include "NQFoundation/reachability/NQReachability.h"

#include "NQFoundation/notifications/NQNotificationCenter.h"

#include <gtest/gtest.h>

namespace {

TEST(NQReachability, ChangesArePostedOnlyWhileTheNotifierRuns) {
    auto monitor = NQReachability::reachabilityWithHostName("apps.example.com");
    EXPECT_EQ(monitor->hostName(), "apps.example.com");
    EXPECT_EQ(monitor->reachabilityStatus(), NQNetworkStatus::ReachableViaWiFi);

    int posted = 0;
    auto token = NQNotificationCenter::defaultCenter()->addObserver(
        NQReachabilityChangedNotification, monitor, [&posted](const NQNotification&) { ++posted; });

    monitor->setReachabilityStatus(NQNetworkStatus::NotReachable);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(monitor->reachabilityStatus(), NQNetworkStatus::NotReachable);

    EXPECT_TRUE(monitor->startNotifier());
    // NotReachable was already stored before the start, so this equal value posts nothing; the
    // later change to ReachableViaWWAN raises the count to 1.
    monitor->setReachabilityStatus(NQNetworkStatus::NotReachable);
    EXPECT_EQ(posted, 0);
    monitor->setReachabilityStatus(NQNetworkStatus::ReachableViaWWAN);
    EXPECT_EQ(posted, 1);

    monitor->stopNotifier();
    EXPECT_FALSE(monitor->isNotifierRunning());
    monitor->setReachabilityStatus(NQNetworkStatus::NotReachable);
    EXPECT_EQ(posted, 1);
}

} // namespace
