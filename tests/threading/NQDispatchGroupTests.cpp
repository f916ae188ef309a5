/*
 * Exercises the counting of work in a dispatch group, its notification on the main queue, its
 * blocking wait, and the global queue that runs work elsewhere. Tests that expect work on the main
 * queue drive it themselves with runUntil, bounded by a guard timeout so that a lost notification
 * fails instead of hanging.
 */
#include "threading/NQTestWait.h"

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/threading/NQDispatchGroup.h"
#include "NQFoundation/threading/NQGlobalQueue.h"
#include "NQFoundation/threading/NQMainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

TEST(NQDispatchGroup, NotifiesOnTheMainQueueOnceEveryPieceOfWorkHasLeft) {
    auto group = std::make_shared<NQDispatchGroup>();
    constexpr int pieces = 6;
    std::atomic<int> finished{0};
    // Minus one marks "not notified yet", since zero would be a possible, wrong count.
    std::atomic<int> finishedWhenNotified{-1};
    bool notifiedOnMain = false;
    for (int i = 0; i < pieces; ++i) {
        // Every enter precedes the notify request and the threads. Entering inside the workers
        // could let the count reach zero early and notify with fewer than six finished.
        group->enter();
    }
    group->notifyOnMainQueue([&] {
        notifiedOnMain = NQIsMainThread();
        finishedWhenNotified = finished.load();
    });
    std::vector<std::thread> workers;
    for (int i = 0; i < pieces; ++i) {
        workers.emplace_back([&] {
            // Counted before leaving, so the last leave cannot happen until all six are in.
            ++finished;
            group->leave();
        });
    }
    EXPECT_TRUE(NQMainQueue::runUntil([&] { return finishedWhenNotified >= 0; }, kTestGuardTimeout));
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_TRUE(notifiedOnMain);
    EXPECT_EQ(finishedWhenNotified, pieces);
}

TEST(NQDispatchGroup, EmptyGroupNotifiesAtOnceAndWaitReturns) {
    NQDispatchGroup group;
    bool notified = false;
    group.notifyOnMainQueue([&notified] { notified = true; });
    EXPECT_TRUE(NQMainQueue::runUntil([&] { return notified; }, kTestGuardTimeout));
    group.wait();
}

TEST(NQDispatchGroup, WaitBlocksUntilTheLastLeave) {
    NQDispatchGroup group;
    group.enter();
    std::atomic<bool> left{false};
    std::thread worker([&] {
        // Set before leave, so a wait that returns must find it true.
        left = true;
        group.leave();
    });
    group.wait();
    EXPECT_TRUE(left);
    worker.join();
}

TEST(NQDispatchGroup, UnbalancedLeaveThrows) {
    NQDispatchGroup group;
    EXPECT_THROW(group.leave(), NQException);
    EXPECT_THROW(group.notifyOnMainQueue(nullptr), NQException);
}

TEST(NQGlobalQueue, RunsWorkOffTheMainThread) {
    std::atomic<bool> done{false};
    // Starts as true, so the final check passes only if the block really stored false.
    std::atomic<bool> onMain{true};
    nq_dispatch_on_global_queue([&] {
        onMain = NQIsMainThread();
        done = true;
    });
    ASSERT_TRUE(waitForCondition([&] { return done.load(); }));
    EXPECT_FALSE(onMain);
}
