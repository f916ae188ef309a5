#include "NQObjectsModel/panels/NQWorkWithParameterVariable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithParameterVariable)

namespace {

constexpr std::string_view typedObjectInfoKey = "typedObjInfo.nq";

std::optional<std::string> nameOf(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo) {
    if (!typedObjectInfo) {
        throw NQException::invalidArgument("A variable parameter needs its typed information.");
    }
    return typedObjectInfo->name();
}

} // namespace

NQWorkWithParameterVariable::NQWorkWithParameterVariable(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo,
                                                         std::optional<std::string> paramName,
                                                         NQParameterKind kind, bool nullValue)
    : NQWorkWithParameter(nameOf(typedObjectInfo), std::move(paramName), kind, nullValue),
      _typedObjectInfo(std::move(typedObjectInfo)) {}

std::shared_ptr<NQWorkWithParameterVariable>
NQWorkWithParameterVariable::make(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo,
                                  std::optional<std::string> paramName, NQParameterKind kind,
                                  bool nullValue) {
    auto parameter = std::make_shared<NQWorkWithParameterVariable>(std::move(typedObjectInfo),
                                                                   std::move(paramName), kind, nullValue);
    parameter->_typedObjectInfo->assignParentModelObject(parameter);
    return parameter;
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithParameterVariable::entityDataFieldInfo() const {
    return _typedObjectInfo;
}

std::string NQWorkWithParameterVariable::description() const {
    return NQWorkWithParameter::description() +
           "\n\ttypedObjectInfo: " + NQEntityDataFieldInfoDescription(_typedObjectInfo);
}

void NQWorkWithParameterVariable::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithParameter::encodeWithCoder(coder);
    coder.encodeObject(_typedObjectInfo, typedObjectInfoKey);
}

bool NQWorkWithParameterVariable::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithParameter::initWithCoder(coder)) {
        return false;
    }
    _typedObjectInfo = coder.decodeObjectOfClass<NQTypedObjectInfo>(typedObjectInfoKey);
    return _typedObjectInfo != nullptr;
}
