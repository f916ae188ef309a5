/*
 * Exercises the queue of tasks that run on the main thread: posting to it, calling it
 * synchronously from other threads, serving it, and moving the main role to another thread. The
 * queue and the main role belong to the whole process and not to one test, so a test that gives
 * the role away has to take it back before it ends. Posted work runs only while the main thread
 * serves, which the tests do through runUntil, run or a wait on an operation. The last test ends a
 * child process while such a call is still pending.
 */
#include "threading/NQTestWait.h"

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/threading/NQBlockOperation.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/threading/NQOperationQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Passed only to calls that must throw because of the thread they are made on, so nothing ever
// waits this long.
constexpr auto kForever = std::chrono::steady_clock::duration::max();

// Runs queued main-queue tasks until `condition` holds; fails the test on the guard timeout.
template <typename Condition> void serveMainQueueUntil(Condition condition) {
    // A fatal failure here leaves only this helper: the calling test goes on to its next
    // statement.
    ASSERT_TRUE(NQMainQueue::runUntil(condition, kTestGuardTimeout));
}

} // namespace

TEST(NQMainQueue, TestsRunOnTheMainThread) {
    EXPECT_TRUE(NQIsMainThread());
    bool onMain = true;
    // Joined in the same statement, so the plain bool is written before it is read below.
    std::thread([&onMain] { onMain = NQIsMainThread(); }).join();
    EXPECT_FALSE(onMain);
}

TEST(NQMainQueue, SyncCallFromAWorkerRunsOnTheMainThreadWhileItServes) {
    // Atomic because the worker sets it while the main thread polls it. The two results below can
    // be plain: the main thread writes them, and the worker looks only after its call has
    // returned.
    std::atomic<bool> done{false};
    std::optional<bool> ranOnMain;
    std::thread::id ranOn;
    std::thread worker([&] {
        nq_dispatch_sync_on_main_queue([&] {
            ranOnMain = NQIsMainThread();
            ranOn = std::this_thread::get_id();
        });
        // The call returned only after the function ran.
        EXPECT_TRUE(ranOnMain.has_value());
        done = true;
    });
    // Has to come before the join: the worker cannot end until the main thread has run its
    // function, and a join serves nothing.
    serveMainQueueUntil([&] { return done.load(); });
    worker.join();
    EXPECT_EQ(ranOnMain, true);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(NQMainQueue, SyncCallOnTheMainThreadRunsInline) {
    std::vector<int> order;
    nq_dispatch_sync_on_main_queue([&order] { order.push_back(1); });
    order.push_back(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // Also from inside a task the main thread is running.
    bool nestedInline = false;
    nq_dispatch_on_main_queue([&nestedInline] {
        bool ran = false;
        // Posting this and waiting for it would make the main thread wait for itself, so it has to
        // run at once, inside the outer task.
        nq_dispatch_sync_on_main_queue([&ran] { ran = NQIsMainThread(); });
        nestedInline = ran;
    });
    serveMainQueueUntil([&] { return nestedInline; });
}

TEST(NQMainQueue, SyncCallRethrowsWhatTheFunctionThrows) {
    EXPECT_THROW(nq_dispatch_sync_on_main_queue([] { throw NQException::invalidArgument("inline"); }), NQException);

    std::atomic<bool> caught{false};
    std::thread worker([&caught] {
        try {
            nq_dispatch_sync_on_main_queue([] { throw NQException::invalidArgument("posted"); });
        } catch (const NQException& exception) {
            // Comparing the text shows that the exception reached the worker with its content, and
            // not just that something was thrown.
            caught = std::string(exception.what()) == "posted";
        }
    });
    serveMainQueueUntil([&] { return caught.load(); });
    worker.join();
}

TEST(NQMainQueue, PostedTasksRunInOrderOnTheMainThread) {
    // Needs no lock: the tasks that fill it and the condition that reads its size both run on the
    // main thread, while the poster only posts.
    std::vector<int> order;
    std::thread poster([&order] {
        for (int i = 0; i < 50; ++i) {
            nq_dispatch_on_main_queue([&order, i] {
                EXPECT_TRUE(NQIsMainThread());
                order.push_back(i);
            });
        }
    });
    // Posting does not wait for the task, so the poster can end before the first of its 50 tasks
    // has run.
    poster.join();
    serveMainQueueUntil([&] { return order.size() == 50; });
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[i], i);
    }
}

TEST(NQMainQueue, RunUntilAnswersFalseWhenTheConditionNeverHolds) {
    EXPECT_FALSE(NQMainQueue::runUntil([] { return false; }, std::chrono::milliseconds(20)));
    // Even with no time to wait the condition is tested once, so one that already holds gives
    // true.
    EXPECT_TRUE(NQMainQueue::runUntil([] { return true; }, std::chrono::milliseconds(0)));
}

TEST(NQMainQueue, RunServesUntilStop) {
    std::vector<int> order;
    nq_dispatch_on_main_queue([&order] { order.push_back(1); });
    nq_dispatch_on_main_queue([&order] {
        order.push_back(2);
        // Stops from inside a task, after both entries were recorded, so the run below ends with
        // the queue drained.
        NQMainQueue::stop();
    });
    NQMainQueue::run();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // A stop from another thread while nothing serves ends the next run at once.
    std::thread([] { NQMainQueue::stop(); }).join();
    // Returns only because the earlier stop was remembered. Nothing is left that could end this
    // run later.
    NQMainQueue::run();
}

TEST(NQMainQueue, ServingCallsOffTheMainThreadThrow) {
    std::atomic<int> refusals{0};
    std::thread([&refusals] {
        try {
            NQMainQueue::run();
        } catch (const NQException&) {
            ++refusals;
        }
        try {
            // The condition already holds, yet the call must throw: the thread is checked whatever
            // the condition says.
            NQMainQueue::runUntil([] { return true; }, kForever);
        } catch (const NQException&) {
            ++refusals;
        }
    }).join();
    EXPECT_EQ(refusals, 2);
    EXPECT_THROW(nq_dispatch_on_main_queue(nullptr), NQException);
}

TEST(NQMainQueue, ServingThreadTakesOverTheMainThread) {
    NQMainQueue::startServingThread();
    NQMainQueue::startServingThread(); // already running: nothing changes
    EXPECT_FALSE(NQIsMainThread());
    // The test thread has lost the main role, so it may neither serve the queue nor claim the role
    // while the serving thread has it.
    EXPECT_THROW(NQMainQueue::runUntil([] { return true; }, kForever), NQException);
    EXPECT_THROW(NQMainQueue::makeCurrentThreadMain(), NQException);

    bool ranOnMain = false;
    std::thread::id ranOn;
    nq_dispatch_sync_on_main_queue([&] {
        ranOnMain = NQIsMainThread();
        ranOn = std::this_thread::get_id();
        // Refused on the serving thread itself, which could not wait for its own end.
        EXPECT_THROW(NQMainQueue::stopServingThread(), NQException);
    });
    EXPECT_TRUE(ranOnMain);
    EXPECT_NE(ranOn, std::this_thread::get_id());

    // Gives the main role back to this thread, which the tests that run after this one in the same
    // process rely on.
    NQMainQueue::stopServingThread();
    EXPECT_TRUE(NQIsMainThread());
}

TEST(NQMainQueue, HostMayDesignateAnotherThreadAsMain) {
    const auto initial = std::this_thread::get_id();
    bool designatedIsMain = false;
    std::thread host([&designatedIsMain] {
        NQMainQueue::makeCurrentThreadMain();
        designatedIsMain = NQIsMainThread();
        std::atomic<bool> done{false};
        std::thread worker([&done] {
            nq_dispatch_sync_on_main_queue([] {});
            done = true;
        });
        // The host thread is main now, so it is the one that has to serve the worker's call.
        EXPECT_TRUE(NQMainQueue::runUntil([&] { return done.load(); }, kTestGuardTimeout));
        worker.join();
    });
    host.join();
    EXPECT_TRUE(designatedIsMain);
    // The end of the host does not hand the role back, so this thread has to claim it again.
    EXPECT_FALSE(NQIsMainThread());
    NQMainQueue::makeCurrentThreadMain();
    EXPECT_TRUE(NQIsMainThread());
    EXPECT_EQ(std::this_thread::get_id(), initial);
}

// Operations that call the main thread synchronously while the main thread
// waits for them: each wait serves the main queue instead of deadlocking.
TEST(NQMainQueue, MainThreadWaitsServeOperationsThatCallIt) {
    enum class Wait { OperationFinished, QueueFinished, QueueDestroyed };
    for (Wait wait : {Wait::OperationFinished, Wait::QueueFinished, Wait::QueueDestroyed}) {
        SCOPED_TRACE(static_cast<int>(wait));
        std::atomic<bool> started{false};
        bool mainThreadRanIt = false;
        // Held by pointer so that the last case can destroy the queue while its operation is
        // running.
        auto queue = std::make_unique<NQOperationQueue>();
        auto operation = std::make_shared<NQBlockOperation>([&] {
            started = true;
            nq_dispatch_sync_on_main_queue([&] { mainThreadRanIt = NQIsMainThread(); });
        });
        queue->addOperation(operation);
        // Waits without serving, so the operation's call is still pending when the wait under test
        // begins. It must also have started, since destroying a queue cancels what has not.
        ASSERT_TRUE(waitForCondition([&] { return started.load(); }));
        switch (wait) {
        case Wait::OperationFinished:
            operation->waitUntilFinished();
            break;
        case Wait::QueueFinished:
            queue->waitUntilAllOperationsAreFinished();
            break;
        case Wait::QueueDestroyed:
            queue.reset();
            break;
        }
        // The test's own pointer keeps the operation alive after the queue is gone.
        EXPECT_TRUE(operation->isFinished());
        EXPECT_TRUE(mainThreadRanIt);
    }
}

namespace {

// Exits the process while an operation of a queue held by a static object
// waits for the main thread, which nobody serves any more.
[[noreturn]] void exitWhileAnOperationCallsTheMainThread() {
    static std::atomic<bool> started{false};
    // Static, so that its destructor runs during std::exit, while the operation is still blocked
    // in its call.
    static const auto queue = std::make_shared<NQOperationQueue>();
    queue->addOperationWithBlock([] {
        started = true;
        nq_dispatch_sync_on_main_queue([] {});
    });
    waitForCondition([] { return started.load(); });
    std::exit(0);
}

} // namespace

TEST(NQMainQueueDeathTest, ProcessExitDoesNotDeadlockWithAnOperationWaitingForTheMainThread) {
    // This style runs the child as a fresh start of the test program, and not as a bare fork of a
    // process that may already have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWhileAnOperationCallsTheMainThread(), testing::ExitedWithCode(0), "");
}
