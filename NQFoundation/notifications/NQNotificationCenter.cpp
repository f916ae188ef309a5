/*
 * Keeps observer records in a list under a mutex and calls the matching ones for each post. A post
 * copies the matching records while it holds the lock and calls them after releasing it, so a
 * callback can add, remove or post without deadlock. Removal takes a record off the list and then
 * raises its flag, which a post already under way checks before each call. Tokens refer to the
 * center weakly and remove their observer by id.
 */
#include "NQFoundation/notifications/NQNotificationCenter.h"

#include "NQFoundation/core/NQException.h"

#include <algorithm>
#include <atomic>
#include <utility>

struct NQNotificationCenter::Observer {
    uint64_t id;
    std::string name;
    // Kept apart from the weak pointer, because an expired pointer looks like one never set:
    // without this flag, an observer of a destroyed sender would begin to receive the posts of
    // every sender.
    bool filtersSender;
    std::weak_ptr<NQObject> sender;
    Callback callback;
    // Atomic because posts read it without holding the mutex.
    std::atomic<bool> removed{false};

    bool matches(std::string_view postedName, const std::shared_ptr<NQObject>& postedSender) const {
        if (name != postedName) {
            return false;
        }
        if (!filtersSender) {
            return true;
        }
        // Locking keeps an expired sender from matching a new object at the same address. A post
        // without a sender does not match here either, as the observed pointer is not null.
        auto observed = sender.lock();
        return observed && observed.get() == postedSender.get();
    }
};

std::shared_ptr<NQNotificationCenter> NQNotificationCenter::defaultCenter() {
    // Never destroyed: static destructors and threads that outlive main() may still post.
    static const auto* const center = new std::shared_ptr<NQNotificationCenter>(std::make_shared<NQNotificationCenter>());
    return *center;
}

NQNotificationObserverToken NQNotificationCenter::addObserver(std::string name,
                                                              const std::shared_ptr<NQObject>& sender,
                                                              Callback callback) {
    if (!callback) {
        throw NQException::invalidArgument("NQNotificationCenter needs a callback for an observer.");
    }
    auto observer = std::make_shared<Observer>();
    observer->name = std::move(name);
    observer->filtersSender = sender != nullptr;
    observer->sender = sender;
    observer->callback = std::move(callback);
    std::lock_guard lock(_mutex);
    // Ids start at 1, which leaves 0 to mark an empty token.
    observer->id = _nextId++;
    _observers.push_back(observer);
    return {std::static_pointer_cast<NQNotificationCenter>(shared_from_this()), observer->id};
}

void NQNotificationCenter::postNotification(std::string_view name, const std::shared_ptr<NQObject>& sender,
                                            const NQValue& userInfo) {
    // Fixed before the first callback runs: an observer added by a callback misses this post and
    // hears the next one.
    std::vector<std::shared_ptr<Observer>> receivers;
    {
        std::lock_guard lock(_mutex);
        for (const auto& observer : _observers) {
            if (observer->matches(name, sender)) {
                receivers.push_back(observer);
            }
        }
    }
    if (receivers.empty()) {
        return;
    }
    const NQNotification notification(std::string(name), sender, userInfo);
    for (const auto& observer : receivers) {
        // Removed by an earlier callback of this post, or by another thread.
        if (!observer->removed.load()) {
            observer->callback(notification);
        }
    }
}

void NQNotificationCenter::removeObserver(uint64_t id) noexcept {
    std::shared_ptr<Observer> removed;
    {
        std::lock_guard lock(_mutex);
        auto found = std::ranges::find_if(_observers, [id](const auto& observer) { return observer->id == id; });
        if (found == _observers.end()) {
            return;
        }
        // Moved out first so that erasing does not destroy the callback under the lock: a token
        // captured by it would call back into this method and wait for the same mutex.
        removed = std::move(*found);
        _observers.erase(found);
    }
    removed->removed = true;
    // The callback (and what it captured) is released here, outside the lock,
    // unless a post still holds the observer.
}

NQNotificationObserverToken::NQNotificationObserverToken(NQNotificationObserverToken&& other) noexcept
    : _center(std::move(other._center)), _id(std::exchange(other._id, 0)) {}

NQNotificationObserverToken& NQNotificationObserverToken::operator=(NQNotificationObserverToken&& other) noexcept {
    if (this != &other) {
        // The observer held so far goes first; otherwise it would stay registered with no token
        // left to remove it.
        remove();
        _center = std::move(other._center);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

NQNotificationObserverToken::~NQNotificationObserverToken() {
    remove();
}

void NQNotificationObserverToken::remove() noexcept {
    if (_id == 0) {
        return;
    }
    // If the center is gone, its list went with it, and only the token needs clearing.
    if (auto center = _center.lock()) {
        center->removeObserver(_id);
    }
    _id = 0;
    _center.reset();
}
