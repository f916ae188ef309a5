#pragma once

#include <cstdint>

// An element that may extend its bounds: the codes of
// NQWorkWithLayoutElementExpandableBoundsHelper.
class NQLayoutElementWithExpandableBounds {
public:
    virtual ~NQLayoutElementWithExpandableBounds() = default;

    virtual uint8_t layoutElementExpandableBounds() const = 0;
    virtual uint8_t layoutElementExpandDirection() const = 0;
    virtual uint8_t layoutElementExpandLimit() const = 0;
};
