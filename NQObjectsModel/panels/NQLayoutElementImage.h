#pragma once

#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"

#include <string>

// An image the layout shows, as the host reads it.
class NQLayoutElementImage : public virtual NQLayoutElementWithAutoGrow {
public:
    // The name of an image object.
    virtual std::string layoutElementImageName() const = 0;
};
