#pragma once

#include "NQObjectsModel/actions/NQWorkWithExpressionWithFieldDescriptor.h"

// An attribute, by name (kind 8); the whole text is both its name and what
// its data element is looked up by.
class NQWorkWithAttributeExpression : public NQWorkWithExpressionWithFieldDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithAttributeExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Attribute;
    NQExpressionType expressionType() const override { return kind; }
    FieldNameAndValueExpression fieldNameAndValueExpression(const std::string& elementValue) const override;

    // The name.
    std::string description() const override { return elementName(); }
};
