#pragma once

#include "NQObjectsModel/actions/NQExpressionString.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionConstant.h"

#include <string>

// A string literal (kind 7, also for keywords): the text of "@exprValue"
// without its enclosing quotes. A quoted text not marked with "!" is
// translated each time its value is asked for, so it follows the current language.
class NQWorkWithStringExpression : public NQWorkWithExpressionConstant, public virtual NQExpressionString {
public:
    NQ_OBJECT_CLASS(NQWorkWithStringExpression)

    static constexpr NQExpressionType kind = NQExpressionType::String;
    NQExpressionType expressionType() const override { return kind; }
    // The translation of the text when it is translatable, else the text.
    NQValue expressionConstantValue() const override;
    std::string expressionConstantValueString() const override;
    bool expressionTranslatable() const override { return _translatable; }

    // None when "@exprValue" has no string form.
    std::optional<NQValue> constantValueFromMetadata(const NQValue& element) override;
    bool acceptsConstantValue(const NQValue& value) const override { return value.isString(); }

    // The value in double quotes.
    std::string description() const override;

    // The base's keys and "expTranslatable.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    bool _translatable = false;
};
