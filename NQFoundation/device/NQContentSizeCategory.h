#pragma once

#include <cstdint>

// The size of text the user prefers (the platform's content-size
// categories), smallest first; Large is the default.
enum class NQContentSizeCategory : uint8_t {
    ExtraSmall = 0,
    Small = 1,
    Medium = 2,
    Large = 3,
    ExtraLarge = 4,
    ExtraExtraLarge = 5,
    ExtraExtraExtraLarge = 6,
    AccessibilityMedium = 7,
    AccessibilityLarge = 8,
    AccessibilityExtraLarge = 9,
    AccessibilityExtraExtraLarge = 10,
    AccessibilityExtraExtraExtraLarge = 11,
};
