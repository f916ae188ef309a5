#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How an image is drawn: as the platform decides, always in its own colours,
// or always as a mask in the tint colour.
enum class NQImageRenderingMode : uint8_t {
    Automatic = 0,
    Original = 1,
    Template = 2,
};

// None for raw values above 2.
constexpr std::optional<NQImageRenderingMode> NQImageRenderingModeFromRawValue(uint64_t rawValue) {
    if (rawValue > static_cast<uint64_t>(NQImageRenderingMode::Template)) {
        return std::nullopt;
    }
    return static_cast<NQImageRenderingMode>(rawValue);
}

// The names as metadata spells them: "automatic", "original", "template"
// (exactly); none for any other text.
std::optional<NQImageRenderingMode> NQImageRenderingModeFromName(std::string_view name);
