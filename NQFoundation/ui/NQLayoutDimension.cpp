/*
 * Reads layout lengths from text or from loosely typed values. Text loses its unit suffix first
 * and the rest is read as a number; plain numbers skip that step and count as points. Both paths
 * end in lengthFrom(), so they accept the same range, and the variants with a default replace a
 * missing result.
 */
#include "NQFoundation/ui/NQLayoutDimension.h"

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"

#include <cmath>

namespace {

struct UnitSuffix {
    std::string_view text;
    NQLayoutDimensionUnit unit;
};

// No suffix here is the ending of another, so the order does not affect which one matches.
constexpr UnitSuffix unitSuffixes[] = {
    {"%", NQLayoutDimensionUnit::Percent},
    {"dip", NQLayoutDimensionUnit::Point},
    {"px", NQLayoutDimensionUnit::Point},
    {"pt", NQLayoutDimensionUnit::Point},
};

// A length: finite and not negative.
std::optional<double> lengthFrom(const NQValue& number) {
    const std::optional<double> value = NQUtilities::doubleNumberFromValue(number);
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!value || !std::isfinite(*value) || *value < 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<_nqLayoutDimension> NQLayoutDimensionFromString(std::string_view text) {
    text = NQString::trim(text);
    NQLayoutDimensionUnit unit = NQLayoutDimensionUnit::Point;
    for (const UnitSuffix& suffix : unitSuffixes) {
        // "50%" leaves "50" with Percent, while "12" matches nothing and stays in points; a lone
        // "%" leaves empty text, rejected below.
        if (text.ends_with(suffix.text)) {
            text.remove_suffix(suffix.text.size());
            unit = suffix.unit;
            break;
        }
    }
    // The number must begin with a digit or a point: "+1" and "-0" are no lengths.
    if (text.empty() || (text.front() != '.' && (text.front() < '0' || text.front() > '9'))) {
        return std::nullopt;
    }
    // Wrapped as a value so that text and numbers share one conversion and range check.
    const std::optional<double> value = lengthFrom(NQValue::string(text));
    if (!value) {
        return std::nullopt;
    }
    return _nqLayoutDimension{*value, unit};
}

_nqLayoutDimension NQLayoutDimensionFromStringWithDefault(std::string_view text,
                                                          _nqLayoutDimension defaultValue) {
    return NQLayoutDimensionFromString(text).value_or(defaultValue);
}

_nqLayoutDimension NQLayoutDimensionFromValueWithDefault(const NQValue& value,
                                                         _nqLayoutDimension defaultValue) {
    if (value.isString()) {
        return NQLayoutDimensionFromStringWithDefault(value.stringView(), defaultValue);
    }
    if (!value.isNumber()) {
        return defaultValue;
    }
    const std::optional<double> length = lengthFrom(value);
    // A number out of range, such as -3, gives the default and is not clamped to 0.
    return length ? _nqLayoutDimension{*length, NQLayoutDimensionUnit::Point} : defaultValue;
}
