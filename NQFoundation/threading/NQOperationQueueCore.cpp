#include "NQFoundation/threading/NQOperationQueueCore.h"

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/core/NQFreeMemory.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/threading/NQOperation.h"

#include <algorithm>

void NQOperationQueueCore::addOperation(const std::shared_ptr<NQOperation>& operation) {
    if (!operation) {
        throw NQException::invalidArgument("NQOperationQueue cannot add a null operation.");
    }
    operation->attachToQueue(shared_from_this());
    std::lock_guard lock(_mutex);
    _entries.push_back({operation});
    scheduleLocked();
}

std::vector<std::shared_ptr<NQOperation>> NQOperationQueueCore::operations() const {
    std::lock_guard lock(_mutex);
    std::vector<std::shared_ptr<NQOperation>> operations;
    operations.reserve(_entries.size());
    for (const auto& entry : _entries) {
        // A finished operation can still be listed while its completion block runs.
        if (!entry.operation->isFinished()) {
            operations.push_back(entry.operation);
        }
    }
    return operations;
}

void NQOperationQueueCore::setMaxConcurrentOperationCount(int count) {
    if (count < 1 && count != defaultWidth) {
        throw NQException::invalidArgument("NQOperationQueue width must be at least 1.");
    }
    std::lock_guard lock(_mutex);
    _maxConcurrentOperationCount = count;
    scheduleLocked();
}

int NQOperationQueueCore::maxConcurrentOperationCount() const {
    std::lock_guard lock(_mutex);
    return _maxConcurrentOperationCount;
}

void NQOperationQueueCore::setSuspended(bool suspended) {
    std::lock_guard lock(_mutex);
    _suspended = suspended;
    scheduleLocked();
}

bool NQOperationQueueCore::isSuspended() const {
    std::lock_guard lock(_mutex);
    return _suspended;
}

void NQOperationQueueCore::cancelAllOperations() {
    // Cancelling wakes the queue, so it happens outside the lock.
    for (const auto& operation : operations()) {
        operation->cancel();
    }
}

void NQOperationQueueCore::waitUntilAllOperationsAreFinished() {
    // Also until the workers let go of what they ran, so that no operation of
    // the queue is destroyed (and nothing it holds released) after the wait.
    waitUntil([this] { return _entries.empty() && _held == 0; });
}

template <typename Predicate> void NQOperationQueueCore::waitUntil(Predicate lockedCondition) {
    if (NQIsMainThread()) {
        NQMainQueue::runUntil(
            [&] {
                std::lock_guard lock(_mutex);
                return lockedCondition();
            });
        return;
    }
    std::unique_lock lock(_mutex);
    _changed.wait(lock, lockedCondition);
}

void NQOperationQueueCore::close() {
    std::vector<std::shared_ptr<NQOperation>> unstarted;
    {
        std::lock_guard lock(_mutex);
        _closing = true;
        for (auto& entry : _entries) {
            if (!entry.started) {
                entry.started = true;
                ++_running;
                unstarted.push_back(entry.operation);
            }
        }
    }
    // Finished here rather than dropped, so nothing waits for them forever.
    for (const auto& operation : unstarted) {
        operation->cancel();
        operation->start();
    }
    // What runs may call the main thread synchronously: on the main thread this
    // waits serving the main queue, and the joins below then do not block.
    const auto self = std::this_thread::get_id();
    waitUntil([this, self] {
        return _running == static_cast<std::size_t>(std::ranges::count_if(_workers, [self](const std::thread& worker) {
                   return worker.get_id() == self;
               }));
    });
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_mutex);
        workers.swap(_workers);
    }
    _workAvailable.notify_all();
    for (auto& worker : workers) {
        // A worker whose operation released the queue cannot join itself; it
        // holds this core and ends once its operation returns.
        if (worker.get_id() == std::this_thread::get_id()) {
            worker.detach();
        } else {
            worker.join();
        }
    }
}

void NQOperationQueueCore::operationBecameReady() {
    std::lock_guard lock(_mutex);
    scheduleLocked();
}

void NQOperationQueueCore::operationDidFinish(const NQOperation& operation) {
    std::lock_guard lock(_mutex);
    auto entry = std::ranges::find_if(_entries, [&](const Entry& e) { return e.operation.get() == &operation; });
    if (entry == _entries.end()) {
        return;
    }
    if (entry->started) {
        --_running;
    }
    _entries.erase(entry);
    _changed.notify_all();
    scheduleLocked();
}

void NQOperationQueueCore::workerLoop() {
    // A worker reading an application's documents builds several megabytes
    // of its model.
    NQMakeRoomInThreadHeap(4 * NQLargeBlockBytes);
    std::unique_lock lock(_mutex);
    for (;;) {
        if (auto operation = takeStartableLocked()) {
            // Another ready operation gets a worker of its own.
            scheduleLocked();
            ++_held;
            lock.unlock();
            operation->start();
            operation.reset();
            lock.lock();
            --_held;
            _changed.notify_all();
        } else if (_closing) {
            return;
        } else {
            ++_idleWorkers;
            _workAvailable.wait(lock);
            --_idleWorkers;
        }
    }
}

NQOperationQueueCore::Entry* NQOperationQueueCore::startableEntryLocked() {
    if (_closing || _suspended || _running >= widthLocked()) {
        return nullptr;
    }
    auto entry = std::ranges::find_if(_entries, [](const Entry& e) { return !e.started && e.operation->isReady(); });
    return entry == _entries.end() ? nullptr : &*entry;
}

std::shared_ptr<NQOperation> NQOperationQueueCore::takeStartableLocked() {
    Entry* entry = startableEntryLocked();
    if (!entry) {
        return nullptr;
    }
    entry->started = true;
    ++_running;
    return entry->operation;
}

void NQOperationQueueCore::scheduleLocked() {
    if (!startableEntryLocked()) {
        return;
    }
    if (_idleWorkers > 0) {
        _workAvailable.notify_one();
    } else if (_workers.size() < widthLocked()) {
        _workers.emplace_back([core = shared_from_this()] { core->workerLoop(); });
    }
}

std::size_t NQOperationQueueCore::widthLocked() const {
    if (_maxConcurrentOperationCount == defaultWidth) {
        return std::max(2u, std::thread::hardware_concurrency());
    }
    return static_cast<std::size_t>(_maxConcurrentOperationCount);
}
