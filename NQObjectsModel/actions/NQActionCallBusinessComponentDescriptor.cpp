/*
 * Archives a call of a business component: its mode, batch flag and variable, on top of what the
 * base class stores. Decoding runs the base first and assigns this class's fields only after the
 * values that can be refused have passed.
 */
#include "NQObjectsModel/actions/NQActionCallBusinessComponentDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionCallBusinessComponentDescriptor)

namespace {

constexpr std::string_view callModeKey = "callMode.nq";
constexpr std::string_view callBatchKey = "callBatch.nq";
constexpr std::string_view bcVariableKey = "bcVariable.nq";

} // namespace

NQActionCallBusinessComponentDescriptor::NQActionCallBusinessComponentDescriptor(
    std::string callObjectName, std::shared_ptr<NQActionParametersDescriptor> parameters,
    Actions componentActions, uint8_t callMode, bool callBatch,
    std::shared_ptr<NQEntityDataFieldDescriptor> bcVariable)
    : NQActionCallObjectDescriptorBase(std::move(callObjectName), std::move(parameters),
                                       std::move(componentActions)),
      _callMode(callMode), _callBatch(callBatch), _bcVariable(std::move(bcVariable)) {}

void NQActionCallBusinessComponentDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionCallObjectDescriptorBase::encodeWithCoder(coder);
    coder.encodeInteger(_callMode, callModeKey);
    coder.encodeBool(_callBatch, callBatchKey);
    coder.encodeObject(coder.objectOf(_bcVariable), bcVariableKey);
}

bool NQActionCallBusinessComponentDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionCallObjectDescriptorBase::initWithCoder(coder)) {
        return false;
    }
    // A missing mode reads as 0, not as the 1 that a new object starts with.
    auto callMode = NQDecodeOptionalUInt8(coder, callModeKey);
    auto bcVariable = NQDecodeOptionalObject<NQEntityDataFieldDescriptor>(coder, bcVariableKey);
    // bcVariable has two layers: an empty result is a failed decode, while a result holding null
    // means no variable and is accepted. The base part has already been decoded here, so an object
    // that returns false is partly filled and must not be used.
    if (!callMode || !bcVariable) {
        return false;
    }
    _callMode = *callMode;
    // Without a stored flag the call is not batched; this value cannot fail the decode.
    _callBatch = coder.decodeBool(callBatchKey).value_or(false);
    _bcVariable = std::move(*bcVariable);
    return true;
}
