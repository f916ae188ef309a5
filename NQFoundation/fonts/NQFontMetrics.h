#pragma once

#include "NQFoundation/device/NQContentSizeCategory.h"

#include <string_view>

// How the text of a dynamic-type text style grows with the size of text the
// user prefers: a length meant for the default size (Large) is scaled by the
// ratio of the text style's size at the category to its size at Large. A text
// style that is none of NQFontMappings.h scales as the body.
class NQFontMetrics {
public:
    explicit NQFontMetrics(std::string_view textStyle) : _textStyle(textStyle) {}

    // At the device's preferred category (NQDevice::preferredContentSizeCategory).
    double scaledValueForValue(double value) const;
    double scaledValueForValue(double value, NQContentSizeCategory category) const;

private:
    std::string_view _textStyle;
};
