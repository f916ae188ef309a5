#pragma once

#include "NQObjectsModel/panels/NQLayoutElement.h"

#include <cstdint>

// An element that aligns its content; the codes are those of the platform's
// alignment parsers, 0 the default alignment.
class NQLayoutElementWithAlignment : public virtual NQLayoutElement {
public:
    virtual uint8_t layoutElementHorizontalAlign() const = 0;
    virtual uint8_t layoutElementVerticalAlign() const = 0;
};
