/*
 * Adds the called object's name to the common action descriptor, in its text and in its archive.
 * The kind of call is not stored: the concrete class supplies it through actionCallObjectType.
 */
#include "NQObjectsModel/actions/NQActionCallObjectDescriptorBase.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

namespace {

constexpr std::string_view callObjectNameKey = "callObjectName.nq";

} // namespace

NQActionCallObjectDescriptorBase::NQActionCallObjectDescriptorBase(
    std::string callObjectName, std::shared_ptr<NQActionParametersDescriptor> parameters,
    Actions componentActions)
    : NQActionDescriptorBase(std::move(parameters), std::move(componentActions)),
      _callObjectName(std::move(callObjectName)) {}

std::string NQActionCallObjectDescriptorBase::description() const {
    // The kind is printed as its enumerator's number, not as a name.
    return NQActionDescriptorBase::description() + "\n\tactionCallObjectName: " + _callObjectName +
           "\n\tactionCallObjectType: " + std::to_string(static_cast<int>(actionCallObjectType()));
}

void NQActionCallObjectDescriptorBase::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionDescriptorBase::encodeWithCoder(coder);
    coder.encodeString(_callObjectName, callObjectNameKey);
}

bool NQActionCallObjectDescriptorBase::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionDescriptorBase::initWithCoder(coder)) {
        return false;
    }
    auto name = coder.decodeString(callObjectNameKey);
    // A missing name fails the decode, and the derived calls then stop before reading their own
    // keys. The name already held is left unchanged.
    if (!name) {
        return false;
    }
    _callObjectName = std::move(*name);
    return true;
}
