#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Whether an object works online or offline. Inherit (0) takes the answer of
// the object's container; it is also what metadata without a value means.
enum class NQConnectivitySupportType : uint8_t {
    Inherit = 0,
    Online = 1,
    Offline = 2,
};

// "Inherit", "Online" or "Offline", without regard to case; none otherwise.
// The metadata value "idConnectivitySupport" is read by
// NQUtilities::connectivitySupportFromValue.
std::optional<NQConnectivitySupportType> NQConnectivitySupportTypeFromString(std::string_view text);
