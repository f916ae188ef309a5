#pragma once

#include "NQObjectsModel/panels/NQLayoutElement.h"

// An element that holds others.
class NQLayoutElementContainer : public virtual NQLayoutElement {
public:
    // Some element inside grows with its content.
    virtual bool hasElementWithAutoGrow() const = 0;
};
