#include "NQObjectsModel/actions/NQActionCallObjectDescriptorWithType.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionCallObjectDescriptorWithType)

namespace {

constexpr std::string_view callObjectTypeKey = "callObjectType.nq";

bool isCallObjectType(uint8_t code) {
    return code <= static_cast<uint8_t>(NQActionCallObjectType::Kind7) ||
           code == static_cast<uint8_t>(NQActionCallObjectType::Unknown);
}

} // namespace

NQActionCallObjectDescriptorWithType::NQActionCallObjectDescriptorWithType(
    std::string callObjectName, NQActionCallObjectType callObjectType,
    std::shared_ptr<NQActionParametersDescriptor> parameters, Actions componentActions)
    : NQActionCallObjectDescriptorBase(std::move(callObjectName), std::move(parameters),
                                       std::move(componentActions)),
      _callObjectType(callObjectType) {}

void NQActionCallObjectDescriptorWithType::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionCallObjectDescriptorBase::encodeWithCoder(coder);
    coder.encodeInteger(static_cast<int64_t>(_callObjectType), callObjectTypeKey);
}

bool NQActionCallObjectDescriptorWithType::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionCallObjectDescriptorBase::initWithCoder(coder)) {
        return false;
    }
    auto callObjectType = NQDecodeOptionalUInt8(coder, callObjectTypeKey);
    if (!callObjectType || !isCallObjectType(*callObjectType)) {
        return false;
    }
    _callObjectType = static_cast<NQActionCallObjectType>(*callObjectType);
    return true;
}
