/*
 * Adds a field descriptor to a named node. The element's text is split into a name and a value
 * expression: the name goes to the base class, and the expression is resolved against the
 * context's data elements. The resulting descriptor then answers for field information ahead of
 * the declared type.
 */
#include "NQObjectsModel/actions/NQWorkWithExpressionWithFieldDescriptor.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQReadContext.h"

namespace {

constexpr std::string_view fieldDescriptorKey = "exprFieldDesc.nq";

} // namespace

std::shared_ptr<NQEntityDataFieldInfo>
NQWorkWithExpressionWithFieldDescriptor::expressionDataFieldInfo() const {
    // Once there is a descriptor its answer is final, even when it is null; the base's resolution
    // serves only nodes without one.
    return _fieldDescriptor ? _fieldDescriptor->entityDataFieldInfo()
                            : NQWorkWithExpression::expressionDataFieldInfo();
}

NQResult<std::string>
NQWorkWithExpressionWithFieldDescriptor::parseExpressionElementName(NQReadContext& context,
                                                                    const NQValue& element) const {
    // The base checks that the text is there and not empty; this override then narrows it to the
    // name part.
    auto elementValue = NQWorkWithExpressionNamedElement::parseExpressionElementName(context, element);
    if (!elementValue) {
        return elementValue;
    }
    auto name = fieldNameAndValueExpression(*elementValue).elementName;
    if (!name) {
        return NQFailure(invalidMetadataError(context));
    }
    return std::move(*name);
}

std::optional<NQError> NQWorkWithExpressionWithFieldDescriptor::readMetadata(NQReadContext& context,
                                                                             const NQValue& element) {
    auto elementValue = NQUtilities::nonEmptyStringFromObject(element[elementNameMetadataKey()]);
    if (!elementValue) {
        return invalidMetadataError(context);
    }
    auto split = fieldNameAndValueExpression(*elementValue);
    // Checked before the descriptor is resolved, so a text without a name gives the general
    // metadata error, not a lookup error.
    if (!split.elementName) {
        return invalidMetadataError(context);
    }
    auto descriptor = NQEntityHelper::dataFieldDescriptorFromValueExpression(split.valueExpression,
                                                                             context.dataElementsByName());
    if (!descriptor) {
        // The helper's own error is kept and only given the place in the element.
        return context.located(std::move(descriptor).error());
    }
    _fieldDescriptor = std::move(*descriptor);
    // The base's reader calls back into the parseExpressionElementName above, which splits the
    // same text again to store the name, then reads the declared type.
    return NQWorkWithExpressionNamedElement::readMetadata(context, element);
}

void NQWorkWithExpressionWithFieldDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpressionNamedElement::encodeWithCoder(coder);
    // The key is written only when there is a descriptor, and its absence decodes as none.
    if (_fieldDescriptor) {
        coder.encodeObject(coder.objectOf(_fieldDescriptor), fieldDescriptorKey);
    }
}

bool NQWorkWithExpressionWithFieldDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpressionNamedElement::initWithCoder(coder)) {
        return false;
    }
    // An absent descriptor is accepted as null, but a key holding another kind of object fails the
    // decoding.
    auto descriptor = NQDecodeOptionalObject<NQEntityDataFieldDescriptor>(coder, fieldDescriptorKey);
    if (!descriptor) {
        return false;
    }
    _fieldDescriptor = std::move(*descriptor);
    return true;
}
