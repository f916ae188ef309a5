#pragma once

#include "NQObjectsModel/actions/NQExpression.h"

#include <memory>
#include <string>

// An operator applied to one or two operands.
class NQExpressionOperation : public virtual NQExpression {
public:
    virtual std::string expressionOperator() const = 0;
    // No left operand.
    virtual bool isExpressionOperationUnary() const = 0;
    // None for a unary operation.
    virtual std::shared_ptr<NQExpression> expressionLeftTargetExpression() const = 0;
    virtual std::shared_ptr<NQExpression> expressionRightTargetExpression() const = 0;
};
