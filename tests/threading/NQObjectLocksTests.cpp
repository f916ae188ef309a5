/*
 * Checks a table of mutexes shared by objects, where the address of an object picks its lock. One
 * test looks at how addresses map to locks, the other at whether those locks protect counters that
 * several threads raise.
 */
#include "NQFoundation/threading/NQObjectLocks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(NQObjectLocks, AnObjectAlwaysTakesTheSameLockAndNeighboursSpreadOverMany) {
    // One contiguous block, so the 256 addresses are direct neighbours, the hardest case for
    // spreading them.
    auto objects = std::make_unique<std::array<std::max_align_t, 256>>();
    std::set<std::mutex*> taken;
    for (const std::max_align_t& object : *objects) {
        std::mutex& lock = NQObjectLocks::forObject(&object);
        EXPECT_EQ(&lock, &NQObjectLocks::forObject(&object));
        taken.insert(&lock);
    }
    EXPECT_GE(taken.size(), 32u) << "neighbouring objects would wait for each other";
}

TEST(NQObjectLocks, GuardsWhatObjectsSharingALockStoreFromSeveralThreads) {
    // More objects than locks, so that some share one.
    struct Counted {
        int count = 0;
    };
    std::vector<Counted> objects(512);
    constexpr int rounds = 200;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int round = 0; round < rounds; ++round) {
                for (Counted& object : objects) {
                    // The lock follows from the address, so the vector must not reallocate while
                    // the threads run.
                    std::scoped_lock lock(NQObjectLocks::forObject(&object));
                    ++object.count;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const Counted& object : objects) {
        // Each of the 4 threads adds 1 in each of 200 rounds, so a lost update would leave less
        // than 800.
        EXPECT_EQ(object.count, 4 * rounds);
    }
}

} // namespace
