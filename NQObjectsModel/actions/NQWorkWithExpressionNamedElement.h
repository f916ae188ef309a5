#pragma once

#include "NQObjectsModel/actions/NQExpressionNamedElement.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"

#include <string>
#include <string_view>

// A node that names one thing: a control, a domain, an image, a style class,
// a property of another node, an attribute or a variable. The name is never
// empty and is kept as written.
class NQWorkWithExpressionNamedElement : public NQWorkWithExpression,
                                         public virtual NQExpressionNamedElement {
public:
    NQ_OBJECT_CLASS(NQWorkWithExpressionNamedElement)

    const std::string& elementName() const { return _elementName; }
    std::string expressionElementName() const override { return _elementName; }

    // The key of the element that holds the name: "@exprValue".
    virtual std::string_view elementNameMetadataKey() const;
    // The string under that key, which must not be empty.
    virtual NQResult<std::string> parseExpressionElementName(NQReadContext& context,
                                                             const NQValue& element) const;
    // The word that opens the description: "Element".
    virtual std::string_view descriptionLabel() const;

    // The name, then the base's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // The label, ": " and the name.
    std::string description() const override;

    // The base's keys and "expressionElementName.nq"; decoding gives no object
    // when it is missing, no string or empty.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _elementName;
};
