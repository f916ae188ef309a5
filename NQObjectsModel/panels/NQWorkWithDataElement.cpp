#include "NQObjectsModel/panels/NQWorkWithDataElement.h"

#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

NQWorkWithDataElement::NQWorkWithDataElement(std::optional<std::string> name,
                                             std::optional<std::string> description)
    : NQDescriptionModelObjectChild(std::move(name), std::move(description)) {}

uint8_t NQWorkWithDataElement::type() const {
    throw NQException::mustOverride("-[NQWorkWithDataElement type]");
}

NQEntityDataFieldType NQWorkWithDataElement::entityDataFieldType() const {
    throw NQException::mustOverride("-[NQWorkWithDataElement entityDataFieldType]");
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithDataElement::entityDataFieldInfo() const {
    throw NQException::mustOverride("-[NQWorkWithDataElement entityDataFieldInfo]");
}

std::shared_ptr<NQDomainInfo> NQWorkWithDataElement::entityDataFieldDomainInfo() const {
    return NQEntityHelper::domainInfoFromFieldInfo(entityDataFieldInfo());
}
