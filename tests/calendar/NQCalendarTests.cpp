/*
 * Checks the conversion between civil date parts and instants, in both directions and in several
 * zones. Instants count seconds from the start of 2001 in UTC, so the expected values can be
 * worked out by hand. Parts outside their range must give no date instead of rolling over into the
 * next unit.
 */
#include "NQFoundation/calendar/NQCalendar.h"
#include "NQFoundation/calendar/NQEmptyDate.h"

#include <gtest/gtest.h>

namespace {

// Sets every part except the time zone, so the calendar's own zone applies. Nothing is checked
// here, which lets impossible parts reach the calendar.
NQDateComponents civil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    NQDateComponents components;
    components.year = year;
    components.month = month;
    components.day = day;
    components.hour = hour;
    components.minute = minute;
    components.second = second;
    return components;
}

TEST(NQCalendar, MakesInstantsFromCivilPartsInItsZone) {
    const NQCalendar utc = NQCalendar::nqCalendar();
    EXPECT_EQ(utc.timeZone(), NQTimeZone::utc());
    EXPECT_EQ(utc.dateFromComponents(civil(2001, 1, 1)), NQDate{0});
    EXPECT_EQ(utc.dateFromComponents(civil(1970, 1, 1)), NQDate::fromTimeIntervalSince1970(0));
    EXPECT_EQ(utc.dateFromComponents(civil(1, 1, 1)), nqEmptyDate());
    // Parts left unset count as the first of January of year 1 at midnight, hence the same instant
    // as the line above.
    EXPECT_EQ(utc.dateFromComponents(NQDateComponents{}), nqEmptyDate());
    // 1582-10-10 exists: the calendar is Gregorian throughout.
    EXPECT_EQ(utc.dateFromComponents(civil(1582, 10, 10)),
              NQDate::fromTimeIntervalSince1970(-12219292800 - 5 * 86400));

    const NQCalendar montevideo(*NQTimeZone::timeZoneWithName("America/Montevideo"));
    // Montevideo is three hours behind UTC, so its midnight falls at 03:00 UTC.
    EXPECT_EQ(montevideo.dateFromComponents(civil(2001, 1, 1, 0, 0, 0)), NQDate{3 * 3600});
    auto components = civil(2001, 1, 1, 5);
    // A zone in the parts outranks the calendar's: 05:00 is taken as UTC, giving 5 hours and not
    // 8.
    components.timeZone = NQTimeZone::utc();
    EXPECT_EQ(montevideo.dateFromComponents(components), NQDate{5 * 3600});
}

TEST(NQCalendar, RefusesPartsOutOfRange) {
    const NQCalendar calendar = NQCalendar::nqCalendar();
    EXPECT_FALSE(calendar.dateFromComponents(civil(2021, 2, 29)).has_value());
    EXPECT_TRUE(calendar.dateFromComponents(civil(2024, 2, 29)).has_value());
    // Century years are leap years only when divisible by 400, so 1900 has no 29 February but 2000
    // does.
    EXPECT_FALSE(calendar.dateFromComponents(civil(1900, 2, 29)).has_value());
    EXPECT_TRUE(calendar.dateFromComponents(civil(2000, 2, 29)).has_value());
    EXPECT_FALSE(calendar.dateFromComponents(civil(2020, 13, 1)).has_value());
    EXPECT_FALSE(calendar.dateFromComponents(civil(2020, 4, 31)).has_value());
    EXPECT_FALSE(calendar.dateFromComponents(civil(0, 1, 1)).has_value());
    EXPECT_FALSE(calendar.dateFromComponents(civil(2020, 1, 1, 24)).has_value());
    EXPECT_FALSE(calendar.dateFromComponents(civil(2020, 1, 1, 0, 60)).has_value());
    EXPECT_FALSE(calendar.dateFromComponents(civil(2020, 1, 1, 0, 0, -1)).has_value());
    // A wall time that a daylight-saving change skips still names an instant.
    const NQCalendar newYork(*NQTimeZone::timeZoneWithName("America/New_York"));
    EXPECT_TRUE(newYork.dateFromComponents(civil(2023, 3, 12, 2, 30)).has_value());
}

TEST(NQCalendar, SplitsAnInstantIntoItsPartsInItsZone) {
    const NQCalendar kolkata(*NQTimeZone::timeZoneWithName("Asia/Kolkata"));
    // Adding Kolkata's 5:30 to 20:15:07 gives 01:45:07 on the next day, which also crosses from
    // the leap day into March.
    const NQDate date = *NQCalendar::nqCalendar().dateFromComponents(civil(2024, 2, 29, 20, 15, 7));
    const NQDateComponents parts = kolkata.components(date);
    EXPECT_EQ(parts.year, 2024);
    EXPECT_EQ(parts.month, 3);
    EXPECT_EQ(parts.day, 1);
    EXPECT_EQ(parts.hour, 1);
    EXPECT_EQ(parts.minute, 45);
    EXPECT_EQ(parts.second, 7);
    EXPECT_EQ(parts.timeZone, kolkata.timeZone());
    EXPECT_EQ(kolkata.dateFromComponents(parts), date);
}

} // namespace
