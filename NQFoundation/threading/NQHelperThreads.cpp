/*
 * Keeps threads parked on a condition variable and lends them one task at a time. run() publishes
 * a pointer to the work, a new task number and a number of places; each serve() loop that takes a
 * place counts itself as running, and run() returns when that count is back at zero.
 */
#include "NQFoundation/threading/NQHelperThreads.h"

#include "NQFoundation/core/NQFreeMemory.h"

#include <algorithm>
#include <atomic>
#include <system_error>

NQHelperThreads::~NQHelperThreads() {
    {
        std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _handed.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

std::size_t NQHelperThreads::size() const {
    std::scoped_lock lock(_mutex);
    return _threads.size();
}

bool NQHelperThreads::run(std::size_t count, const std::function<void()>& work,
                          const std::function<void()>& own) {
    {
        std::scoped_lock lock(_mutex);
        try {
            while (_threads.size() < count) {
                _threads.emplace_back([this] { serve(); });
            }
        } catch (const std::system_error&) {
            // Fewer threads than asked for: those there are do the work.
        }
        if (_threads.empty()) {
            return false;
        }
        // Only the address is kept, which holds because Ending waits for the last user before
        // run() returns.
        _work = &work;
        ++_task;
        _places = std::min(count, _threads.size());
    }
    _handed.notify_all();
    // Whatever `own` does, the work is not handed out beyond it, and this
    // returns only once no thread runs it.
    struct Ending {
        NQHelperThreads& threads;
        ~Ending() {
            std::unique_lock lock(threads._mutex);
            // Closes the places not yet taken, also when `own` throws; threads waking later find
            // none.
            threads._places = 0;
            threads._finished.wait(lock, [this] { return threads._running == 0; });
            threads._work = nullptr;
        }
    } ending{*this};
    own();
    return true;
}

void NQHelperThreads::forEachIndex(std::size_t helpers, std::size_t count,
                                   const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    const std::function<void()> take = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            work(index);
        }
    };
    // A false answer means run() has not called `own` either, so the indexes are still all to do.
    if (helpers == 0 || !run(helpers, take, take)) {
        take();
    }
}

void NQHelperThreads::serve() {
    // Helpers take work of some size, or they would not be worth their start.
    if (_makeRoom) {
        NQMakeRoomInThreadHeap(NQLargeBlockBytes);
    }
    // Task numbers start at 1, so a new thread can take the very task it was started for.
    uint64_t served = 0;
    std::unique_lock lock(_mutex);
    while (true) {
        // The task number keeps a fast thread from taking a second place: with two places, one
        // that finishes early still sees a place open, but `served` equals _task.
        _handed.wait(lock, [&] { return _stopping || (_places > 0 && _task != served); });
        if (_stopping) {
            return;
        }
        served = _task;
        // Both counts change under one lock, so Ending sees a place either still open or already
        // running.
        --_places;
        ++_running;
        const std::function<void()>& work = *_work;
        lock.unlock();
        work();
        lock.lock();
        if (--_running == 0) {
            _finished.notify_all();
        }
    }
}
