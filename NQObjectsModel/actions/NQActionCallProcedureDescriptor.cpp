#include "NQObjectsModel/actions/NQActionCallProcedureDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQMultilineActionProperties.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionCallProcedureDescriptor)

namespace {

constexpr std::string_view multilinePropertiesKey = "multilineProps.nq";

} // namespace

NQActionCallProcedureDescriptor::NQActionCallProcedureDescriptor(
    std::string callObjectName, std::shared_ptr<NQActionParametersDescriptor> parameters,
    Actions componentActions, std::shared_ptr<NQMultilineActionProperties> multilineProperties)
    : NQActionCallObjectDescriptorBase(std::move(callObjectName), std::move(parameters),
                                       std::move(componentActions)),
      _multilineProperties(std::move(multilineProperties)) {}

std::string NQActionCallProcedureDescriptor::description() const {
    return "<" + NQActionCallObjectDescriptorBase::description() + "\n\tmultilineProperties: " +
           (_multilineProperties ? _multilineProperties->description() : std::string("(null)")) + ">";
}

void NQActionCallProcedureDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionCallObjectDescriptorBase::encodeWithCoder(coder);
    coder.encodeObject(_multilineProperties, multilinePropertiesKey);
}

bool NQActionCallProcedureDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionCallObjectDescriptorBase::initWithCoder(coder)) {
        return false;
    }
    auto multilineProperties =
        NQDecodeOptionalObject<NQMultilineActionProperties>(coder, multilinePropertiesKey);
    if (!multilineProperties) {
        return false;
    }
    _multilineProperties = std::move(*multilineProperties);
    return true;
}
