#include "NQObjectsModel/actions/NQActionForEachLineDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQMultilineActionProperties.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionForEachLineDescriptor)

namespace {

constexpr std::string_view blockKey = "blk.nq";
constexpr std::string_view multilinePropertiesKey = "multilineProps.nq";

} // namespace

NQActionForEachLineDescriptor::NQActionForEachLineDescriptor(
    std::shared_ptr<NQActionDescriptor> blockAction,
    std::shared_ptr<NQMultilineActionProperties> multilineProperties, Actions componentActions)
    : NQActionDescriptorBase(nullptr, std::move(componentActions)), _blockAction(std::move(blockAction)),
      _multilineProperties(std::move(multilineProperties)) {}

std::string NQActionForEachLineDescriptor::description() const {
    auto block = std::dynamic_pointer_cast<const NQObject>(_blockAction);
    return NQActionDescriptorBase::description() + "\n\tblock: " + (block ? block->description() : "(null)") +
           "\n\tmultilineProperties: " +
           (_multilineProperties ? _multilineProperties->description() : std::string("(null)"));
}

void NQActionForEachLineDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionDescriptorBase::encodeWithCoder(coder);
    coder.encodeObject(coder.objectOf(_blockAction), blockKey);
    coder.encodeObject(_multilineProperties, multilinePropertiesKey);
}

bool NQActionForEachLineDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionDescriptorBase::initWithCoder(coder)) {
        return false;
    }
    _blockAction = coder.decodeObjectOfClass<NQActionDescriptor>(blockKey);
    auto multilineProperties =
        NQDecodeOptionalObject<NQMultilineActionProperties>(coder, multilinePropertiesKey);
    if (!_blockAction || !multilineProperties) {
        return false;
    }
    _multilineProperties = std::move(*multilineProperties);
    return true;
}
