// Element ids: every id handed out once; within a block scope a thread takes
// the ids of its block, and the counter's once the block is used up; ids
// decoded for pending uses count once committed.

#include "NQObjectsModel/model/NQElementIds.h"

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/files/NQTemporaryFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace {

// An object that uses an element id, as a layout element read back does.
class IdUser : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(IdUser)
    uint64_t id = 0;
    void encodeWithCoder(NQKeyedArchiver& coder) const override { coder.encodeUnsignedInteger(id, "id.nq"); }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        // A missing key gives 0 rather than a failed decode.
        id = coder.decodeUInt64("id.nq").value_or(0);
        // The coder goes along with the id because the same call has two effects: with pending
        // uses given to the unarchiver the id waits for the commit, without them it counts at
        // once.
        NQElementIds::didUse(id, coder);
        return true;
    }
};

TEST(NQElementIds, IdsDecodedForPendingUsesCountOnceCommitted) {
    NQCodingRegistry registry;
    registry.registerClass<IdUser>();
    const NQTemporaryFolder folder = NQTemporaryFolder::create().value();
    // Each archive is named after its id, so the two archives of this test never overwrite each
    // other.
    auto archived = [&](uint64_t id) {
        auto user = std::make_shared<IdUser>();
        user->id = id;
        const std::filesystem::path file = folder.path() / (std::to_string(id) + ".archive");
        EXPECT_EQ(NQKeyedArchiver::archiveRootObjectToFile(user, file), std::nullopt);
        return file;
    };

    // The counter is shared by the process, so every expectation is relative to an id just taken.
    // If next() gives N, the pending id is N + 1000, far enough ahead that the counter cannot
    // reach it by itself here.
    const uint64_t pendingId = NQElementIds::next() + 1000;
    NQElementIds::PendingUses pending;
    ASSERT_TRUE(
        NQKeyedUnarchiver::unarchiveCheckedObjectWithFile(archived(pendingId), nullptr, registry, &pending)
            .has_value());
    EXPECT_LT(NQElementIds::next(), pendingId) << "not used before the commit";
    pending.commit();
    EXPECT_EQ(NQElementIds::next(), pendingId + 1);

    const uint64_t usedId = pendingId + 1000;
    ASSERT_TRUE(
        NQKeyedUnarchiver::unarchiveCheckedObjectWithFile(archived(usedId), nullptr, registry).has_value());
    EXPECT_EQ(NQElementIds::next(), usedId + 1) << "without pending uses, used at once";
}

TEST(NQElementIds, ABlockScopeHandsOutItsBlockThenTheCounters) {
    const uint64_t first = NQElementIds::reserveBlocks(2);
    const uint64_t second = first + NQElementIds::blockSize;
    // Taken outside any scope, so it comes from the counter, which reserving has already moved
    // past both blocks.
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
        // The ids second and second + 1 are gone by now, hence the start at second + 2. The
        // assertion stops at the first wrong id instead of failing once for each one left.
        for (uint64_t id = second + 2; id < second + NQElementIds::blockSize; ++id) {
            ASSERT_EQ(NQElementIds::next(), id);
        }
        EXPECT_EQ(NQElementIds::next(), afterBlocks + 1) << "a block used up gives way to the counter";
    }
    EXPECT_EQ(NQElementIds::next(), afterBlocks + 2);
}

TEST(NQElementIds, ThreadsInBlocksAndOutOfThemNeverShareAnId) {
    const uint64_t first = NQElementIds::reserveBlocks(4);
    // One list per thread, sized before any thread starts, so each thread appends to its own list
    // and no lock is needed.
    std::vector<std::vector<uint64_t>> handedOut(8);
    std::vector<std::thread> threads;
    for (std::size_t thread = 0; thread < handedOut.size(); ++thread) {
        threads.emplace_back([&, thread] {
            // The optional lets only some threads enter a block, yet keeps the scope alive until
            // the thread's function ends.
            std::optional<NQElementIds::BlockScope> block;
            if (thread % 2 == 0) {
                // Threads 0, 2, 4 and 6 take blocks 0 to 3: thread 6 starts at first + 3 *
                // blockSize. The odd threads draw on the counter.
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
    // A set drops duplicates, so 8 * 1000 distinct ids mean that none was handed out twice.
    EXPECT_EQ(ids.size(), handedOut.size() * 1000);
}

} // namespace
