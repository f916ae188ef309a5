#pragma once

#include <cstddef>

// Counts what this thread asks of operator new (all its forms) and gives
// back through operator delete, in the sizes the allocator really hands out
// (malloc_usable_size), so that a benchmark can tell what a step allocates
// and what it keeps. Memory that libraries take with malloc directly is not
// counted.
struct NQAllocationCounter {
    std::size_t allocated = 0; // bytes handed out so far
    std::size_t freed = 0;     // bytes given back so far
    std::size_t live() const { return allocated - freed; }

    static const NQAllocationCounter& current();

    // What `step` allocates and frees on this thread; what it keeps is live().
    template <typename Step> static NQAllocationCounter during(Step&& step) {
        const NQAllocationCounter before = current();
        step();
        const NQAllocationCounter& after = current();
        return {after.allocated - before.allocated, after.freed - before.freed};
    }
};
