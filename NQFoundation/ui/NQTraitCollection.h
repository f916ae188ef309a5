#pragma once

#include <cstdint>

// Whether a user interface is shown light or dark (the platform's numbering).
enum class NQUserInterfaceStyle : uint8_t {
    Unspecified = 0,
    Light = 1,
    Dark = 2,
};

// The traits a view's environment gives it, as far as the library reads them.
struct NQTraitCollection {
    NQUserInterfaceStyle userInterfaceStyle = NQUserInterfaceStyle::Unspecified;

    bool nqIsDarkUIStyle() const { return userInterfaceStyle == NQUserInterfaceStyle::Dark; }

    bool operator==(const NQTraitCollection&) const = default;
};
