#pragma once

#include "NQFoundation/enums/NQMode.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The mode a panel is opened in (one bit each); Edit is an update started
// from the panel itself.
enum class NQWorkWithMode : uint8_t {
    View = 1,
    Insert = 2,
    Update = 4,
    Delete = 8,
    Edit = 16,
};

// "View", "Insert", "Update", "Delete", "Edit", compared exactly; none,
// empty or any other text gives View.
NQWorkWithMode NQWorkWithModeFromString(std::optional<std::string_view> text);

// Edit becomes Update; every other value passes unchanged.
NQMode NQModeFromWorkWithMode(NQWorkWithMode mode);
