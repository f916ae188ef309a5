#pragma once

#include "NQObjectsModel/actions/NQWorkWithOperationExpression.h"

// A logic operation (kind 3); "not" is unary and reads no left operand, every
// other operator needs one.
class NQWorkWithLogicExpression : public NQWorkWithOperationExpression {
public:
    NQ_OBJECT_CLASS(NQWorkWithLogicExpression)

    NQExpressionType expressionType() const override { return NQExpressionType::Logic; }
    bool operatorMayBeUnary(std::string_view op) const override { return op == "not"; }
    bool operatorTakesLeftOperand(std::string_view op) const override { return op != "not"; }
};
