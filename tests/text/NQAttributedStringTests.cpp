/*
 * Checks attributed strings in two parts: HTML read into text and runs of attributes, and the size
 * such text takes at a given width. Most HTML goes through read(), which reports a refusal and
 * carries on with empty text; where the refusal itself is tested, the parser is called directly.
 * The measuring tests derive their expected sizes from the glyph metrics of DejaVu Sans at size
 * 10, so that font has to be installed.
 */
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/fonts/NQFontGlyphMetrics.h"
#include "NQFoundation/text/NQAttributedString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

// The attributes of the run holding the byte.
NQTextAttributes attributesAt(const NQAttributedString& text, std::size_t location) {
    // A run covers its start but not its end: with location 0 and length 1 it holds byte 0, and
    // byte 1 belongs to the next run.
    for (const auto& run : text.runs()) {
        if (location >= run.location && location < run.location + run.length) {
            return run.attributes;
        }
    }
    ADD_FAILURE() << "no run at " << location;
    return {};
}

NQAttributedString read(const std::string& html) {
    auto text = NQAttributedString::attributedStringWithHTMLData(html);
    EXPECT_TRUE(text) << html << ": " << (text ? "" : text.error().description());
    return text ? *text : NQAttributedString();
}

TEST(NQAttributedStringHTML, ReadsTheBodysTextWithCollapsedSpaceAndLineBreaks) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Nested blocks that end together give one line break, and none trails the text. The space
    // before the script stays, hence "x ", while the one after the body tag goes. The accented
    // letter takes two bytes in UTF-8.
    const Case cases[] = {
        {"plain", "plain"},
        {"<p>one   two\n three</p><p>four</p>", "one two three\nfour"},
        {"a<br>b<br/>c", "a\nb\nc"},
        {"<html><head><title>t</title><style>p{}</style></head><body> x <script>y()</script></body></html>",
         "x "},
        {"<div><div>nested</div></div>after", "nested\nafter"},
        {"&lt;&amp;&gt; &eacute;", "<&> \xC3\xA9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.html).string(), c.text) << c.html;
    }
}

TEST(NQAttributedStringHTML, ElementsAndStyleAttributesGiveTheAttributes) {
    // In CSS the escape \27 is the apostrophe, 0x27, and the space after it ends the escape, so
    // the family reads "Jim's Font"; the first family in the list is the one expected.
    const NQAttributedString text = read(
        "<body style=\"color:#FF0000;font-size:20px;font-family:'Jim\\27 s Font', serif;text-align:center\">"
        "a<b>b</b><i>c</i><s>d</s><span style=\"font-weight:normal;text-decoration:none\">e</span></body>");
    ASSERT_EQ(text.string(), "abcde");
    const NQTextAttributes plain = attributesAt(text, 0);
    ASSERT_TRUE(plain.font);
    EXPECT_EQ(plain.font->pointSize, 20);
    EXPECT_EQ(plain.font->fontDescriptor.family, "Jim's Font");
    EXPECT_EQ(plain.foregroundColor, (NQColor{1, 0, 0, 1}));
    EXPECT_EQ(plain.alignment, NQTextAlignment::Center);
    EXPECT_FALSE(plain.strikethrough);
    EXPECT_TRUE(attributesAt(text, 1).font->fontDescriptor.hasSymbolicTraits(NQFontSymbolicTraitBold));
    EXPECT_TRUE(attributesAt(text, 2).font->fontDescriptor.hasSymbolicTraits(NQFontSymbolicTraitItalic));
    EXPECT_TRUE(attributesAt(text, 3).strikethrough);
    // The span asks for what the body already has, so its attributes equal those of "a"; the two
    // stay separate runs as others lie between them, which makes five.
    EXPECT_EQ(attributesAt(text, 4), plain);
    EXPECT_EQ(text.runs().size(), 5u);
}

TEST(NQAttributedStringHTML, TextWithoutAFontHasTheDefaultOne) {
    const NQTextAttributes attributes = attributesAt(read("x"), 0);
    EXPECT_EQ(attributes.font, NQAttributedString::defaultHTMLFont());
    EXPECT_EQ(attributes.foregroundColor, std::nullopt);
}

TEST(NQAttributedStringHTML, RefusesTextBeyondItsSizeAndNesting) {
    EXPECT_FALSE(NQAttributedString::attributedStringWithHTMLData(
        std::string(NQAttributedString::maximumHTMLSize + 1, 'a')));
    EXPECT_TRUE(NQAttributedString::attributedStringWithHTMLData(std::string(1000, 'a')));

    const auto nested = [](std::size_t depth) {
        std::string html;
        for (std::size_t level = 0; level < depth; ++level) {
            html += "<span>";
        }
        return html + "deep";
    };
    EXPECT_EQ(read(nested(NQAttributedString::maximumHTMLDepth - 1)).string(), "deep");
    auto tooDeep =
        NQAttributedString::attributedStringWithHTMLData(nested(NQAttributedString::maximumHTMLDepth + 1));
    ASSERT_FALSE(tooDeep);
    // The message tells this refusal from one for size or a parsing error.
    EXPECT_NE(tooDeep.error().description().find("nests elements deeper"), std::string::npos);
    // Far deeper than any text needs, within the size limit: refused, not a crash.
    EXPECT_FALSE(NQAttributedString::attributedStringWithHTMLData(nested(100000)));
}

TEST(NQAttributedStringHTML, LoadsNothingOutsideTheText) {
    auto folder = NQTemporaryFolder::create("nq-html");
    ASSERT_TRUE(folder);
    // Both files exist and carry marks that would show if loaded: the entity's text, the colour
    // red, or the word "color" from the frame. Each stream is a temporary, closed at the end of
    // its statement, so the files are complete before the read.
    const auto dtd = folder->path() / "secret.dtd";
    std::ofstream(dtd) << "<!ENTITY secret \"LEAKED\">";
    const auto css = folder->path() / "look.css";
    std::ofstream(css) << "body { color: #FF0000 }";
    const NQAttributedString text =
        read("<!DOCTYPE html SYSTEM \"file://" + dtd.string() +
             "\"><html><head><link rel=\"stylesheet\" href=\"file://" + css.string() +
             "\"></head><body>a&secret;<img src=\"file://" + css.string() + "\"><iframe src=\"file://" +
             css.string() + "\">f</iframe></body></html>");
    EXPECT_EQ(text.string().find("LEAKED"), std::string::npos);
    EXPECT_EQ(text.string().find("color"), std::string::npos);
    EXPECT_EQ(attributesAt(text, 0).foregroundColor, std::nullopt);
}

NQFont dejaVuSans(double size) {
    NQFontDescriptor descriptor;
    descriptor.family = "DejaVu Sans";
    return NQFont::fontWithDescriptor(descriptor, size);
}

NQTextAttributes withFont(const NQFont& font) {
    NQTextAttributes attributes;
    attributes.font = font;
    return attributes;
}

NQAttributedString dejaVuText(std::string_view text, double size = 10) {
    return NQAttributedString(text, withFont(dejaVuSans(size)));
}

class NQAttributedStringMeasuring : public testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, which uses metrics without checking it.
    void SetUp() override { ASSERT_TRUE(metrics) << "scripts/install-deps installs fonts-dejavu-core"; }

    const std::optional<NQFontGlyphMetrics> metrics = NQFontGlyphMetrics::metricsOfFont(dejaVuSans(10));
};

TEST_F(NQAttributedStringMeasuring, BreaksLinesWhereTheWidthEnds) {
    const double word = metrics->advanceOfText("word");
    const double line = metrics->lineHeight();
    const NQAttributedString text = dejaVuText("word word word");
    EXPECT_EQ(text.nqMultilineSizeForWidth(1000),
              (NQSize{std::ceil(metrics->advanceOfText("word word word")), std::ceil(line)}));
    // Two words and a space fit in 2.5 words, so the third goes to a second line. The height is
    // rounded up once for all lines: three lines of 11.6 would give 35, not 36.
    EXPECT_EQ(text.nqMultilineSizeForWidth(word * 2.5),
              (NQSize{std::ceil(metrics->advanceOfText("word word")), std::ceil(2 * line)}));
    // A word wider than the width takes a line of its own, no wider than the width.
    EXPECT_EQ(text.nqMultilineSizeForWidth(word / 2), (NQSize{std::ceil(word / 2), std::ceil(3 * line)}));
    EXPECT_EQ(dejaVuText("a\nb").nqMultilineSizeForWidth(1000).height, std::ceil(2 * line));
    EXPECT_EQ(NQAttributedString().nqMultilineSizeForWidth(100), NQSize::zero());
}

TEST_F(NQAttributedStringMeasuring, ALineIsAsTallAsItsLargestFont) {
    NQAttributedString text = dejaVuText("small ");
    text.appendString("large", withFont(dejaVuSans(20)));
    // Size 20 doubles the line height of size 10, so one line of mixed text is twice the metrics'
    // height, not the sum of both.
    EXPECT_EQ(text.nqMultilineSizeForWidth(1000).height, std::ceil(2 * metrics->lineHeight()));
}

} // namespace
