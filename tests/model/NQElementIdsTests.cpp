// Element ids: every id handed out once; within a block scope a thread takes
// the ids of its block, and the counter's once the block is used up.

#include "NQObjectsModel/model/NQElementIds.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(NQElementIds, ABlockScopeHandsOutItsBlockThenTheCounters) {
    const uint64_t first = NQElementIds::reserveBlocks(2);
    const uint64_t second = first + NQElementIds::blockSize;
    const uint64_t afterBlocks = NQElementIds::next();
    EXPECT_EQ(afterBlocks, first + 2 * NQElementIds::blockSize);
    {
        const NQElementIds::BlockScope outer(second);
        EXPECT_EQ(NQElementIds::next(), second);
        {
            const NQElementIds::BlockScope inner(first);
            EXPECT_EQ(NQElementIds::next(), first);
            EXPECT_EQ(NQElementIds::next(), first + 1);
        }
        EXPECT_EQ(NQElementIds::next(), second + 1) << "the outer block comes back";
        for (uint64_t id = second + 2; id < second + NQElementIds::blockSize; ++id) {
            ASSERT_EQ(NQElementIds::next(), id);
        }
        EXPECT_EQ(NQElementIds::next(), afterBlocks + 1) << "a block used up gives way to the counter";
    }
    EXPECT_EQ(NQElementIds::next(), afterBlocks + 2);
}

TEST(NQElementIds, ThreadsInBlocksAndOutOfThemNeverShareAnId) {
    const uint64_t first = NQElementIds::reserveBlocks(4);
    std::vector<std::vector<uint64_t>> handedOut(8);
    std::vector<std::thread> threads;
    for (std::size_t thread = 0; thread < handedOut.size(); ++thread) {
        threads.emplace_back([&, thread] {
            std::optional<NQElementIds::BlockScope> block;
            if (thread % 2 == 0) {
                block.emplace(first + thread / 2 * NQElementIds::blockSize);
            }
            for (int count = 0; count < 1000; ++count) {
                handedOut[thread].push_back(NQElementIds::next());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<uint64_t> ids;
    for (const std::vector<uint64_t>& some : handedOut) {
        ids.insert(some.begin(), some.end());
    }
    EXPECT_EQ(ids.size(), handedOut.size() * 1000);
}

} // namespace
