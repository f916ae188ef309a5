#pragma once

#include "NQFoundation/fonts/NQFont.h"

#include <memory>
#include <optional>
#include <string_view>

struct NQFontFile;

// The measures of a font at its size, read from the file of its face (the
// face of the descriptor's name, else the best match of its family, weight
// and slant): the height of a line and the advance of a text, without
// shaping or kerning. Safe from any thread.
class NQFontGlyphMetrics {
public:
    // None when no font file serves the font.
    static std::optional<NQFontGlyphMetrics> metricsOfFont(const NQFont& font);

    // Points from the baseline up to the top of the tallest glyphs.
    double ascender() const { return _ascender; }
    // Points from the baseline down to the bottom of the lowest glyphs (not negative).
    double descender() const { return _descender; }
    // The distance of two baselines: ascender, descender and the line gap.
    double lineHeight() const { return _lineHeight; }

    // The advance of the UTF-8 text on one line, in points (bytes that are no
    // UTF-8 count as the replacement character).
    double advanceOfText(std::string_view text) const;

    // Opaque: the face loaded from the font file.
    class Face;

private:
    NQFontGlyphMetrics(std::shared_ptr<Face> face, double pointSize);

    std::shared_ptr<Face> _face;
    double _pointSize = 0;
    double _ascender = 0;
    double _descender = 0;
    double _lineHeight = 0;
};
