#pragma once

#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// The process-wide ids of model elements (layout elements, tabs): from 1,
// every id handed out once, whatever the thread. While a listed object is
// read beside others, the ids handed out on its thread come from a block of
// its own, chosen by the object's place in the list, so that the ids a load
// hands out do not depend on which thread read which object first.
class NQElementIds {
public:
    // Ids of one block; an object that needs more takes the rest from the counter.
    static constexpr uint64_t blockSize = uint64_t{1} << 16;

    // The next id of this thread's block, else the counter's value, which then advances by one.
    static uint64_t next();
    // Ids read back from the cache are never handed out again.
    static void didUse(uint64_t id);
    // The same for an id decoded from an archive: at once, or, when the
    // unarchiving's context is a PendingUses, once its caller commits them.
    static void didUse(uint64_t id, const NQKeyedUnarchiver& coder);

    // The ids an archive that is not handed out yet uses, noted from any of
    // the threads that decode it: they count as used only once committed,
    // so that an archive refused after its decoding leaves the ids as they were.
    class PendingUses : public NQKeyedUnarchiver::Context {
    public:
        void note(uint64_t id);
        void commit() const;

    private:
        std::atomic<uint64_t> _largest{0};
    };
    // The next id is 1 again.
    static void restart();
    // Reserves `count` blocks of the counter; answers the first id of the first one.
    static uint64_t reserveBlocks(std::size_t count);

    // While it lives, the ids handed out on this thread come from the block
    // that starts at `first`; the previous block comes back when it goes.
    class BlockScope {
    public:
        explicit BlockScope(uint64_t first);
        BlockScope(const BlockScope&) = delete;
        BlockScope& operator=(const BlockScope&) = delete;
        ~BlockScope();

    private:
        uint64_t _previousNext;
        uint64_t _previousEnd;
    };
};
