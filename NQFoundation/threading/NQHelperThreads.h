#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads kept to work together on one task after another: each task runs
// on as many of them as it asks for, beside the thread that hands it over,
// so that a run of tasks starts its threads once. Tasks are handed over by
// one thread at a time. The threads wait idle between tasks and stop when
// this goes.
class NQHelperThreads {
public:
    // Threads that make room in their heaps as they start (NQMakeRoomInThreadHeap), or not.
    explicit NQHelperThreads(bool makeRoom = true) : _makeRoom(makeRoom) {}
    ~NQHelperThreads();
    NQHelperThreads(const NQHelperThreads&) = delete;
    NQHelperThreads& operator=(const NQHelperThreads&) = delete;

    // Runs `work` (which must not throw) on up to `count` of the threads at
    // once, each running it once, while the calling thread runs `own`;
    // returns once `own` has returned and every thread that took `work` has
    // finished it. A thread that has not taken it by the time `own` returns
    // does not. Starts the threads missing first; answers false, running
    // nothing, when none could start.
    bool run(std::size_t count, const std::function<void()>& work, const std::function<void()>& own);

    // Runs `work` once for each index below `count`, on up to `helpers` of the
    // threads and on the calling thread, each taking the next index in turn;
    // on the calling thread alone when no thread could start. `work` must not throw.
    void forEachIndex(std::size_t helpers, std::size_t count, const std::function<void(std::size_t)>& work);

    // How many threads are kept.
    std::size_t size() const;

private:
    void serve();

    mutable std::mutex _mutex;
    std::condition_variable _handed;
    std::condition_variable _finished;
    std::vector<std::thread> _threads;
    // The task being run, which each thread takes once; how many threads may
    // still take it, and how many run it.
    const std::function<void()>* _work = nullptr;
    uint64_t _task = 0;
    std::size_t _places = 0;
    std::size_t _running = 0;
    bool _stopping = false;
    const bool _makeRoom;
};
