/*
 * Checks how layout lengths and alignment words are read from text and from loosely typed values.
 * A length becomes a number with a unit, points or percent. Input that cannot be read gives no
 * value, or the fallback that the caller passed, and an unknown alignment word gives Default.
 */
#include "NQFoundation/enums/NQLayoutAlign.h"
#include "NQFoundation/ui/NQLayoutDimension.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

constexpr _nqLayoutDimension points(double value) {
    return {value, NQLayoutDimensionUnit::Point};
}
constexpr _nqLayoutDimension percent(double value) {
    return {value, NQLayoutDimensionUnit::Percent};
}

struct DimensionCase {
    std::string_view text;
    std::optional<_nqLayoutDimension> dimension;
};

TEST(NQLayoutDimension, ReadsNumbersWithTheirUnit) {
    // Spaces around the text are allowed, but not between number and unit. Units are lower case,
    // signs are refused, and "1e400" fails because it is too large for a double.
    const DimensionCase cases[] = {
        {"12", points(12)},      {"12.5dip", points(12.5)}, {"3px", points(3)},     {"4pt", points(4)},
        {" 50% ", percent(50)},  {".5", points(0.5)},       {"1e2", points(100)},   {"", std::nullopt},
        {"%", std::nullopt},     {"-4", std::nullopt},      {"+4", std::nullopt},   {"4PX", std::nullopt},
        {"4 px", std::nullopt},  {"inf", std::nullopt},     {"nan", std::nullopt},  {"0x10", std::nullopt},
        {"1e400", std::nullopt}, {"12,5", std::nullopt},    {"auto", std::nullopt},
    };
    for (const DimensionCase& testCase : cases) {
        EXPECT_EQ(NQLayoutDimensionFromString(testCase.text), testCase.dimension) << testCase.text;
    }
    EXPECT_EQ(NQLayoutDimensionFromStringWithDefault("wide", percent(100)), percent(100));
}

TEST(NQLayoutDimension, ReadsValuesOfEitherKind) {
    const _nqLayoutDimension fallback = _nqLayoutDimension::zeroPoint();
    // A plain number is in points: 8 keeps that unit although the fallback is a percentage.
    EXPECT_EQ(NQLayoutDimensionFromValueWithDefault(NQValue::integer(8), percent(1)), points(8));
    EXPECT_EQ(NQLayoutDimensionFromValueWithDefault(NQValue::string("25%"), fallback), percent(25));
    // A negative number is refused like the text "-4", and so is an infinite one, so both give the
    // fallback.
    EXPECT_EQ(NQLayoutDimensionFromValueWithDefault(NQValue::integer(-8), fallback), fallback);
    EXPECT_EQ(NQLayoutDimensionFromValueWithDefault(NQValue::real(std::numeric_limits<double>::infinity()),
                                                    fallback),
              fallback);
    // A boolean is not taken as the number 1.
    EXPECT_EQ(NQLayoutDimensionFromValueWithDefault(NQValue::boolean(true), fallback), fallback);
    EXPECT_EQ(NQLayoutDimensionFromValueWithDefault(NQValue(), percent(100)), percent(100));
    EXPECT_EQ(_nqLayoutQuadDimension::zero(), (_nqLayoutQuadDimension{0, 0, 0, 0}));
}

TEST(NQLayoutAlign, ReadsTheAlignmentWordsWithoutRegardToCase) {
    EXPECT_EQ(NQHorizontalAlignFromValue(NQValue::string("Right")), NQHorizontalAlign::Right);
    EXPECT_EQ(NQHorizontalAlignFromValue(NQValue::string("center")), NQHorizontalAlign::Center);
    // A word of the vertical axis means nothing here, and a number is not taken as the position of
    // an enum value.
    EXPECT_EQ(NQHorizontalAlignFromValue(NQValue::string("Middle")), NQHorizontalAlign::Default);
    EXPECT_EQ(NQHorizontalAlignFromValue(NQValue::integer(3)), NQHorizontalAlign::Default);
    EXPECT_EQ(NQHorizontalAlignFromValue(NQValue()), NQHorizontalAlign::Default);
    EXPECT_EQ(NQVerticalAlignFromValue(NQValue::string("MIDDLE")), NQVerticalAlign::Middle);
    // The vertical axis accepts both words for its middle, while the horizontal one knows only
    // "center".
    EXPECT_EQ(NQVerticalAlignFromValue(NQValue::string("Center")), NQVerticalAlign::Middle);
    EXPECT_EQ(NQVerticalAlignFromValue(NQValue::string("bottom")), NQVerticalAlign::Bottom);
    EXPECT_EQ(NQVerticalAlignFromValue(NQValue::string("Left")), NQVerticalAlign::Default);
}

} // namespace
