/*
 * Tests operations and the queues that run them: ordering by dependencies, width limits,
 * suspension, cancellation, completion blocks and the release of finished work. Most tests build
 * operations that log or count their runs, add them to a queue, wait for the queue and then
 * compare. A suspended queue is the usual way to set up a state without racing the workers. Logs,
 * counters and flags are captured by reference, so they are declared ahead of the queue that uses
 * them and outlive its workers.
 */
#include "threading/NQTestWait.h"

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/threading/NQBlockOperation.h"
#include "NQFoundation/threading/NQOperation.h"
#include "NQFoundation/threading/NQOperationQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

// Records the order in which operations ran.
class RunLog {
public:
    void record(int id) {
        std::lock_guard lock(_mutex);
        _ids.push_back(id);
    }
    // Returns a copy made under the lock, so the caller can compare it while operations still
    // record.
    std::vector<int> ids() const {
        std::lock_guard lock(_mutex);
        return _ids;
    }
    // Gives the number of recorded ids when `id` is missing, so a caller has to make sure first
    // that everything ran.
    std::size_t position(int id) const {
        std::lock_guard lock(_mutex);
        return static_cast<std::size_t>(std::ranges::find(_ids, id) - _ids.begin());
    }

private:
    mutable std::mutex _mutex;
    std::vector<int> _ids;
};

// The operation keeps only a reference to the log, which therefore has to outlive it.
std::shared_ptr<NQBlockOperation> loggingOperation(RunLog& log, int id) {
    return std::make_shared<NQBlockOperation>([&log, id] { log.record(id); });
}

// Shows whether its work was done at all: a cancelled operation can finish while `runs` stays 0.
class CountingOperation : public NQOperation {
public:
    void main() override { ++runs; }
    std::atomic<int> runs{0};
};

} // namespace

TEST(NQOperationQueue, DependenciesOrderOperationsAddedInReverse) {
    RunLog log;
    std::vector<std::shared_ptr<NQOperation>> chain;
    for (int id = 0; id < 8; ++id) {
        chain.push_back(loggingOperation(log, id));
        if (id > 0) {
            chain[id]->addDependency(chain[id - 1]);
        }
    }
    NQOperationQueue queue;
    // Added from 7 down to 0, so running in order of addition would give the opposite of the
    // expected log. Operation 7 comes first but has to wait for the other seven.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        queue.addOperation(*it);
    }
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(log.ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// What a finished operation holds is released before the wait returns, even
// when its worker is the last to let go of it (a slow release widens the window).
TEST(NQOperationQueue, WaitingForAllOperationsAlsoWaitsForTheirRelease) {
    struct SlowRelease {
        std::atomic<bool>& released;
        ~SlowRelease() {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Set after the sleep, so a wait that returned before the release was complete would
            // find it still false.
            released = true;
        }
    };
    struct HoldingOperation : NQOperation {
        explicit HoldingOperation(std::atomic<bool>& released) : held(released) {}
        void main() override {}
        SlowRelease held;
    };
    std::array<std::atomic<bool>, 5> released{};
    NQOperationQueue queue;
    for (std::size_t round = 0; round < released.size(); ++round) {
        // The test keeps no pointer, so the last reference goes away on the queue's side. Keeping
        // one here would put off the release and fail the check.
        queue.addOperation(std::make_shared<HoldingOperation>(released[round]));
        queue.waitUntilAllOperationsAreFinished();
        EXPECT_TRUE(released[round]) << "round " << round;
    }
}

TEST(NQOperationQueue, DependencyOnAnotherQueueIsHonoured) {
    RunLog log;
    NQOperationQueue first;
    NQOperationQueue second;
    // Holds the dependency back, so the dependent stays blocked although its own queue is free to
    // run it.
    first.setSuspended(true);
    auto dependency = loggingOperation(log, 1);
    auto dependent = loggingOperation(log, 2);
    dependent->addDependency(dependency);
    second.addOperation(dependent);
    first.addOperation(dependency);
    EXPECT_FALSE(dependent->isReady());
    first.setSuspended(false);
    // Waiting for the second queue is enough: its operation cannot finish before the one in the
    // first queue has.
    second.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(log.ids(), (std::vector<int>{1, 2}));
}

TEST(NQOperationQueue, CancelledDependencyStillCountsAsFinished) {
    auto cancelled = std::make_shared<CountingOperation>();
    auto dependent = std::make_shared<CountingOperation>();
    dependent->addDependency(cancelled);
    cancelled->cancel();
    // Cancelling makes the operation ready but does not finish it, so the dependent still waits
    // until a queue has dealt with it.
    EXPECT_TRUE(cancelled->isReady());
    EXPECT_FALSE(dependent->isReady());

    NQOperationQueue queue;
    queue.addOperation(dependent);
    queue.addOperation(cancelled);
    queue.waitUntilAllOperationsAreFinished();

    EXPECT_TRUE(cancelled->isFinished());
    EXPECT_TRUE(cancelled->isCancelled());
    // It was finished without a call to main, and that was enough to let the dependent run.
    EXPECT_EQ(cancelled->runs, 0);
    EXPECT_TRUE(dependent->isFinished());
    EXPECT_EQ(dependent->runs, 1);
}

TEST(NQOperationQueue, RandomDependencyGraphRunsEveryOperationAfterItsDependencies) {
    // Many short operations finishing on several threads while others become
    // ready: a lost wake-up would leave the wait below hanging.
    constexpr int count = 300;
    RunLog log;
    // A fixed seed, so that a failing graph comes up again on the next run with the same library.
    std::mt19937 random(7);
    std::vector<std::shared_ptr<NQOperation>> operations;
    std::vector<std::vector<int>> dependencies(count);
    for (int id = 0; id < count; ++id) {
        operations.push_back(loggingOperation(log, id));
        for (int n = 0; id > 0 && n < 3; ++n) {
            // Only smaller ids are drawn, so the graph has no cycle. The same one may come up
            // repeatedly: operation 1 can only draw 0, and does so three times.
            const int dependency = std::uniform_int_distribution<int>(0, id - 1)(random);
            operations[id]->addDependency(operations[dependency]);
            dependencies[id].push_back(dependency);
        }
    }
    NQOperationQueue queue;
    queue.setMaxConcurrentOperationCount(4);
    // Shuffled only after the graph is built, because until then operations[id] must be the
    // operation with that id. The dependency lists stay indexed by id.
    std::shuffle(operations.begin(), operations.end(), random);
    for (const auto& operation : operations) {
        queue.addOperation(operation);
    }
    queue.waitUntilAllOperationsAreFinished();
    // Fatal, because the position of an id that never ran would be the size of the log and would
    // make the comparisons below meaningless.
    ASSERT_EQ(log.ids().size(), static_cast<std::size_t>(count));
    for (int id = 0; id < count; ++id) {
        for (int dependency : dependencies[id]) {
            EXPECT_LT(log.position(dependency), log.position(id)) << id << " after " << dependency;
        }
    }
}

TEST(NQOperationQueue, SuspendedQueueStartsNothingUntilResumed) {
    NQOperationQueue queue;
    queue.setSuspended(true);
    EXPECT_TRUE(queue.isSuspended());
    auto first = std::make_shared<CountingOperation>();
    auto second = std::make_shared<CountingOperation>();
    first->setName("first");
    queue.addOperation(first);
    queue.addOperation(second);

    // The snapshot lists the waiting operations in order of addition and holds pointers to the
    // same objects.
    const auto snapshot = queue.operations();
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[0], first);
    EXPECT_EQ(snapshot[0]->name(), "first");
    EXPECT_EQ(snapshot[1], second);
    EXPECT_EQ(queue.operationCount(), 2u);
    EXPECT_EQ(first->runs + second->runs, 0);
    EXPECT_FALSE(first->isExecuting());

    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(second->runs, 1);
    EXPECT_TRUE(queue.operations().empty());
}

TEST(NQOperationQueue, WidthLimitIsRespected) {
    for (int width : {1, 2, 3}) {
        SCOPED_TRACE(width);
        // More than the largest width of 3, so some operations always have to wait for a slot.
        constexpr int count = 8;
        std::mutex mutex;
        int running = 0;
        int mostRunning = 0;
        std::atomic<bool> released{false};
        // Declared after everything the blocks refer to, so it is destroyed first, while those
        // locals still exist.
        NQOperationQueue queue;
        queue.setMaxConcurrentOperationCount(width);
        EXPECT_EQ(queue.maxConcurrentOperationCount(), width);
        for (int i = 0; i < count; ++i) {
            queue.addOperationWithBlock([&] {
                {
                    std::lock_guard lock(mutex);
                    // Counts itself first and then keeps the highest value seen, both under one
                    // lock, so that no peak is missed.
                    mostRunning = std::max(mostRunning, ++running);
                }
                waitForCondition([&] { return released.load(); });
                std::lock_guard lock(mutex);
                --running;
            });
        }
        // The queue fills its width and holds the rest back while those block.
        ASSERT_TRUE(waitForCondition([&] {
            std::lock_guard lock(mutex);
            return running == width;
        }));
        // Contains running and waiting operations alike: with width 2 all 8 are listed, 2 of them
        // executing.
        const auto snapshot = queue.operations();
        EXPECT_EQ(snapshot.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(std::ranges::count_if(snapshot, [](const auto& op) { return op->isExecuting(); }), width);
        released = true;
        queue.waitUntilAllOperationsAreFinished();
        // Checked after the rest has run too, so it also covers the moments when a finished
        // operation hands its slot to the next.
        EXPECT_EQ(mostRunning, width);
    }
}

TEST(NQOperationQueue, WidthOneRunsInOrderOfAddition) {
    RunLog log;
    NQOperationQueue queue;
    // With a single slot and no dependencies, only the order of addition can decide the order of
    // the log.
    queue.setMaxConcurrentOperationCount(1);
    for (int id = 0; id < 20; ++id) {
        queue.addOperation(loggingOperation(log, id));
    }
    queue.waitUntilAllOperationsAreFinished();
    std::vector<int> expected(20);
    std::ranges::generate(expected, [n = 0]() mutable { return n++; });
    EXPECT_EQ(log.ids(), expected);
}

TEST(NQOperationQueue, RefusesInvalidWidths) {
    NQOperationQueue queue;
    EXPECT_EQ(queue.maxConcurrentOperationCount(), NQOperationQueue::defaultMaxConcurrentOperationCount);
    EXPECT_THROW(queue.setMaxConcurrentOperationCount(0), NQException);
    // Zero and other negative widths are refused, while the default constant is a value the setter
    // accepts, as the last line shows.
    EXPECT_THROW(queue.setMaxConcurrentOperationCount(-2), NQException);
    queue.setMaxConcurrentOperationCount(NQOperationQueue::defaultMaxConcurrentOperationCount);
}

TEST(NQOperationQueue, CancelAllOperationsFinishesThemWithoutRunning) {
    NQOperationQueue queue;
    queue.setSuspended(true);
    std::vector<std::shared_ptr<CountingOperation>> operations;
    std::atomic<int> completions{0};
    for (int i = 0; i < 5; ++i) {
        operations.push_back(std::make_shared<CountingOperation>());
        operations.back()->setCompletionBlock([&completions] { ++completions; });
        queue.addOperation(operations.back());
    }
    // Called while the queue is suspended, so no operation can have started before it is
    // cancelled.
    queue.cancelAllOperations();
    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    for (const auto& operation : operations) {
        EXPECT_TRUE(operation->isCancelled());
        EXPECT_TRUE(operation->isFinished());
        EXPECT_EQ(operation->runs, 0);
    }
    // A completion block runs for a cancelled operation as well, and has run by the time the wait
    // returns.
    EXPECT_EQ(completions, 5);
}

TEST(NQOperationQueue, DestroyingTheQueueFinishesWhatHasNotStarted) {
    auto operation = std::make_shared<CountingOperation>();
    std::atomic<bool> completed{false};
    operation->setCompletionBlock([&completed] { completed = true; });
    {
        NQOperationQueue queue;
        // Never resumed: the destructor at the end of this block has to finish the operation by
        // itself, or anyone waiting for it would hang.
        queue.setSuspended(true);
        queue.addOperation(operation);
    }
    EXPECT_TRUE(operation->isFinished());
    EXPECT_TRUE(operation->isCancelled());
    EXPECT_EQ(operation->runs, 0);
    // The block has run by the time the destructor returns.
    EXPECT_TRUE(completed);
}

TEST(NQOperationQueue, AnOperationMayDestroyItsOwnQueue) {
    auto queue = std::make_shared<NQOperationQueue>();
    std::atomic<bool> done{false};
    auto operation = std::make_shared<NQBlockOperation>();
    operation->addExecutionBlock([&queue, &done] {
        // Drops the last reference on the queue's own worker, so the destructor runs inside the
        // operation and must not wait for that operation to finish.
        queue.reset();
        done = true;
    });
    queue->addOperation(operation);
    ASSERT_TRUE(waitForCondition([&] { return done.load(); }));
    // Reading the pointer here is in order because `done` is set after the reset, and the wait
    // above has seen it.
    EXPECT_EQ(queue, nullptr);
}

TEST(NQOperationQueue, OperationIsReleasedAfterItFinishes) {
    std::weak_ptr<NQOperation> weakOperation;
    std::atomic<bool> completed{false};
    NQOperationQueue queue;
    {
        auto operation = std::make_shared<CountingOperation>();
        // The completion block refers back to its operation: it is dropped once run.
        operation->setCompletionBlock([operation, &completed] { completed = operation->isFinished(); });
        // Does not count as an owner, so it tells when the object is gone without keeping it
        // alive.
        weakOperation = operation;
        queue.addOperation(operation);
    }
    queue.waitUntilAllOperationsAreFinished();
    // True only if the operation already counted as finished when its completion block ran.
    EXPECT_TRUE(completed);
    EXPECT_TRUE(waitForCondition([&] { return weakOperation.expired(); }));
}

TEST(NQOperationQueue, AddOperationRefusesOneAlreadyQueuedOrFinished) {
    NQOperationQueue queue;
    // Keeps the first operation waiting, so the second attempt to add it meets one that is queued
    // and not yet finished.
    queue.setSuspended(true);
    auto queued = std::make_shared<CountingOperation>();
    queue.addOperation(queued);
    EXPECT_THROW(queue.addOperation(queued), NQException);
    EXPECT_THROW(queue.addOperation(nullptr), NQException);

    auto finished = std::make_shared<CountingOperation>();
    // Finished without any queue, which is enough for a queue to refuse it.
    finished->start();
    EXPECT_THROW(queue.addOperation(finished), NQException);
    queue.setSuspended(false);
}

TEST(NQOperation, StartRunsMainOnTheCallingThreadOnce) {
    auto operation = std::make_shared<CountingOperation>();
    std::atomic<int> completions{0};
    operation->setCompletionBlock([&completions] { ++completions; });
    EXPECT_TRUE(operation->isReady());
    // Runs main and the completion block before it returns, so the checks below need no wait.
    operation->start();
    EXPECT_EQ(operation->runs, 1);
    EXPECT_TRUE(operation->isFinished());
    EXPECT_FALSE(operation->isExecuting());
    EXPECT_EQ(completions, 1);
    // The operation lets go of the block once it has run, and with it of whatever the block
    // captured.
    EXPECT_FALSE(operation->completionBlock());
    EXPECT_THROW(operation->start(), NQException);
    EXPECT_EQ(operation->runs, 1);
}

TEST(NQOperation, StartBeforeDependenciesFinishThrows) {
    auto dependency = std::make_shared<CountingOperation>();
    auto dependent = std::make_shared<CountingOperation>();
    dependent->addDependency(dependency);
    // Adding the same dependency twice keeps one entry, so the single removal below is enough to
    // make the operation ready.
    dependent->addDependency(dependency);
    EXPECT_EQ(dependent->dependencies().size(), 1u);
    EXPECT_THROW(dependent->start(), NQException);
    // An operation that depended on itself could never become ready.
    EXPECT_THROW(dependent->addDependency(dependent), NQException);
    dependent->removeDependency(dependency);
    EXPECT_TRUE(dependent->isReady());
    dependent->start();
    EXPECT_EQ(dependent->runs, 1);
}

TEST(NQOperation, ExceptionInMainStillFinishesTheOperation) {
    auto operation = std::make_shared<NQBlockOperation>([] { throw NQException::invalidArgument("boom"); });
    // The exception reaches the caller of start, but the operation still ends as finished, so that
    // what waits for it is not left hanging.
    EXPECT_THROW(operation->start(), NQException);
    EXPECT_TRUE(operation->isFinished());
}

TEST(NQOperation, WaitUntilFinishedReturnsOnceAWorkerFinishedIt) {
    std::atomic<bool> released{false};
    // Stays in its block until the test releases it, so the operation cannot finish before that.
    auto operation = std::make_shared<NQBlockOperation>([&released] { waitForCondition([&] { return released.load(); }); });
    NQOperationQueue queue;
    queue.addOperation(operation);
    std::thread waiter([&] {
        operation->waitUntilFinished();
        EXPECT_TRUE(operation->isFinished());
    });
    // The waiter may or may not have begun to wait by now. The check holds in both orders, because
    // waiting for a finished operation returns too.
    released = true;
    waiter.join();
}

TEST(NQBlockOperation, RunsItsBlocksInOrderAndRefusesBlocksOnceStarted) {
    RunLog log;
    auto operation = std::make_shared<NQBlockOperation>([&log] { log.record(1); });
    operation->addExecutionBlock([&log] { log.record(2); });
    // A refused null block leaves the list as it was: the log below has just the two real ones.
    EXPECT_THROW(operation->addExecutionBlock(nullptr), NQException);
    operation->start();
    EXPECT_EQ(log.ids(), (std::vector<int>{1, 2}));
    // The blocks were already run, so one added now would never get its turn.
    EXPECT_THROW(operation->addExecutionBlock([] {}), NQException);
}

TEST(NQOperationQueue, KeepsItsName) {
    NQOperationQueue queue;
    // Without a name the queue gives no value at all, which differs from a name that was set to
    // nothing.
    EXPECT_EQ(queue.name(), std::nullopt);
    queue.setName("loads");
    EXPECT_EQ(queue.name(), "loads");
}

namespace {

// Finishes later, on a thread of its own, as work handed to another service does.
class AsynchronousOperation : public NQOperation {
public:
    // A std::thread that is destroyed while joinable ends the program, and this one uses members
    // of the operation. The check covers an operation that never started its thread.
    ~AsynchronousOperation() override {
        if (_worker.joinable()) {
            _worker.join();
        }
    }
    // Replaces the usual start, so it has to report both ends itself: beginExecuting before the
    // work and markFinished after it. It returns while the thread is still working.
    void start() override {
        // False means there is nothing to run, so no thread is started.
        if (!beginExecuting()) {
            return;
        }
        _worker = std::thread([this] {
            waitForCondition([this] { return release.load(); });
            // Called on the operation's own thread. Until then its queue counts the operation as
            // running and its dependents wait.
            markFinished();
        });
    }
    std::atomic<bool> release{false};

private:
    std::thread _worker;
};

} // namespace

TEST(NQOperationQueue, AsynchronousOperationHoldsItsSlotUntilItMarksItselfFinished) {
    auto asynchronous = std::make_shared<AsynchronousOperation>();
    auto next = std::make_shared<CountingOperation>();
    NQOperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    queue.addOperation(asynchronous);
    queue.addOperation(next);
    // Once this holds, the only slot is taken, so the check that `next` has not run does not
    // depend on timing.
    ASSERT_TRUE(waitForCondition([&] { return asynchronous->isExecuting(); }));
    EXPECT_EQ(next->runs, 0);
    EXPECT_EQ(queue.operationCount(), 2u);
    // Lets the thread mark the operation finished, which frees the slot for `next`.
    asynchronous->release = true;
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(asynchronous->isFinished());
    EXPECT_EQ(next->runs, 1);
}
