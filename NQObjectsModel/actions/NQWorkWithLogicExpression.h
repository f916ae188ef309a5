#pragma once

#include "NQObjectsModel/actions/NQWorkWithOperationExpression.h"

// A logic operation (kind 3); "not" is unary and reads no left operand, every
// other operator needs one.
class NQWorkWithLogicExpression : public NQWorkWithOperationExpression {
public:
    NQ_OBJECT_CLASS(NQWorkWithLogicExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Logic;
    NQExpressionType expressionType() const override { return kind; }
    bool operatorMayBeUnary(std::string_view op) const override { return op == "not"; }
    bool operatorTakesLeftOperand(std::string_view op) const override { return op != "not"; }
};
