#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How an image fills its frame.
enum class NQImageScaleType : uint8_t {
    ScaleToFitKeepingAspect = 0, // the default
    OriginalSize = 1,
    ScaleToFill = 2, // also written "9patch"
    ScaleAspectFillKeepingAspect = 3,
    Tile = 4,
    // Not set: a parser's default only, never stored.
    None = 255,
};

// The code of the keyword the text is exactly ("tile", "9patch", ...); the
// default for none, an empty text or another text.
NQImageScaleType NQImageScaleTypeFromStringWithDefault(const std::optional<std::string_view>& text,
                                                       NQImageScaleType defaultValue);
// With the default ScaleToFitKeepingAspect.
NQImageScaleType NQImageScaleTypeFromString(const std::optional<std::string_view>& text);
