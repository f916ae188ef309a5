#pragma once

#include "NQObjectsModel/panels/NQLayoutElement.h"

// An element that may grow with its content.
class NQLayoutElementWithAutoGrow : public virtual NQLayoutElement {
public:
    virtual bool layoutElementAutoGrow() const = 0;
};
