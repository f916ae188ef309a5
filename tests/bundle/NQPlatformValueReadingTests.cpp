/*
 * Pins down how loosely typed values are read as a bool, a double or an integer, with one table of
 * inputs and expected results for each. Two outcomes must stay apart: text that cannot be read
 * gives false or zero, while a value of an unsuitable type, such as null, gives no result at all.
 */
#include "NQFoundation/bundle/NQPlatformValueReading.h"

#include <gtest/gtest.h>

#include <limits>

// The text cases fit one rule: skip leading spaces, a sign and zeros, then look at the next
// character, where Y, T or a digit from 1 to 9 means true. "+00y" thus reaches the y and is true,
// while "0.5" stops at the point and is false, although the real 0.5 is true.
TEST(NQPlatformValueReading, BoolValue) {
    struct Case {
        NQValue value;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {NQValue::boolean(true), true},     {NQValue::boolean(false), false},
        {NQValue::integer(0), false},       {NQValue::integer(-3), true},
        {NQValue::real(0.5), true},         {NQValue::string("YES"), true},
        {NQValue::string("yes"), true},     {NQValue::string("true"), true},
        {NQValue::string("  T"), true},     {NQValue::string("NO"), false},
        {NQValue::string("false"), false},  {NQValue::string(""), false},
        {NQValue::string("0"), false},      {NQValue::string("0007"), true},
        {NQValue::string("-1"), true},      {NQValue::string("+00y"), true},
        {NQValue::string("x1"), false},     {NQValue::string("0.5"), false},
        {NQValue(), std::nullopt},          {NQValue::null(), std::nullopt},
        {NQValue::array({}), std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(NQPlatformBoolValue(test.value), test.expected) << test.value.description();
    }
}

// Text is read up to the first character that does not fit: "  1.5e2xyz" gives 150, and "0x10"
// gives the 0 before the x. The word "inf" is not a number here, yet "1e999" overflows to
// infinity.
TEST(NQPlatformValueReading, DoubleValue) {
    struct Case {
        NQValue value;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {NQValue::string("0.5"), 0.5},
        {NQValue::string("  1.5e2xyz"), 150.0},
        {NQValue::string("-.25"), -0.25},
        {NQValue::string("abc"), 0.0},
        {NQValue::string("inf"), 0.0},
        {NQValue::string("0x10"), 0.0},
        {NQValue::string("+3"), 3.0},
        {NQValue::integer(4), 4.0},
        {NQValue::boolean(true), 1.0},
        {NQValue::real(-2.5), -2.5},
        {NQValue::string("1e999"), std::numeric_limits<double>::infinity()},
        {NQValue::null(), std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(NQPlatformDoubleValue(test.value), test.expected) << test.value.description();
    }
}

// Values out of range are clamped, not wrapped: the largest unsigned value gives the int64_t
// maximum and not -1. Reals are cut towards zero, so -3.9 gives -3 where rounding down would give
// -4.
TEST(NQPlatformValueReading, IntegerValue) {
    struct Case {
        NQValue value;
        std::optional<int64_t> expected;
    };
    const Case cases[] = {
        {NQValue::string("42"), 42},
        {NQValue::string(" -17 apples"), -17},
        {NQValue::string("apples"), 0},
        {NQValue::string("99999999999999999999"), std::numeric_limits<int64_t>::max()},
        {NQValue::string("-99999999999999999999"), std::numeric_limits<int64_t>::min()},
        {NQValue::string("-9223372036854775808"), std::numeric_limits<int64_t>::min()},
        {NQValue::real(3.9), 3},
        {NQValue::real(-3.9), -3},
        {NQValue::boolean(true), 1},
        {NQValue::unsignedInteger(2), 2},
        {NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max()), std::numeric_limits<int64_t>::max()},
        {NQValue::data({}), std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(NQPlatformIntegerValue(test.value), test.expected) << test.value.description();
    }
}
