/*
 * Count and pending notifications share one mutex, so a notification either joins the list that
 * the last leave() empties or is posted at once, and cannot fall between the two.
 */
#include "NQFoundation/threading/NQDispatchGroup.h"

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/threading/NQMainQueue.h"

void NQDispatchGroup::enter() {
    std::lock_guard lock(_mutex);
    ++_count;
}

void NQDispatchGroup::leave() {
    std::vector<std::function<void()>> notifications;
    {
        std::lock_guard lock(_mutex);
        if (_count == 0) {
            throw NQException::invalidArgument("NQDispatchGroup::leave without a matching enter.");
        }
        if (--_count > 0) {
            return;
        }
        // Emptied under the lock, so each notification is posted once even if the group is entered
        // again right away.
        notifications.swap(_notifications);
    }
    _empty.notify_all();
    for (auto& notification : notifications) {
        nq_dispatch_on_main_queue(std::move(notification));
    }
}

void NQDispatchGroup::notifyOnMainQueue(std::function<void()> fn) {
    if (!fn) {
        throw NQException::invalidArgument("NQDispatchGroup::notifyOnMainQueue needs a function.");
    }
    {
        std::lock_guard lock(_mutex);
        if (_count > 0) {
            _notifications.push_back(std::move(fn));
            return;
        }
    }
    nq_dispatch_on_main_queue(std::move(fn));
}

void NQDispatchGroup::wait() {
    // Sleeping on _empty here would stall work that needs the main queue before it can call
    // leave().
    if (NQIsMainThread()) {
        NQMainQueue::runUntil(
            [this] {
                std::lock_guard lock(_mutex);
                return _count == 0;
            });
        return;
    }
    std::unique_lock lock(_mutex);
    _empty.wait(lock, [this] { return _count == 0; });
}
