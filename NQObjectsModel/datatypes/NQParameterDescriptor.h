#pragma once

#include "NQFoundation/enums/NQParameterKind.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"

#include <string>

// A parameter: a field with a direction. Its name is its field name.
class NQParameterDescriptor : public virtual NQEntityDataFieldDescriptor {
public:
    virtual std::string parameterName() const = 0;
    virtual NQParameterKind parameterKind() const = 0;
};
