#pragma once

#include <cstdint>

// The codes of the keyword-valued style properties, as the theme value
// parsers (NQThemeHelper) give them and as every reader of a style class
// takes them. For the four one-byte kinds, Unset (255) is what an empty text
// gives and what the getters treat as no value.

enum class NQBorderStyleType : uint8_t {
    None = 0,
    Dotted = 1,
    Dashed = 2,
    Solid = 3,
    Double = 4,
    Unset = 255,
};

// Rising with the weight.
enum class NQFontWeightType : uint8_t {
    Thin = 0,
    ExtraLight = 1,
    Light = 2,
    Normal = 3,
    Medium = 4,
    SemiBold = 5,
    Bold = 6,
    ExtraBold = 7,
    Black = 8,
    Unset = 255,
};

enum class NQFontStyleType : uint8_t {
    Normal = 0,
    Italic = 1,
    Unset = 255,
};

// The dynamic-type text style of a font. An empty text gives None; Unset is
// what any text that names no category gives.
enum class NQFontCategoryType : uint8_t {
    None = 0,
    Headline = 1,
    Subheadline = 2,
    Body = 3,
    Footnote = 4,
    Caption1 = 5,
    Caption2 = 6,
    Unset = 255,
};

enum class NQHorizontalAlignType : int32_t {
    Default = 0,
    Left = 1,
    Center = 2,
    Right = 3,
    Justify = 4,
};

enum class NQVerticalAlignType : int32_t {
    Default = 0,
    Top = 1,
    Center = 2,
    Bottom = 3,
};
