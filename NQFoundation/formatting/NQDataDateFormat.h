#pragma once

#include <cstdint>

// How much of a date a field shows, as its picture says.
enum class NQDataDateFormat : uint8_t {
    NoDate = 0,        // a time without a date part
    TwoDigitYear = 1,  // an 8-character picture such as 99/99/99
    FourDigitYear = 2, // a 10-character picture such as 99/99/9999
    None = 255,        // the plain code of "not a date"
};

// How much of a time a field shows.
enum class NQDataTimeFormat : uint8_t {
    Hours = 0,                     // 2 characters
    HoursMinutes = 1,              // 5 characters
    HoursMinutesSeconds = 2,       // 8 characters
    HoursMinutesSecondsMillis = 3, // 12 characters
    None = 255,                    // the plain code of "no time part"
};
