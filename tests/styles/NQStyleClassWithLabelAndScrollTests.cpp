/*
 * Checks how the label and scroll helpers turn style metadata, default values and design-system
 * tokens into class properties. The parameterized test loads a class through the scoped helper
 * kind and compares the stored values with a table. The later tests start from the other end: they
 * hand a class and an optional resolver to the helpers' static getters, and then to the wrapper
 * objects that answer the same questions. Unusable input is expected to leave a property out or to
 * fall back to a default value, not to raise an error.
 */
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassWithLabelHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithScrollHelper.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using Label = NQStyleClassWithLabelHelper;
using Scroll = NQStyleClassWithScrollHelper;
using Values = std::map<std::string, NQValue, std::less<>>;

// One document and the properties it must leave on the class. The object type matters, because the
// same text can be stored in a theme and ignored in a design system, or the reverse.
struct StoredCase {
    const char* metadata;
    NQObjectType type;
    // The complete expected set, not a selection: the test compares its size with the number of
    // stored properties.
    Values stored;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its metadata and not as a dump of the struct's bytes.
void PrintTo(const StoredCase& testCase, std::ostream* stream) {
    *stream << testCase.metadata;
}

class NQLabelAndScrollLoading : public testing::TestWithParam<StoredCase> {};

TEST_P(NQLabelAndScrollLoading, StoresTheKeywordsAndNames) {
    // Has to exist before the class is read and stay alive during the checks: it supplies the
    // helpers and the object type that the reading goes by.
    nqtest::ScopedHelperStyleClass kind({&Label::shared(), &Scroll::shared()}, GetParam().type);
    auto styleClass =
        NQStyleClass::withMetadata<nqtest::HelperStyleClass>("Field", nqtest::json(GetParam().metadata));
    // Catches properties that were stored but not expected. The loop below visits the expected
    // names alone, so for a case that expects nothing it would check nothing.
    EXPECT_EQ(styleClass->propertiesValuesByName().size(), GetParam().stored.size());
    for (const auto& [name, value] : GetParam().stored) {
        EXPECT_TRUE(nqtest::sameStyleValue(styleClass->propertyValueForName(name), value))
            << name << ": " << styleClass->propertyValueForName(name).description();
    }
}

// The scroll keywords are stored as unsigned codes, while the alignments below are stored as
// signed integers. The tests also use this to hand an alignment getter an unsigned code.
NQValue byte(unsigned code) {
    return NQValue::unsignedInteger(code);
}

// Scroll keywords are matched by exact case: "always" stores 4, "Always" stores nothing. A "$"
// text becomes a token reference in a design system and is dropped in a theme, where it is no
// keyword. "Middle" is a vertical alignment with code 2, the same as "Center", but no horizontal
// one, so that case stores one property out of two. "120pt" loses its unit and becomes 120, and
// "-5" is not stored.
const StoredCase storedCases[] = {
    StoredCase{
        R"({"QVScrollBouncing": "always_vertically"})", NQObjectType::Theme, {{"scrollBouncing", byte(3)}}},
    StoredCase{R"({"QVScrollBouncing": "always"})", NQObjectType::Theme, {{"scrollBouncing", byte(4)}}},
    StoredCase{R"({"QVScrollBouncing": "Always", "QVScrollIndicatorsStyle": ""})", NQObjectType::Theme, {}},
    StoredCase{R"({"QVScrollIndicatorsVisibility": "none"})",
               NQObjectType::Theme,
               {{"scrollIndVisibility", byte(4)}}},
    StoredCase{R"({"QVScrollBouncing": "$bounce"})",
               NQObjectType::DesignSystem,
               {{"scrollBouncing", nqtest::tokenReference("bounce")}}},
    StoredCase{R"({"QVScrollBouncing": "$bounce"})", NQObjectType::Theme, {}},
    StoredCase{R"json({"ThemeLabelClassReference": "(none)"})json",
               NQObjectType::Theme,
               {{"labelClass", NQValue::string("")}}},
    StoredCase{R"json({"ThemeLabelClassReference": "(none)"})json", NQObjectType::DesignSystem, {}},
    StoredCase{R"({"label_horizontal_alignment": "Middle", "label_vertical_alignment": "Middle"})",
               NQObjectType::Theme,
               {{"labelVAlign", NQValue::integer(2)}}},
    StoredCase{R"({"label_vertical_alignment": "Center", "label_horizontal_alignment": ""})",
               NQObjectType::Theme,
               {{"labelVAlign", NQValue::integer(2)}}},
    StoredCase{R"({"label_width": "120pt"})", NQObjectType::Theme, {{"labelWidth", NQValue::real(120)}}},
    StoredCase{R"({"label_width": "-5"})", NQObjectType::Theme, {}},
    StoredCase{R"({"label_horizontal_alignment": "$align"})",
               NQObjectType::DesignSystem,
               {{"labelHAligh", nqtest::tokenReference("align")}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NQLabelAndScrollLoading, testing::ValuesIn(storedCases),
                         [](const testing::TestParamInfo<StoredCase>& info) {
                             // Test names may hold letters, digits and underscores alone, so the
                             // index is used in place of the metadata text.
                             return "Case" + std::to_string(info.index);
                         });

// Follows a label class name from the class or the defaults to a class object of the owning style
// object, then checks the fallbacks for width and alignments.
TEST(NQStyleClassWithLabelHelper, AnswersTheLabelsClassWidthAndAlignments) {
    nqtest::ScopedHelperStyleClass kind({&Label::shared()}, NQObjectType::Theme);
    auto caption = std::make_shared<NQStyleClass>("Caption");
    auto field = NQStyleClass::withMetadata<nqtest::HelperStyleClass>(
        "Field", nqtest::json(R"json({"ThemeLabelClassReference": "(none)"})json"));
    auto styleObject = std::make_shared<nqtest::TestStyleObject>(
        "Looks", std::vector<std::shared_ptr<NQStyleClass>>{caption, field},
        std::vector<std::shared_ptr<NQTransformation>>{}, std::vector<std::shared_ptr<NQStyleCustomFont>>{});
    // Class names are looked up in the style object that owns the asking class, so the parent has
    // to be set before a label class can be found.
    field->setParentMember(styleObject);
    auto naming = nqtest::table({{"labelClass", NQValue::string("Caption")}});
    // "(none)" in a theme names no class, whatever the default says.
    EXPECT_EQ(Label::labelStyleClassFromStyleClass(field, naming), nullptr);
    // Stores no label class itself, so the name "Caption" from the defaults applies. It is not in
    // the style object's list; the parent link alone is enough for the lookup.
    auto bare = std::make_shared<NQStyleClass>("Bare");
    bare->setParentMember(styleObject);
    EXPECT_EQ(Label::labelStyleClassFromStyleClass(bare, naming), caption);

    EXPECT_EQ(Label::labelWidthFromStyleClass(bare, nullptr), 0);
    // A negative width from the defaults counts as no width, so -3 gives the same 0 as having no
    // resolver at all.
    EXPECT_EQ(Label::labelWidthFromStyleClass(bare, nqtest::table({{"labelWidth", NQValue::integer(-3)}})),
              0);
    EXPECT_EQ(Label::labelHorizontalAlignmentFromStyleClass(bare, nullptr), NQHorizontalAlignType::Default);
    EXPECT_EQ(Label::labelVerticalAlignmentFromStyleClass(bare, nullptr), NQVerticalAlignType::Default);
    // A code beyond the alignment's is none.
    EXPECT_EQ(Label::labelVerticalAlignmentFromStyleClass(bare, nqtest::table({{"labelVAlign", byte(4)}})),
              NQVerticalAlignType::Default);
    // The two alignments have different ranges: code 4 is Justify horizontally, while the vertical
    // getter above answers Default for it.
    EXPECT_EQ(Label::labelHorizontalAlignmentFromStyleClass(bare, nqtest::table({{"labelHAligh", byte(4)}})),
              NQHorizontalAlignType::Justify);
    // The wrapper resolves through the same defaults. The name "caption" finds the class "Caption"
    // regardless of case, and the horizontal alignment, which the table leaves out, stays Default.
    auto wrapped =
        Label::styleClassWithLabelFrom(bare, nqtest::table({{"labelWidth", NQValue::integer(90)},
                                                            {"labelClass", NQValue::string("caption")},
                                                            {"labelVAlign", byte(3)}}));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->labelThemeClass(), caption);
    EXPECT_EQ(wrapped->labelWidth(), 90);
    EXPECT_EQ(wrapped->labelVerticalAlignment(), NQVerticalAlignType::Bottom);
    EXPECT_EQ(wrapped->labelHorizontalAlignment(), NQHorizontalAlignType::Default);
}

// One token text converted by one helper for one property name.
struct TokenCase {
    const NQStyleClassHelper* helper;
    const char* property;
    const char* text;
    // An absent value means that the text cannot be converted for this property.
    NQValue converted;
};

TEST(NQStyleClassWithLabelAndScrollHelpers, ConvertTokenValuesForTheirProperties) {
    // The property decides how a text is read: "light" is code 2 for the indicator style but no
    // keyword for the visibility, and "Justify" is 4 horizontally but nothing vertically. In the
    // last row the scroll helper is asked about a property that is not its own, and the text comes
    // back unchanged as a string.
    const TokenCase cases[] = {
        {&Label::shared(), "labelClass", "(none)", NQValue()},
        {&Label::shared(), "labelClass", "Caption", NQValue::string("Caption")},
        {&Label::shared(), "labelWidth", "80px", NQValue::real(80)},
        {&Label::shared(), "labelHAligh", "Justify", NQValue::integer(4)},
        {&Label::shared(), "labelVAlign", "Justify", NQValue()},
        {&Scroll::shared(), "scrollIndStyle", "light", byte(2)},
        {&Scroll::shared(), "scrollIndVisibility", "light", NQValue()},
        {&Scroll::shared(), "scrollBouncing", "never", byte(5)},
        {&Scroll::shared(), "labelWidth", "never", NQValue::string("never")},
    };
    for (const TokenCase& testCase : cases) {
        const NQValue converted = testCase.helper->convertDesignSystemTokenValue(
            NQDesignSystemTokenValue(testCase.text), testCase.property);
        EXPECT_TRUE(nqtest::sameStyleValue(converted, testCase.converted))
            << testCase.property << " " << testCase.text << ": " << converted.description();
    }
}

// Enum getters must not pass on a number that matches no enumerator, nor a value of the wrong
// kind.
TEST(NQStyleClassWithScrollHelper, AnswersDefaultForNothingAndForCodesOfNoKeyword) {
    auto bare = std::make_shared<NQStyleClass>("Bare");
    EXPECT_EQ(Scroll::scrollIndicatorsVisibilityFromStyleClass(bare, nullptr),
              NQScrollIndicatorsVisibility::Default);
    // Code 9 belongs to no indicator style and "both" is a string instead of a code, so these two
    // answer Default. Code 5 is valid and becomes Never.
    auto defaults = nqtest::table({{"scrollIndStyle", byte(9)},
                                   {"scrollBouncing", byte(5)},
                                   {"scrollIndVisibility", NQValue::string("both")}});
    EXPECT_EQ(Scroll::scrollIndicatorsStyleFromStyleClass(bare, defaults), NQScrollIndicatorsStyle::Default);
    EXPECT_EQ(Scroll::scrollBouncingStyleFromStyleClass(bare, defaults), NQScrollBouncingStyle::Never);
    auto wrapped = Scroll::styleClassWithScrollFrom(bare, defaults);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->scrollBouncingStyle(), NQScrollBouncingStyle::Never);
    EXPECT_EQ(wrapped->scrollIndicatorsVisibility(), NQScrollIndicatorsVisibility::Default);
}

} // namespace
