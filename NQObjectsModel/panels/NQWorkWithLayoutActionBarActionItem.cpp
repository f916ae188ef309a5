/*
 * Carries an event on an action bar. The item stores the event descriptor and asks it for the root
 * action and name at each call, so it never holds a second copy that could go stale. Encoding and
 * decoding run the base class first and then handle the one key added here.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarActionItem.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutActionBarActionItem)

namespace {
// Used for both writing and reading, so a new value would leave the event in existing archives
// unfound.
constexpr std::string_view eventDescriptorKey = "eventDesc.nq";
} // namespace

NQWorkWithLayoutActionBarActionItem::NQWorkWithLayoutActionBarActionItem(
    std::shared_ptr<NQEventDescriptor> eventDescriptor, std::string controlName,
    std::shared_ptr<NQActionBarUIPositionDescriptor> position, CaptionAndImages captionAndImages, Look look)
    : NQWorkWithLayoutActionBarItemWithUIAction(std::move(controlName), std::move(position),
                                                std::move(captionAndImages), std::move(look)),
      _eventDescriptor(std::move(eventDescriptor)) {}

std::shared_ptr<NQActionDescriptor>
NQWorkWithLayoutActionBarActionItem::layoutActionBarItemActionDescriptor() const {
    // An item made by the default constructor has no event until initWithCoder fills it, hence the
    // test.
    return _eventDescriptor ? _eventDescriptor->eventRootActionDescriptor() : nullptr;
}

std::optional<std::string> NQWorkWithLayoutActionBarActionItem::layoutActionBarItemActionName() const {
    return _eventDescriptor ? _eventDescriptor->eventName() : std::nullopt;
}

std::string NQWorkWithLayoutActionBarActionItem::description() const {
    return NQWorkWithLayoutActionBarItemWithUIAction::description() +
           "\n\teventDescriptor: " + NQPanelObjectDescription(_eventDescriptor);
}

void NQWorkWithLayoutActionBarActionItem::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutActionBarItemWithUIAction::encodeWithCoder(coder);
    coder.encodeObject(_eventDescriptor, eventDescriptorKey);
}

bool NQWorkWithLayoutActionBarActionItem::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutActionBarItemWithUIAction::initWithCoder(coder)) {
        return false;
    }
    _eventDescriptor = coder.decodeObjectOfClass<NQEventDescriptor>(eventDescriptorKey);
    // By now the base's fields are already set, so on false the caller should drop the item rather
    // than use it.
    return _eventDescriptor != nullptr;
}
