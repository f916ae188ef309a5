#pragma once

#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The unit of a layout dimension.
enum class NQLayoutDimensionUnit : uint8_t {
    Percent = 0, // of the space the container offers
    Point = 1,
};

// A length of a layout: a value in a unit.
struct _nqLayoutDimension {
    double value = 0;
    NQLayoutDimensionUnit unit = NQLayoutDimensionUnit::Point;

    static constexpr _nqLayoutDimension zeroPoint() { return {0, NQLayoutDimensionUnit::Point}; }

    bool operator==(const _nqLayoutDimension&) const = default;
};

// The four sides of a box, in points: top, right, bottom, left.
struct _nqLayoutQuadDimension {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    static constexpr _nqLayoutQuadDimension zero() { return {}; }

    bool operator==(const _nqLayoutQuadDimension&) const = default;
};

// A dimension text of metadata: a non-negative decimal number read in every
// process locale the same way ("12", "12.5", no "inf", "nan" or hexadecimal),
// then optionally a unit: "%" for a percentage, "dip", "px" or "pt" (with
// that case) for points, none for points; surrounding white space is
// ignored. None for any other text.
std::optional<_nqLayoutDimension> NQLayoutDimensionFromString(std::string_view text);
// The same with a default for a text that is no dimension.
_nqLayoutDimension NQLayoutDimensionFromStringWithDefault(std::string_view text,
                                                          _nqLayoutDimension defaultValue);
// A number (points, finite and not negative) or a dimension text; the
// default for anything else.
_nqLayoutDimension NQLayoutDimensionFromValueWithDefault(const NQValue& value,
                                                         _nqLayoutDimension defaultValue);
