/*
 * Creates one named operation queue on first use, which the language does once even under
 * concurrent calls, and posts functions to it.
 */
#include "NQFoundation/threading/NQGlobalQueue.h"

#include "NQFoundation/threading/NQOperationQueue.h"

NQOperationQueue& NQGlobalQueue() {
    static NQOperationQueue* const queue = [] {
        auto* created = new NQOperationQueue;
        created->setName("NQGlobalQueue");
        return created;
    }();
    return *queue;
}

void nq_dispatch_on_global_queue(std::function<void()> fn) {
    NQGlobalQueue().addOperationWithBlock(std::move(fn));
}
