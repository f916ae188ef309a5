/*
 * Reads raw theme values into the numbers the model keeps. Each public parser hands its value to
 * parseRaw, which settles numbers and unsupported kinds, and supplies only the reading of a text:
 * a float, a length or a keyword looked up in one of the tables. An optional result is boxed last,
 * so a failed reading becomes an absent value. Screen-scale rounding is the exception, as it must
 * also change numbers and so handles them before parseRaw.
 */
#include "NQObjectsModel/themes/NQThemeHelper.h"

#include "NQFoundation/bundle/NQPlatformValueReading.h"
#include "NQFoundation/enums/NQEnumNameTable.h"
#include "NQFoundation/ui/NQPixelAlignment.h"
#include "NQObjectsModel/themes/NQThemeKeywordTypes.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr NQEnumName<NQBorderStyleType> borderStyleKeywords[] = {
    {"none", NQBorderStyleType::None},     {"dotted", NQBorderStyleType::Dotted},
    {"dashed", NQBorderStyleType::Dashed}, {"solid", NQBorderStyleType::Solid},
    {"double", NQBorderStyleType::Double},
};

constexpr NQEnumName<NQFontWeightType> fontWeightKeywords[] = {
    {"thin", NQFontWeightType::Thin},     {"extraLight", NQFontWeightType::ExtraLight},
    {"light", NQFontWeightType::Light},   {"normal", NQFontWeightType::Normal},
    {"medium", NQFontWeightType::Medium}, {"semiBold", NQFontWeightType::SemiBold},
    {"bold", NQFontWeightType::Bold},     {"extraBold", NQFontWeightType::ExtraBold},
    {"black", NQFontWeightType::Black},
};

constexpr NQEnumName<NQFontStyleType> fontStyleKeywords[] = {
    {"normal", NQFontStyleType::Normal},
    {"italic", NQFontStyleType::Italic},
};

// Matched without regard to case.
constexpr NQEnumName<NQFontCategoryType> fontCategoryKeywords[] = {
    {"headline", NQFontCategoryType::Headline}, {"subheadline", NQFontCategoryType::Subheadline},
    {"body", NQFontCategoryType::Body},         {"footnote", NQFontCategoryType::Footnote},
    {"caption1", NQFontCategoryType::Caption1}, {"caption2", NQFontCategoryType::Caption2},
};

constexpr NQEnumName<NQHorizontalAlignType> horizontalAlignKeywords[] = {
    {"Default", NQHorizontalAlignType::Default}, {"Left", NQHorizontalAlignType::Left},
    {"Center", NQHorizontalAlignType::Center},   {"Right", NQHorizontalAlignType::Right},
    {"Justify", NQHorizontalAlignType::Justify},
};

// "Center" and "Middle" are two spellings of one code.
constexpr NQEnumName<NQVerticalAlignType> verticalAlignKeywords[] = {
    {"Default", NQVerticalAlignType::Default}, {"Top", NQVerticalAlignType::Top},
    {"Center", NQVerticalAlignType::Center},   {"Middle", NQVerticalAlignType::Center},
    {"Bottom", NQVerticalAlignType::Bottom},
};

// Compares with case, so "Solid" does not match "solid". The array is taken by reference to let
// the compiler deduce its length.
template <typename E, std::size_t N>
std::optional<E> exactKeywordCode(const NQEnumName<E> (&table)[N], std::string_view text) {
    for (const auto& entry : table) {
        if (entry.name == text) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// One-byte codes are boxed unsigned, the alignments signed.
template <typename E> NQValue boxedCode(E code) {
    // The size of the enum's underlying type picks the boxing, so changing that type also changes
    // the signedness of the stored number.
    if constexpr (sizeof(E) == 1) {
        return NQValue::unsignedInteger(static_cast<uint8_t>(code));
    } else {
        return NQValue::integer(static_cast<int32_t>(code));
    }
}

template <typename E> NQValue boxedCode(std::optional<E> code) {
    return code ? boxedCode(*code) : NQValue();
}

// What every parser shares: numbers pass unchanged, strings go to the
// parser's reading, anything else is no value.
template <typename ParseText> NQValue parseRaw(const NQValue& value, ParseText parseText) {
    // Tested first, so a number given for a keyword property is passed on without a check that it
    // is one of the enum's codes.
    if (value.isNumber()) {
        return value;
    }
    if (!value.isString()) {
        return {};
    }
    return parseText(value.stringView());
}

// The single-precision reading of the text's leading number; none when that
// number is beyond the range of a float, which no length or size can be.
std::optional<float> floatValueOfText(std::string_view text) {
    const double reading = NQPlatformStringDoubleValue(text);
    // Tested before the cast, since converting a double outside the float range is undefined. The
    // text "1e39" is above the float maximum of about 3.4e38 and gives no value.
    if (std::fabs(reading) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(reading);
}

NQValue floatNumber(std::optional<float> number) {
    return number ? NQValue::real(*number) : NQValue();
}

// A number's value as a float, widened back: out-of-range values become infinite, as a float would hold them.
double widenedFloatValue(const NQValue& number) {
    double value = 0;
    // Each accessor is dereferenced without a check, so the kind has to be settled first; the last
    // branch takes signed integers. Callers must pass a number.
    if (number.isReal()) {
        value = *number.asDouble();
    } else if (number.isUnsigned()) {
        value = static_cast<double>(*number.asUInt64());
    } else {
        value = static_cast<double>(*number.asInt64());
    }
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        // The infinity is built by hand with the value's sign, because the cast below is undefined
        // for such a value.
        return std::copysign(std::numeric_limits<double>::infinity(), value);
    }
    return static_cast<float>(value);
}

// Removes one unit at most: "12px" becomes "12" and "8dip" becomes "8", while "12PX" is left
// whole.
std::string_view withoutUnitSuffix(std::string_view text) {
    if (text.ends_with("px") || text.ends_with("pt")) {
        text.remove_suffix(2);
    } else if (text.ends_with("dip")) {
        text.remove_suffix(3);
    }
    return text;
}

} // namespace

NQValue NQThemeHelper::floatNumberFromValue(const NQValue& value) {
    return parseRaw(value, [](std::string_view text) {
        // An empty text is caught here because the number reading would not tell it from a real
        // zero.
        return text.empty() ? NQValue() : floatNumber(floatValueOfText(text));
    });
}

NQValue NQThemeHelper::floatNumberRoundedToScreenScaleFromValue(const NQValue& value) {
    // Numbers are dealt with here because parseRaw would return them unaligned.
    if (value.isNumber()) {
        const double given = widenedFloatValue(value);
        const double aligned = NQPixelAlignedPointValueWithMainScreenScale(given);
        // When alignment changes nothing the original value is returned, so an integer 10 stays an
        // integer. NaN never equals itself and needs its own test to come back unchanged.
        return aligned == given || std::isnan(given) ? value : NQValue::real(aligned);
    }
    return parseRaw(value, [](std::string_view text) {
        const auto number = text.empty() ? std::nullopt : floatValueOfText(text);
        return number ? NQValue::real(NQPixelAlignedPointValueWithMainScreenScale(*number)) : NQValue();
    });
}

NQValue NQThemeHelper::numberFromMeasuredValue(const NQValue& value) {
    return parseRaw(value, [](std::string_view text) {
        // The empty test sees the text before its unit is cut, so "px" alone still goes on to the
        // number reading.
        const auto number = text.empty() ? std::nullopt : floatValueOfText(withoutUnitSuffix(text));
        // The sign is checked for texts only: "-5px" gives no value, while the number -5 has
        // already passed through parseRaw. A NaN fails the comparison and gives no value either.
        return number && *number >= 0 ? NQValue::real(*number) : NQValue();
    });
}

NQValue NQThemeHelper::borderStyleFromValue(const NQValue& value) {
    return parseRaw(value, [](std::string_view text) {
        // An empty text is an explicit Unset, which callers can tell from the absent value that an
        // unknown keyword gives. Weight and style follow the same rule.
        return text.empty() ? boxedCode(NQBorderStyleType::Unset)
                            : boxedCode(exactKeywordCode(borderStyleKeywords, text));
    });
}

NQValue NQThemeHelper::fontWeightFromValue(const NQValue& value) {
    return parseRaw(value, [](std::string_view text) {
        return text.empty() ? boxedCode(NQFontWeightType::Unset)
                            : boxedCode(exactKeywordCode(fontWeightKeywords, text));
    });
}

NQValue NQThemeHelper::fontStyleFromValue(const NQValue& value) {
    return parseRaw(value, [](std::string_view text) {
        return text.empty() ? boxedCode(NQFontStyleType::Unset)
                            : boxedCode(exactKeywordCode(fontStyleKeywords, text));
    });
}

NQValue NQThemeHelper::fontCategoryFromValue(const NQValue& value) {
    return parseRaw(value, [](std::string_view text) {
        if (text.empty()) {
            return boxedCode(NQFontCategoryType::None);
        }
        // Unlike the other keyword parsers, an unknown word is turned into Unset before boxing, so
        // a text always gives a number here.
        return boxedCode(NQEnumValueForName(fontCategoryKeywords, text).value_or(NQFontCategoryType::Unset));
    });
}

NQValue NQThemeHelper::horizontalAlignmentFromValue(const NQValue& value) {
    return parseRaw(value, [](std::string_view text) {
        // Needs no test for an empty text: no keyword in the table is empty, so the search fails
        // and the result is absent. The vertical parser relies on the same.
        return boxedCode(exactKeywordCode(horizontalAlignKeywords, text));
    });
}

NQValue NQThemeHelper::verticalAlignmentFromValue(const NQValue& value) {
    return parseRaw(value, [](std::string_view text) {
        return boxedCode(exactKeywordCode(verticalAlignKeywords, text));
    });
}
