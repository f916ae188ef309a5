/*
 * Runs the theme helper's value parsers over tables of inputs and compares each result by kind,
 * signedness and value. A parser takes a value, usually a text, and returns a number or code, or
 * no value when it refuses the input. One table lists the parsers so that two shared rules can be
 * checked on them together: other kinds are refused, and numbers pass through, with rounding as
 * the exception. Each parser then has a test with its own texts. Rounding also depends on the main
 * screen's scale, which is platform state that the fixture holds for the test.
 */
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQObjectsModel/themes/NQThemeHelper.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

namespace {

using Parser = NQValue (*)(const NQValue&);

struct Case {
    NQValue input;
    // A default-built value means the input is refused, which is not the same as zero: as a float,
    // "abc" gives 0 but an empty text gives no value.
    NQValue expected; // absent: no value
};

NQValue text(const char* value) {
    return NQValue::string(value);
}
// Border, weight, style and category codes are unsigned. Signedness is compared too, so code(3)
// doesn't stand in for alignment(3).
NQValue code(uint8_t value) {
    return NQValue::unsignedInteger(value);
}
// Alignments are signed integers, unlike the other keyword codes.
NQValue alignment(int32_t value) {
    return NQValue::integer(value);
}
// Takes a float because texts are read in that precision: 0.1f is about 0.1000000015, not the
// double 0.1.
NQValue single(float value) {
    return NQValue::real(value);
}

// Same kind, same signedness, same value.
void expectSameValue(const NQValue& result, const NQValue& expected, const std::string& context) {
    // Adds the input to each failure message below; without it a failing row of a table couldn't
    // be told from the others.
    SCOPED_TRACE(context);
    // Kind and signedness are checked apart from equality, so the test doesn't rely on how ==
    // treats a signed and an unsigned 3.
    EXPECT_EQ(result.type(), expected.type());
    EXPECT_EQ(result.isUnsigned(), expected.isUnsigned());
    EXPECT_EQ(result, expected);
}

// The checks are non-fatal, so one failing row doesn't hide the rows after it.
void expectCases(Parser parser, std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        expectSameValue(parser(c.input), c.expected, c.input.description());
    }
}

// The test framework builds a new fixture object for each test, and with it a new NQScopedDevice.
// The rounding test relies on this, as it starts at three pixels per point and then changes the
// scale.
class NQThemeHelperTest : public ::testing::Test {
protected:
    NQScopedDevice device;
};

// The parsers share one signature, so plain function pointers are enough; the name is there for
// failure messages. A parser added here comes under both shared rules below, so it must refuse
// other kinds and pass numbers through, or be skipped there as the rounding one is.
const struct {
    const char* name;
    Parser parser;
} allParsers[] = {
    {"floatNumberFromValue", NQThemeHelper::floatNumberFromValue},
    {"floatNumberRoundedToScreenScaleFromValue", NQThemeHelper::floatNumberRoundedToScreenScaleFromValue},
    {"numberFromMeasuredValue", NQThemeHelper::numberFromMeasuredValue},
    {"borderStyleFromValue", NQThemeHelper::borderStyleFromValue},
    {"fontWeightFromValue", NQThemeHelper::fontWeightFromValue},
    {"fontStyleFromValue", NQThemeHelper::fontStyleFromValue},
    {"fontCategoryFromValue", NQThemeHelper::fontCategoryFromValue},
    {"horizontalAlignmentFromValue", NQThemeHelper::horizontalAlignmentFromValue},
    {"verticalAlignmentFromValue", NQThemeHelper::verticalAlignmentFromValue},
};

} // namespace

TEST_F(NQThemeHelperTest, ValuesOfOtherKindsAreNoValueForEveryParser) {
    // The array and the dictionary hold "solid", a valid border keyword, so refusing them shows
    // that parsers don't look inside containers. The boolean must not be read as 1.
    const NQValue others[] = {
        NQValue(),
        NQValue::null(),
        NQValue::boolean(true),
        NQValue::array({text("solid")}),
        NQValue::dictionary({{"value", text("solid")}}),
    };
    for (const auto& parser : allParsers) {
        for (const auto& other : others) {
            expectSameValue(parser.parser(other), NQValue(),
                            std::string(parser.name) + " " + other.description());
        }
    }
}

// Numbers aren't checked against a parser's own range: 42 passes as a font weight, and -3 passes
// as a measured value although the text "-1px" is refused. The largest 64-bit number would change
// if it went through a double, which can't hold it exactly.
TEST_F(NQThemeHelperTest, NumbersPassUnchangedThroughEveryParserButTheRoundedOne) {
    const NQValue numbers[] = {
        NQValue::integer(42),
        NQValue::integer(-3),
        NQValue::real(1.2345),
        NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max()),
    };
    for (const auto& parser : allParsers) {
        // Rounding would change 1.2345: at three pixels per point it is 3.7035 pixels, which
        // rounds to 4 and gives 4/3.
        if (parser.parser == NQThemeHelper::floatNumberRoundedToScreenScaleFromValue) {
            continue;
        }
        for (const auto& number : numbers) {
            expectSameValue(parser.parser(number), number,
                            std::string(parser.name) + " " + number.description());
        }
    }
}

// Leading spaces and a plus sign are accepted, and reading stops at the first character that
// doesn't fit, so "12px" gives 12. A text that doesn't start with a number gives 0, while an empty
// one gives no value.
TEST_F(NQThemeHelperTest, FloatNumberReadsTheLeadingNumberOfANonEmptyText) {
    // Just decimal notation counts: "inf" gives 0, and "0x10" stops at the x and gives 0, not 16.
    // 1e-50 is too small for a float and becomes 0, while 1e39 exceeds the largest float, about
    // 3.4e38, and is refused.
    expectCases(NQThemeHelper::floatNumberFromValue, {
                                                         {text("-1"), single(-1)},
                                                         {text("12.5"), single(12.5f)},
                                                         {text("0.1"), single(0.1f)},
                                                         {text("  +7.25abc"), single(7.25f)},
                                                         {text(".5"), single(0.5f)},
                                                         {text("1e3"), single(1000)},
                                                         {text("12px"), single(12)},
                                                         {text("abc"), single(0)},
                                                         {text("inf"), single(0)},
                                                         {text("0x10"), single(0)},
                                                         {text("1e-50"), single(0)},
                                                         {text("1e39"), NQValue()},
                                                         {text(""), NQValue()},
                                                     });
}

TEST_F(NQThemeHelperTest, RoundedFloatNumberIsAlignedToTheMainScreenPixels) {
    // The default screen has three pixels per point; a number is on the grid when its float value is.
    const NQValue onGrid[] = {NQValue::integer(2), NQValue::real(-4), NQValue::integer(16777217)};
    // A number already on the grid comes back untouched, integer kind included. 16777217 is 2^24 +
    // 1, which a float can't hold; its float value 16777216 is whole, so it counts as on the grid
    // and the original integer is returned.
    for (const auto& number : onGrid) {
        expectSameValue(NQThemeHelper::floatNumberRoundedToScreenScaleFromValue(number), number,
                        number.description());
    }
    // The value is multiplied by the scale, rounded to the nearest whole pixel and divided again:
    // 1.5 is 4.5 pixels, goes to 5 and gives 5/3, while 0.1 is 0.3 pixels and gives 0. Texts
    // follow the float rules first, so overflowing and empty ones are refused here too.
    expectCases(NQThemeHelper::floatNumberRoundedToScreenScaleFromValue,
                {
                    {NQValue::real(1.5), NQValue::real(5.0 / 3)},
                    {NQValue::real(0.1), NQValue::real(0)},
                    {text("1.2"), NQValue::real(4.0 / 3)},
                    {text("2"), NQValue::real(2)},
                    {text("1.5px"), NQValue::real(5.0 / 3)},
                    {text("abc"), NQValue::real(0)},
                    {text("1e39"), NQValue()},
                    {text(""), NQValue()},
                });
    // The scale is read at each call, so the change takes effect at once. 1.3 is now 2.6 pixels,
    // goes to 3 and gives 1.5. Halves round away from zero: -1.25 is -2.5 pixels, goes to -3 and
    // gives -1.5.
    NQDevice::setScreenScale(2);
    expectCases(NQThemeHelper::floatNumberRoundedToScreenScaleFromValue,
                {
                    {text("1.3"), NQValue::real(1.5)},
                    {NQValue::real(1.5), NQValue::real(1.5)},
                    {NQValue::real(-1.25), NQValue::real(-1.5)},
                });
}

// The unit is dropped and not converted, so 12.5 stays 12.5 in px, pt and dip, and "50%" is simply
// 50. A unit without a number gives 0, not a refusal.
TEST_F(NQThemeHelperTest, MeasuredValueDropsAUnitSuffixAndRefusesNegativeLengths) {
    // The sign is tested on the number read, so "-0.5" without a unit is refused as well, while
    // "0" is allowed.
    expectCases(NQThemeHelper::numberFromMeasuredValue, {
                                                            {text("12.5px"), single(12.5f)},
                                                            {text("12.5pt"), single(12.5f)},
                                                            {text("12.5dip"), single(12.5f)},
                                                            {text("12.5"), single(12.5f)},
                                                            {text("12.5 px"), single(12.5f)},
                                                            {text("10PX"), single(10)},
                                                            {text("50%"), single(50)},
                                                            {text("0"), single(0)},
                                                            {text("px"), single(0)},
                                                            {text("dip"), single(0)},
                                                            {text("wide"), single(0)},
                                                            {text("-1px"), NQValue()},
                                                            {text("-0.5"), NQValue()},
                                                            {text("1e39px"), NQValue()},
                                                            {text(""), NQValue()},
                                                        });
}

// Keywords must match exactly, including case and spaces. An empty text gives the unset code 255,
// which differs both from "none", code 0, and from an unknown word, which gives no value.
TEST_F(NQThemeHelperTest, BorderStyleKeywords) {
    expectCases(NQThemeHelper::borderStyleFromValue, {
                                                         {text("none"), code(0)},
                                                         {text("dotted"), code(1)},
                                                         {text("dashed"), code(2)},
                                                         {text("solid"), code(3)},
                                                         {text("double"), code(4)},
                                                         {text(""), code(255)},
                                                         {text("Solid"), NQValue()},
                                                         {text(" solid"), NQValue()},
                                                         {text("groove"), NQValue()},
                                                     });
}

// The order of the codes matters, because the conversion to font weights counts up from them:
// "thin" is 0 and becomes 100, "black" is 8 and becomes 900. The capital inside "extraLight" is
// required, so "extralight" is refused.
TEST_F(NQThemeHelperTest, FontWeightKeywordsRiseWithTheWeight) {
    expectCases(NQThemeHelper::fontWeightFromValue, {
                                                        {text("thin"), code(0)},
                                                        {text("extraLight"), code(1)},
                                                        {text("light"), code(2)},
                                                        {text("normal"), code(3)},
                                                        {text("medium"), code(4)},
                                                        {text("semiBold"), code(5)},
                                                        {text("bold"), code(6)},
                                                        {text("extraBold"), code(7)},
                                                        {text("black"), code(8)},
                                                        {text(""), code(255)},
                                                        {text("Bold"), NQValue()},
                                                        {text("extralight"), NQValue()},
                                                        {text("heavy"), NQValue()},
                                                    });
}

// Zero is a real style here, so unset needs its own code, 255. "oblique" is not taken as another
// word for italic.
TEST_F(NQThemeHelperTest, FontStyleKeywords) {
    expectCases(NQThemeHelper::fontStyleFromValue, {
                                                       {text("normal"), code(0)},
                                                       {text("italic"), code(1)},
                                                       {text(""), code(255)},
                                                       {text("Italic"), NQValue()},
                                                       {text("oblique"), NQValue()},
                                                   });
}

// The rules differ from the other keywords: case is ignored, an empty text means no category, code
// 0, and an unknown word gives 255 rather than no value. Spaces still count, so " body" is
// unknown.
TEST_F(NQThemeHelperTest, FontCategoryKeywordsIgnoreCaseAndAnyOtherTextIsUnset) {
    expectCases(NQThemeHelper::fontCategoryFromValue, {
                                                          {text("headline"), code(1)},
                                                          {text("subheadline"), code(2)},
                                                          {text("body"), code(3)},
                                                          {text("footnote"), code(4)},
                                                          {text("caption1"), code(5)},
                                                          {text("caption2"), code(6)},
                                                          {text("BODY"), code(3)},
                                                          {text("SubHeadline"), code(2)},
                                                          {text("Caption2"), code(6)},
                                                          {text(""), code(0)},
                                                          {text("title1"), code(255)},
                                                          {text(" body"), code(255)},
                                                          {text("caption"), code(255)},
                                                      });
}

// Names start with a capital and must match exactly. There is no unset code for alignments, so an
// empty text is refused like an unknown word.
TEST_F(NQThemeHelperTest, HorizontalAlignmentKeywords) {
    expectCases(NQThemeHelper::horizontalAlignmentFromValue, {
                                                                 {text("Default"), alignment(0)},
                                                                 {text("Left"), alignment(1)},
                                                                 {text("Center"), alignment(2)},
                                                                 {text("Right"), alignment(3)},
                                                                 {text("Justify"), alignment(4)},
                                                                 {text("Middle"), NQValue()},
                                                                 {text("left"), NQValue()},
                                                                 {text(""), NQValue()},
                                                             });
}

// Middle and Center both give 2, although Middle is refused for horizontal alignment. Codes are
// separate for each direction: 1 is Top here and Left there, so the two parsers can't be
// exchanged.
TEST_F(NQThemeHelperTest, VerticalAlignmentKeywordsTakeMiddleForCenter) {
    expectCases(NQThemeHelper::verticalAlignmentFromValue, {
                                                               {text("Default"), alignment(0)},
                                                               {text("Top"), alignment(1)},
                                                               {text("Center"), alignment(2)},
                                                               {text("Middle"), alignment(2)},
                                                               {text("Bottom"), alignment(3)},
                                                               {text("middle"), NQValue()},
                                                               {text("Left"), NQValue()},
                                                               {text(""), NQValue()},
                                                           });
}
