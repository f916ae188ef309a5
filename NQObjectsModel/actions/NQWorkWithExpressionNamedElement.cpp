/*
 * Reads, describes and archives a node that is essentially a name. The reader goes through virtual
 * methods for the key, the parsing and the label, so a kind can change one of them and keep the
 * rest. A name that is missing or empty is refused both from metadata and from an archive.
 */
#include "NQObjectsModel/actions/NQWorkWithExpressionNamedElement.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"

namespace {

constexpr std::string_view elementNameKey = "expressionElementName.nq";

} // namespace

std::string_view NQWorkWithExpressionNamedElement::elementNameMetadataKey() const {
    return "@exprValue";
}

NQResult<std::string>
NQWorkWithExpressionNamedElement::parseExpressionElementName(NQReadContext& context,
                                                             const NQValue& element) const {
    // The key is asked for virtually, so a kind that keeps its name elsewhere overrides only
    // elementNameMetadataKey.
    auto name = NQUtilities::nonEmptyStringFromObject(element[elementNameMetadataKey()]);
    if (!name) {
        return NQFailure(invalidMetadataError(context));
    }
    return std::move(*name);
}

std::string_view NQWorkWithExpressionNamedElement::descriptionLabel() const {
    return "Element";
}

std::optional<NQError> NQWorkWithExpressionNamedElement::readMetadata(NQReadContext& context,
                                                                      const NQValue& element) {
    // A virtual call: a kind may return only part of the text as the name, as the one with a field
    // descriptor does.
    auto name = parseExpressionElementName(context, element);
    if (!name) {
        return std::move(name).error();
    }
    _elementName = std::move(*name);
    return NQWorkWithExpression::readMetadata(context, element);
}

std::string NQWorkWithExpressionNamedElement::description() const {
    return std::string(descriptionLabel()) + ": " + _elementName;
}

void NQWorkWithExpressionNamedElement::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpression::encodeWithCoder(coder);
    coder.encodeString(_elementName, elementNameKey);
}

bool NQWorkWithExpressionNamedElement::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpression::initWithCoder(coder)) {
        return false;
    }
    auto name = coder.decodeString(elementNameKey);
    // Without the test for empty, an archive could break the rule that a node's name is never
    // empty.
    if (!name || name->empty()) {
        return false;
    }
    _elementName = std::move(*name);
    return true;
}
