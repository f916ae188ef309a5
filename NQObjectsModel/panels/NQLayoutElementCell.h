#pragma once

#include "NQObjectsModel/panels/NQLayoutElementWithAlignment.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"

#include <cstdint>
#include <memory>

class NQLayoutRectangle;

// A cell of a row as the host reads it: one element at a rectangle of its table.
class NQLayoutElementCell : public virtual NQLayoutElementWithAlignment,
                            public virtual NQLayoutElementWithAutoGrow {
public:
    virtual std::shared_ptr<NQLayoutElement> layoutElementCellElement() const = 0;
    virtual std::shared_ptr<NQLayoutRectangle> layoutElementCellRectangle() const = 0;
    // At least 1.
    virtual uint16_t layoutElementCellRowSpan() const = 0;
};
