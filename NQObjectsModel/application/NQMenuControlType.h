#pragma once

#include <cstdint>
#include <optional>

// How a dashboard lays out its items.
enum class NQMenuControlType : uint8_t {
    Default = 0, // no control named
    List = 1,
    Table = 2,
    Tabs = 3,
};

// The type of a raw value from 0 to 3; none for any other number.
constexpr std::optional<NQMenuControlType> NQMenuControlTypeFromRawValue(int64_t rawValue) {
    if (rawValue < 0 || rawValue > static_cast<int64_t>(NQMenuControlType::Tabs)) {
        return std::nullopt;
    }
    return static_cast<NQMenuControlType>(rawValue);
}
