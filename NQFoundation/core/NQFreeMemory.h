#pragma once

#include <cstddef>

// Hands the memory that the allocator holds free, in every thread's heap,
// back to the system; answers whether it gave any back. A load frees the
// documents it parsed and its temporaries on the threads that read them,
// where the work that follows on another thread cannot reuse that memory:
// handing it back keeps the process to what it still uses. Takes a few
// milliseconds for a heap of a hundred megabytes. Answers false, doing
// nothing, with an allocator that offers no such call.
bool NQReleaseFreeMemory();

// Blocks this large or larger are kept in mappings of their own.
inline constexpr std::size_t NQLargeBlockBytes = 4 * 1024 * 1024;

// A heap keeps up to this much free at its top, to serve the next blocks.
inline constexpr std::size_t NQKeptFreeTopBytes = 2 * 1024 * 1024;

// Keeps every block of NQLargeBlockBytes or more in a mapping of its own,
// given back when it is freed. Left to itself, the allocator raises that
// threshold to the size of each such block freed (up to 32 MiB): once a load
// has freed a package of several megabytes, the next large buffers (the
// package's entry directories, large documents) are carved from the threads'
// heaps instead, and what the model keeps fills the holes they leave, so that
// the heaps stay resident long after the buffers went. Fixing that threshold
// also fixes the room a heap keeps free at its top before it gives pages
// back, which the allocator would have raised with it, at 128 KiB: a thread
// that parses documents one after another would give back the pages of each
// larger document's values as they go and fault them in again for the next.
// It keeps NQKeptFreeTopBytes instead: with 1 MiB, parsing thousands of
// documents one after another was no faster, and 2 MiB left no more
// resident beside a loaded model. Process-wide; does nothing with an
// allocator that offers no such call.
void NQKeepLargeBlocksMapped();

// Makes room for `bytes` in this worker thread's heap at once, ahead of the
// many small blocks it is about to take. The allocator grows a thread's heap
// a page at a time, each step a change of the process's memory map made
// while every other thread's page faults wait: in a fresh process, threads
// reading documents or decoding a cache grow their heaps by thousands of
// pages. Blocks just below NQLargeBlockBytes, taken and freed, grow the heap
// in a step each, and the room stays once they went, as address space only:
// nothing of it is resident until used. Under strict overcommit the
// allocator gives the room back with the blocks, and this only costs the
// calls. Does nothing unless large blocks are kept mapped (the blocks would
// have mappings of their own, and freeing them would move the threshold),
// under a sanitizer's allocator, or with an allocator that offers no such
// policy. Not for the main thread, whose heap gives such room back at once.
void NQMakeRoomInThreadHeap(std::size_t bytes);
