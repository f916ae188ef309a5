/*
 * Checks that date formatters built from a fixed pattern, or from styles and a locale, write and
 * read dates in UTC. Expected dates come from utc(), which goes through the calendar and not
 * through a formatter, so the two sides are computed independently. Factories return a null
 * pointer when there is nothing to format, and reading returns nullopt for text that does not fit.
 * The last test covers the step before, where a field's date or time format is turned into a
 * style.
 */
#include "NQFoundation/calendar/NQCalendar.h"
#include "NQFoundation/formatting/NQDateFormatter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The result is dereferenced unchecked, so callers must pass parts that form a real date.
NQDate utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    NQDateComponents components;
    components.year = year;
    components.month = month;
    components.day = day;
    components.hour = hour;
    components.minute = minute;
    components.second = second;
    return *NQCalendar::nqCalendar().dateFromComponents(components);
}

TEST(NQDateFormatter, AFixedFormatReadsAndWritesInUTC) {
    auto formatter = NQDateFormatter::dateFormatterWithTimeZone_UTC_Locale_en_US_POSIX_forDateFormat(
        "yyyy-MM-dd'T'HH:mm:ss");
    ASSERT_NE(formatter, nullptr);
    EXPECT_EQ(formatter->timeZone(), NQTimeZone::utc());
    EXPECT_EQ(formatter->localeIdentifier(), "en_US_POSIX");
    EXPECT_EQ(formatter->dateFromString("2024-02-29T13:45:30"), utc(2024, 2, 29, 13, 45, 30));
    EXPECT_EQ(formatter->stringFromDate(utc(1999, 12, 31, 23, 59, 59)), "1999-12-31T23:59:59");
    // The whole text has to match: the pattern has no place for the trailing Z, so it is refused
    // and not ignored.
    EXPECT_EQ(formatter->dateFromString("2024-02-29T13:45:30Z"), std::nullopt);
    // 30 February is refused, not carried over to 1 March.
    EXPECT_EQ(formatter->dateFromString("2024-02-30T13:45:30"), std::nullopt);
    EXPECT_EQ(formatter->dateFromString("29/02/2024"), std::nullopt);
    EXPECT_EQ(formatter->dateFromString(""), std::nullopt);
    EXPECT_EQ(formatter->calendarIdentifier(), "gregorian");
}

TEST(NQDateFormatter, StylesChooseTheLocalesLayoutOfTheParts) {
    const NQDate date = utc(2024, 2, 29, 13, 45, 30);
    // An eighth of a second is exact in binary, so the milliseconds come out as 125 with no
    // rounding in doubt.
    const NQDate withMilliseconds{date.timeIntervalSinceReferenceDate + 0.125};
    // The same date runs through different locales, so order, separators and the 12 or 24 hour
    // clock must come from the locale. The last case expects U+202F, a narrow no-break space,
    // before PM; an ordinary space would not match.
    const struct {
        NQDateFormatterStyle dateStyle;
        NQDateFormatterStyle timeStyle;
        bool milliseconds;
        const char* locale;
        NQDate date;
        const char* expected;
    } cases[] = {
        {NQDateFormatterStyle::Short, NQDateFormatterStyle::None, false, "es_UY", date, "29/02/24"},
        {NQDateFormatterStyle::Medium, NQDateFormatterStyle::None, false, "es_UY", date, "29/02/2024"},
        {NQDateFormatterStyle::Medium, NQDateFormatterStyle::None, false, "en_US", date, "02/29/2024"},
        {NQDateFormatterStyle::None, NQDateFormatterStyle::Short, false, "es_UY", date, "13:45"},
        {NQDateFormatterStyle::None, NQDateFormatterStyle::Medium, true, "es_UY", withMilliseconds,
         "13:45:30,125"},
        {NQDateFormatterStyle::Medium, NQDateFormatterStyle::Short, false, "en_US", date,
         "02/29/2024, 1:45\u202fPM"},
    };
    for (const auto& testCase : cases) {
        auto formatter = NQDateFormatter::dateFormatterWithTimeZone_UTC_ForDateFormatterDateStyle(
            testCase.dateStyle, testCase.timeStyle, testCase.milliseconds, testCase.locale, false);
        ASSERT_NE(formatter, nullptr);
        // The pattern the formatter chose is printed on failure, as it shows which part of the
        // layout differs.
        EXPECT_EQ(formatter->stringFromDate(testCase.date), testCase.expected) << formatter->dateFormat();
    }
    auto shortDate = NQDateFormatter::dateFormatterWithTimeZone_UTC_ForDateFormatterDateStyle(
        NQDateFormatterStyle::Short, NQDateFormatterStyle::None, false, "es_UY", false);
    // The two-digit year 24 is read as 2024, so a short date survives being written and read back.
    EXPECT_EQ(shortDate->dateFromString("29/02/24"), utc(2024, 2, 29));
    EXPECT_EQ(shortDate->dateFromString("29/02/24 x"), std::nullopt);
    // With neither a date nor a time style there is no formatter, even though milliseconds are
    // asked for.
    EXPECT_EQ(NQDateFormatter::dateFormatterWithTimeZone_UTC_ForDateFormatterDateStyle(
                  NQDateFormatterStyle::None, NQDateFormatterStyle::None, true, "en_US", false),
              nullptr);
}

TEST(NQDateFormatter, UsesTheLocalesCalendarOnlyWhenAsked) {
    // The locale itself names the Buddhist calendar, so the final argument alone decides whether
    // it is used. That calendar runs 543 years ahead: 2024 becomes 2567.
    const std::optional<std::string> thai = "th_TH@calendar=buddhist";
    auto gregorian = NQDateFormatter::dateFormatterWithTimeZone_UTC_ForDateFormatterDateStyle(
        NQDateFormatterStyle::Medium, NQDateFormatterStyle::None, false, thai, false);
    auto buddhist = NQDateFormatter::dateFormatterWithTimeZone_UTC_ForDateFormatterDateStyle(
        NQDateFormatterStyle::Medium, NQDateFormatterStyle::None, false, thai, true);
    ASSERT_NE(gregorian, nullptr);
    ASSERT_NE(buddhist, nullptr);
    EXPECT_EQ(gregorian->calendarIdentifier(), "gregorian");
    EXPECT_EQ(buddhist->calendarIdentifier(), "buddhist");
    EXPECT_NE(gregorian->stringFromDate(utc(2024, 2, 29)).find("2024"), std::string::npos);
    EXPECT_NE(buddhist->stringFromDate(utc(2024, 2, 29)).find("2567"), std::string::npos);
}

TEST(NQDateFormatter, FieldFormatsBecomeStyles) {
    using Style = NQDateFormatterStyle;
    // NoDate and None are separate values of the field's format but lead to the same style.
    EXPECT_EQ(NQDateFormatter::dateFormatterStyleFromNQDataDateFormat(NQDataDateFormat::NoDate), Style::None);
    EXPECT_EQ(NQDateFormatter::dateFormatterStyleFromNQDataDateFormat(NQDataDateFormat::TwoDigitYear),
              Style::Short);
    EXPECT_EQ(NQDateFormatter::dateFormatterStyleFromNQDataDateFormat(NQDataDateFormat::FourDigitYear),
              Style::Medium);
    EXPECT_EQ(NQDateFormatter::dateFormatterStyleFromNQDataDateFormat(NQDataDateFormat::None), Style::None);
    // Hours alone gives the same style as hours and minutes, so the difference between them is
    // lost in the conversion.
    EXPECT_EQ(NQDateFormatter::dateFormatterStyleFromNQDataTimeFormat(NQDataTimeFormat::Hours), Style::Short);
    EXPECT_EQ(NQDateFormatter::dateFormatterStyleFromNQDataTimeFormat(NQDataTimeFormat::HoursMinutes),
              Style::Short);
    EXPECT_EQ(NQDateFormatter::dateFormatterStyleFromNQDataTimeFormat(NQDataTimeFormat::HoursMinutesSeconds),
              Style::Medium);
    // Milliseconds do not change the style. A caller has to ask for them through the separate flag
    // of the style factory, or they are left out.
    EXPECT_EQ(
        NQDateFormatter::dateFormatterStyleFromNQDataTimeFormat(NQDataTimeFormat::HoursMinutesSecondsMillis),
        Style::Medium);
    EXPECT_EQ(NQDateFormatter::dateFormatterStyleFromNQDataTimeFormat(NQDataTimeFormat::None), Style::None);
}

} // namespace
