/*
 * Hands the events and layouts of a panel to readers looked up in two registries. Both read
 * methods go through readPart(), which finds the slot's reader, refuses with an error if there is
 * none to call, and otherwise runs it with the context's path at the member. Registration fills
 * vacant slots with entries that have a description but no function, so a slot can be present and
 * still refuse. Events come first, because reading layouts takes their result.
 */
#include "NQObjectsModel/panels/NQWorkWithPanelPartReaders.h"

#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutsManager.h"

NQRegistry<NQWorkWithPanelPartReaders::EventsReader>& NQWorkWithPanelPartReaders::eventReaders() {
    // A function-local static is built on the first call, so a registration can use the registry
    // however early it runs.
    static NQRegistry<EventsReader> readers;
    return readers;
}

NQRegistry<NQWorkWithPanelPartReaders::LayoutsReader>& NQWorkWithPanelPartReaders::layoutReaders() {
    static NQRegistry<LayoutsReader> readers;
    return readers;
}

NQError NQWorkWithPanelPartReaders::noReaderError(NQReadContext& context, const NQValue& metadata,
                                                  std::string_view key, std::string_view kindDescription) {
    // The path stays at the member until this guard is destroyed, which is after the error has
    // been made.
    auto inMember = context.at(key);
    return context.error(metadata[key], "The member \"" + std::string(key) +
                                            "\" cannot be read: this build has no reader for " +
                                            std::string(kindDescription) + ".");
}

namespace {

// The member read by the reader in the slot, at its path; refused when the slot is empty.
template <typename Reader, typename... Arguments>
auto readPart(NQReadContext& context, const NQRegistry<Reader>& readers, std::string_view slot,
              std::string_view kindDescription, const NQValue& panel, std::string_view key,
              const Arguments&... arguments)
    -> decltype(std::declval<Reader>().read(context, panel, arguments...)) {
    const std::optional<Reader> reader = readers.find(slot);
    // A missing entry is described by the caller's text, an entry without a function by its own.
    // The placeholder {"panel events", nullptr} gives "no reader for panel events".
    if (!reader || !reader->read) {
        return NQFailure(NQWorkWithPanelPartReaders::noReaderError(
            context, panel, key, reader ? std::string_view(reader->kindDescription) : kindDescription));
    }
    // Entered only now because noReaderError() enters the member itself; doing it before the check
    // would put the key in the path twice. The guard outlives the read below, so errors made there
    // are located at the member.
    auto inMember = context.at(key);
    return reader->read(context, panel[key], arguments...);
}

} // namespace

NQResult<NQWorkWithPanelPartReaders::Events>
NQWorkWithPanelPartReaders::readEvents(NQReadContext& context, const NQValue& panel, std::string_view key,
                                       const EventsOptions& options) {
    return readPart(context, eventReaders(), eventsSlot, "panel events", panel, key, options);
}

NQResult<std::shared_ptr<NQWorkWithLayoutsManager>>
NQWorkWithPanelPartReaders::readLayouts(NQReadContext& context, const NQValue& panel, std::string_view key,
                                        const Events& events) {
    return readPart(context, layoutReaders(), layoutsSlot, "panel layouts", panel, key, events);
}

// The slots the events and layouts subsystems fill; empty, they refuse. A
// reader registered before them is kept.
NQ_REGISTRATION(PanelPartReaders) {
    using Readers = NQWorkWithPanelPartReaders;
    if (!Readers::eventReaders().contains(Readers::eventsSlot)) {
        Readers::eventReaders().add(std::string(Readers::eventsSlot), {"panel events", nullptr});
    }
    if (!Readers::layoutReaders().contains(Readers::layoutsSlot)) {
        Readers::layoutReaders().add(std::string(Readers::layoutsSlot), {"panel layouts", nullptr});
    }
}
