#pragma once

#include "NQFoundation/core/NQObject.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

// Counts work in flight: enter() before a piece of work starts, leave() when it
// has ended, on any thread. What waits for the group runs once the count is
// back at zero; the group may then be used again.
class NQDispatchGroup : public NQObject {
public:
    NQ_OBJECT_CLASS(NQDispatchGroup)

    void enter();
    // Throws NQException when it does not match an enter().
    void leave();

    // Posts `fn` to the main queue once nothing is in flight: at once when
    // nothing is now, else when the last leave() comes.
    void notifyOnMainQueue(std::function<void()> fn);
    // Blocks until nothing is in flight (on the main thread, serving the main queue).
    void wait();

private:
    mutable std::mutex _mutex;
    std::condition_variable _empty;
    std::size_t _count = 0;
    std::vector<std::function<void()>> _notifications;
};
