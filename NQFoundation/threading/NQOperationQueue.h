#pragma once

#include "NQFoundation/core/NQObject.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NQOperation;
class NQOperationQueueCore;

// Runs operations on threads of its own, at most `maxConcurrentOperationCount`
// at a time, each once it is ready (its dependencies, in this queue or any
// other, have finished), in the order they were added among the ready ones.
//
// Destroying the queue cancels the operations that have not started (they
// finish without running), and waits for the ones running on its threads.
// On the main thread that wait, like waitUntilAllOperationsAreFinished(),
// serves the main queue, so operations that call the main thread synchronously
// still end. An operation may destroy its own queue, but never waits for it;
// nor does a thread that the queue's operations wait for, other than the main one.
class NQOperationQueue : public NQObject {
public:
    NQ_OBJECT_CLASS(NQOperationQueue)

    // The width a queue starts with: as many operations as the machine has cores (two at least).
    static constexpr int defaultMaxConcurrentOperationCount = -1;

    NQOperationQueue();
    ~NQOperationQueue() override;

    // Throws NQException for an operation that is already in a queue, executing or finished.
    void addOperation(const std::shared_ptr<NQOperation>& operation);
    void addOperationWithBlock(std::function<void()> block);

    // The operations queued or executing, in the order they were added.
    std::vector<std::shared_ptr<NQOperation>> operations() const;
    std::size_t operationCount() const;

    // At least 1, or defaultMaxConcurrentOperationCount; other values throw NQException.
    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const;

    // A suspended queue starts nothing new; what runs goes on.
    void setSuspended(bool suspended);
    bool isSuspended() const;

    void cancelAllOperations();
    // Blocks until every operation added so far has finished and its completion block has run.
    void waitUntilAllOperationsAreFinished();

    std::optional<std::string> name() const;
    void setName(std::optional<std::string> name);

private:
    std::shared_ptr<NQOperationQueueCore> _core;
    mutable std::mutex _nameMutex;
    std::optional<std::string> _name;
};
