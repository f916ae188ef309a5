/*
 * Replaces the global operator new and delete so that each thread tallies the bytes it takes and
 * returns in its own counter, without locking.
 */
#include "support/NQAllocationCounter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

thread_local NQAllocationCounter counter;

void* allocate(std::size_t size, std::size_t alignment) {
    // The forms without an alignment pass 0 and so reach malloc. aligned_alloc gets the size
    // rounded up to a multiple of the alignment: 100 bytes at 64 become 128.
    void* memory = alignment <= alignof(std::max_align_t)
                       ? std::malloc(size ? size : 1)
                       : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!memory) {
        throw std::bad_alloc();
    }
    counter.allocated += malloc_usable_size(memory);
    return memory;
}

void release(void* memory) noexcept {
    if (memory) {
        // Read before the free, while the block still exists. The freeing thread's counter gets
        // the bytes, even when another thread allocated them.
        counter.freed += malloc_usable_size(memory);
        std::free(memory);
    }
}

} // namespace

const NQAllocationCounter& NQAllocationCounter::current() {
    return counter;
}

// The other forms (arrays, no-throw) call these in libstdc++.
void* operator new(std::size_t size) {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    release(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    release(memory);
}
