// One shared instance per distinct value: equal keys share, instances are
// held weakly and made again once gone, dead entries are dropped as the
// table grows, and callers on several threads get the same instance.

#include "NQFoundation/core/NQSharedInstances.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

struct Record {
    explicit Record(int value) : value(value) {}
    int value;
};

// The table runs the lambda only when it has no live instance for the key, so made counts Records
// constructed, not lookups. A null made turns the counting off.
std::shared_ptr<Record> recordFor(NQSharedInstances<Record, int>& table, int key, int* made = nullptr) {
    return table.instance(key, [&] {
        if (made) {
            ++*made;
        }
        return std::make_shared<Record>(key);
    });
}

TEST(NQSharedInstances, EqualKeysShareOneInstance) {
    NQSharedInstances<Record, int> table;
    int made = 0;
    const auto first = recordFor(table, 7, &made);
    const auto again = recordFor(table, 7, &made);
    const auto other = recordFor(table, 8, &made);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(other->value, 8);
    // Three lookups use two distinct keys: 7 is made once and then found again, 8 is made once, so
    // made ends at 2.
    EXPECT_EQ(made, 2);
}

TEST(NQSharedInstances, AnInstanceLivesOnlyAsLongAsItsHolders) {
    NQSharedInstances<Record, int> table;
    // The returned shared_ptr is a temporary that goes at the end of this statement. A strong
    // reference kept by the table would leave watched unexpired.
    std::weak_ptr<Record> watched = recordFor(table, 1);
    EXPECT_TRUE(watched.expired());
    int made = 0;
    const auto held = recordFor(table, 1, &made);
    EXPECT_EQ(held->value, 1);
    EXPECT_EQ(recordFor(table, 1, &made), held);
    EXPECT_EQ(made, 1);
}

TEST(NQSharedInstances, DropsEntriesWhoseInstancesWentAsItGrows) {
    NQSharedInstances<Record, int> table;
    std::vector<std::shared_ptr<Record>> held;
    for (int key = 0; key < 10; ++key) {
        held.push_back(recordFor(table, key));
    }
    // Each result is discarded at once, so these 9,990 entries are dead as soon as they are made,
    // while held keeps keys 0 to 9 alive.
    for (int key = 10; key < 10'000; ++key) {
        recordFor(table, key);
    }
    EXPECT_LT(table.size(), 200u);
    for (int key = 0; key < 10; ++key) {
        EXPECT_EQ(recordFor(table, key), held[static_cast<std::size_t>(key)]) << key;
    }
}

TEST(NQSharedInstances, CallersOnSeveralThreadsGetTheSameInstance) {
    NQSharedInstances<Record, int> table;
    constexpr int threadCount = 8;
    constexpr int keyCount = 100;
    std::vector<std::vector<std::shared_ptr<Record>>> found(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The reference mine names this thread's own vector. It stays valid because found gets its
        // full size before the first thread starts and is not resized.
        threads.emplace_back([&table, &mine = found[static_cast<std::size_t>(t)]] {
            for (int key = 0; key < keyCount; ++key) {
                mine.push_back(recordFor(table, key));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int t = 1; t < threadCount; ++t) {
        // Comparing vectors of shared_ptr compares addresses, so separately made Records with
        // equal values would fail here.
        EXPECT_EQ(found[static_cast<std::size_t>(t)], found[0]) << t;
    }
}

} // namespace
