/*
 * Checks how NQStyleClassHelper turns a metadata value into the value a style class stores. A
 * table drives one parameterized test: the row's JSON text is parsed, handed to the row's loader
 * with a style object type, and the result compared with the expected value. The same text can
 * give different results in a theme and in a design system, so the type is part of the row.
 * Separate tests call filterNoneReference and loadDesignSystemToken directly, the latter with a
 * counting loader that shows when the fallback is asked.
 */
#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using Helper = NQStyleClassHelper;
constexpr NQObjectType theme = NQObjectType::Theme;
constexpr NQObjectType designSystem = NQObjectType::DesignSystem;

// One loading: the loader, the metadata value (JSON; empty: absent), the style object type, the value stored.
struct LoaderCase {
    const char* title;
    // Called with the value and the style object type alone, so a helper function with further
    // parameters needs a wrapper such as loadImage.
    NQStylePropertyLoader load;
    // Must point to a text, since the test reads its first character. "" means no value at all; an
    // empty JSON string is written with its quotes, R"("")".
    const char* metadataValue;
    NQObjectType styleObjectType;
    // NQValue() says that nothing is stored, which differs from storing NQValue::null(): an empty
    // colour text in a theme expects the latter, "crimson" in a design system the former.
    NQValue expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of LoaderCase; failures then show the title instead of raw bytes.
void PrintTo(const LoaderCase& testCase, std::ostream* stream) {
    *stream << testCase.title;
}

// Fixes the wanted kind to Image, so a reference to an object of another kind stores nothing.
NQValue loadImage(const NQValue& value, NQObjectType type) {
    return Helper::loadObjectReferenceProperty(NQObjectType::Image, value, type);
}
// The fixed default of true replaces a text that is no Boolean, such as "maybe", but not an absent
// value, which still stores nothing.
NQValue loadBoolDefaultYes(const NQValue& value, NQObjectType type) {
    return Helper::loadBoolProperty(value, type, true);
}
NQValue loadBool(const NQValue& value, NQObjectType type) {
    return Helper::loadBoolProperty(value, type);
}

class NQStyleClassHelperLoaders : public testing::TestWithParam<LoaderCase> {};

TEST_P(NQStyleClassHelperLoaders, StoreWhatTheirRowSays) {
    const LoaderCase& testCase = GetParam();
    const NQValue value = *testCase.metadataValue ? nqtest::json(testCase.metadataValue) : NQValue();
    const NQValue stored = testCase.load(value, testCase.styleObjectType);
    EXPECT_TRUE(nqtest::sameStyleValue(stored, testCase.expected)) << stored.description();
}

const NQValue red = nqtest::color(1, 0, 0);

// Rows with (none) use escaped quotes because the characters )" would end a raw string early. The
// combining accent is passed as a JSON escape and expected as its two UTF-8 bytes, CC 81. 1e300
// and 1e39 both fit a double but exceed the largest float, about 3.4e38, and so store nothing.
// "0x1Apx" gives 0 as a measure, the digit before the x, while "0x10" is refused as a float. Tests
// are named by row index since GoogleTest names can't hold spaces or brackets, so a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQStyleClassHelperLoaders,
    testing::Values(
        LoaderCase{"an absent value stores nothing", &Helper::loadColorProperty, "", theme, NQValue()},
        LoaderCase{"a design system keeps a token reference", &Helper::loadColorProperty, R"("$brand")",
                   designSystem, nqtest::tokenReference("brand")},
        LoaderCase{"a theme reads a token text as a colour", &Helper::loadColorProperty, R"("$brand")", theme,
                   NQValue::null()},
        LoaderCase{"a lone dollar is no reference", &Helper::loadStringProperty, R"("$")", designSystem,
                   NQValue::string("$")},
        LoaderCase{"a double dollar names a token of one dollar", &Helper::loadStringProperty, R"("$$x")",
                   designSystem, nqtest::tokenReference("$x")},
        LoaderCase{"a dollar and a combining accent is one character", &Helper::loadStringProperty,
                   "\"$\\u0301\"", designSystem, NQValue::string("$\xCC\x81")},
        LoaderCase{"a number is no reference", &Helper::loadMeasureNumberProperty, "12", designSystem,
                   NQValue::integer(12)},
        LoaderCase{"a colour", &Helper::loadColorProperty, R"("#FF0000")", designSystem, red},
        LoaderCase{"an empty colour text is the null value in a theme", &Helper::loadColorProperty, R"("")",
                   theme, NQValue::null()},
        LoaderCase{"an unknown colour stores nothing in a design system", &Helper::loadColorProperty,
                   R"("crimson")", designSystem, NQValue()},
        LoaderCase{"(none) is the empty name in a theme", &Helper::loadFilteredNoneReferenceProperty,
                   "\"(none)\"", theme, NQValue::string("")},
        LoaderCase{"(none) stores nothing in a design system", &Helper::loadFilteredNoneReferenceProperty,
                   "\"(none)\"", designSystem, NQValue()},
        LoaderCase{"(None) is a name", &Helper::loadFilteredNoneReferenceProperty, "\"(None)\"", theme,
                   NQValue::string("(None)")},
        LoaderCase{"(none) with a space is a name", &Helper::loadFilteredNoneReferenceProperty, "\" (none)\"",
                   theme, NQValue::string(" (none)")},
        LoaderCase{"an image reference gives its name", &loadImage,
                   R"("9fb193d9-64a4-4d30-b129-ff7c76830f7e-Logo")", theme, NQValue::string("Logo")},
        LoaderCase{"a reference to another kind gives nothing", &loadImage,
                   R"("c804fdbd-7c0b-440d-8527-4316c92649a6-Logo")", theme, NQValue()},
        LoaderCase{"an unsigned integer", &Helper::loadUnsignedIntegerProperty, R"("4")", theme,
                   NQValue::unsignedInteger(4)},
        LoaderCase{"a negative count stores nothing", &Helper::loadUnsignedIntegerProperty, "-4", theme,
                   NQValue()},
        LoaderCase{"a float", &Helper::loadFloatProperty, R"("2.5")", theme, NQValue::real(2.5)},
        LoaderCase{"a float text must be a whole number", &Helper::loadFloatProperty, R"("2.5x")", theme,
                   NQValue()},
        LoaderCase{"inf is no float", &Helper::loadFloatProperty, R"("inf")", theme, NQValue()},
        LoaderCase{"nan is no float", &Helper::loadFloatProperty, R"("nan")", theme, NQValue()},
        LoaderCase{"hexadecimal is no float", &Helper::loadFloatProperty, R"("0x10")", theme, NQValue()},
        LoaderCase{"a float beyond the range of a float stores nothing", &Helper::loadFloatProperty,
                   R"("1e300")", theme, NQValue()},
        LoaderCase{"a measure drops its unit", &Helper::loadMeasureNumberProperty, R"("12.5dip")", theme,
                   NQValue::real(12.5)},
        LoaderCase{"a measured inf is no length", &Helper::loadMeasureNumberProperty, R"("infpx")", theme,
                   NQValue::real(0)},
        LoaderCase{"a measured hexadecimal reads its leading zero", &Helper::loadMeasureNumberProperty,
                   R"("0x1Apx")", theme, NQValue::real(0)},
        LoaderCase{"a measure beyond the range of a float stores nothing", &Helper::loadMeasureNumberProperty,
                   R"("1e39")", theme, NQValue()},
        LoaderCase{"a screen-scale length", &Helper::loadFloatRoundedToScreenScaleProperty, R"("4")", theme,
                   NQValue::real(4)},
        LoaderCase{"a string of a number", &Helper::loadStringProperty, "12", theme, NQValue::string("12")},
        LoaderCase{"an empty string", &Helper::loadStringProperty, R"("")", theme, NQValue::string("")},
        LoaderCase{"an empty non-empty string stores nothing", &Helper::loadNonEmptyStringProperty, R"("")",
                   theme, NQValue()},
        LoaderCase{"a Boolean word", &loadBool, R"("yes")", theme, NQValue::boolean(true)},
        LoaderCase{"no Boolean takes the default", &loadBoolDefaultYes, R"("maybe")", theme,
                   NQValue::boolean(true)},
        LoaderCase{"an absent Boolean stores nothing", &loadBoolDefaultYes, "", theme, NQValue()}),
    [](const testing::TestParamInfo<LoaderCase>& info) { return "Case" + std::to_string(info.index); });

TEST(NQStyleClassHelper, FiltersNoneReferences) {
    EXPECT_EQ(Helper::filterNoneReference("(none)", designSystem), std::nullopt);
    EXPECT_EQ(Helper::filterNoneReference("(none)", theme), "");
    EXPECT_EQ(Helper::filterNoneReference("Caption", designSystem), "Caption");
    // No name stays no name even in a theme, so it isn't mixed up with the empty name that
    // "(none)" gives.
    EXPECT_EQ(Helper::filterNoneReference(std::nullopt, theme), std::nullopt);
}

TEST(NQStyleClassHelper, LoadsTokensOrLeavesValuesToAnotherLoader) {
    EXPECT_TRUE(nqtest::sameStyleValue(Helper::loadDesignSystemToken(NQValue::string("$brand")),
                                       nqtest::tokenReference("brand")));
    EXPECT_TRUE(Helper::loadDesignSystemToken(NQValue::string("brand")).isAbsent());
    int calls = 0;
    // Gives "none" for an absent value, so that a call with nothing to load can be told from no
    // call.
    const auto counting = [&calls](const NQValue& value) {
        ++calls;
        return value.isAbsent() ? NQValue::string("none") : value;
    };
    EXPECT_TRUE(
        nqtest::sameStyleValue(Helper::loadDesignSystemToken(NQValue::string("$a"), designSystem, counting),
                               nqtest::tokenReference("a")));
    EXPECT_EQ(calls, 0);
    // Outside a design system the dollar has no meaning here: the text goes to the other loader,
    // which returns it unchanged.
    EXPECT_EQ(Helper::loadDesignSystemToken(NQValue::string("$a"), theme, counting), NQValue::string("$a"));
    // The other loader is asked even for an absent value.
    EXPECT_EQ(Helper::loadDesignSystemToken(NQValue(), designSystem, counting), NQValue::string("none"));
    EXPECT_EQ(calls, 2);
    // A null loader is accepted: a text that is no token then gives an absent value.
    EXPECT_TRUE(Helper::loadDesignSystemToken(NQValue::string("x"), designSystem, nullptr).isAbsent());
}

} // namespace
