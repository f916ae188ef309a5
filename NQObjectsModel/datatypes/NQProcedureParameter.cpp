#include "NQObjectsModel/datatypes/NQProcedureParameter.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQElementKinds.h"

NQ_REGISTER_CODING_CLASS(NQProcedureParameter)

namespace {

constexpr std::string_view kindKey = "kind.nq";

NQError procedureError(const std::string& description) {
    return NQError::errorWithDomain(NQModelErrorDomain, 0, description);
}

} // namespace

// ---- Reading ----

NQResult<std::shared_ptr<NQProcedureParameter>>
NQProcedureParameter::parameterFromMetadata(NQReadContext& context, const NQValue& metadata,
                                            std::string_view procedureName) {
    if (!metadata.isDictionary()) {
        return NQFailure(
            procedureError("Procedure " + std::string(procedureName) + " has invalid parameter"));
    }
    if (!parameterNameFromMetadata(metadata)) {
        return NQFailure(
            procedureError("Procedure " + std::string(procedureName) + " parameter must have name"));
    }
    return NQElementKinds<NQProcedureParameter>::read(context, kindNameFromMetadata(metadata), metadata);
}

std::string_view NQProcedureParameter::kindNameFromMetadata(const NQValue& metadata) {
    if (NQUtilities::boolFromValue(metadata["isa"])) {
        return "Attribute";
    }
    return NQTypedObjectInfo::typedObjectInfoFromMetadata(metadata) ? "Variable"
                                                                    : "VariableOldMetadataFormat";
}

NQParameterKind NQProcedureParameter::parameterKindFromMetadata(const NQValue& metadata) {
    const NQValue& mode = metadata["m"];
    return mode.isString() ? NQParameterKindFromString(mode.stringView()) : NQParameterKind::InOut;
}

std::optional<std::string> NQProcedureParameter::parameterNameFromMetadata(const NQValue& metadata) {
    if (auto typedObjectInfo = NQTypedObjectInfo::typedObjectInfoFromMetadata(metadata)) {
        return typedObjectInfo->name();
    }
    return NQUtilities::nonEmptyStringFromObject(metadata["n"]);
}

NQProcedureParameter::NQProcedureParameter(std::string name, NQParameterKind kind)
    : NQNamedModelObjectChild(std::move(name)), _kind(kind) {}

NQEntityDataFieldType NQProcedureParameter::entityDataFieldType() const {
    throw NQException::mustOverride("-[NQProcedureParameter entityDataFieldType]");
}

std::shared_ptr<NQEntityDataFieldInfo> NQProcedureParameter::entityDataFieldInfo() const {
    throw NQException::mustOverride("-[NQProcedureParameter entityDataFieldInfo]");
}

std::shared_ptr<NQDomainInfo> NQProcedureParameter::entityDataFieldDomainInfo() const {
    return NQEntityHelper::domainInfoFromFieldInfo(entityDataFieldInfo());
}

std::string NQProcedureParameter::description() const {
    return NQNamedModelObjectChild::description() + ": kind = " + NSStringFromNQParameterKind(_kind);
}

void NQProcedureParameter::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedModelObjectChild::encodeWithCoder(coder);
    coder.encodeInteger(static_cast<uint8_t>(_kind), kindKey);
}

bool NQProcedureParameter::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedModelObjectChild::initWithCoder(coder) || !name()) {
        return false;
    }
    auto kind = NQDecodeOptionalUInt8(coder, kindKey);
    if (!kind) {
        return false;
    }
    _kind = static_cast<NQParameterKind>(*kind);
    return true;
}
