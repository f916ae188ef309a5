#pragma once

#include "NQObjectsModel/actions/NQActionParameterDescriptor.h"

#include <memory>
#include <string>

class NQEntityDataFieldDescriptor;

// A reference to a data field: an attribute or a variable.
class NQActionParameterDescriptorField : public virtual NQActionParameterDescriptor {
public:
    // Never begins with "&".
    virtual std::string actionParameterFieldName() const = 0;
    virtual std::shared_ptr<NQEntityDataFieldDescriptor> actionParameterFieldDescriptor() const = 0;
};
