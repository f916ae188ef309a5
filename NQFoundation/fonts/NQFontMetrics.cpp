#include "NQFoundation/fonts/NQFontMetrics.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/fonts/NQFontMappings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace {

constexpr std::size_t categoryCount = 12;

// A text style's point size at each category, smallest first.
struct TextStyleSizes {
    std::string_view textStyle;
    std::array<double, categoryCount> pointSizes;
};

constexpr TextStyleSizes sizesByTextStyle[] = {
    {NQFontTextStyleHeadline, {14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53}},
    {NQFontTextStyleSubheadline, {12, 13, 14, 15, 17, 19, 21, 25, 30, 36, 42, 49}},
    {NQFontTextStyleBody, {14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53}},
    {NQFontTextStyleFootnote, {12, 12, 12, 13, 15, 17, 19, 23, 27, 33, 38, 44}},
    {NQFontTextStyleCaption1, {11, 11, 11, 12, 14, 16, 18, 22, 26, 32, 37, 43}},
    {NQFontTextStyleCaption2, {11, 11, 11, 11, 13, 15, 17, 20, 24, 29, 34, 40}},
};

constexpr std::size_t bodyRow = 2;

const TextStyleSizes& sizesOf(std::string_view textStyle) {
    const auto found =
        std::find_if(std::begin(sizesByTextStyle), std::end(sizesByTextStyle),
                     [textStyle](const TextStyleSizes& sizes) { return sizes.textStyle == textStyle; });
    return found == std::end(sizesByTextStyle) ? sizesByTextStyle[bodyRow] : *found;
}

} // namespace

double NQFontMetrics::scaledValueForValue(double value) const {
    return scaledValueForValue(value, NQDevice::preferredContentSizeCategory());
}

double NQFontMetrics::scaledValueForValue(double value, NQContentSizeCategory category) const {
    const auto index = std::min(static_cast<std::size_t>(category), categoryCount - 1);
    const TextStyleSizes& sizes = sizesOf(_textStyle);
    const double atDefault = sizes.pointSizes[static_cast<std::size_t>(NQContentSizeCategory::Large)];
    return index == static_cast<std::size_t>(NQContentSizeCategory::Large)
               ? value
               : value * sizes.pointSizes[index] / atDefault;
}
