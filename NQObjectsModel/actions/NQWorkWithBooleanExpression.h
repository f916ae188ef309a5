#pragma once

#include "NQObjectsModel/actions/NQWorkWithExpressionConstant.h"

// A Boolean literal (kind 6): the Boolean reading of "@exprValue", false when
// it reads as none or is absent; it never fails.
class NQWorkWithBooleanExpression : public NQWorkWithExpressionConstant {
public:
    NQ_OBJECT_CLASS(NQWorkWithBooleanExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Boolean;
    NQExpressionType expressionType() const override { return kind; }
    std::optional<NQValue> constantValueFromMetadata(const NQValue& element) override;
    bool acceptsConstantValue(const NQValue& value) const override { return value.isBoolean(); }
};
