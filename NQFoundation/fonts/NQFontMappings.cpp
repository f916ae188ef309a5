#include "NQFoundation/fonts/NQFontMappings.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 6> textStyles{NQFontTextStyleHeadline, NQFontTextStyleSubheadline,
                                                     NQFontTextStyleBody,     NQFontTextStyleFootnote,
                                                     NQFontTextStyleCaption1, NQFontTextStyleCaption2};

constexpr double regularWeight = 400;

} // namespace

std::optional<std::string_view> UIFontTextStyleFromNQFontCategory(uint8_t category) {
    if (category == 0 || category > textStyles.size()) {
        return std::nullopt;
    }
    return textStyles[category - 1];
}

double UIFontWeightFromNQFontTypeWeight(uint8_t weight) {
    return weight <= 8 ? 100.0 * (weight + 1) : regularWeight;
}
