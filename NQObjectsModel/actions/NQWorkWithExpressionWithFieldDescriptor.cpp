#include "NQObjectsModel/actions/NQWorkWithExpressionWithFieldDescriptor.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQExpressionReadContext.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

namespace {

constexpr std::string_view fieldDescriptorKey = "exprFieldDesc.nq";

} // namespace

std::shared_ptr<NQEntityDataFieldInfo>
NQWorkWithExpressionWithFieldDescriptor::expressionDataFieldInfo() const {
    return _fieldDescriptor ? _fieldDescriptor->entityDataFieldInfo()
                            : NQWorkWithExpression::expressionDataFieldInfo();
}

NQResult<std::string>
NQWorkWithExpressionWithFieldDescriptor::parseExpressionElementName(const NQValue& element,
                                                                    NQExpressionReadContext& context) const {
    auto elementValue = NQWorkWithExpressionNamedElement::parseExpressionElementName(element, context);
    if (!elementValue) {
        return elementValue;
    }
    auto name = fieldNameAndValueExpression(*elementValue).elementName;
    if (!name) {
        return NQFailure(invalidMetadataError());
    }
    return std::move(*name);
}

std::optional<NQError>
NQWorkWithExpressionWithFieldDescriptor::readMetadata(const NQValue& element,
                                                      NQExpressionReadContext& context) {
    auto elementValue = NQUtilities::nonEmptyStringFromObject(element[elementNameMetadataKey()]);
    if (!elementValue) {
        return invalidMetadataError();
    }
    auto split = fieldNameAndValueExpression(*elementValue);
    if (!split.elementName) {
        return invalidMetadataError();
    }
    auto descriptor = NQEntityHelper::dataFieldDescriptorFromValueExpression(split.valueExpression,
                                                                             context.dataElementsByName());
    if (!descriptor) {
        return std::move(descriptor).error();
    }
    _fieldDescriptor = std::move(*descriptor);
    return NQWorkWithExpressionNamedElement::readMetadata(element, context);
}

void NQWorkWithExpressionWithFieldDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpressionNamedElement::encodeWithCoder(coder);
    if (_fieldDescriptor) {
        coder.encodeObject(std::dynamic_pointer_cast<const NQObject>(_fieldDescriptor), fieldDescriptorKey);
    }
}

bool NQWorkWithExpressionWithFieldDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpressionNamedElement::initWithCoder(coder)) {
        return false;
    }
    auto descriptor = NQDecodeOptionalObject<NQEntityDataFieldDescriptor>(coder, fieldDescriptorKey);
    if (!descriptor) {
        return false;
    }
    _fieldDescriptor = std::move(*descriptor);
    return true;
}
