/*
 * Tests three small holders for values shared between threads: a slot behind a lock, a value
 * computed on first use, and a list whose readers keep snapshots. The common thread is that what a
 * reader has taken stays valid while the holder moves on to a new value.
 */
#include "NQFoundation/threading/NQComputedOnce.h"
#include "NQFoundation/threading/NQCopyOnWriteList.h"
#include "NQFoundation/threading/NQGuardedSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(NQGuardedSlot, ReadsACopyAndReplacesTheValueWhole) {
    NQGuardedSlot<std::shared_ptr<int>> slot;
    EXPECT_EQ(slot.get(), nullptr);
    auto first = std::make_shared<int>(1);
    slot.set(first);
    const std::shared_ptr<int> read = slot.get();
    EXPECT_EQ(read, first);
    // Drops the test's own reference, so after the next set only the reader's copy keeps the 1
    // alive.
    first.reset();
    slot.set(std::make_shared<int>(2));
    EXPECT_EQ(*read, 1) << "what a reader took stays alive and unchanged";
    EXPECT_EQ(*slot.get(), 2);

    NQGuardedSlot<std::string> text("start");
    // The callable edits the stored value in place and its result is passed on: "start" plus "ed"
    // has 7 characters.
    EXPECT_EQ(text.with([](std::string& value) {
        value += "ed";
        return value.size();
    }),
              7u);
    EXPECT_EQ(text.get(), "started");
}

TEST(NQGuardedSlot, MakesAMissingValueOnceAcrossThreads) {
    NQGuardedSlot<std::shared_ptr<int>> slot;
    std::atomic<int> made{0};
    // Sized up front, so each thread writes its own element and the vector never reallocates under
    // them.
    std::vector<std::shared_ptr<int>> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            seen[i] = slot.getOrMake([&] {
                ++made;
                return std::make_shared<int>(7);
            });
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(made.load(), 1);
    for (const auto& value : seen) {
        EXPECT_EQ(value, seen[0]);
    }
    slot.set(nullptr);
    EXPECT_EQ(*slot.getOrMake([] { return std::make_shared<int>(8); }), 8) << "an emptied slot is made again";
}

TEST(NQGuardedSlot, AReplacedValueIsDestroyedOutsideTheLock) {
    // The destructor of the value replaced reads the slot: under the lock it would deadlock.
    NQGuardedSlot<std::shared_ptr<void>> slot;
    bool sawReplacement = false;
    // A shared pointer built with a deleter runs it even for a null pointer. The deleter fires
    // during the second set and must already see the new value.
    slot.set(std::shared_ptr<void>(nullptr, [&](void*) { sawReplacement = slot.get() != nullptr; }));
    slot.set(std::make_shared<int>(3));
    EXPECT_TRUE(sawReplacement);
}

TEST(NQComputedOnce, ComputesOnceUntilReset) {
    NQComputedOnce<std::string> value;
    int computed = 0;
    auto compute = [&] {
        ++computed;
        // The number in the text tells which run produced it, so a repeated "value 1" means the
        // stored result was used.
        return std::string("value ") + std::to_string(computed);
    };
    EXPECT_EQ(value.get(compute), "value 1");
    EXPECT_EQ(value.get(compute), "value 1");
    EXPECT_EQ(computed, 1);
    value.reset();
    EXPECT_EQ(value.get(compute), "value 2");
}

TEST(NQComputedOnce, TheComputationMayReadAnotherComputedValue) {
    NQComputedOnce<int> inner;
    NQComputedOnce<int> outer;
    // The inner value is computed while the outer one is still being computed: 20 + 1 gives 21.
    EXPECT_EQ(outer.get([&] { return inner.get([] { return 20; }) + 1; }), 21);
}

TEST(NQCopyOnWriteList, ASnapshotStaysAsTakenWhileTheListGrows) {
    NQCopyOnWriteList<int> list;
    EXPECT_TRUE(list.snapshot()->empty());
    list.append(1);
    const auto before = list.snapshot();
    list.append(2);
    // The second append must not touch the vector already handed out, so the earlier snapshot
    // still holds just the 1, even after clear.
    EXPECT_EQ(*before, std::vector<int>{1});
    EXPECT_EQ(*list.snapshot(), (std::vector<int>{1, 2}));
    list.clear();
    EXPECT_TRUE(list.snapshot()->empty());
    EXPECT_EQ(before->size(), 1u);
}

} // namespace
