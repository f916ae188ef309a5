// The event reader fills the panels' slot for their events: a panel's and a
// section's "actions" and a work-with object's "notifications".

#include "NQObjectsModel/actions/NQEventReader.h"

#include "NQObjectsModel/actions/NQActionBarUIDescriptor.h"
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/panels/NQWorkWithPanelPartReaders.h"

namespace {

using PartReaders = NQWorkWithPanelPartReaders;

// Copies a table into the slot's map; an entry already there under the same name is replaced, and
// an absent table leaves the map as it was.
template <typename Table>
void enter(const std::optional<Table>& table, PartReaders::DescriptorsByName& into) {
    if (table) {
        for (const auto& [name, descriptor] : *table) {
            into.insert_or_assign(name, descriptor);
        }
    }
}

NQResult<PartReaders::Events> readPanelEvents(NQReadContext& context, const NQValue& metadata,
                                              const PartReaders::EventsOptions& options) {
    std::optional<NQActionUIDescriptorsByName> looks;
    std::optional<NQActionBarUIDescriptorsByName> placements;
    NQEventUIDescriptorPlaces places;
    places.onlyNonDefaultUIDescriptors = options.onlyNonDefaultUIDescriptors;
    // Without this request both places stay null, so the reader skips looks and placements
    // altogether, and the two enter calls below find absent tables and add nothing.
    if (options.userInterfaceDescriptors) {
        places.actionUIDescriptorsByName = &looks;
        places.actionBarUIDescriptorsByName = &placements;
    }
    PartReaders::Events events;
    // A failure returns here, before either table is entered. On success the actions may still be
    // a null pointer, when the metadata is JSON null or has no "action".
    events.actions = NQ_TRY(NQEventReader::workWithActionsFromMetadata(context, metadata, places));
    enter(looks, events.actionUIDescriptorsByName);
    enter(placements, events.actionBarUIDescriptorsByName);
    return events;
}

} // namespace

// Files readPanelEvents under the events slot, so panel readers reach it through eventReaders()
// and not by a direct call.
NQ_REGISTRATION(PanelEventReader) {
    PartReaders::eventReaders().add(
        std::string(PartReaders::eventsSlot),
        {"panel events", decltype(PartReaders::EventsReader::read)::concurrent(readPanelEvents)});
}
