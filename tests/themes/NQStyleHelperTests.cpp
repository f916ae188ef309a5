/*
 * Checks two helpers that views can use without knowing a class's kind: one gathers a font and a
 * colour into text attributes, the other adds up the space around the content. Both accept missing
 * input, giving no attributes or a zero size when nothing is set.
 */
#include "NQObjectsModel/styles/NQStyleClassWithBorderHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithMarginHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"
#include "NQObjectsModel/themes/NQStyleHelper.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(NQStyleHelper, TextAttributesHoldWhatIsGiven) {
    NQFontDescriptor descriptor;
    descriptor.family = "DejaVu Sans";
    const NQFont font = NQFont::fontWithDescriptor(descriptor, 12);
    const auto fontOnly = NQStyleHelper::textAttributesForFont(font, std::nullopt);
    ASSERT_TRUE(fontOnly);
    EXPECT_EQ(fontOnly->font, font);
    EXPECT_EQ(fontOnly->foregroundColor, std::nullopt);
    const auto both = NQStyleHelper::textAttributesForFont(font, NQColor{1, 0, 0, 1});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->foregroundColor, (NQColor{1, 0, 0, 1}));
    // With neither a font nor a colour the result is absent, not an empty set of attributes.
    EXPECT_EQ(NQStyleHelper::textAttributesForFont(std::nullopt, std::nullopt), std::nullopt);
}

TEST(NQStyleHelper, TheExtraSizeAddsBordersPaddingAndMarginsWhenAsked) {
    // The test class needs all three helpers, since the sum draws on the margin, border and
    // padding properties.
    nqtest::ScopedHelperStyleClass kind({&NQStyleClassWithMarginHelper::shared(),
                                         &NQStyleClassWithBorderHelper::shared(),
                                         &NQStyleClassWithPaddingHelper::shared()},
                                        NQObjectType::Theme);
    auto boxed = NQStyleClass::withMetadata<nqtest::HelperStyleClass>(
        "Boxed",
        nqtest::json(R"({"margin_top": "1", "margin_bottom": "2", "margin_left": "3", "margin_right": "4",
                                  "border_width": "2", "padding_top": "5", "padding_left": "6"})"));
    // The border of 2 counts on both sides, giving 4; the left padding adds 6 to the width and the
    // top padding 5 to the height, so the size is 10 by 9. Unset paddings count as zero. With
    // margins, 3 + 4 and 1 + 2 make it 17 by 12.
    EXPECT_EQ(NQStyleHelper::totalExtraSize(boxed, nullptr, false), (NQSize{4 + 6, 4 + 5}));
    EXPECT_EQ(NQStyleHelper::totalExtraSize(boxed, nullptr, true), (NQSize{4 + 6 + 7, 4 + 5 + 3}));
    // The resolver completes what the class does not set.
    EXPECT_EQ(
        NQStyleHelper::totalExtraSize(nullptr, nqtest::table({{"borderWidth", NQValue::real(1)}}), true),
        (NQSize{2, 2}));
    EXPECT_EQ(NQStyleHelper::totalExtraSize(nullptr, nullptr, true), NQSize::zero());
}

} // namespace
