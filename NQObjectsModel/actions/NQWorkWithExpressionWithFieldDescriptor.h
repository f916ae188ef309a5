#pragma once

#include "NQObjectsModel/actions/NQExpressionWithFieldDescriptor.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionNamedElement.h"

#include <memory>
#include <optional>
#include <string>

// A node that stands for a data field, an attribute or a variable, named by
// "@exprValue" and resolved against the data elements being read. A name
// that is no data element leaves the node without a descriptor; its field
// information then comes from its declared data type.
class NQWorkWithExpressionWithFieldDescriptor : public NQWorkWithExpressionNamedElement,
                                                public virtual NQExpressionWithFieldDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithExpressionWithFieldDescriptor)

    // The text under "@exprValue" split into the element's name and the
    // value text its data element is looked up by; either may be none.
    struct FieldNameAndValueExpression {
        std::optional<std::string> elementName;
        std::optional<std::string> valueExpression;
    };
    virtual FieldNameAndValueExpression
    fieldNameAndValueExpression(const std::string& elementValue) const = 0;

    std::string expressionFieldName() const override { return elementName(); }
    std::shared_ptr<NQEntityDataFieldDescriptor> expressionFieldDescriptor() const override {
        return _fieldDescriptor;
    }
    // The descriptor's field information; without a descriptor, the declared data type's.
    std::shared_ptr<NQEntityDataFieldInfo> expressionDataFieldInfo() const override;

    // The element name of the split, which must have one.
    NQResult<std::string> parseExpressionElementName(NQReadContext& context,
                                                     const NQValue& element) const override;
    // The descriptor of the value text among the data elements (the lookup's
    // error passes unchanged), then the named element's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // The base's keys and "exprFieldDesc.nq": the descriptor, or nothing;
    // decoding gives no object when it holds anything but a field descriptor.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQEntityDataFieldDescriptor> _fieldDescriptor;
};
