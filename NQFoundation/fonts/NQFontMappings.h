#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The dynamic-type text styles of preferred fonts.
inline constexpr std::string_view NQFontTextStyleHeadline = "headline";
inline constexpr std::string_view NQFontTextStyleSubheadline = "subheadline";
inline constexpr std::string_view NQFontTextStyleBody = "body";
inline constexpr std::string_view NQFontTextStyleFootnote = "footnote";
inline constexpr std::string_view NQFontTextStyleCaption1 = "caption1";
inline constexpr std::string_view NQFontTextStyleCaption2 = "caption2";

// The text style of a font category code (1 headline to 6 caption2); none
// for 0 (no category) and every other code.
std::optional<std::string_view> UIFontTextStyleFromNQFontCategory(uint8_t category);
// The weight of a font weight code (0 thin to 8 black) on the OpenType scale
// (100 to 900, 400 regular); 400 for any other code.
double UIFontWeightFromNQFontTypeWeight(uint8_t weight);
