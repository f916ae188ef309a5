#pragma once

#include "NQFoundation/core/NQObject.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NQOperationQueueCore;

// One unit of work, run once, by a queue or by a direct call to start().
// An operation is ready when every dependency has finished; a cancelled one is
// ready at once and finishes without running main(), so its dependents are not
// held up. The completion block runs once on the thread that finished the
// operation, and is then dropped (so a block that captures its operation does
// not keep it alive).
class NQOperation : public NQObject {
public:
    NQ_OBJECT_CLASS(NQOperation)

    // Runs main() on the calling thread unless the operation is cancelled, then
    // finishes. Throws NQException when the operation was already started or is
    // not ready. An operation that finishes later (an asynchronous one) overrides
    // start(), calls beginExecuting() and, when its work is done, markFinished().
    virtual void start();
    // The work; the base does nothing. Long work checks isCancelled() as it goes.
    virtual void main();
    // Marks the operation cancelled; what is running is not stopped (main()
    // watches isCancelled()). Subclasses that stop work of their own call the base.
    virtual void cancel();

    bool isCancelled() const noexcept { return _cancelled.load(); }
    bool isExecuting() const noexcept { return _executing.load(); }
    bool isFinished() const noexcept { return _finished.load(); }
    bool isReady() const;

    // A dependency is kept strongly until removed; adding one twice has no effect.
    void addDependency(const std::shared_ptr<NQOperation>& operation);
    void removeDependency(const std::shared_ptr<NQOperation>& operation);
    std::vector<std::shared_ptr<NQOperation>> dependencies() const;

    // Blocks until the operation has finished; never call it from the operation itself.
    void waitUntilFinished();

    std::function<void()> completionBlock() const;
    void setCompletionBlock(std::function<void()> block);
    std::optional<std::string> name() const;
    void setName(std::optional<std::string> name);

protected:
    // Start of start(): answers true when the work may begin (the operation is
    // then executing); a cancelled operation is finished instead and answers false.
    bool beginExecuting();
    // The operation is finished (no longer executing): waiters, dependents and
    // the queue learn of it and the completion block runs. Later calls do nothing.
    void markFinished();

private:
    friend class NQOperationQueueCore;

    // Joins a queue; an operation belongs to one queue at most, once.
    void attachToQueue(const std::shared_ptr<NQOperationQueueCore>& queue);
    void wakeQueue() const;
    bool dependenciesFinishedLocked() const;

    mutable std::mutex _mutex;
    std::condition_variable _finishedCondition;
    std::atomic<bool> _cancelled{false};
    std::atomic<bool> _executing{false};
    std::atomic<bool> _finished{false};
    bool _attached = false;
    std::vector<std::shared_ptr<NQOperation>> _dependencies;
    std::vector<std::weak_ptr<NQOperation>> _dependents;
    std::weak_ptr<NQOperationQueueCore> _queue;
    std::function<void()> _completionBlock;
    std::optional<std::string> _name;
};
