/*
 * Checks how a pool of helper threads hands one task to several threads while the caller runs a
 * part of its own, and how it spreads a range of indices over them. The tasks and the callers'
 * parts poll atomics through waitForCondition, so a hang there fails the test after the guard
 * timeout. The lambdas use locals of the test by reference, which works because a run returns only
 * after the helpers that took the task are done with it.
 */
#include "threading/NQTestWait.h"

#include "NQFoundation/threading/NQHelperThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A task whose helpers each note their thread and wait until `count` of them
// run it at once, which the caller's own part waits for too.
struct Gathering {
    explicit Gathering(std::size_t count) : count(count) {}

    std::size_t count;
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<std::size_t> arrived{0};

    std::function<void()> work() {
        return [this] {
            {
                std::scoped_lock lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            // Counted before the wait: a helper keeps its thread until `count` of them have
            // arrived, so one thread cannot take the task twice to make up the number.
            ++arrived;
            EXPECT_TRUE(waitForCondition([this] { return arrived.load() >= count; }));
        };
    }
    std::function<void()> own() {
        return [this] { EXPECT_TRUE(waitForCondition([this] { return arrived.load() >= count; })); };
    }
};

} // namespace

TEST(NQHelperThreads, EachTaskRunsOnceOnAsManyThreadsAsItAsksForWhichLaterTasksReuse) {
    NQHelperThreads helpers;
    Gathering first(4);
    ASSERT_TRUE(helpers.run(4, first.work(), first.own()));
    EXPECT_EQ(first.threads.size(), 4u) << "four threads at once, each running the task once";
    // The set is read without the mutex, since no helper is inside the task once the run has
    // returned.
    EXPECT_FALSE(first.threads.contains(std::this_thread::get_id()));
    EXPECT_EQ(first.arrived.load(), 4u);

    Gathering fewer(2);
    ASSERT_TRUE(helpers.run(2, fewer.work(), fewer.own()));
    EXPECT_EQ(fewer.threads.size(), 2u);
    EXPECT_EQ(helpers.size(), 4u) << "no thread is started while enough are kept";
    for (const std::thread::id thread : fewer.threads) {
        EXPECT_TRUE(first.threads.contains(thread));
    }

    Gathering more(6);
    ASSERT_TRUE(helpers.run(6, more.work(), more.own()));
    EXPECT_EQ(more.threads.size(), 6u);
    // Four threads were kept, so only two had to be started.
    EXPECT_EQ(helpers.size(), 6u);
}

TEST(NQHelperThreads, WhatTheCallerRunsEndsTheHandingOutAndTheRunWaitsForThoseThatTookTheTask) {
    NQHelperThreads helpers;
    std::atomic<int> running{0};
    std::atomic<int> finished{0};
    std::atomic<bool> release{false};
    const std::function<void()> work = [&] {
        ++running;
        EXPECT_TRUE(waitForCondition([&] { return release.load(); }));
        ++finished;
    };
    // The caller's part ends once one helper runs the task: the others may
    // or may not have taken it, and the run returns after all that did.
    ASSERT_TRUE(helpers.run(3, work, [&] {
        EXPECT_TRUE(waitForCondition([&] { return running.load() >= 1; }));
        release = true;
    }));
    // Anything from one to three helpers may have taken the task, so the counters are compared
    // with each other and not with 3.
    EXPECT_EQ(finished.load(), running.load());
    EXPECT_GE(finished.load(), 1);

    // A caller's part that throws still waits for the helpers that took the work.
    running = 0;
    finished = 0;
    release = false;
    EXPECT_THROW(helpers.run(2, work,
                             [&] {
                                 EXPECT_TRUE(waitForCondition([&] { return running.load() >= 1; }));
                                 // Set before the throw, or the helper would hold up the run until
                                 // its own wait timed out.
                                 release = true;
                                 throw std::runtime_error("the caller's part failed");
                             }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), running.load());
}

TEST(NQHelperThreads, EachIndexIsTakenOnceWithHelpersOrWithoutThem) {
    NQHelperThreads helpers;
    for (const std::size_t helperCount : {0u, 1u, 3u}) {
        constexpr std::size_t count = 1000;
        std::vector<std::atomic<int>> taken(count);
        // With 0 helpers the caller has to take all 1000 indices itself.
        helpers.forEachIndex(helperCount, count, [&](std::size_t index) { ++taken[index]; });
        for (std::size_t index = 0; index < count; ++index) {
            EXPECT_EQ(taken[index].load(), 1) << "index " << index << " with " << helperCount << " helpers";
        }
    }
    // The largest number asked for, not the sum 0 + 1 + 3 = 4, as later rounds reuse the threads
    // of earlier ones.
    EXPECT_EQ(helpers.size(), 3u);
    helpers.forEachIndex(3, 0, [](std::size_t) { ADD_FAILURE() << "no index to take"; });
}
