#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What a transform is measured against.
enum class NQTransformRelativeTo : uint8_t {
    Parent = 0,  // "parent"
    Current = 1, // "current", and no text at all
    Form = 2,    // "form"
    Custom = 3,  // any other text, which names the reference itself
};

// The code of a relative-to text: the three words compare exactly and with
// case; no text or an empty one gives the default, any other text Custom.
NQTransformRelativeTo NQTransformRelativeToFromString(std::optional<std::string_view> text);
NQTransformRelativeTo NQTransformRelativeToFromStringWithDefault(std::optional<std::string_view> text,
                                                                 NQTransformRelativeTo defaultValue);
