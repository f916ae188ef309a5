/*
 * Builds a font at a usable size and takes its line height from the glyph metrics.
 */
#include "NQFoundation/fonts/NQFont.h"

#include "NQFoundation/fonts/NQFontGlyphMetrics.h"

#include <cmath>

NQFont NQFont::fontWithDescriptor(const NQFontDescriptor& descriptor, double size) {
    NQFont font{descriptor, std::isfinite(size) && size > 0 ? size : descriptor.pointSize};
    // Keeps both copies of the size equal, as comparison covers both.
    font.fontDescriptor.pointSize = font.pointSize;
    return font;
}

double NQFont::lineHeight() const {
    const auto metrics = NQFontGlyphMetrics::metricsOfFont(*this);
    return metrics ? metrics->lineHeight() : 0;
}
