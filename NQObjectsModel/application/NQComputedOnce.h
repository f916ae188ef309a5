#pragma once

#include <mutex>
#include <optional>
#include <utility>

// A process-wide value computed on first use and then kept, safe from any
// thread. The computation runs outside the lock, so it may read other such
// values; when two threads compute at once, the first value stored wins.
// reset() forgets the value (for tests).
template <typename T> class NQComputedOnce {
public:
    template <typename Compute> T get(Compute compute) {
        {
            std::scoped_lock lock(_mutex);
            if (_value) {
                return *_value;
            }
        }
        T computed = compute();
        std::scoped_lock lock(_mutex);
        if (!_value) {
            _value = std::move(computed);
        }
        return *_value;
    }

    void reset() {
        std::scoped_lock lock(_mutex);
        _value.reset();
    }

private:
    std::mutex _mutex;
    std::optional<T> _value;
};
