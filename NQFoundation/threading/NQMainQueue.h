#pragma once

#include <chrono>
#include <functional>

// The serial queue of the main thread. The main thread is the process's initial
// thread, or the thread the host designates with makeCurrentThreadMain(); it
// serves the queue with run() or runUntil(). A host without a loop of its own
// calls startServingThread() once, before it uses the library: a thread of the
// library then serves the queue and is the main thread until stopServingThread().
//
// Waits of the threading classes (an operation's waitUntilFinished(), a queue's
// waitUntilAllOperationsAreFinished() and destruction) keep serving the queue
// when they block the main thread, so an operation that calls the main thread
// synchronously never deadlocks with a main thread that waits for it, also not
// in the static destructors at process exit.
class NQMainQueue {
public:
    NQMainQueue() = delete;

    // Runs tasks in the order they were posted until stop(). Main thread only
    // (otherwise NQException). A stop() that comes while nothing serves ends
    // the next run() at once.
    static void run();
    static void stop();

    // Runs tasks until `condition` holds or `timeout` has passed, and answers
    // the condition. The condition is checked on the main thread after every
    // task and at least every few milliseconds, so it may also watch work done
    // on other threads. Main thread only (otherwise NQException); may be nested
    // in a task. Ignores stop().
    static bool runUntil(const std::function<bool()>& condition, std::chrono::steady_clock::duration timeout);
    // The same without a time limit.
    static void runUntil(const std::function<bool()>& condition);

    // Makes the calling thread the main thread (for a host whose loop runs on
    // a thread other than the initial one). Throws NQException while the
    // library's serving thread runs.
    static void makeCurrentThreadMain();

    // Hands the queue to a thread of the library, which becomes the main thread.
    // Does nothing while that thread runs already.
    static void startServingThread();
    // Ends that thread after its current task and gives the main thread back to
    // the thread that was main before; tasks still queued wait for the next
    // server. Throws NQException when called from the serving thread itself.
    static void stopServingThread();
};

// Whether the caller runs on the main thread.
bool NQIsMainThread();

// Queues `fn` to run on the main thread and returns at once.
void nq_dispatch_on_main_queue(std::function<void()> fn);

// Runs `fn` on the main thread and returns when it is done, rethrowing what it
// throws: inline on the main thread, otherwise queued, while the caller waits
// for the main thread to serve the queue.
void nq_dispatch_sync_on_main_queue(std::function<void()> fn);
