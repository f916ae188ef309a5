#pragma once

#include <cstdint>

// What the runtime does with a record (one bit each). Other bit sets pass
// through as they are.
enum class NQMode : uint8_t {
    View = 1,
    Insert = 2,
    Update = 4,
    Delete = 8,
};
