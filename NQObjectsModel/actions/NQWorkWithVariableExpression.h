#pragma once

#include "NQObjectsModel/actions/NQWorkWithExpressionWithFieldDescriptor.h"

// A variable (kind 9): "&" and its name, or the name alone. The name keeps a
// member path written after it ("&Customer.Address" is named
// "Customer.Address"); the data element is the variable's own.
class NQWorkWithVariableExpression : public NQWorkWithExpressionWithFieldDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithVariableExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Variable;
    NQExpressionType expressionType() const override { return kind; }
    // "&" and a name: the name, and the whole text; "&" alone: neither; any
    // other text: the text, and "&" followed by it.
    FieldNameAndValueExpression fieldNameAndValueExpression(const std::string& elementValue) const override;

    // "&" and the name.
    std::string description() const override { return "&" + elementName(); }
};
