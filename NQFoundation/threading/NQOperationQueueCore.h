#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class NQOperation;

// The state and worker threads of one NQOperationQueue. Workers and queued
// operations reach it through shared and weak references, so it outlives the
// queue object while a worker that destroyed the queue is still unwinding.
class NQOperationQueueCore : public std::enable_shared_from_this<NQOperationQueueCore> {
public:
    static constexpr int defaultWidth = -1;

    void addOperation(const std::shared_ptr<NQOperation>& operation);
    std::vector<std::shared_ptr<NQOperation>> operations() const;
    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const;
    void setSuspended(bool suspended);
    bool isSuspended() const;
    void cancelAllOperations();
    void waitUntilAllOperationsAreFinished();
    // Cancels and finishes what has not started, waits for the workers running
    // an operation, and stops them.
    void close();

    // Called by operations: one may have become ready, or one has finished.
    void operationBecameReady();
    void operationDidFinish(const NQOperation& operation);

private:
    struct Entry {
        std::shared_ptr<NQOperation> operation;
        bool started = false;
    };

    // Waits until `lockedCondition` (called under the lock) holds.
    template <typename Predicate> void waitUntil(Predicate lockedCondition);
    void workerLoop();
    Entry* startableEntryLocked();
    std::shared_ptr<NQOperation> takeStartableLocked();
    void scheduleLocked();
    std::size_t widthLocked() const;

    mutable std::mutex _mutex;
    std::condition_variable _workAvailable;
    std::condition_variable _changed; // an operation finished
    std::vector<Entry> _entries; // queued or executing, in the order they were added
    std::size_t _running = 0;
    // Operations a worker took and still holds: one that has finished may
    // still be alive on its worker for a moment after its entry is gone.
    std::size_t _held = 0;
    std::size_t _idleWorkers = 0;
    int _maxConcurrentOperationCount = defaultWidth;
    bool _suspended = false;
    bool _closing = false;
    std::vector<std::thread> _workers;
};
