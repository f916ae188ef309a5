#pragma once

#include <functional>

class NQOperationQueue;

// The process-wide concurrent queue for work that belongs to no queue of its
// own (the default-priority global queue). Never destroyed, so work posted
// while the process exits does not keep the exit waiting.
NQOperationQueue& NQGlobalQueue();

// Runs `fn` on a thread of the global queue and returns at once.
void nq_dispatch_on_global_queue(std::function<void()> fn);
