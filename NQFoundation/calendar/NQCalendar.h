#pragma once

#include "NQFoundation/calendar/NQDateComponents.h"
#include "NQFoundation/calendar/NQTimeZone.h"
#include "NQFoundation/core/NQDate.h"

#include <optional>

// The Gregorian calendar (proleptic: the same rules before 1582) in one time
// zone, backed by ICU. A value: copies are independent.
class NQCalendar {
public:
    // The library's calendar: Gregorian in UTC.
    static NQCalendar nqCalendar();
    explicit NQCalendar(NQTimeZone timeZone);

    const NQTimeZone& timeZone() const { return _timeZone; }
    void setTimeZone(NQTimeZone timeZone) { _timeZone = std::move(timeZone); }

    // The instant the components name, in their time zone or the calendar's;
    // none when a part is out of its range (month 13, 30 February, hour 24)
    // or the year is before 1.
    std::optional<NQDate> dateFromComponents(const NQDateComponents& components) const;
    // The civil parts of an instant in the calendar's time zone (which the result carries).
    NQDateComponents components(NQDate date) const;

    friend bool operator==(const NQCalendar&, const NQCalendar&) = default;

private:
    NQTimeZone _timeZone;
};
