#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/fonts/NQFontDescriptor.h"
#include "NQObjectsModel/themes/NQStyleHelper.h"
#include "NQObjectsModel/themes/NQThemeKeywordTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // Font lookup (NQThemeHelper+FontLookup.cpp).
    //
    // A theme's font (category, family, weight, style; Unset is none for
    // each) as a font descriptor. A family may be a font's name, or a family,
    // a hyphen and a face word ("Lato-Bold"), matched against the installed
    // and the registered fonts; a family that matches nothing is dropped. The
    // UI-optimised face is enforced unless the bundle's
    // "NQDisableUIOptimizedFontEnforcement" says otherwise, and the weight is
    // applied as a trait unless the face's name already ends with it.

    static std::optional<NQFontDescriptor>
    fontDescriptorForCategory(NQFontCategoryType category, const std::optional<std::string>& familyName,
                              NQFontWeightType weight, NQFontStyleType style);
    // Without a family: the category's preferred descriptor with the style's
    // traits; none when the category has no text style and nothing is asked.
    static std::optional<NQFontDescriptor>
    fontDescriptorForCategory(NQFontCategoryType category, NQFontWeightType weight, NQFontStyleType style);
    // The codes, absent for none.
    static std::optional<NQFontDescriptor> fontDescriptor(std::optional<NQFontCategoryType> category,
                                                          const std::optional<std::string>& familyName,
                                                          std::optional<NQFontWeightType> weight,
                                                          std::optional<NQFontStyleType> style);
    // The name of the face found for a family without a category; none without a family.
    static std::optional<std::string> fontNameForFamilyName(const std::optional<std::string>& familyName,
                                                            NQFontWeightType weight, NQFontStyleType style);
    static std::optional<std::string> fontName(const std::optional<std::string>& familyName,
                                               std::optional<NQFontWeightType> weight,
                                               std::optional<NQFontStyleType> style);

    // The face of that name; else, at each hyphen from the left, the faces of
    // the family before it, those whose name ends with the word after it
    // first. None when nothing matches.
    static std::optional<NQFontDescriptor> fontDescriptorMatchingFontName(std::string_view name);
    // The face of the descriptor's family with the style's slant (italic for
    // Italic, upright for any other style but Unset); the descriptor when
    // none has it.
    static NQFontDescriptor fontDescriptorBasedOnFamilyNameApplyingStyle(const NQFontDescriptor& descriptor,
                                                                         std::string_view familyName,
                                                                         NQFontStyleType style);
    // Among faces of the matched family, the one whose name begins with the
    // caller's family and then with the most words of the matched family
    // after it, the shorter name on ties; the first for a family that is the
    // caller's. None for no candidates.
    static std::optional<NQFontDescriptor>
    findBestMatchingFontDescriptorForFamily(std::string_view familyName, std::string_view originalFamily,
                                            std::vector<NQFontDescriptor> currentBestMatches);
    // The descriptor at the size of the text style's preferred descriptor; unchanged without a text style.
    static NQFontDescriptor
    fontDescriptorBasedOnApplyingSizeFromTextStyle(const NQFontDescriptor& descriptor,
                                                   std::optional<std::string_view> textStyle);
    static NQFontDescriptor uiOptimizedFontDescriptorFrom(const NQFontDescriptor& descriptor);
    static std::optional<NQFontDescriptor>
    fontDescriptorBasedOnApplyingWeightTraitForWeight(const std::optional<NQFontDescriptor>& descriptor,
                                                      NQFontWeightType weight);
    // The word a face's name carries after its hyphen for a weight; "Thin" for Thin and any unknown code.
    static std::string_view fontNameModifierFromFontWeight(NQFontWeightType weight);
};
