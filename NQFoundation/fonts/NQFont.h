#pragma once

#include "NQFoundation/fonts/NQFontDescriptor.h"

// A font: a face described by its descriptor, at a point size.
struct NQFont {
    NQFontDescriptor fontDescriptor;
    double pointSize = 0;

    // The font of the descriptor at the size; a size of 0 (or one that is
    // not a positive finite number) is the descriptor's own.
    static NQFont fontWithDescriptor(const NQFontDescriptor& descriptor, double size);

    // The distance of two baselines of this font (NQFontGlyphMetrics); 0
    // when no font file serves it.
    double lineHeight() const;

    bool operator==(const NQFont&) const = default;
};
