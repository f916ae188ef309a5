#pragma once

#include "NQObjectsModel/actions/NQWorkWithExpressionConstant.h"

// A number literal (kind 4): "@exprValue" is its text, read as the constant
// parser reads numbers ("+3.50" is the decimal 3.5, "42" the integer 42).
class NQWorkWithNumberExpression : public NQWorkWithExpressionConstant {
public:
    NQ_OBJECT_CLASS(NQWorkWithNumberExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Number;
    NQExpressionType expressionType() const override { return kind; }
    // None when "@exprValue" is no string (a JSON number included) or its text is no number.
    std::optional<NQValue> constantValueFromMetadata(const NQValue& element) override;
    bool acceptsConstantValue(const NQValue& value) const override { return value.isNumber(); }
};
