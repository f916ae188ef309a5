#pragma once

#include <cstdint>
#include <optional>

// Where an image's file comes from: shipped inside the application package
// and found by its internal name, or fetched by URL from its location.
enum class NQImageType : uint8_t {
    Internal = 0,
    External = 1,
};

// None for any other raw value.
constexpr std::optional<NQImageType> NQImageTypeFromRawValue(int64_t rawValue) {
    if (rawValue == static_cast<int64_t>(NQImageType::Internal) ||
        rawValue == static_cast<int64_t>(NQImageType::External)) {
        return static_cast<NQImageType>(rawValue);
    }
    return std::nullopt;
}
