/*
 * Takes an operation once from waiting through executing to finished, and tells those who depend
 * on it. start() goes through beginExecuting(), main() and markFinished(), which wakes waiters,
 * then the queues of dependents, then runs the completion block and reports to its own queue.
 * _mutex guards the lists, the queue link, the block and the name, and is released before any call
 * into a queue.
 */
#include "NQFoundation/threading/NQOperation.h"

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/threading/NQOperationQueueCore.h"

#include <algorithm>

void NQOperation::start() {
    if (!beginExecuting()) {
        return;
    }
    // Finished however main() ends, so that an exception does not leave
    // dependents and waiters blocked.
    struct FinishOnExit {
        NQOperation& operation;
        ~FinishOnExit() { operation.markFinished(); }
    } finish{*this};
    main();
}

void NQOperation::main() {}

void NQOperation::cancel() {
    // exchange() lets only the first cancel wake the queue, which may now start the operation
    // without waiting for its dependencies.
    if (!_cancelled.exchange(true)) {
        wakeQueue();
    }
}

bool NQOperation::isReady() const {
    std::lock_guard lock(_mutex);
    return isCancelled() || dependenciesFinishedLocked();
}

// The caller holds _mutex. This reads just the atomic flag of each dependency, so no second
// operation's lock is taken; an empty list counts as finished.
bool NQOperation::dependenciesFinishedLocked() const {
    return std::ranges::all_of(_dependencies, [](const auto& dependency) { return dependency->isFinished(); });
}

bool NQOperation::beginExecuting() {
    {
        std::lock_guard lock(_mutex);
        if (isExecuting() || isFinished()) {
            throw NQException::invalidArgument(std::string(className()) + " was already started.");
        }
        if (!isCancelled()) {
            if (!dependenciesFinishedLocked()) {
                throw NQException::invalidArgument(std::string(className()) + " was started before it was ready.");
            }
            _executing = true;
            return true;
        }
    }
    // Outside the block above, because markFinished() takes _mutex again and std::mutex is not
    // recursive.
    markFinished();
    return false;
}

void NQOperation::markFinished() {
    std::function<void()> completion;
    std::vector<std::weak_ptr<NQOperation>> dependents;
    std::shared_ptr<NQOperationQueueCore> queue;
    {
        std::lock_guard lock(_mutex);
        if (isFinished()) {
            return;
        }
        _executing = false;
        // Set under _mutex although it is atomic: a waiter between its check and its sleep would
        // otherwise miss the notification.
        _finished = true;
        completion = std::move(_completionBlock);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        _completionBlock = nullptr;
        dependents = _dependents;
        queue = _queue.lock();
    }
    _finishedCondition.notify_all();
    for (const auto& weakDependent : dependents) {
        if (auto dependent = weakDependent.lock()) {
            dependent->wakeQueue();
        }
    }
    if (completion) {
        completion();
    }
    // Last, so that a queue counts the operation until its completion block has run.
    if (queue) {
        queue->operationDidFinish(*this);
    }
}

void NQOperation::addDependency(const std::shared_ptr<NQOperation>& operation) {
    if (!operation || operation.get() == this) {
        throw NQException::invalidArgument("An operation cannot depend on itself or on nothing.");
    }
    // Registered with the dependency first: a dependency that finishes in
    // between is then either seen finished or wakes this operation's queue.
    {
        std::lock_guard lock(operation->_mutex);
        operation->_dependents.push_back(std::static_pointer_cast<NQOperation>(shared_from_this()));
    }
    std::lock_guard lock(_mutex);
    if (std::ranges::find(_dependencies, operation) == _dependencies.end()) {
        _dependencies.push_back(operation);
    }
}

void NQOperation::removeDependency(const std::shared_ptr<NQOperation>& operation) {
    {
        std::lock_guard lock(_mutex);
        std::erase(_dependencies, operation);
    }
    // The removed dependency may have been the last unfinished one.
    wakeQueue();
}

std::vector<std::shared_ptr<NQOperation>> NQOperation::dependencies() const {
    std::lock_guard lock(_mutex);
    return _dependencies;
}

void NQOperation::waitUntilFinished() {
    // Blocking the main thread would deadlock with an operation that calls it synchronously, so
    // the main queue is served during the wait.
    if (NQIsMainThread()) {
        NQMainQueue::runUntil([this] { return isFinished(); });
        return;
    }
    std::unique_lock lock(_mutex);
    _finishedCondition.wait(lock, [this] { return isFinished(); });
}

std::function<void()> NQOperation::completionBlock() const {
    std::lock_guard lock(_mutex);
    return _completionBlock;
}

void NQOperation::setCompletionBlock(std::function<void()> block) {
    std::lock_guard lock(_mutex);
    _completionBlock = std::move(block);
}

std::optional<std::string> NQOperation::name() const {
    std::lock_guard lock(_mutex);
    return _name;
}

void NQOperation::setName(std::optional<std::string> name) {
    std::lock_guard lock(_mutex);
    _name = std::move(name);
}

void NQOperation::attachToQueue(const std::shared_ptr<NQOperationQueueCore>& queue) {
    std::lock_guard lock(_mutex);
    if (_attached || isExecuting() || isFinished()) {
        throw NQException::invalidArgument(std::string(className()) +
                                           " is already in a queue, executing or finished.");
    }
    // Stays set after the operation finishes or the queue is gone, when the weak _queue alone
    // could no longer tell.
    _attached = true;
    _queue = queue;
}

void NQOperation::wakeQueue() const {
    std::shared_ptr<NQOperationQueueCore> queue;
    {
        std::lock_guard lock(_mutex);
        queue = _queue.lock();
    }
    // _mutex is released by now: the queue takes its own lock and then calls isReady(), which
    // locks the operation, so the opposite order could deadlock.
    if (queue) {
        queue->operationBecameReady();
    }
}
