#include "NQFoundation/core/NQFreeMemory.h"

// Any C library header says which C library this is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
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
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(NQLargeBlockBytes));
#endif
}
