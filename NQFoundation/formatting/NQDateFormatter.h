#pragma once

#include "NQFoundation/calendar/NQTimeZone.h"
#include "NQFoundation/core/NQDate.h"
#include "NQFoundation/formatting/NQDataDateFormat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How much of a date or a time a date formatter shows.
enum class NQDateFormatterStyle : uint8_t {
    None = 0,   // that part is not shown
    Short = 1,  // numeric, a two-digit year; hours and minutes
    Medium = 2, // numeric, a four-digit year; with seconds
    Long = 3,   // the month's name; with the zone
    Full = 4,   // with the weekday; with the zone
};

// Formats and reads dates for one locale and time zone, backed by ICU. Safe
// to share between threads.
class NQDateFormatter {
public:
    ~NQDateFormatter();
    NQDateFormatter(const NQDateFormatter&) = delete;
    NQDateFormatter& operator=(const NQDateFormatter&) = delete;

    // A fixed format ("yyyy-MM-dd") read and written in UTC with the Gregorian
    // calendar and the "en_US_POSIX" locale, the same in every process; none
    // for a format ICU cannot use.
    static std::shared_ptr<NQDateFormatter>
    dateFormatterWithTimeZone_UTC_Locale_en_US_POSIX_forDateFormat(std::string_view dateFormat);
    // The locale's own numeric layout of the parts the styles ask for, in
    // UTC; milliseconds are added to a time that is shown. With
    // useCurrentCalendar the locale's calendar is used (a locale may name
    // one, "th_TH@calendar=buddhist"), else the Gregorian. None when both
    // styles are None.
    static std::shared_ptr<NQDateFormatter> dateFormatterWithTimeZone_UTC_ForDateFormatterDateStyle(
        NQDateFormatterStyle dateStyle, NQDateFormatterStyle timeStyle, bool hasMilliseconds,
        const std::optional<std::string>& localeId, bool useCurrentCalendar);
    // A field's date format as a style: no date None, a two-digit year
    // Short, a four-digit year Medium.
    static NQDateFormatterStyle dateFormatterStyleFromNQDataDateFormat(NQDataDateFormat dateFormat);
    // A field's time format as a style: hours, or hours and minutes, Short;
    // with seconds (and milliseconds) Medium.
    static NQDateFormatterStyle dateFormatterStyleFromNQDataTimeFormat(NQDataTimeFormat timeFormat);

    std::string stringFromDate(NQDate date) const;
    // The date the whole text gives, strictly read; none otherwise.
    std::optional<NQDate> dateFromString(std::string_view text) const;

    // The ICU pattern ("yyyy-MM-dd").
    std::string dateFormat() const;
    const std::string& localeIdentifier() const { return _localeIdentifier; }
    const NQTimeZone& timeZone() const { return _timeZone; }
    // The calendar system the formatter uses ("gregorian", "buddhist", ...).
    std::string calendarIdentifier() const;

private:
    struct Impl;
    NQDateFormatter(std::unique_ptr<Impl> impl, std::string localeIdentifier);

    std::unique_ptr<Impl> _impl;
    std::string _localeIdentifier;
    NQTimeZone _timeZone = NQTimeZone::utc();
};
