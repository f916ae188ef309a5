#pragma once

#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/fonts/NQFont.h"
#include "NQFoundation/ui/NQColor.h"
#include "NQFoundation/ui/NQSize.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a stretch of text is drawn. An attribute that is none is the
// drawing's own default.
struct NQTextAttributes {
    std::optional<NQFont> font;
    std::optional<NQColor> foregroundColor;
    bool strikethrough = false;
    // Of the paragraph the text belongs to.
    std::optional<NQTextAlignment> alignment;

    bool operator==(const NQTextAttributes&) const = default;
};

// A UTF-8 text with attributes over its stretches: runs that follow each
// other without gaps and cover the whole text. A plain value.
class NQAttributedString {
public:
    struct Run {
        std::size_t location = 0; // in bytes of the text
        std::size_t length = 0;
        NQTextAttributes attributes;

        bool operator==(const Run&) const = default;
    };

    // What the HTML reader accepts: a larger text, or elements nested
    // deeper, is refused (the error says which).
    static constexpr std::size_t maximumHTMLSize = 1024 * 1024;
    static constexpr std::size_t maximumHTMLDepth = 128;

    NQAttributedString() = default;
    explicit NQAttributedString(std::string_view text, const NQTextAttributes& attributes = {});

    const std::string& string() const { return _string; }
    const std::vector<Run>& runs() const { return _runs; }
    bool empty() const { return _string.empty(); }

    // Adds the text with the attributes; a run that continues the last one's
    // attributes lengthens it.
    void appendString(std::string_view text, const NQTextAttributes& attributes);

    // The text and styles of an HTML document (UTF-8): its body's text, with
    // white space collapsed and a line break for "br" and around blocks; the
    // font, colour, strike-through and alignment that elements ("b",
    // "strong", "i", "em", "s", "strike", "del", headings) and "style"
    // attributes (color, font-size, font-family, font-weight, font-style,
    // text-decoration, text-align) give it. Text without a font of its own
    // has the default one (defaultHTMLFont). Nothing outside the text is
    // loaded: no style sheet, image, frame, script or entity definition.
    // An error for a text beyond the limits above or that cannot be read.
    static NQResult<NQAttributedString> attributedStringWithHTMLData(std::string_view html);
    // The font of HTML text that sets none: 12 points of "Times New Roman".
    static NQFont defaultHTMLFont();

    // The size the text takes when it is laid out in lines no wider than the
    // width: paragraphs at its line breaks, each broken into lines at the
    // places the Unicode line-breaking rules allow (a word wider than the
    // width takes a line of its own); the widest line (trailing spaces left
    // out, at most the width) and the lines' heights (each the tallest of
    // its fonts), both rounded up to whole points. Text without a font is
    // measured in defaultHTMLFont. (0, 0) for an empty text.
    NQSize nqMultilineSizeForWidth(double width) const;

private:
    std::string _string;
    std::vector<Run> _runs;
};
