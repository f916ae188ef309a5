/*
 * Answers type questions about an attribute parameter, from its data element when it has one and
 * otherwise from the model's attribute of the same name. In the second case the parameter is its
 * own descriptor, so questions put to the returned descriptor come back to this object.
 */
#include "NQObjectsModel/actions/NQActionParameterAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

NQ_REGISTER_CODING_CLASS(NQActionParameterAttribute)

NQActionParameterAttribute::NQActionParameterAttribute(
    std::optional<std::string> calledTargetParameterName, std::string fieldName,
    std::shared_ptr<NQEntityDataFieldDescriptor> fieldDescriptor)
    : NQActionParameterFieldBase(std::move(calledTargetParameterName), std::move(fieldName),
                                 std::move(fieldDescriptor)) {}

std::shared_ptr<NQEntityDataFieldInfo> NQActionParameterAttribute::actionParameterFieldInfo() const {
    if (const auto& descriptor = optionalActionParameterFieldDescriptor()) {
        return descriptor->entityDataFieldInfo();
    }
    // This asks the attribute directly. Going through actionParameterFieldDescriptor, as the base
    // does, would return this same object, whose entityDataFieldInfo calls this method again
    // without end.
    return entityDataFieldAttributeInfo();
}

std::shared_ptr<NQEntityDataFieldDescriptor>
NQActionParameterAttribute::actionParameterFieldDescriptor() const {
    if (const auto& descriptor = optionalActionParameterFieldDescriptor()) {
        return descriptor;
    }
    return std::const_pointer_cast<NQEntityDataFieldDescriptor>(
        sharedAs<const NQEntityDataFieldDescriptor>());
}

std::shared_ptr<NQDomainInfo> NQActionParameterAttribute::entityDataFieldDomainInfo() const {
    return NQEntityHelper::domainInfoFromFieldInfo(entityDataFieldInfo());
}

std::shared_ptr<NQAttributeInfo> NQActionParameterAttribute::entityDataFieldAttributeInfo() const {
    return NQAttributeInfo::attributeInfoForName(actionParameterFieldName());
}
