/*
 * Tells the shared operation base how arithmetic operators take their operands.
 */
#pragma once

#include "NQObjectsModel/actions/NQWorkWithOperationExpression.h"

// An arithmetic operation (kind 10); "-" and "+" may be unary.
class NQWorkWithArithmeticExpression : public NQWorkWithOperationExpression {
public:
    NQ_OBJECT_CLASS(NQWorkWithArithmeticExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Arithmetic;
    NQExpressionType expressionType() const override { return kind; }
    // "-" may stand before a single operand, as in "-5"; "*" answers false and so needs two.
    bool operatorMayBeUnary(std::string_view op) const override { return op == "-" || op == "+"; }
    bool operatorTakesLeftOperand(std::string_view) const override { return true; }
};
