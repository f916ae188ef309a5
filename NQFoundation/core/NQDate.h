#pragma once

#include <chrono>
#include <compare>

// A point in time as seconds since 2001-01-01T00:00:00Z, the reference date of
// property lists and keyed archives.
struct NQDate {
    // Seconds between 1970-01-01 and 2001-01-01.
    static constexpr double unixEpochOffset = 978307200.0;

    double timeIntervalSinceReferenceDate = 0;

    static NQDate now() {
        using namespace std::chrono;
        return fromTimeIntervalSince1970(duration<double>(system_clock::now().time_since_epoch()).count());
    }
    static NQDate fromTimeIntervalSince1970(double seconds) { return {seconds - unixEpochOffset}; }
    double timeIntervalSince1970() const { return timeIntervalSinceReferenceDate + unixEpochOffset; }

    friend auto operator<=>(const NQDate&, const NQDate&) = default;
};
