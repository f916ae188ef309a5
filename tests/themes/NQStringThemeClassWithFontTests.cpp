/*
 * Follows a theme class's look from its metadata to HTML, attributed text and measured size.
 * Colour, decoration, font and alignment become a style on a body element around the text, and the
 * attributed string is read from that HTML, so the wrapping decides what the later tests see. The
 * fixture builds the classes from JSON and supplies resolvers, which stand in for a font or an
 * alignment that the class does not set. The recording logger catches the message left by HTML
 * that cannot be read.
 */
#include "NQObjectsModel/styles/NQStyleClassWithFontHelper.h"
#include "NQObjectsModel/themes/NQString+NQThemeClassWithFont.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

namespace {

NQFontDescriptor family(std::string name, uint32_t traits = 0) {
    NQFontDescriptor descriptor;
    descriptor.family = std::move(name);
    descriptor.symbolicTraits = traits;
    return descriptor;
}

NQFont dejaVuSans(double size, uint32_t traits = 0) {
    return NQFont::fontWithDescriptor(family("DejaVu Sans", traits), size);
}

class NQStringThemeClassWithFont : public testing::Test {
protected:
    // A class of the font group with the values of the metadata, and the defaults when given.
    static std::shared_ptr<NQStyleClassWithFont>
    textClass(const char* metadata, const NQStyleClassHelper::Resolver& defaults = nullptr) {
        // The scoped kind is set up before the class is built from it and ends when this function
        // returns, while the returned class lives on in the test.
        nqtest::ScopedHelperStyleClass kind({&NQStyleClassWithFontHelper::shared()}, NQObjectType::Theme);
        auto styleClass =
            NQStyleClass::withMetadata<nqtest::HelperStyleClass>("Text", nqtest::json(metadata));
        return NQStyleClassWithFontHelper::styleClassWithFontFrom(styleClass, defaults);
    }
    static NQThemeFontResolver resolving(NQFont font) {
        // The font is captured by value, so the resolver can outlive the argument it was made
        // from.
        return [font] { return std::optional(font); };
    }
    static NQThemeAlignmentResolver aligned(NQTextAlignment alignment) {
        return [alignment] { return alignment; };
    }
};

TEST_F(NQStringThemeClassWithFont, HexTextOfColours) {
    EXPECT_EQ(nqHexStringForColor(NQColor{1, 0, 0, 1}), "FF0000");
    // Channels are cut down, not rounded: 0.5 × 255 is 127.5 and gives 7F, and 0.25 × 255 is 63.75
    // and gives 3F. The alpha pair is written when the colour is not opaque, and a fully
    // transparent colour gives no text.
    EXPECT_EQ(nqHexStringForColor(NQColor{1, 0, 0, 0.5}), "FF00007F");
    EXPECT_EQ(nqHexStringForColor(NQColor{0.5, 0.25, 1, 1}), "7F3FFF");
    EXPECT_EQ(nqHexStringForColor(NQColor{1, 1, 1, 0}), std::nullopt);
    EXPECT_EQ(nqHexStringForColor(std::nullopt), std::nullopt);
}

TEST_F(NQStringThemeClassWithFont, WrapsTheHtmlInTheClasssLook) {
    struct Case {
        const char* metadata;
        NQThemeFontResolver fontResolver;
        NQThemeAlignmentResolver alignmentResolver;
        const char* wrapped;
    };
    // With nothing to write the text stays unwrapped. The size loses its fraction, so 12.9 becomes
    // 12px, and natural alignment writes no property. In the last row the class's own family and
    // size of 15 win over the resolver's DejaVu Sans at 10.
    const Case cases[] = {
        {"{}", nullptr, nullptr, "x"},
        {R"({"color": "#FF0000"})", nullptr, nullptr, R"(<body style="color:#FF0000">x</body>)"},
        {R"({"text_decoration": "line-through"})", nullptr, nullptr,
         R"(<body style="text-decoration:line-through">x</body>)"},
        {"{}", resolving(dejaVuSans(12.9, NQFontSymbolicTraitBold | NQFontSymbolicTraitItalic)),
         aligned(NQTextAlignment::Center),
         R"(<body style="font-size:12px;font-family:'DejaVu Sans';font-weight:bold;font-style:italic;text-align:center">x</body>)"},
        {R"({"color": "#00FF0080"})", resolving(dejaVuSans(10)), aligned(NQTextAlignment::Natural),
         R"(<body style="color:#00FF0080;font-size:10px;font-family:'DejaVu Sans'">x</body>)"},
        {R"({"font_family": "DejaVu Serif", "font_size": "15"})", resolving(dejaVuSans(10)),
         aligned(NQTextAlignment::Justified),
         R"(<body style="font-size:15px;font-family:'DejaVu Serif';text-align:justify">x</body>)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            nqHtmlDefaultFontForThemeClass(textClass(c.metadata), "x", c.fontResolver, c.alignmentResolver),
            c.wrapped)
            << c.metadata;
    }
    // Empty text stays empty even when the class has a colour, and a null class returns the text
    // as it came.
    EXPECT_EQ(nqHtmlDefaultFontForThemeClass(textClass(R"({"color": "#FF0000"})"), ""), "");
    EXPECT_EQ(nqHtmlDefaultFontForThemeClass(nullptr, "x"), "x");
}

TEST_F(NQStringThemeClassWithFont, WithoutAFontResolverTheClasssResolvedFontIsWritten) {
    // The defaults give no family, so the expected HTML takes it from the font that the class
    // resolves to, and no machine-dependent name is written into the test.
    auto plain = textClass("{}", nqtest::table({{"fontWeight", NQValue::unsignedInteger(3)},
                                                {"fontStyle", NQValue::unsignedInteger(0)},
                                                {"fontCategory", NQValue::unsignedInteger(0)},
                                                {"fontSize", NQValue::real(17)}}));
    const std::optional<NQFont> font = plain->font();
    ASSERT_TRUE(font);
    EXPECT_EQ(nqHtmlDefaultFontForThemeClass(plain, "x"),
              "<body style=\"font-size:17px;font-family:'" + *font->fontDescriptor.family + "'\">x</body>");
}

TEST_F(NQStringThemeClassWithFont, AFamilyNameCannotEndTheStyleOrTheElement) {
    const std::string name = "Jim's \"Font\"; color:red\\'><script>x</script>";
    // The space after each escape matters: CSS would read on through hex digits, so \27 followed
    // directly by the b of this name would become the single code point 27B.
    EXPECT_EQ(nqHtmlDefaultFontForThemeClass(
                  textClass("{}"), "hi", resolving(NQFont::fontWithDescriptor(family("a'b\"<c>;\\"), 11))),
              R"(<body style="font-size:11px;font-family:'a\27 b\22 \3C c\3E \3B \5C '">hi</body>)");

    const NQAttributedString text = attributedStringWithThemeClass(
        "hi", textClass("{}"), resolving(NQFont::fontWithDescriptor(family(name), 11)));
    EXPECT_EQ(text.string(), "hi");
    ASSERT_EQ(text.runs().size(), 1u);
    // The family comes back exactly as given, so the escapes are undone when the HTML is read, and
    // neither the quotes nor the script element leak into the text or its style.
    EXPECT_EQ(text.runs()[0].attributes.font->fontDescriptor.family, name);
    EXPECT_EQ(text.runs()[0].attributes.foregroundColor, std::nullopt);
}

TEST_F(NQStringThemeClassWithFont, ReadsTheWrappedHtmlAndLogsWhatCannotBeRead) {
    NQScopedRecordingLogger logger;
    const NQAttributedString text = attributedStringWithThemeClass(
        "<b>bold</b> text", textClass(R"({"color": "#0000FF", "text_decoration": "line-through"})"));
    EXPECT_EQ(text.string(), "bold text");
    EXPECT_EQ(text.runs().front().attributes.foregroundColor, (NQColor{0, 0, 1, 1}));
    EXPECT_TRUE(text.runs().back().attributes.strikethrough);
    EXPECT_TRUE(attributedStringWithThemeClass("", textClass("{}")).empty());
    // Has to precede the oversized text below, since it shows that reading good HTML and empty
    // text logs nothing.
    EXPECT_TRUE(logger->lines().empty());

    // The text alone is exactly as long as the maximum, so the body element added for the colour
    // takes it over. The result is then empty and one message is logged.
    const std::string huge(NQAttributedString::maximumHTMLSize, 'a');
    EXPECT_TRUE(attributedStringWithThemeClass(huge, textClass(R"({"color": "#0000FF"})")).empty());
    ASSERT_EQ(logger->lines().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(logger->lines()[0].message.rfind("Invalid HTML text format: ", 0), 0u);
    EXPECT_EQ(logger->lines()[0].level, 4);
}

TEST_F(NQStringThemeClassWithFont, MeasuresInTheWidthOrGivesOneLineOfTheFont) {
    const NQFont font = dejaVuSans(10);
    // A width of 0 skips measuring and gives one line of the font at width 0. Without a font, as
    // in the next check, even the height is zero.
    EXPECT_EQ(nqMultilineSizeWithThemeClass("word", textClass("{}"), 0, resolving(font)),
              (NQSize{0, font.lineHeight()}));
    EXPECT_EQ(nqMultilineSizeWithThemeClass("word", textClass("{}"), 0), NQSize::zero());
    const NQSize measured = nqMultilineSizeWithThemeClass("word", textClass("{}"), 500, resolving(font));
    // The size must equal that of the attributed string for the same class, font and width, so
    // text measured here fits where that string is drawn.
    EXPECT_EQ(measured, attributedStringWithThemeClass("word", textClass("{}"), resolving(font))
                            .nqMultilineSizeForWidth(500));
    EXPECT_GT(measured.width, 0);
}

} // namespace
