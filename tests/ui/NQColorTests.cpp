/*
 * Checks that colours are read from hexadecimal text and written back, with anything else giving
 * no colour. A table pairs input values with the expected result.
 */
#include "NQFoundation/ui/NQColor.h"

#include <gtest/gtest.h>

namespace {

TEST(NQColor, ReadsTheHexadecimalForms) {
    struct Case {
        NQValue value;
        std::optional<NQColor> expected;
    };
    // The short forms use one digit per channel: "#FF00" is F, F, 0, 0, so yellow with alpha 0. In
    // the long form the alpha 80 is 128 of 255.
    const Case cases[] = {
        {NQValue::string("#FF0000"), NQColor{1, 0, 0, 1}},
        {NQValue::string("  #00ff0080 "), NQColor{0, 1, 0, 128 / 255.0}},
        {NQValue::string("#00F"), NQColor{0, 0, 1, 1}},
        {NQValue::string("#FFF0"), NQColor{1, 1, 1, 0}},
        {NQValue::string(""), std::nullopt},
        {NQValue::string("#"), std::nullopt},
        {NQValue::string("FF0000"), std::nullopt},
        {NQValue::string("#FF00"), NQColor{1, 1, 0, 0}},
        {NQValue::string("#FF000"), std::nullopt},
        {NQValue::string("#GG0000"), std::nullopt},
        {NQValue::string("#FF0000FF00"), std::nullopt},
        {NQValue::string("red"), std::nullopt},
        {NQValue::integer(0xFF0000), std::nullopt},
        {NQValue(), std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(NQColor::colorFromValue(test.value), test.expected) << test.value.description();
    }
}

TEST(NQColor, HexStringReadsBackToTheSameColour) {
    // Each channel is a whole step of 1/255, such as 0.2 * 255 = 51 = 0x33, so the text loses
    // nothing.
    const NQColor colour{0.2, 0.4, 0.6, 0.8};
    EXPECT_EQ(colour.hexString(), "#336699CC");
    EXPECT_EQ(NQColor::colorFromValue(NQValue::string(colour.hexString())), colour);
}

} // namespace
