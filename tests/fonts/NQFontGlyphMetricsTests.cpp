/*
 * Checks glyph measurements through relations between sizes, letters and faces instead of fixed
 * numbers, which would depend on the installed version of the font.
 */
#include "NQFoundation/fonts/NQFontGlyphMetrics.h"

#include <gtest/gtest.h>

namespace {

NQFont dejaVuSans(double size, uint32_t traits = 0) {
    NQFontDescriptor descriptor;
    descriptor.family = "DejaVu Sans";
    descriptor.symbolicTraits = traits;
    return NQFont::fontWithDescriptor(descriptor, size);
}

TEST(NQFontGlyphMetrics, MeasuresLinesAndAdvancesInProportionToTheSize) {
    auto small = NQFontGlyphMetrics::metricsOfFont(dejaVuSans(10));
    auto large = NQFontGlyphMetrics::metricsOfFont(dejaVuSans(20));
    ASSERT_TRUE(small && large) << "scripts/install-deps installs fonts-dejavu-core";
    EXPECT_GT(small->lineHeight(), 10);
    EXPECT_GE(small->lineHeight(), small->ascender() + small->descender());
    // Doubling the size must double the result exactly, so no rounding to whole units may happen
    // on the way.
    EXPECT_DOUBLE_EQ(large->lineHeight(), 2 * small->lineHeight());
    EXPECT_DOUBLE_EQ(large->advanceOfText("Wi"), 2 * small->advanceOfText("Wi"));
    // The width of a text is the plain sum of its letters' advances, with no kerning between them.
    EXPECT_DOUBLE_EQ(small->advanceOfText("Wi"), small->advanceOfText("W") + small->advanceOfText("i"));
    EXPECT_GT(small->advanceOfText("W"), small->advanceOfText("i"));
    EXPECT_EQ(small->advanceOfText(""), 0);
    EXPECT_DOUBLE_EQ(dejaVuSans(10).lineHeight(), small->lineHeight());
}

TEST(NQFontGlyphMetrics, ABoldFaceIsWiderAndBadBytesStillMeasure) {
    auto regular = NQFontGlyphMetrics::metricsOfFont(dejaVuSans(10));
    auto bold = NQFontGlyphMetrics::metricsOfFont(dejaVuSans(10, NQFontSymbolicTraitBold));
    ASSERT_TRUE(regular && bold);
    EXPECT_GT(bold->advanceOfText("mmmm"), regular->advanceOfText("mmmm"));
    // The byte 0xFF can't occur in UTF-8, yet it must add some width instead of being dropped or
    // ending the text.
    EXPECT_GT(regular->advanceOfText("a\xff"), regular->advanceOfText("a"));
}

} // namespace
