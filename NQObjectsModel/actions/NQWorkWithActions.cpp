/*
 * Holds a panel's ordered event list, prints it and archives it under one key. Events arrive
 * through the constructor, decoding or, in one host only, appending.
 */
#include "NQObjectsModel/actions/NQWorkWithActions.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithActions)

namespace {

constexpr std::string_view eventsKey = "events.nq";

} // namespace

NQWorkWithActions::NQWorkWithActions(Events events) : _events(std::move(events)) {}

void NQWorkWithActions::internalAddEvent(std::shared_ptr<NQEventDescriptor> event) {
    // Outside that host the passed event is silently dropped, and the caller gets no sign of it.
    if (NQUtilities::isZMW()) {
        _events.push_back(std::move(event));
    }
}

std::string NQWorkWithActions::description() const {
    std::string text = NQObject::description() + "\n\tevents:";
    for (const auto& event : _events) {
        // The list may hold null pointers, so each one is checked before it is asked for its text.
        text += "\n\t" + (event ? event->description() : std::string("(null)"));
    }
    return text;
}

void NQWorkWithActions::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectArray(_events, eventsKey);
}

bool NQWorkWithActions::initWithCoder(NQKeyedUnarchiver& coder) {
    auto events = coder.decodeObjectArray<NQEventDescriptor>(eventsKey);
    // The member is assigned only after decoding succeeds, so a failure leaves the previous list
    // in place.
    if (!events) {
        return false;
    }
    _events = std::move(*events);
    return true;
}
