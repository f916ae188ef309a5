/*
 * Converts between civil date parts and instants by loading a freshly made ICU calendar and
 * reading the result back. dateFromComponents fills in missing parts, checks ranges itself, then
 * lets ICU resolve the wall time in the zone; components goes the other way. Both work in whole
 * seconds with ICU and carry the nanoseconds separately. The ICU calendar is local to each call,
 * so the only state kept between calls is the time zone.
 */
#include "NQFoundation/calendar/NQCalendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

std::unique_ptr<icu::GregorianCalendar> icuCalendar(const NQTimeZone& timeZone) {
    UErrorCode status = U_ZERO_ERROR;
    auto zone = std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone.name())));
    // The calendar adopts the zone, hence release(): deleting it here as well would free it twice.
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(), icu::Locale::getRoot(), status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    // By default ICU switches to Julian rules before October 1582; moving the change to the
    // earliest time keeps Gregorian rules for every date.
    calendar->setGregorianChange(-std::numeric_limits<double>::max(), status);
    // A new ICU calendar holds the current time, so its fields are cleared before use.
    calendar->clear();
    return U_SUCCESS(status) ? std::move(calendar) : nullptr;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February has 29 days in 2024 and 2000 but 28 in 1900. The month must already be within
    // 1...12, as it indexes the table.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool inRange(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

// Checked here rather than by a strict ICU calendar, which would also refuse
// a wall time that a daylight-saving change skips.
bool isValid(int year, int month, int day, int hour, int minute, int second, int nanosecond) {
    // The month is tested before the day because daysInMonth relies on it.
    return year >= 1 && inRange(month, 1, 12) && inRange(day, 1, daysInMonth(year, month)) &&
           inRange(hour, 0, 23) && inRange(minute, 0, 59) && inRange(second, 0, 59) &&
           inRange(nanosecond, 0, 999'999'999);
}

} // namespace

NQCalendar NQCalendar::nqCalendar() {
    return NQCalendar(NQTimeZone::utc());
}

NQCalendar::NQCalendar(NQTimeZone timeZone) : _timeZone(std::move(timeZone)) {}

std::optional<NQDate> NQCalendar::dateFromComponents(const NQDateComponents& components) const {
    const int year = components.year.value_or(1);
    const int month = components.month.value_or(1);
    const int day = components.day.value_or(1);
    const int hour = components.hour.value_or(0);
    const int minute = components.minute.value_or(0);
    const int second = components.second.value_or(0);
    const int nanosecond = components.nanosecond.value_or(0);
    if (!isValid(year, month, day, hour, minute, second, nanosecond)) {
        return std::nullopt;
    }
    auto calendar = icuCalendar(components.timeZone.value_or(_timeZone));
    if (!calendar) {
        return std::nullopt;
    }
    calendar->set(UCAL_ERA, icu::GregorianCalendar::AD);
    calendar->set(UCAL_YEAR, year);
    // ICU counts months from 0, so January is 0 here and components adds the 1 back.
    calendar->set(UCAL_MONTH, month - 1);
    calendar->set(UCAL_DATE, day);
    calendar->set(UCAL_HOUR_OF_DAY, hour);
    calendar->set(UCAL_MINUTE, minute);
    calendar->set(UCAL_SECOND, second);
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    // For a wall time skipped by a change from 02:00 to 03:00, ICU moves 02:30 on to 03:30.
    const UDate milliseconds = calendar->getTime(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // UDate counts milliseconds, so the nanoseconds are added only after the conversion to
    // seconds.
    return NQDate::fromTimeIntervalSince1970(milliseconds / 1000.0 + nanosecond / 1e9);
}

NQDateComponents NQCalendar::components(NQDate date) const {
    NQDateComponents components;
    components.timeZone = _timeZone;
    auto calendar = icuCalendar(_timeZone);
    if (!calendar) {
        return components;
    }
    const double seconds = date.timeIntervalSince1970();
    // Rounding down keeps the fraction non-negative before 1970: -0.25 gives -1 whole second and
    // 750,000,000 nanoseconds, which is 23:59:59.75 in UTC.
    const double wholeSeconds = std::floor(seconds);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(wholeSeconds * 1000.0, status);
    auto field = [&](UCalendarDateFields name) { return calendar->get(name, status); };
    // The extended year runs on through 0 and below, where UCAL_YEAR would count up again within
    // the BC era.
    components.year = field(UCAL_EXTENDED_YEAR);
    components.month = field(UCAL_MONTH) + 1;
    components.day = field(UCAL_DATE);
    components.hour = field(UCAL_HOUR_OF_DAY);
    components.minute = field(UCAL_MINUTE);
    components.second = field(UCAL_SECOND);
    components.nanosecond = static_cast<int>(std::lround((seconds - wholeSeconds) * 1e9));
    // The lambda and setTime share one status, and ICU calls do nothing once it holds a failure,
    // so a single check covers them all. On failure only the time zone is returned.
    if (U_FAILURE(status)) {
        NQDateComponents unknown;
        unknown.timeZone = _timeZone;
        return unknown;
    }
    return components;
}
