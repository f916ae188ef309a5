#pragma once

#include "NQObjectsModel/actions/NQActionDescriptor.h"

#include <string>

// An action that calls an object by name.
class NQActionCallObjectDescriptor : public virtual NQActionDescriptor {
public:
    virtual const std::string& actionCallObjectName() const = 0;
    virtual NQActionCallObjectType actionCallObjectType() const = 0;
};
