#pragma once

#include "NQObjectsModel/actions/NQActionDescriptor.h"

#include <memory>

class NQEntityDataFieldDescriptor;
class NQExpression;

// A loop over the items of a collection.
class NQActionForInDescriptor : public virtual NQActionDescriptor {
public:
    // The loop variable, or none.
    virtual std::shared_ptr<NQEntityDataFieldDescriptor> actionForInVariableDescriptor() const = 0;
    virtual std::shared_ptr<NQExpression> actionForInCollectionExpression() const = 0;
    // The body run for each item.
    virtual std::shared_ptr<NQActionDescriptor> actionForInBlockActionDescriptor() const = 0;
};
