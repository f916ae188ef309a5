/*
 * Checks how transform values and reference words are read from text, and how one value is laid
 * out in an archive. A table of texts runs through the parser with a recognisable default, so a
 * row shows whether the text was understood or the default came back. The shorter tests cover the
 * forms without a default, those with an optional result, and the reference words. The last test
 * searches a real archive for the encoded bytes.
 */
#include "NQObjectsModel/styles/NQTransformRelativeTo.h"
#include "NQObjectsModel/styles/NQTransformValue.h"

#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr auto Dip = NQTransformUnit::Dip;
constexpr auto Percent = NQTransformUnit::Percent;
constexpr auto Undefined = NQTransformUnit::Undefined;

struct GrammarCase {
    std::optional<std::string> text;
    float value;
    NQTransformUnit unit;
};

// The default of every case is (7, Undefined), so a case that falls back shows it.
const std::vector<GrammarCase> grammarCases = {
    // Keywords: the whole text, any case.
    {"center", 50, Percent},
    {"CENTER", 50, Percent},
    {"Middle", 50, Percent},
    {"TOP", 0, Dip},
    {"left", 0, Dip},
    {"bottom", 100, Percent},
    {"Right", 100, Percent},
    {" center", 7, Undefined},
    {"center ", 7, Undefined},
    // Percentages.
    {"12.5%", 12.5f, Percent},
    {"-30%", -30, Percent},
    {"+4%", 4, Percent},
    {"  8%", 8, Percent},
    {"1e2%", 100, Percent},
    {".5%", 0.5f, Percent},
    {"%", 0, Percent},
    {"abc%", 0, Percent},
    {"5%10%", 5, Percent},
    {"5dip%", 5, Percent},
    {"3% dip", 3, Percent},
    // Lengths in dip.
    {"-20dip", -20, Dip},
    {"20DIP", 20, Dip},
    {"20 dip", 20, Dip},
    {"20Dip", 20, Dip},
    {"dip", 0, Dip},
    {"2.5dipx", 2.5f, Dip},
    // No marker, or garbage.
    {"12", 7, Undefined},
    {"12px", 7, Undefined},
    {"12pt", 7, Undefined},
    {"di p", 7, Undefined},
    {"garbage", 7, Undefined},
    {"", 7, Undefined},
    {std::nullopt, 7, Undefined},
    // Beyond the range of a float: no value rather than an infinite one.
    {"1e39%", 7, Undefined},
    {"-1e39dip", 7, Undefined},
};

// The marker picks the unit and the leading number the value: "5dip%" is 5 percent because a
// percent sign wins over "dip", and "abc%" is 0 percent because a missing number reads as 0. A
// number without a marker, such as "12px", falls back to the default.
TEST(NQTransformValueGrammar, ReadsEveryForm) {
    const _nqTransformValue defaultValue = NQTransformValueMake(7, Undefined);
    for (const GrammarCase& c : grammarCases) {
        // The view borrows the string held by the table row, which outlives the call. An absent
        // text stays absent instead of turning into an empty one.
        const auto text = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
        const _nqTransformValue value = NQTransformValueFromStringWithDefault(text, defaultValue);
        EXPECT_EQ(value.unit, c.unit) << (c.text ? *c.text : "(none)");
        EXPECT_FLOAT_EQ(value.value, c.value) << (c.text ? *c.text : "(none)");
    }
}

TEST(NQTransformValueGrammar, DefaultsAndOptionalForms) {
    EXPECT_EQ(NQTransformValueFromString("12"), _nqTransformValue::undefined());
    EXPECT_EQ(NQTransformValueFromString(std::nullopt), NQTransformValueMake(0, Undefined));
    EXPECT_TRUE(NQTransformValueIsUndefined(NQTransformValueFromString("")));
    EXPECT_FALSE(NQTransformValueIsUndefined(NQTransformValueFromString("top")));
    // Equal addresses show that undefined() returns a reference to one shared object, not a new
    // value for each call.
    EXPECT_EQ(&_nqTransformValue::undefined(), &_nqTransformValue::undefined());

    EXPECT_EQ(_nqTransformValue::from("40%"), NQTransformValueMake(40, Percent));
    EXPECT_FALSE(_nqTransformValue::from("40"));
    EXPECT_FALSE(_nqTransformValue::from(std::nullopt));

    const auto fallback = NQTransformValueMake(1, Dip);
    EXPECT_EQ(NQTransformValue("3dip", fallback), NQTransformValueMake(3, Dip));
    EXPECT_EQ(NQTransformValue("3", fallback), fallback);
    EXPECT_FALSE(NQTransformValue("3", std::nullopt));
}

TEST(NQTransformRelativeToGrammar, ReadsWordsExactly) {
    using R = NQTransformRelativeTo;
    // Matching is case-sensitive here, unlike the value keywords: "Parent" is not the word
    // "parent", so it counts as a custom reference.
    const std::vector<std::pair<std::optional<std::string>, R>> cases = {
        {"current", R::Current}, {"parent", R::Parent}, {"form", R::Form},
        {"Parent", R::Custom},   {"FORM", R::Custom},   {" form", R::Custom},
        {"myView", R::Custom},   {"", R::Current},      {std::nullopt, R::Current},
    };
    for (const auto& [text, code] : cases) {
        const auto view = text ? std::optional<std::string_view>(*text) : std::nullopt;
        EXPECT_EQ(NQTransformRelativeToFromString(view), code) << (text ? *text : "(none)");
    }
    EXPECT_EQ(NQTransformRelativeToFromStringWithDefault("", R::Form), R::Form);
    EXPECT_EQ(NQTransformRelativeToFromStringWithDefault(std::nullopt, R::Parent), R::Parent);
    // The default stands in for empty or absent text. An unknown word such as "x" is still Custom,
    // whatever the default is.
    EXPECT_EQ(NQTransformRelativeToFromStringWithDefault("x", R::Parent), R::Custom);
}

TEST(NQTransformValueArchiving, WritesTheByteBlock) {
    auto data = NQKeyedArchiver::archivedDataWithRootObject(std::make_shared<nqtest::ArchiveImpostor>(
        "NQObject", [](NQKeyedArchiver& coder) { NQTransformValueMake(-2.5f, Percent).encode(coder, "v"); }));
    ASSERT_TRUE(data.has_value());
    // -2.5f is 0xC0200000: little-endian bytes, then the unit and three zeros.
    const std::vector<uint8_t> expected = {0x00, 0x00, 0x20, 0xC0, 0x01, 0x00, 0x00, 0x00};
    // Both strings are built from iterator ranges, which keep zero bytes. The expected block
    // starts with 0x00, so a conversion that stops at a zero would leave an empty string, and that
    // is found in any archive.
    const std::string bytes(data->begin(), data->end());
    EXPECT_NE(bytes.find(std::string(expected.begin(), expected.end())), std::string::npos);
}

} // namespace
