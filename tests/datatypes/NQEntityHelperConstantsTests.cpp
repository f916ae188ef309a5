/*
 * Pins how NQEntityHelper turns constant text into typed values, and which values count as empty
 * for a data type. The first three tests share a fixture that fixes the device's time zone and
 * compare parsed dates with dates built by its two helpers. A date-only constant is expected in
 * nqCalendar(), a date-time in a calendar of the current zone, so the helpers are not
 * interchangeable. The last two tests need no zone: one asks for the empty value of a data type
 * and, but for two codes, feeds it back to the emptiness check, and the other probes that check
 * with near misses.
 */
#include "NQFoundation/calendar/NQCalendar.h"
#include "NQFoundation/calendar/NQEmptyDate.h"
#include "NQFoundation/calendar/NQTimeZone.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The device in a zone three hours behind UTC for one test.
class NQEntityHelperConstants : public testing::Test {
protected:
    // A member, so gtest builds it anew with the fixture before each test body and destroys it
    // afterwards. localDate() reads the current zone when it is called, so its expected values
    // must be made while this object is alive.
    NQScopedTimeZone timeZone{NQTimeZone::timeZoneWithName("America/Montevideo")};

    // Gives the expected value for date-time constants. The result of dateFromComponents is
    // dereferenced without a check, so the arguments must form a real date and time.
    static NQValue localDate(int year, int month, int day, int hour, int minute, int second) {
        NQDateComponents components;
        components.year = year;
        components.month = month;
        components.day = day;
        components.hour = hour;
        components.minute = minute;
        components.second = second;
        return NQValue::date(*NQCalendar(NQTimeZone::currentTimeZone()).dateFromComponents(components));
    }
    // Gives the expected value for date-only constants. It uses nqCalendar() instead of the
    // current zone and leaves the time components unset; using localDate() for these rows would
    // tie a plain day to the device's zone.
    static NQValue utcDay(int year, int month, int day) {
        NQDateComponents components;
        components.year = year;
        components.month = month;
        components.day = day;
        return NQValue::date(*NQCalendar::nqCalendar().dateFromComponents(components));
    }
};

// One row of the constant table. Rejected texts carry NQDataType::Unknown and a default NQValue(),
// because the outputs are compared for them too.
struct ConstantCase {
    const char* text;
    // The expected return value of parseValue, which says whether the text is a constant at all.
    bool isConstant;
    NQDataType dataType;
    NQValue value;
};

// Some rows show rules that are easy to break. A two-digit year lands in this century, so 99-1-2
// is 2 January 2099. With a p suffix 3:04:05 becomes 15:04:05 but 12:30 stays 12:30, while 12:30
// with an a becomes 0:30; 13:00 p is refused. A time alone is placed on day 1 of month 1 of year
// 1. A leading exclamation mark is dropped before a quoted string or a date, but does not turn a
// bare name into a constant.
TEST_F(NQEntityHelperConstants, ParsesEveryKindOfConstant) {
    const ConstantCase cases[] = {
        // Booleans.
        {"true", true, NQDataType::Boolean, NQValue::boolean(true)},
        {"TRUE", true, NQDataType::Boolean, NQValue::boolean(true)},
        {"False", true, NQDataType::Boolean, NQValue::boolean(false)},
        {"tru", false, NQDataType::Unknown, NQValue()},
        {"falsey", false, NQDataType::Unknown, NQValue()},
        // Quoted strings.
        {"'x'", true, NQDataType::LongVarChar, NQValue::string("x")},
        {"\"Hello world\"", true, NQDataType::LongVarChar, NQValue::string("Hello world")},
        {"''", true, NQDataType::LongVarChar, NQValue::string("")},
        {"'x", false, NQDataType::Unknown, NQValue()},
        {"'x\"", false, NQDataType::Unknown, NQValue()},
        {"!'x'", true, NQDataType::LongVarChar, NQValue::string("x")},
        {"!a", false, NQDataType::Unknown, NQValue()},
        {"!", false, NQDataType::Unknown, NQValue()},
        // Numbers.
        {"-12", true, NQDataType::Numeric, NQValue::integer(-12)},
        {"+7", true, NQDataType::Numeric, NQValue::integer(7)},
        {"12.50", true, NQDataType::Numeric, NQValue::real(12.5)},
        {".5", true, NQDataType::Numeric, NQValue::real(0.5)},
        {"0", true, NQDataType::Numeric, NQValue::integer(0)},
        {"1x", false, NQDataType::Unknown, NQValue()},
        {"1,000", false, NQDataType::Unknown, NQValue()},
        {"-", false, NQDataType::Unknown, NQValue()},
        {"1.2.3", false, NQDataType::Unknown, NQValue()},
        // The empty text, and anything else.
        {"", true, NQDataType::Character, NQValue::string("")},
        {"Customer", false, NQDataType::Unknown, NQValue()},
        {" 12", false, NQDataType::Unknown, NQValue()},
        // Dates and date-times.
        {"#0000-00-00#", true, NQDataType::Date, NQValue::date(nqEmptyDate())},
        {"#0001-01-01#", true, NQDataType::Date, NQValue::date(nqEmptyDate())},
        {"#0001-01-01 00:00:00#", true, NQDataType::DateTime, NQValue::date(nqEmptyDateTime())},
        {"#2020-05-06#", true, NQDataType::Date, utcDay(2020, 5, 6)},
        {"#99-1-2#", true, NQDataType::Date, utcDay(2099, 1, 2)},
        {"#2020-05-06 3:04:05 p#", true, NQDataType::DateTime, localDate(2020, 5, 6, 15, 4, 5)},
        {"#2020-05-06 3:04 A#", true, NQDataType::DateTime, localDate(2020, 5, 6, 3, 4, 0)},
        {"#2020-05-06 12:30 p#", true, NQDataType::DateTime, localDate(2020, 5, 6, 12, 30, 0)},
        {"#2020-05-06 12:30 a#", true, NQDataType::DateTime, localDate(2020, 5, 6, 0, 30, 0)},
        {"#2020-05-06 23:59:59#", true, NQDataType::DateTime, localDate(2020, 5, 6, 23, 59, 59)},
        {"#12:30 p#", true, NQDataType::DateTime, localDate(1, 1, 1, 12, 30, 0)},
        {"#10:30#", true, NQDataType::DateTime, localDate(1, 1, 1, 10, 30, 0)},
        {"!#2020-05-06#", true, NQDataType::Date, utcDay(2020, 5, 6)},
        {"#2020-13-01#", false, NQDataType::Unknown, NQValue()},
        {"#2020-02-30#", false, NQDataType::Unknown, NQValue()},
        {"#2020-00-10#", false, NQDataType::Unknown, NQValue()},
        {"#2021-02-29#", false, NQDataType::Unknown, NQValue()},
        {"#2020-05-06 24:00#", false, NQDataType::Unknown, NQValue()},
        {"#2020-05-06 10:60#", false, NQDataType::Unknown, NQValue()},
        {"#2020-05-06 13:00 p#", false, NQDataType::Unknown, NQValue()},
        {"#2020-05#", false, NQDataType::Unknown, NQValue()},
        {"#next week#", false, NQDataType::Unknown, NQValue()},
        {"#2020-05-06", false, NQDataType::Unknown, NQValue()},
        {"#", false, NQDataType::Unknown, NQValue()},
        {"##", false, NQDataType::Unknown, NQValue()},
    };
    for (const auto& testCase : cases) {
        // Both outputs start with values that no row expects, so a rejected text passes only if
        // parseValue overwrites them with NQValue() and Unknown. Leaving them untouched on failure
        // would break the test.
        NQValue value = NQValue::string("unchanged");
        NQDataType dataType = NQDataType::Blob;
        EXPECT_EQ(NQEntityHelper::parseValue(&value, &dataType, testCase.text), testCase.isConstant)
            << testCase.text;
        EXPECT_EQ(dataType, testCase.dataType) << testCase.text;
        EXPECT_EQ(value, testCase.value) << testCase.text << ": " << value.description();
        // The type is compared apart from the value, so that 12.50 has to come back as a real and
        // -12 as an integer, whatever equality makes of mixed number types.
        EXPECT_EQ(value.type(), testCase.value.type()) << testCase.text;
    }
}

// Either output pointer may be null, and the other one is still filled.
TEST_F(NQEntityHelperConstants, FillsOnlyTheOutParametersGiven) {
    NQValue value;
    EXPECT_TRUE(NQEntityHelper::parseValue(&value, nullptr, "42"));
    EXPECT_EQ(value, NQValue::integer(42));
    NQDataType dataType = NQDataType::Unknown;
    // The data type has to be worked out even with nowhere to put the value: the time part makes
    // this a DateTime and not a Date.
    EXPECT_TRUE(NQEntityHelper::parseValue(nullptr, &dataType, "#2020-05-06 10:00#"));
    EXPECT_EQ(dataType, NQDataType::DateTime);
    // The answer does not depend on what is asked for.
    EXPECT_FALSE(NQEntityHelper::parseValue(nullptr, nullptr, "#2020-13-01#"));
    // dateValue follows the same contract as parseValue, but accepts only the form between hash
    // signs, so the bare 2020-01-01 below is refused although the day exists.
    EXPECT_FALSE(NQEntityHelper::dateValue(nullptr, nullptr, "#2020-13-01#"));
    EXPECT_FALSE(NQEntityHelper::dateValue(nullptr, nullptr, "2020-01-01"));
    EXPECT_TRUE(NQEntityHelper::dateValue(nullptr, nullptr, "#2020-01-01#"));
}

// These two functions return an optional instead of filling outputs. The date one yields a plain
// date, hence asDate() on the expected value, while the number one yields an NQValue that keeps
// integer and real apart.
TEST_F(NQEntityHelperConstants, DateAndNumberRulesStandAlone) {
    EXPECT_EQ(NQEntityHelper::dateValueFromNQConstant("#2020-05-06#"), utcDay(2020, 5, 6).asDate());
    // Day 32 is refused, not rolled over to 1 June.
    EXPECT_EQ(NQEntityHelper::dateValueFromNQConstant("#2020-05-32#"), std::nullopt);
    EXPECT_EQ(NQEntityHelper::numberValueFromNQConstant("+3.25"), NQValue::real(3.25));
    EXPECT_EQ(NQEntityHelper::numberValueFromNQConstant("-0"), NQValue::integer(0));
    // Larger than a 32-bit integer can hold (2147483647), so the parser has to use a wider type on
    // the way.
    EXPECT_EQ(NQEntityHelper::numberValueFromNQConstant("123456789012"), NQValue::integer(123456789012));
    // Surrounding blanks are not trimmed: a trailing space here, like the leading one in the table
    // above, makes the text no number.
    EXPECT_EQ(NQEntityHelper::numberValueFromNQConstant("12 "), std::nullopt);
    EXPECT_EQ(NQEntityHelper::numberValueFromNQConstant("++1"), std::nullopt);
    EXPECT_EQ(NQEntityHelper::numberValueFromNQConstant(""), std::nullopt);
}

// Walks raw type codes, casts each to NQDataType and checks both the value and its type, so that a
// null cannot stand in for a typed empty value.
TEST(NQEntityHelperEmptyValues, EachDataTypeHasItsEmptyValue) {
    const struct {
        uint8_t code;
        NQValue expected;
    } cases[] = {
        {0, NQValue::integer(0)},
        {1, NQValue::string("")},
        {2, NQValue::date(nqEmptyDate())},
        {3, NQValue::date(nqEmptyDateTime())},
        {4, NQValue::string("")},
        {5, NQValue::string("")},
        {6, NQValue::boolean(false)},
        {7, NQValue::null()},
        {9, NQValue::null()},
        {10, NQValue::null()},
        {13, NQValue::null()},
        {14, NQValue::string(NQEntityHelper::geographyEmptyValue)},
        {15, NQValue::null()},
        {20, NQValue::null()},
        {21, NQValue::string("")},
        {254, NQValue::string("")},
        {255, NQValue::null()},
    };
    for (const auto& [code, expected] : cases) {
        const auto dataType = static_cast<NQDataType>(code);
        const NQValue empty = NQEntityHelper::emptyValueForDataType(dataType);
        // The code is a uint8_t, which a stream would print as a character; the cast makes the
        // failure text show the number.
        EXPECT_EQ(empty, expected) << static_cast<int>(code);
        EXPECT_EQ(empty.type(), expected.type()) << static_cast<int>(code);
        // The round trip is left out for these two codes: having an empty value does not mean that
        // the check recognises it. For 21 the next test has a row that expects false.
        if (code != 21 && code != 254) {
            EXPECT_TRUE(NQEntityHelper::valueIsEmptyValueForDataType(empty, dataType, false))
                << static_cast<int>(code);
        }
    }
}

// The match is by type as well as content. For Numeric, real 0.0 is empty but the text "0" is not,
// and integer 0 is empty for Boolean but not for Character. Date and DateTime each accept only
// their own zero text, and NQDate{0} is an ordinary date, not the empty one.
TEST(NQEntityHelperEmptyValues, TellsEmptyValuesByDataType) {
    const struct {
        NQValue value;
        NQDataType dataType;
        // Changes the rule before the data type matters. When true, an array without items is
        // empty, while integer 0 is not, even for Numeric; when false, that same array is not
        // empty.
        bool isCollection;
        bool empty;
    } cases[] = {
        {NQValue(), NQDataType::Numeric, false, true},
        {NQValue::null(), NQDataType::Character, true, true},
        {NQValue::array({}), NQDataType::Numeric, true, true},
        {NQValue::array({NQValue::integer(0)}), NQDataType::Numeric, true, false},
        {NQValue::integer(0), NQDataType::Numeric, true, false},
        {NQValue::array({}), NQDataType::Numeric, false, false},
        {NQValue::real(0.0), NQDataType::Numeric, false, true},
        {NQValue::integer(3), NQDataType::Numeric, false, false},
        {NQValue::string("0"), NQDataType::Numeric, false, false},
        {NQValue::integer(0), NQDataType::Character, false, false},
        {NQValue::string(" "), NQDataType::VarChar, false, false},
        {NQValue::string("0000-00-00"), NQDataType::Date, false, true},
        {NQValue::string("0000-00-00"), NQDataType::DateTime, false, false},
        {NQValue::string("0000-00-00T00:00:00"), NQDataType::DateTime, false, true},
        {NQValue::date(NQDate{0}), NQDataType::Date, false, false},
        {NQValue::boolean(true), NQDataType::Boolean, false, false},
        {NQValue::integer(0), NQDataType::Boolean, false, true},
        {NQValue::string("00000000-0000-0000-0000-000000000000"), NQDataType::GUID, false, true},
        {NQValue::string("6ba7b810-9dad-11d1-80b4-00c04fd430c8"), NQDataType::GUID, false, false},
        {NQValue::string(""), NQDataType::GUID, false, false},
        {NQValue::string(""), NQDataType::Image, false, true},
        {NQValue::string("photo.png"), NQDataType::Image, false, false},
        {NQValue::string(""), NQDataType::Geography, false, false},
        {NQValue::string(""), static_cast<NQDataType>(21), false, false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(NQEntityHelper::valueIsEmptyValueForDataType(testCase.value, testCase.dataType,
                                                               testCase.isCollection),
                  testCase.empty)
            << testCase.value.description() << " " << static_cast<int>(testCase.dataType);
    }
}

} // namespace
