#pragma once

#include "NQFoundation/calendar/NQTimeZone.h"

#include <optional>

// The parts of a civil date and time. A part left out counts as the first
// (year 1, month 1, day 1) or as zero (hour, minute, second, nanosecond);
// without a time zone the calendar's own applies.
struct NQDateComponents {
    std::optional<int> year;
    std::optional<int> month; // 1...12
    std::optional<int> day;   // 1...31
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> nanosecond;
    std::optional<NQTimeZone> timeZone;

    friend bool operator==(const NQDateComponents&, const NQDateComponents&) = default;
};
