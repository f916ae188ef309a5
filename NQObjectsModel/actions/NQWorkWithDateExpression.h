#pragma once

#include "NQObjectsModel/actions/NQWorkWithExpressionConstant.h"

// A date literal (kind 5): "@exprValue" is a date constant between "#" marks.
class NQWorkWithDateExpression : public NQWorkWithExpressionConstant {
public:
    NQ_OBJECT_CLASS(NQWorkWithDateExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Date;
    NQExpressionType expressionType() const override { return kind; }
    // None when "@exprValue" is no string or no date constant.
    std::optional<NQValue> constantValueFromMetadata(const NQValue& element) override;
    bool acceptsConstantValue(const NQValue& value) const override { return value.isDate(); }
};
