#pragma once

#include <mutex>
#include <utility>

// A process-wide value behind its own lock: the current model, a registered
// service, a host hook, a copy-on-write list. Any thread reads a copy and
// replaces the value whole; a value replaced is destroyed after the lock is
// released, so its destructor may use the slot again.
template <typename T> class NQGuardedSlot {
public:
    NQGuardedSlot() = default;
    explicit NQGuardedSlot(T value) : _value(std::move(value)) {}
    NQGuardedSlot(const NQGuardedSlot&) = delete;
    NQGuardedSlot& operator=(const NQGuardedSlot&) = delete;

    T get() const {
        std::scoped_lock lock(_mutex);
        return _value;
    }

    // The value replaced goes when `value` does, after the lock is released.
    void set(T value) {
        std::scoped_lock lock(_mutex);
        std::swap(_value, value);
    }

    // The value, made first while it is empty (a null pointer, no value);
    // `make` runs under the lock, so two threads never both make one.
    template <typename Make> T getOrMake(Make make) {
        std::scoped_lock lock(_mutex);
        if (!_value) {
            _value = make();
        }
        return _value;
    }

    // Runs `use` on the value under the lock and answers what it answers.
    template <typename Use> decltype(auto) with(Use use) {
        std::scoped_lock lock(_mutex);
        return use(_value);
    }

private:
    mutable std::mutex _mutex;
    T _value{};
};
