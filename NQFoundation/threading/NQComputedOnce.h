#pragma once

#include "NQFoundation/threading/NQGuardedSlot.h"

#include <optional>
#include <utility>

// A process-wide value computed on first use and then kept, safe from any
// thread. The computation runs outside the lock, so it may read other such
// values; when two threads compute at once, the first value stored wins.
// reset() forgets the value (for tests).
template <typename T> class NQComputedOnce {
public:
    template <typename Compute> T get(Compute compute) {
        if (std::optional<T> stored = _value.get()) {
            return std::move(*stored);
        }
        T computed = compute();
        return _value.with([&computed](std::optional<T>& value) -> T {
            if (!value) {
                value = std::move(computed);
            }
            return *value;
        });
    }

    void reset() {
        _value.with([](std::optional<T>& value) { value.reset(); });
    }

private:
    NQGuardedSlot<std::optional<T>> _value;
};
