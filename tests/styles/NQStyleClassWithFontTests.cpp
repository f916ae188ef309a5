/*
 * Checks how a font is worked out from the values of a style class and a resolver of defaults. The
 * class comes from a short JSON text and the defaults from a table that a test can extend. The
 * central result is a pair of descriptors: the first is made from the class's own values and the
 * second also uses the defaults, and either may be empty. The other tests cover the single values,
 * the scaling with the preferred text size and the wrapper interface.
 */
#include "NQFoundation/fonts/NQFontMetrics.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassWithFontHelper.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Font = NQStyleClassWithFontHelper;
using Weight = NQFontWeightType;

// Makes a stored code, such as 3 for normal weight, 6 for bold and 255 for Unset. The argument is
// not cut to a byte, so a test can also build a code like 300 that has to be refused.
NQValue byte(unsigned code) {
    return NQValue::unsignedInteger(code);
}

// The defaults of a theme class with text: normal weight and style, no text style, the system size.
std::shared_ptr<nqtest::TableValues> themeDefaults(std::map<std::string, NQValue, std::less<>> more = {}) {
    std::map<std::string, NQValue, std::less<>> values = {{"fontWeight", byte(3)},
                                                          {"fontStyle", byte(0)},
                                                          {"fontCategory", byte(0)},
                                                          {"fontSize", NQValue::real(17)}};
    for (auto& [name, value] : more) {
        // Entries given by the test must replace the standard ones, so that a fontWeight of 6
        // takes the place of 3. A plain insert would keep the 3.
        values.insert_or_assign(name, std::move(value));
    }
    return nqtest::table(std::move(values));
}

class NQStyleClassWithFont : public testing::Test {
protected:
    // The object type decides whether a text like "$weight" is kept as a token reference. The
    // helper scope has to live until the load has finished.
    static std::shared_ptr<NQStyleClass> loaded(const char* metadata,
                                                NQObjectType type = NQObjectType::Theme) {
        nqtest::ScopedHelperStyleClass kind({&Font::shared()}, type);
        return NQStyleClass::withMetadata<nqtest::HelperStyleClass>("Text", nqtest::json(metadata));
    }
    // The empty text style gives the face that the tests expect wherever neither a family nor a
    // text style is set.
    static NQFontDescriptor body() { return NQFontDescriptor::preferredFontDescriptorWithTextStyle(""); }
    // Takes the descriptor by value, so only the copy gets the new size.
    static NQFontDescriptor sized(NQFontDescriptor descriptor, double size) {
        descriptor.pointSize = size;
        return descriptor;
    }

    // GoogleTest builds a new fixture for each test, so this scope is entered before every test
    // body and left after it.
    NQScopedDevice device;
};

TEST_F(NQStyleClassWithFont, MakesNoFontWithoutValuesOrDefaults) {
    auto plain = loaded("{}");
    // With nothing set and no resolver the answer is empty and not some standard font, so callers
    // have to handle the missing font.
    EXPECT_EQ(Font::fontFromStyleClass(plain, nullptr), std::nullopt);
    EXPECT_EQ(Font::fontWithNonDefaultValuesFromStyleClass(plain, nullptr), std::nullopt);
    EXPECT_EQ(Font::fontFromStyleClass(nullptr, nullptr), std::nullopt);
}

TEST_F(NQStyleClassWithFont, ResolvesToTheDefaultsSizeWithoutATextStyle) {
    auto plain = loaded("{}");
    const auto descriptors = Font::fontDescriptorsFromStyleClass(plain, themeDefaults());
    // The first descriptor is empty because the class sets nothing, and this is also why the font
    // of non-default values further down is empty. The second one takes the size of 17 from the
    // defaults.
    EXPECT_EQ(descriptors.first, std::nullopt);
    EXPECT_EQ(descriptors.second, sized(body(), 17));
    EXPECT_EQ(Font::fontFromStyleClass(plain, themeDefaults()),
              NQFont::fontWithDescriptor(sized(body(), 17), 0));
    EXPECT_EQ(Font::fontWithNonDefaultValuesFromStyleClass(plain, themeDefaults()), std::nullopt);
}

TEST_F(NQStyleClassWithFont, AClassTextStyleKeepsItsWeightAndSize) {
    auto headline = loaded(R"({"font_category": "headline"})");
    const NQFontDescriptor expected = NQFontDescriptor::preferredFontDescriptorWithTextStyle("headline");
    const auto descriptors = Font::fontDescriptorsFromStyleClass(headline, themeDefaults());
    EXPECT_EQ(descriptors.second, expected) << "the defaults' normal weight and size are not applied";
    // Both descriptors agree because the text style alone settles the font, with or without the
    // defaults.
    EXPECT_EQ(descriptors.first, descriptors.second);
    EXPECT_EQ(Font::fontFromStyleClass(headline, themeDefaults())->pointSize, expected.pointSize);
}

TEST_F(NQStyleClassWithFont, AFullFontNameKeepsItsOwnWeight) {
    auto named = loaded(R"({"font_family": "DejaVu Serif-Italic"})");
    // The family text already names a face, "-Italic", so the default bold code 6 must not replace
    // that face's weight of 400. With the bare family name further down, the same code does apply
    // and gives 700.
    const auto font = Font::fontFromStyleClass(named, themeDefaults({{"fontWeight", byte(6)}}));
    ASSERT_NE(font, std::nullopt);
    EXPECT_EQ(font->fontDescriptor.name, "DejaVuSerif-Italic");
    EXPECT_EQ(font->fontDescriptor.weight, 400) << "the face's own weight, not the default's";
    // A family alone takes the default weight.
    const auto family = Font::fontFromStyleClass(loaded(R"({"font_family": "DejaVu Serif"})"),
                                                 themeDefaults({{"fontWeight", byte(6)}}));
    ASSERT_NE(family, std::nullopt);
    EXPECT_EQ(family->fontDescriptor.name, "DejaVuSerif");
    EXPECT_EQ(family->fontDescriptor.weight, 700);
    EXPECT_EQ(family->pointSize, 17);
}

TEST_F(NQStyleClassWithFont, FallsBackToTheBodyFaceAtTheSizeThatIsSet) {
    auto sizedOnly = loaded(R"({"font_size": "14"})");
    // The size of 14 is the class's own, so it enters both descriptors, and the 17 of the defaults
    // is not used. The next check gets the same pair without any resolver.
    EXPECT_EQ(Font::fontDescriptorsFromStyleClass(sizedOnly, themeDefaults()),
              std::pair(std::optional(sized(body(), 14)), std::optional(sized(body(), 14))));
    EXPECT_EQ(Font::fontDescriptorsFromStyleClass(sizedOnly, nullptr),
              std::pair(std::optional(sized(body(), 14)), std::optional(sized(body(), 14))));
    // Only a weight of its own, and the size from the defaults: no font of its own values.
    auto weighted = loaded(R"({"font_weight": "normal"})");
    EXPECT_EQ(Font::fontWithNonDefaultValuesFromStyleClass(weighted, themeDefaults()), std::nullopt);
    EXPECT_EQ(Font::fontFromStyleClass(weighted, themeDefaults()),
              NQFont::fontWithDescriptor(sized(body(), 17), 0));
    // An empty family is no family.
    EXPECT_EQ(Font::fontDescriptorsFromStyleClass(loaded(R"({"font_family": ""})"), nullptr).first,
              std::nullopt);
}

TEST_F(NQStyleClassWithFont, ScalesATextStylesSizeForThePreferredSizeOfText) {
    auto headline = loaded(R"({"font_category": "headline", "font_size": 20})");
    EXPECT_EQ(Font::fontFromStyleClass(headline, nullptr)->pointSize, 20);
    {
        // The larger category holds only inside these braces; the check after them expects the
        // size to be 20 again, so the scaled size is not kept in the class.
        NQScopedContentSizeCategory larger(NQContentSizeCategory::ExtraLarge);
        // The size is scaled by the growth of the text style: headline goes from 17 to 19 here, so
        // 20 becomes 20 * 19 / 17, about 22.35.
        EXPECT_DOUBLE_EQ(Font::fontFromStyleClass(headline, nullptr)->pointSize, 20.0 * 19 / 17);
        // Without a text style the size is the one set.
        EXPECT_EQ(Font::fontFromStyleClass(loaded(R"({"font_size": 20})"), nullptr)->pointSize, 20);
    }
    EXPECT_EQ(Font::fontFromStyleClass(headline, nullptr)->pointSize, 20);
    EXPECT_DOUBLE_EQ(NQFontMetrics("caption2").scaledValueForValue(11, NQContentSizeCategory::ExtraSmall),
                     11);
    // From 26 to 46 is a factor of 23/13, so the growth applies to sizes other than the style's
    // own. The check above covers the other end, where 11 is not made smaller.
    EXPECT_DOUBLE_EQ(
        NQFontMetrics("footnote").scaledValueForValue(26, NQContentSizeCategory::AccessibilityMedium), 46);
}

TEST_F(NQStyleClassWithFont, ChecksTheNumbersItReads) {
    auto bare = loaded("{}");
    // A negative size, codes beyond a kind's and values of another kind are none: the unresolved default
    // answers.
    auto odd = nqtest::table({{"fontSize", NQValue::integer(-3)},
                              {"fontWeight", byte(9)},
                              {"fontStyle", byte(300)},
                              {"fontCategory", NQValue::string("1")}});
    // The third argument is the last resort, used when neither the class nor the resolver has a
    // usable value. Here the -3 is refused and 5 is answered.
    EXPECT_EQ(Font::fontSizeFromStyleClass(bare, odd, 5), 5);
    EXPECT_EQ(Font::fontWeightFromStyleClass(bare, odd, Weight::Thin), Weight::Thin);
    EXPECT_EQ(Font::fontStyleFromStyleClass(bare, odd, NQFontStyleType::Italic), NQFontStyleType::Italic);
    EXPECT_EQ(Font::fontCategory(bare, odd), std::nullopt);
    EXPECT_EQ(Font::fontFromStyleClass(bare, odd), std::nullopt);
    // An empty keyword stores Unset, which is set to nothing: the default is not asked.
    auto unset = loaded(R"({"font_weight": "", "font_style": "", "font_category": ""})");
    EXPECT_EQ(unset->propertyValueForName("fontWeight"), byte(255));
    // The stored 255 counts as an answer, so neither the 3 of the defaults nor Thin is returned.
    EXPECT_EQ(Font::fontWeightFromStyleClass(unset, themeDefaults(), Weight::Thin), Weight::Unset);
    EXPECT_EQ(Font::fontWeight(unset, themeDefaults()), std::nullopt);
    // Unlike the weight, an unset category comes back as None and not as an empty optional.
    EXPECT_EQ(Font::fontCategory(unset, themeDefaults()), NQFontCategoryType::None);
}

TEST_F(NQStyleClassWithFont, StrikesThroughOnlyForLineThrough) {
    EXPECT_TRUE(Font::fontStrikeThroughFromStyleClass(loaded(R"({"text_decoration": "line-through"})"),
                                                      nullptr, false));
    // The fallback is true here, yet the answer is false: a stored decoration decides alone, and
    // the keyword is case-sensitive. The fallback counts only when no decoration is stored, as in
    // the check on the empty metadata.
    EXPECT_FALSE(Font::fontStrikeThroughFromStyleClass(loaded(R"({"text_decoration": "Line-Through"})"),
                                                       nullptr, true));
    EXPECT_FALSE(
        Font::fontStrikeThroughFromStyleClass(loaded(R"({"text_decoration": "underline"})"), nullptr, true));
    EXPECT_TRUE(Font::fontStrikeThroughFromStyleClass(loaded("{}"), nullptr, true));
    auto wrapped = Font::styleClassWithFontFrom(loaded("{}"), nqtest::table({}));
    ASSERT_NE(wrapped, nullptr);
    // The interface takes no fallback argument, and with nothing in the class or the table it
    // answers false.
    EXPECT_FALSE(wrapped->fontStrikeThrough());
}

TEST_F(NQStyleClassWithFont, LoadsKeywordsAsTokenReferencesOnlyInADesignSystem) {
    const char* metadata =
        R"({"font_weight": "$weight", "font_style": "$style", "font_category": "$category"})";
    auto design = loaded(metadata, NQObjectType::DesignSystem);
    // The dollar sign marks the reference and is not part of the token's name.
    EXPECT_TRUE(
        nqtest::sameStyleValue(design->propertyValueForName("fontWeight"), nqtest::tokenReference("weight")));
    EXPECT_TRUE(nqtest::sameStyleValue(design->propertyValueForName("fontCategory"),
                                       nqtest::tokenReference("category")));
    // In a theme the texts are keywords of no weight or style; a category of none is Unset.
    auto theme = loaded(metadata);
    // The three properties treat an unknown keyword differently: weight and style store nothing,
    // so a default can still answer, while the category stores 255.
    EXPECT_TRUE(theme->propertyValueForName("fontWeight").isAbsent());
    EXPECT_TRUE(theme->propertyValueForName("fontStyle").isAbsent());
    EXPECT_EQ(theme->propertyValueForName("fontCategory"), byte(255));
    EXPECT_EQ(Font::shared().convertDesignSystemTokenValue(NQDesignSystemTokenValue("bold"), "fontWeight"),
              byte(6));
    EXPECT_EQ(Font::shared().convertDesignSystemTokenValue(NQDesignSystemTokenValue("Lato"), "fontFamily"),
              NQValue::string("Lato"));
    EXPECT_EQ(Font::shared().convertibleStyleClassPropertyNames().size(), 9u);
}

TEST_F(NQStyleClassWithFont, AnswersThroughItsInterfaceWithAndWithoutTheDefaults) {
    auto headline = loaded(R"({"font_category": "headline", "color": "#FF0000"})");
    // The defaults add a blue text colour and a family. The class has a colour of its own, so red
    // wins, but no family, so "Lato" is answered as long as defaults are allowed.
    auto wrapped = Font::styleClassWithFontFrom(
        headline,
        themeDefaults({{"foreColor", nqtest::color(0, 0, 1)}, {"fontFamily", NQValue::string("Lato")}}));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->foreColor(), (NQColor{1, 0, 0, 1}));
    EXPECT_EQ(wrapped->fontWeight(), Weight::Normal);
    EXPECT_EQ(wrapped->fontWeightResolvingToDefaultValue(false), std::nullopt);
    EXPECT_EQ(wrapped->fontSize(), 17);
    // A size without its default is 0, while the weight and the family give an empty optional.
    EXPECT_EQ(wrapped->fontSizeResolvingToDefaultValue(false), 0);
    EXPECT_EQ(wrapped->fontFamily(), "Lato");
    EXPECT_EQ(wrapped->fontFamilyResolvingToDefaultValue(false), std::nullopt);
    EXPECT_EQ(wrapped->fontCategoryResolvingToDefaultValue(false), NQFontCategoryType::Headline);
    // The comparison uses defaults without a family, so it shows that the default "Lato" does not
    // enter the font once the class sets a text style. Switching the defaults off changes nothing
    // for the same reason.
    EXPECT_EQ(wrapped->font(), Font::fontFromStyleClass(headline, themeDefaults()));
    EXPECT_EQ(wrapped->fontResolvingToDefaultValue(false), wrapped->font());
    auto onlyDefaults = Font::styleClassWithFontFrom(nullptr, themeDefaults());
    ASSERT_NE(onlyDefaults, nullptr);
    // With no class at all the defaults still make a font, but there are no own values to make one
    // from when they are switched off.
    EXPECT_NE(onlyDefaults->font(), std::nullopt);
    EXPECT_EQ(onlyDefaults->fontResolvingToDefaultValue(false), std::nullopt);
}

} // namespace
