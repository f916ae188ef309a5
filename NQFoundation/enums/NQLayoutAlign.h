#pragma once

#include "NQFoundation/core/NQValue.h"

#include <cstdint>

// The alignments of an element inside the space of its layout cell.
enum class NQHorizontalAlign : uint8_t {
    Default = 0,
    Left = 1,
    Center = 2,
    Right = 3,
};

enum class NQVerticalAlign : uint8_t {
    Default = 0,
    Top = 1,
    Middle = 2,
    Bottom = 3,
};

// The alignment a metadata value names: "Default", "Left", "Center" or
// "Right" (vertically "Default", "Top", "Middle" or "Center", "Bottom"),
// without regard to case. Default for any other value, absent included.
NQHorizontalAlign NQHorizontalAlignFromValue(const NQValue& value);
NQVerticalAlign NQVerticalAlignFromValue(const NQValue& value);
