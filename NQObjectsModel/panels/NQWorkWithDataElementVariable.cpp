#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithDataElementVariable)

namespace {

constexpr std::string_view typedObjectInfoKey = "typedObjInfo.nq";

const NQTypedObjectInfo& checked(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo) {
    if (!typedObjectInfo) {
        throw NQException::invalidArgument("A variable data element needs its typed information.");
    }
    return *typedObjectInfo;
}

} // namespace

NQWorkWithDataElementVariable::NQWorkWithDataElementVariable(
    std::shared_ptr<NQTypedObjectInfo> typedObjectInfo)
    : NQWorkWithDataElement(checked(typedObjectInfo).name(), checked(typedObjectInfo).storedDesc()),
      _typedObjectInfo(std::move(typedObjectInfo)) {}

std::shared_ptr<NQWorkWithDataElementVariable>
NQWorkWithDataElementVariable::make(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo) {
    auto element = std::make_shared<NQWorkWithDataElementVariable>(std::move(typedObjectInfo));
    element->_typedObjectInfo->assignParentModelObject(element);
    return element;
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithDataElementVariable::entityDataFieldInfo() const {
    return _typedObjectInfo;
}

std::string NQWorkWithDataElementVariable::description() const {
    return NQWorkWithDataElement::description() +
           "\n\ttypedObjectInfo: " + NQEntityDataFieldInfoDescription(_typedObjectInfo);
}

void NQWorkWithDataElementVariable::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObject(_typedObjectInfo, typedObjectInfoKey);
    NQWorkWithDataElement::encodeWithCoder(coder);
}

bool NQWorkWithDataElementVariable::initWithCoder(NQKeyedUnarchiver& coder) {
    _typedObjectInfo = coder.decodeObjectOfClass<NQTypedObjectInfo>(typedObjectInfoKey);
    return _typedObjectInfo && NQWorkWithDataElement::initWithCoder(coder);
}
