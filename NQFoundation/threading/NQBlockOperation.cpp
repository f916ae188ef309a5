/*
 * Collects blocks under a lock until the operation starts; main() then takes the whole list and
 * runs it in order.
 */
#include "NQFoundation/threading/NQBlockOperation.h"

#include "NQFoundation/core/NQException.h"

NQBlockOperation::NQBlockOperation(std::function<void()> block) {
    addExecutionBlock(std::move(block));
}

void NQBlockOperation::addExecutionBlock(std::function<void()> block) {
    if (!block) {
        throw NQException::invalidArgument("NQBlockOperation cannot run an empty block.");
    }
    // Checked under the lock that main() takes after the operation became executing.
    std::lock_guard lock(_blocksMutex);
    if (isExecuting() || isFinished()) {
        throw NQException::invalidArgument("NQBlockOperation cannot take a block once started.");
    }
    _blocks.push_back(std::move(block));
}

void NQBlockOperation::main() {
    std::vector<std::function<void()>> blocks;
    {
        std::lock_guard lock(_blocksMutex);
        // Taken out so that the blocks run without the lock: one that calls addExecutionBlock()
        // would otherwise lock the mutex twice on one thread.
        blocks.swap(_blocks);
    }
    for (const auto& block : blocks) {
        block();
    }
}
