#include "NQObjectsModel/themes/NQString+NQThemeClassWithFont.h"

#include "NQFoundation/services/NQLog.h"
#include "NQObjectsModel/styles/NQStyleClassWithFont.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The font of the text: the class's own, else the resolver's; with no
// resolver, the class's resolved font.
std::optional<NQFont> fontForThemeClass(const std::shared_ptr<NQStyleClassWithFont>& themeClass,
                                        const NQThemeFontResolver& defaultFontResolver) {
    if (defaultFontResolver) {
        auto own = themeClass ? themeClass->fontResolvingToDefaultValue(false) : std::nullopt;
        return own ? own : defaultFontResolver();
    }
    return themeClass ? themeClass->font() : std::nullopt;
}

// A family name as the text of a CSS string: letters, digits, spaces,
// hyphens, underscores and non-ASCII text as written, anything else (quotes,
// backslashes, markup, controls) as a hexadecimal escape.
std::string cssStringText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte) || c == ' ' || c == '-' || c == '_') {
            escaped += c;
        } else {
            std::array<char, 8> code{};
            std::snprintf(code.data(), code.size(), "\\%X ", byte);
            escaped += code.data();
        }
    }
    return escaped;
}

std::optional<std::string_view> alignmentWord(const NQThemeAlignmentResolver& alignmentResolver) {
    if (!alignmentResolver) {
        return std::nullopt;
    }
    switch (alignmentResolver()) {
    case NQTextAlignment::Left:
        return "left";
    case NQTextAlignment::Center:
        return "center";
    case NQTextAlignment::Right:
        return "right";
    case NQTextAlignment::Justified:
        return "justify";
    default:
        return std::nullopt;
    }
}

// A point size cut toward zero to a whole number that fits an int.
int wholePoints(double size) {
    if (!std::isfinite(size)) {
        return 0;
    }
    return static_cast<int>(
        std::clamp(std::trunc(size), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace

std::string nqHtmlDefaultFontForThemeClass(const std::shared_ptr<NQStyleClassWithFont>& themeClass,
                                           std::string_view html,
                                           const NQThemeFontResolver& defaultFontResolver,
                                           const NQThemeAlignmentResolver& alignmentResolver) {
    if (html.empty()) {
        return std::string(html);
    }
    const std::optional<std::string> color =
        nqHexStringForColor(themeClass ? themeClass->foreColorResolvingToDefaultValue(false) : std::nullopt);
    const bool strikeThrough = themeClass && themeClass->fontStrikeThrough();
    const std::optional<NQFont> font = fontForThemeClass(themeClass, defaultFontResolver);
    if (!strikeThrough && !color && !font) {
        return std::string(html);
    }
    std::string wrapped = "<body style=\"";
    if (color) {
        wrapped += "color:#" + *color + ";";
    }
    if (font) {
        const NQFontDescriptor& descriptor = font->fontDescriptor;
        wrapped += "font-size:" + std::to_string(wholePoints(font->pointSize)) + "px;font-family:'" +
                   cssStringText(descriptor.family.value_or(descriptor.name.value_or(""))) + "';";
        if (descriptor.hasSymbolicTraits(NQFontSymbolicTraitBold)) {
            wrapped += "font-weight:bold;";
        }
        if (descriptor.hasSymbolicTraits(NQFontSymbolicTraitItalic)) {
            wrapped += "font-style:italic;";
        }
    }
    if (strikeThrough) {
        wrapped += "text-decoration:line-through;";
    }
    if (auto word = alignmentWord(alignmentResolver)) {
        wrapped += "text-align:" + std::string(*word) + ";";
    }
    if (wrapped.back() == ';') {
        wrapped.back() = '"';
    } else {
        wrapped += '"';
    }
    wrapped += ">";
    wrapped += html;
    wrapped += "</body>";
    return wrapped;
}

NQAttributedString attributedStringWithThemeClass(std::string_view html,
                                                  const std::shared_ptr<NQStyleClassWithFont>& themeClass,
                                                  const NQThemeFontResolver& defaultFontResolver,
                                                  const NQThemeAlignmentResolver& alignmentResolver) {
    const std::string wrapped =
        nqHtmlDefaultFontForThemeClass(themeClass, html, defaultFontResolver, alignmentResolver);
    if (wrapped.empty()) {
        return NQAttributedString();
    }
    auto read = NQAttributedString::attributedStringWithHTMLData(wrapped);
    if (!read) {
        NQLog::logMessage(
            NQLog::messageWithFormat("Invalid HTML text format: %@", {read.error().description()}), 0, 4,
            true);
        return NQAttributedString();
    }
    return std::move(*read);
}

NQSize nqMultilineSizeWithThemeClass(std::string_view text,
                                     const std::shared_ptr<NQStyleClassWithFont>& themeClass, double width,
                                     const NQThemeFontResolver& defaultFontResolver,
                                     const NQThemeAlignmentResolver& alignmentResolver) {
    if (width > 0) {
        return attributedStringWithThemeClass(text, themeClass, defaultFontResolver, alignmentResolver)
            .nqMultilineSizeForWidth(width);
    }
    const std::optional<NQFont> font = fontForThemeClass(themeClass, defaultFontResolver);
    return {0, font ? font->lineHeight() : 0};
}

std::optional<std::string> nqHexStringForColor(const std::optional<NQColor>& color) {
    if (!color || !(color->alpha > 0)) {
        return std::nullopt;
    }
    const auto byte = [](double component) {
        return static_cast<unsigned>(std::clamp(component, 0.0, 1.0) * 255);
    };
    std::array<char, 9> text{};
    if (color->alpha < 1.0) {
        std::snprintf(text.data(), text.size(), "%02X%02X%02X%02X", byte(color->red), byte(color->green),
                      byte(color->blue), byte(color->alpha));
    } else {
        std::snprintf(text.data(), text.size(), "%02X%02X%02X", byte(color->red), byte(color->green),
                      byte(color->blue));
    }
    return std::string(text.data());
}
