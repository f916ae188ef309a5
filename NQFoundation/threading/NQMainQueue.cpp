/*
 * One process-wide task queue, served by whichever thread is recorded as main. Posting appends
 * under the mutex and signals; the serving loops take tasks from the front and run them with the
 * mutex released, so a task may post more or serve the queue itself. Being main is just a thread
 * id in the shared state, which the host or the serving thread can replace.
 */
#include "NQFoundation/threading/NQMainQueue.h"

#include "NQFoundation/core/NQException.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How often runUntil() looks at its condition when no task arrives.
constexpr auto conditionPollInterval = std::chrono::milliseconds(5);

pid_t currentThreadId() {
    thread_local const pid_t threadId = gettid();
    return threadId;
}

struct MainQueueState {
    std::mutex mutex;
    // Signals posts, stop requests and the serving thread's registration alike, so it is always
    // notified with notify_all and each waiter checks its own condition again.
    std::condition_variable changed;
    std::deque<std::function<void()>> tasks;
    bool stopRequested = false;
    // On Linux the initial thread's id equals the process id, so that thread counts as main
    // without registering.
    std::atomic<pid_t> mainThreadId{getpid()};
    // The main thread to return to when the serving thread ends.
    pid_t mainThreadIdBeforeServing = 0;
    std::thread servingThread;
    bool servingThreadRegistered = false;
    bool servingThreadShouldEnd = false;
};

// Never destroyed: threads that outlive main() may still post or wait.
MainQueueState& state() {
    static MainQueueState* const shared = new MainQueueState;
    return *shared;
}

void requireMainThread(const char* function) {
    if (!NQIsMainThread()) {
        throw NQException("NSInternalInconsistencyException",
                          std::string("NQMainQueue::") + function + " must be called on the main thread.");
    }
}

// Runs tasks until `shouldEnd` (checked under the lock) holds.
template <typename Predicate> void serve(Predicate shouldEnd) {
    MainQueueState& s = state();
    std::unique_lock lock(s.mutex);
    // The end is checked before the queue, so a stop leaves the tasks still queued for the next
    // server.
    while (!shouldEnd()) {
        if (s.tasks.empty()) {
            s.changed.wait(lock);
            continue;
        }
        auto task = std::move(s.tasks.front());
        s.tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

Clock::time_point deadlineAfter(Clock::duration timeout) {
    const auto now = Clock::now();
    // Compared by subtraction, because adding an unlimited timeout (Clock::duration::max()) to the
    // current time would overflow.
    return timeout >= Clock::time_point::max() - now ? Clock::time_point::max() : now + timeout;
}

} // namespace

void NQMainQueue::run() {
    requireMainThread("run");
    MainQueueState& s = state();
    // The request is cleared as it is read, so it ends one run(); two stop() calls before a run()
    // also end just one.
    serve([&s] { return std::exchange(s.stopRequested, false); });
}

void NQMainQueue::stop() {
    MainQueueState& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.stopRequested = true;
    }
    s.changed.notify_all();
}

bool NQMainQueue::runUntil(const std::function<bool()>& condition, Clock::duration timeout) {
    requireMainThread("runUntil");
    MainQueueState& s = state();
    const auto deadline = deadlineAfter(timeout);
    // Evaluated without the queue's mutex, since the condition may take locks of its own or post
    // tasks.
    while (!condition()) {
        std::unique_lock lock(s.mutex);
        const auto now = Clock::now();
        // Checked before taking a task, so a zero timeout runs none. The condition gets a last
        // look, as it may have come true meanwhile.
        if (now >= deadline) {
            lock.unlock();
            return condition();
        }
        if (s.tasks.empty()) {
            // Work on other threads may fulfil the condition without signalling `changed`, so the
            // sleep is capped at 5 ms, or less when the deadline is nearer.
            s.changed.wait_until(lock, std::min(deadline, now + conditionPollInterval));
            continue;
        }
        auto task = std::move(s.tasks.front());
        s.tasks.pop_front();
        lock.unlock();
        task();
    }
    return true;
}

void NQMainQueue::makeCurrentThreadMain() {
    MainQueueState& s = state();
    std::lock_guard lock(s.mutex);
    // stopServingThread() restores the id saved at the start, which would undo a change made in
    // between.
    if (s.servingThread.joinable()) {
        throw NQException("NSInternalInconsistencyException",
                          "NQMainQueue::makeCurrentThreadMain cannot be called while the serving thread runs.");
    }
    s.mainThreadId = currentThreadId();
}

void NQMainQueue::runUntil(const std::function<bool()>& condition) {
    runUntil(condition, Clock::duration::max());
}

void NQMainQueue::startServingThread() {
    MainQueueState& s = state();
    std::unique_lock lock(s.mutex);
    if (s.servingThread.joinable()) {
        return;
    }
    s.mainThreadIdBeforeServing = s.mainThreadId.load();
    s.servingThreadRegistered = false;
    s.servingThreadShouldEnd = false;
    // The new thread blocks on the mutex until the wait below releases it, so it registers only
    // after s.servingThread is set.
    s.servingThread = std::thread([&s] {
        {
            std::lock_guard threadLock(s.mutex);
            s.mainThreadId = currentThreadId();
            s.servingThreadRegistered = true;
        }
        s.changed.notify_all();
        serve([&s] { return s.servingThreadShouldEnd; });
    });
    // Once this returns, NQIsMainThread() answers for the new thread.
    s.changed.wait(lock, [&s] { return s.servingThreadRegistered; });
}

void NQMainQueue::stopServingThread() {
    MainQueueState& s = state();
    std::thread servingThread;
    {
        std::lock_guard lock(s.mutex);
        if (!s.servingThread.joinable()) {
            return;
        }
        if (s.servingThread.get_id() == std::this_thread::get_id()) {
            throw NQException("NSInternalInconsistencyException",
                              "NQMainQueue::stopServingThread cannot be called from the serving thread.");
        }
        s.servingThreadShouldEnd = true;
        // Moved out under the lock, so a second caller finds nothing to stop. The join must come
        // after the lock is released, because the serving thread needs the mutex to see the flag.
        servingThread = std::move(s.servingThread);
    }
    s.changed.notify_all();
    servingThread.join();
    std::lock_guard lock(s.mutex);
    // Restored only after the join, so the thread's last task still runs as the main thread.
    s.mainThreadId = s.mainThreadIdBeforeServing;
}

bool NQIsMainThread() {
    return currentThreadId() == state().mainThreadId.load();
}

void nq_dispatch_on_main_queue(std::function<void()> fn) {
    if (!fn) {
        throw NQException::invalidArgument("nq_dispatch_on_main_queue needs a function.");
    }
    MainQueueState& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.tasks.push_back(std::move(fn));
    }
    s.changed.notify_all();
}

void nq_dispatch_sync_on_main_queue(std::function<void()> fn) {
    if (!fn) {
        throw NQException::invalidArgument("nq_dispatch_sync_on_main_queue needs a function.");
    }
    // Queueing from the main thread would wait for a task that only this thread can serve.
    if (NQIsMainThread()) {
        fn();
        return;
    }
    // Shared with the queued task, which may still be unwinding when the caller returns.
    auto task = std::make_shared<std::packaged_task<void()>>(std::move(fn));
    auto done = task->get_future();
    nq_dispatch_on_main_queue([task] { (*task)(); });
    // The packaged task stores what `fn` throws, so the exception surfaces here and not in the
    // main thread's serving loop.
    done.get();
}
