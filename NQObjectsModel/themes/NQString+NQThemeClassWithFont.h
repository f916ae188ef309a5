#pragma once

#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/fonts/NQFont.h"
#include "NQFoundation/text/NQAttributedString.h"
#include "NQFoundation/ui/NQColor.h"
#include "NQFoundation/ui/NQSize.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQStyleClassWithFont;

// What the theme classes add to texts: HTML styled by a class's text colour,
// font, strike-through and an alignment, as an attributed string or
// measured. A font resolver gives the font to use when the class sets none
// of its own; an alignment resolver the alignment of the text.
using NQThemeFontResolver = std::function<std::optional<NQFont>()>;
using NQThemeAlignmentResolver = std::function<NQTextAlignment()>;

// The HTML enclosed in a body whose style carries the class's own text
// colour, the font (the class's own, else the resolver's; the class's
// resolved one without a resolver) with its size, family, boldness and
// slant, the strike-through and the alignment (natural is none). The text
// itself when it is empty or there is nothing to carry. The family is
// written as a CSS string whose quotes and markup characters are escaped,
// so that no family name can end the style or the element.
std::string nqHtmlDefaultFontForThemeClass(const std::shared_ptr<NQStyleClassWithFont>& themeClass,
                                           std::string_view html,
                                           const NQThemeFontResolver& defaultFontResolver = nullptr,
                                           const NQThemeAlignmentResolver& alignmentResolver = nullptr);

// That HTML read (NQAttributedString::attributedStringWithHTMLData); an
// empty attributed string for empty or unreadable HTML, which is logged
// ("Invalid HTML text format: %@").
NQAttributedString
attributedStringWithThemeClass(std::string_view html, const std::shared_ptr<NQStyleClassWithFont>& themeClass,
                               const NQThemeFontResolver& defaultFontResolver = nullptr,
                               const NQThemeAlignmentResolver& alignmentResolver = nullptr);

// The size of that attributed string laid out in the width; for a width
// that is not above 0, no width and the line height of the font chosen as
// for the HTML (0 without a font).
NQSize nqMultilineSizeWithThemeClass(std::string_view text,
                                     const std::shared_ptr<NQStyleClassWithFont>& themeClass, double width,
                                     const NQThemeFontResolver& defaultFontResolver = nullptr,
                                     const NQThemeAlignmentResolver& alignmentResolver = nullptr);

// "RRGGBB" in upper-case hexadecimal digits, or "RRGGBBAA" for a colour
// that is not opaque (components cut toward zero); none for no colour or a
// fully transparent one.
std::optional<std::string> nqHexStringForColor(const std::optional<NQColor>& color);
