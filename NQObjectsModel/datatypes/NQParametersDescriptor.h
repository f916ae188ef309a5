#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataDescriptor.h"

#include <memory>
#include <string_view>

class NQParameterDescriptor;

// A set of parameters.
class NQParametersDescriptor : public virtual NQEntityDataDescriptor {
public:
    virtual std::shared_ptr<NQParameterDescriptor>
    parameterDescriptorForFieldName(std::string_view name) const = 0;
};
