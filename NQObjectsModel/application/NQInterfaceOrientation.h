#pragma once

#include <cstdint>

// The orientations a layout or the application is made for.
enum class NQInterfaceOrientation : uint8_t {
    Portrait = 1,
    Landscape = 2,
    Any = 3,
};
