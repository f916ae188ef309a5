#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/notifications/NQNotification.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class NQNotificationCenter;

// Keeps one observer registered; destroying the token (or remove()) removes it.
// Move-only; an empty token (default-made or moved from) removes nothing.
class [[nodiscard]] NQNotificationObserverToken {
public:
    NQNotificationObserverToken() = default;
    NQNotificationObserverToken(NQNotificationObserverToken&& other) noexcept;
    NQNotificationObserverToken& operator=(NQNotificationObserverToken&& other) noexcept;
    NQNotificationObserverToken(const NQNotificationObserverToken&) = delete;
    NQNotificationObserverToken& operator=(const NQNotificationObserverToken&) = delete;
    ~NQNotificationObserverToken();

    void remove() noexcept;
    bool isRegistered() const noexcept { return _id != 0; }

private:
    friend class NQNotificationCenter;
    NQNotificationObserverToken(std::weak_ptr<NQNotificationCenter> center, uint64_t id)
        : _center(std::move(center)), _id(id) {}

    std::weak_ptr<NQNotificationCenter> _center;
    uint64_t _id = 0;
};

// Delivers notifications to the observers of their name (and, for an observer
// that names a sender, of that sender), synchronously on the posting thread, in
// the order the observers were added. Observers may be added and removed from
// any thread, also from inside a callback; no lock is held while a callback
// runs. A callback may still be running on another thread when its token is
// removed, so it holds what it touches (capture the owner weakly).
class NQNotificationCenter : public NQObject {
public:
    NQ_OBJECT_CLASS(NQNotificationCenter)

    using Callback = std::function<void(const NQNotification&)>;

    static std::shared_ptr<NQNotificationCenter> defaultCenter();

    // `sender` none: every sender. Otherwise the sender is held weakly and
    // compared by identity; once it is gone the observer receives nothing more.
    NQNotificationObserverToken addObserver(std::string name, const std::shared_ptr<NQObject>& sender,
                                            Callback callback);
    void postNotification(std::string_view name, const std::shared_ptr<NQObject>& sender = nullptr,
                          const NQValue& userInfo = {});

private:
    friend class NQNotificationObserverToken;
    struct Observer;

    void removeObserver(uint64_t id) noexcept;

    std::mutex _mutex;
    std::vector<std::shared_ptr<Observer>> _observers;
    uint64_t _nextId = 1;
};
