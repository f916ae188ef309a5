#pragma once

#include "NQObjectsModel/actions/NQExpression.h"

#include <memory>

class NQActionParametersDescriptor;

// A node with an ordered parameter list.
class NQExpressionWithParameters : public virtual NQExpression {
public:
    // None when the node has no parameter list.
    virtual std::shared_ptr<NQActionParametersDescriptor> expressionParameters() const = 0;
};
