#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/actions/NQExpressionConstant.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"

#include <optional>

// A literal leaf of the tree: a number, a date, a Boolean or a string, read
// from "@exprValue" once, when the tree is read. Its value is never absent.
class NQWorkWithExpressionConstant : public NQWorkWithExpression, public virtual NQExpressionConstant {
public:
    NQ_OBJECT_CLASS(NQWorkWithExpressionConstant)

    NQValue expressionConstantValue() const override { return _constantValue; }

    // The kind's value of the element; none when the element gives none.
    virtual std::optional<NQValue> constantValueFromMetadata(const NQValue& element) = 0;
    // Whether an archived value is one of the kind's.
    virtual bool acceptsConstantValue(const NQValue& value) const = 0;

    // The value, then the base's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // The value.
    std::string description() const override;

    // The base's keys and "expressionConstantValue.nq", which is required and must be of the kind's type.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    const NQValue& storedConstantValue() const { return _constantValue; }

private:
    NQValue _constantValue;
};
