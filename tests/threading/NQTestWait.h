#pragma once

#include <chrono>
#include <thread>

// A failure guard for waits on another thread's progress: the deadline is far
// beyond what the work needs, so only a hang makes it expire.
inline constexpr std::chrono::seconds kTestGuardTimeout{10};

// Waits (without serving the main queue) until `condition` holds; false after the guard timeout.
template <typename Condition> bool waitForCondition(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kTestGuardTimeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
