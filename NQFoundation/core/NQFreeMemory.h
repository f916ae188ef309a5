#pragma once

// Hands the memory that the allocator holds free, in every thread's heap,
// back to the system; answers whether it gave any back. A load frees the
// documents it parsed and its temporaries on the threads that read them,
// where the work that follows on another thread cannot reuse that memory:
// handing it back keeps the process to what it still uses. Takes a few
// milliseconds for a heap of a hundred megabytes. Answers false, doing
// nothing, with an allocator that offers no such call.
bool NQReleaseFreeMemory();
