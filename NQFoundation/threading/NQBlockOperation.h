#pragma once

#include "NQFoundation/threading/NQOperation.h"

#include <functional>
#include <mutex>
#include <vector>

// An operation that runs its blocks one after the other, in the order they were
// added, on the thread that runs the operation. The blocks are dropped once run.
class NQBlockOperation : public NQOperation {
public:
    NQ_OBJECT_CLASS(NQBlockOperation)

    NQBlockOperation() = default;
    explicit NQBlockOperation(std::function<void()> block);

    // Throws NQException for an empty block, or once the operation has started.
    void addExecutionBlock(std::function<void()> block);

    void main() override;

private:
    std::mutex _blocksMutex;
    std::vector<std::function<void()>> _blocks;
};
