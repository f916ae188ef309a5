#include "NQFoundation/core/NQFreeMemory.h"

// Any C library header says which C library this is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> largeBlocksMapped = false;

} // namespace
#endif

bool NQReleaseFreeMemory() {
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

void NQKeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    // Setting the threshold ends its moving. Below it, blocks come from the
    // heaps as the allocator would put them there once a few documents went.
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(NQLargeBlockBytes)) == 1) {
        largeBlocksMapped.store(true, std::memory_order_relaxed);
    }
    (void)mallopt(M_TRIM_THRESHOLD, static_cast<int>(NQKeptFreeTopBytes));
#endif
}

void NQMakeRoomInThreadHeap(std::size_t bytes) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    if (!largeBlocksMapped.load(std::memory_order_relaxed)) {
        return;
    }
    // Blocks below the threshold, with room for the allocator's own words,
    // all held before any goes; volatile, so that the compiler keeps blocks
    // it sees unused.
    constexpr std::size_t blockBytes = NQLargeBlockBytes - 64 * 1024;
    constexpr std::size_t mostBlocks = 16;
    void* volatile blocks[mostBlocks] = {};
    const std::size_t count = std::min(mostBlocks, (bytes + blockBytes - 1) / blockBytes);
    for (std::size_t i = 0; i < count; ++i) {
        blocks[i] = std::malloc(blockBytes);
    }
    for (std::size_t i = count; i-- > 0;) {
        std::free(blocks[i]);
    }
#else
    (void)bytes;
#endif
}
