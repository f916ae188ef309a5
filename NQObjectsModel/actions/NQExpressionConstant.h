#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/actions/NQExpression.h"

// A literal: a number, a date, a Boolean or a string.
class NQExpressionConstant : public virtual NQExpression {
public:
    virtual NQValue expressionConstantValue() const = 0;
};
