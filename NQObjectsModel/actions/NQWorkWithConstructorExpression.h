#pragma once

#include "NQObjectsModel/actions/NQExpressionConstructor.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"

#include <string>

// A new value of the data type the node declares (kind 13), possibly a
// collection. It always has its declared data type.
class NQWorkWithConstructorExpression : public NQWorkWithExpression, public virtual NQExpressionConstructor {
public:
    NQ_OBJECT_CLASS(NQWorkWithConstructorExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Constructor;
    NQExpressionType expressionType() const override { return kind; }
    // The declared data type's name and collection flag (the empty name and
    // false for an empty object, which has none).
    std::string expressionConstructorDataTypeName() const override;
    bool expressionConstructorIsCollection() const override;

    // The base's reader; fails without a declared data type.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // "new(", the data type's name, ")".
    std::string description() const override;

    // The base's keys; decoding gives no object without the declared data type.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;
};
