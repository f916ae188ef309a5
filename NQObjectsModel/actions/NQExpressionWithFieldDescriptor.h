#pragma once

#include "NQObjectsModel/actions/NQExpressionNamedElement.h"

#include <memory>
#include <string>

class NQEntityDataFieldDescriptor;

// A node that stands for a data field: an attribute or a variable.
class NQExpressionWithFieldDescriptor : public virtual NQExpressionNamedElement {
public:
    virtual std::string expressionFieldName() const = 0;
    // The data element the name resolves to, or none.
    virtual std::shared_ptr<NQEntityDataFieldDescriptor> expressionFieldDescriptor() const = 0;
};
