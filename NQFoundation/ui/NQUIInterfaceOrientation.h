#pragma once

#include <cstdint>

// The orientation of the device's user interface, as the platform reports it.
enum class NQUIInterfaceOrientation : uint8_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};
