#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/themes/NQStyleHelper.h"

// Class operations that turn a raw style-document value into the form the
// model keeps. None keeps state, logs or throws; each is safe on any thread.
class NQThemeHelper : public NQStyleHelper {
public:
    // Metadata parsers (NQThemeHelper+Metadata.cpp).
    //
    // Each takes a raw metadata value and answers a number, or absent for no
    // value. Common to all: absent yields absent; a number (integer or real;
    // Booleans are not numbers) comes back unchanged, whatever its value
    // (floatNumberRoundedToScreenScaleFromValue excepted); a string is parsed
    // as told below; any other kind (null, array, dictionary, ...) yields absent.
    //
    // The float value of a text is its leading decimal number (leading white
    // space skipped, optional sign, digits, optional fraction and exponent; the
    // rest ignored; 0 when the text does not begin with one) in single
    // precision. A text whose number is beyond the range of a float reads as
    // no value rather than as an infinite length.

    // The float value of a non-empty text (negative ones too).
    static NQValue floatNumberFromValue(const NQValue& value);
    // A length aligned to the main screen's pixel grid: a number already on
    // the grid (as a float) is returned itself, another number or a non-empty
    // text as a new aligned real.
    static NQValue floatNumberRoundedToScreenScaleFromValue(const NQValue& value);
    // A non-negative length of a non-empty text that may end in "px", "pt" or
    // "dip" (with that case); units are not converted, each counts as a point.
    // A negative length yields absent.
    static NQValue numberFromMeasuredValue(const NQValue& value);

    // Keyword codes, unsigned for the four one-byte kinds, signed for the two
    // alignments. Keywords match exactly and with case, except the font
    // category's. An empty text yields Unset (border, weight, style), None
    // (category) or absent (alignments); another text that is no keyword
    // yields absent, or Unset for the font category.
    static NQValue borderStyleFromValue(const NQValue& value);
    static NQValue fontWeightFromValue(const NQValue& value);
    static NQValue fontStyleFromValue(const NQValue& value);
    static NQValue fontCategoryFromValue(const NQValue& value);
    static NQValue horizontalAlignmentFromValue(const NQValue& value);
    static NQValue verticalAlignmentFromValue(const NQValue& value);
};
