/*
 * Builds an event's action-bar placement from metadata and carries it through the keyed archive.
 * The metadata path makes a priority-based position, while decoding asks only for the base
 * position class.
 */
#include "NQObjectsModel/actions/NQActionBarUIDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQReadContext.h"

NQ_REGISTER_CODING_CLASS(NQActionBarUIDescriptor)

namespace {
constexpr std::string_view positionKey = "barUIPositionDesc.nq";
} // namespace

NQResult<std::shared_ptr<NQActionBarUIDescriptor>>
NQActionBarUIDescriptor::actionBarUIDescriptorFromMetadata(NQReadContext& context, const NQValue& metadata) {
    // Only absent metadata tests false here and skips the check; the "@priority" lookup below then
    // yields no text.
    if (metadata && !metadata.isDictionary()) {
        return NQFailure(
            context.error(metadata, "Expected metadata for an action bar UI descriptor to be a JSON object."));
    }
    auto position = std::make_shared<NQActionBarUIPositionPriorityBasedDescriptor>();
    const NQValue priority = metadata["@priority"];
    position->setBarUIPriority(NQActionBarUIPriorityFromString(priority.asString()));
    return std::make_shared<NQActionBarUIDescriptor>(std::move(position));
}

void NQActionBarUIDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    // Set a position before archiving a default-constructed descriptor: its pointer is null, and
    // initWithCoder refuses a null position.
    coder.encodeObject(_barUIPositionDescriptor, positionKey);
}

bool NQActionBarUIDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    _barUIPositionDescriptor = coder.decodeObjectOfClass<NQActionBarUIPositionDescriptor>(positionKey);
    return _barUIPositionDescriptor != nullptr;
}
