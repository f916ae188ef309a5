#include "NQObjectsModel/datatypes/NQProcedureParameter.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQProcedureParameter)

namespace {
constexpr std::string_view kindKey = "kind.nq";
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
