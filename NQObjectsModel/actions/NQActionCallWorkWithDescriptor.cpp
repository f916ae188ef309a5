#include "NQObjectsModel/actions/NQActionCallWorkWithDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionCallWorkWithDescriptor)

namespace {

constexpr std::string_view workWithComponentKey = "wwComponent.nq";
constexpr std::string_view callModeKey = "callMode.nq";
constexpr std::string_view selfEditKey = "selfEdit.nq";
constexpr std::string_view bcVariableKey = "bcVar.nq";

} // namespace

NQActionCallWorkWithDescriptor::NQActionCallWorkWithDescriptor(
    std::string callObjectName, std::shared_ptr<NQActionParametersDescriptor> parameters,
    Actions componentActions, std::optional<std::string> workWithComponent, uint8_t callMode, bool selfEdit,
    std::shared_ptr<NQEntityDataFieldDescriptor> bcVariable)
    : NQActionCallObjectDescriptorBase(std::move(callObjectName), std::move(parameters),
                                       std::move(componentActions)),
      _workWithComponent(std::move(workWithComponent)), _callMode(callMode), _selfEdit(selfEdit),
      _bcVariable(std::move(bcVariable)) {}

void NQActionCallWorkWithDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionCallObjectDescriptorBase::encodeWithCoder(coder);
    if (_workWithComponent) {
        coder.encodeString(_workWithComponent, workWithComponentKey);
    }
    coder.encodeInteger(_callMode, callModeKey);
    coder.encodeBool(_selfEdit, selfEditKey);
    coder.encodeObject(coder.objectOf(_bcVariable), bcVariableKey);
}

bool NQActionCallWorkWithDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionCallObjectDescriptorBase::initWithCoder(coder)) {
        return false;
    }
    auto workWithComponent = NQDecodeNullableString(coder, workWithComponentKey);
    auto callMode = NQDecodeOptionalUInt8(coder, callModeKey);
    auto bcVariable = NQDecodeOptionalObject<NQEntityDataFieldDescriptor>(coder, bcVariableKey);
    if (!workWithComponent || !callMode || !bcVariable) {
        return false;
    }
    _workWithComponent = std::move(*workWithComponent);
    _callMode = *callMode;
    _selfEdit = coder.decodeBool(selfEditKey).value_or(false);
    _bcVariable = std::move(*bcVariable);
    return true;
}
