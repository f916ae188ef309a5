#include "NQObjectsModel/datatypes/NQProcedureParameterVariable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/model/NQElementKinds.h"

NQ_REGISTER_CODING_CLASS(NQProcedureParameterVariable)
NQ_REGISTER_ELEMENT_KIND(NQProcedureParameter, NQProcedureParameterVariable, "Variable")

namespace {

constexpr std::string_view typedObjectKey = "typedObject.nq";

std::string nameOf(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo) {
    if (!typedObjectInfo) {
        throw NQException::invalidArgument("A variable parameter needs its typed information.");
    }
    return typedObjectInfo->name().value_or(std::string());
}

} // namespace

NQResult<std::shared_ptr<NQProcedureParameter>>
NQProcedureParameterVariable::fromMetadata(NQReadContext& context, const NQValue& metadata) {
    std::shared_ptr<NQTypedObjectInfo> typedObjectInfo =
        NQTypedObjectInfo::typedObjectInfoFromMetadata(metadata);
    if (!typedObjectInfo) {
        return NQFailure(context.error(metadata, "Procedure parameter must have typed information"));
    }
    auto variable =
        std::make_shared<NQProcedureParameterVariable>(typedObjectInfo, parameterKindFromMetadata(metadata));
    typedObjectInfo->assignParentModelObject(variable);
    return variable;
}

NQProcedureParameterVariable::NQProcedureParameterVariable(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo,
                                                           NQParameterKind kind)
    : NQProcedureParameter(nameOf(typedObjectInfo), kind), _typedObject(std::move(typedObjectInfo)) {}

std::shared_ptr<NQEntityDataFieldInfo> NQProcedureParameterVariable::entityDataFieldInfo() const {
    return _typedObject;
}

std::string NQProcedureParameterVariable::description() const {
    return NQProcedureParameter::description() +
           ": typedObject = " + NQEntityDataFieldInfoDescription(_typedObject);
}

void NQProcedureParameterVariable::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObject(_typedObject, typedObjectKey);
    NQProcedureParameter::encodeWithCoder(coder);
}

bool NQProcedureParameterVariable::initWithCoder(NQKeyedUnarchiver& coder) {
    _typedObject = coder.decodeObjectOfClass<NQTypedObjectInfo>(typedObjectKey);
    return _typedObject && NQProcedureParameter::initWithCoder(coder);
}
