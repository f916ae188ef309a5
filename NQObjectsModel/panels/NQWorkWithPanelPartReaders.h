#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQRegistry.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/model/NQRegisteredReader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class NQWorkWithActions;
class NQWorkWithLayoutsManager;

// The readers of the parts of a panel that other subsystems own: its events
// (the "actions" of a panel or section, the "notifications" of a work-with
// object) and its layouts. Each is a slot that the owning subsystem fills at
// registration; an empty slot refuses the part with a "no reader for"
// error, so that a panel's events or layouts are never dropped. Both read
// against the data elements the read context uses.
class NQWorkWithPanelPartReaders {
public:
    using DescriptorsByName = std::map<std::string, std::shared_ptr<NQObject>, std::less<>>;

    // What the events reader answers: the events, and, when asked, the
    // user-interface descriptors of the actions and of the action bars by name.
    struct Events {
        std::shared_ptr<NQWorkWithActions> actions;
        DescriptorsByName actionUIDescriptorsByName;
        DescriptorsByName actionBarUIDescriptorsByName;
    };
    struct EventsOptions {
        bool onlyNonDefaultUIDescriptors = true;
        // The panel has layouts, which take the user-interface descriptors.
        bool userInterfaceDescriptors = false;
    };
    // A reader a host puts in a slot is read one at a time, as a host's
    // element kinds are; the library's own are read beside each other.
    struct EventsReader {
        std::string kindDescription;
        NQRegisteredReader<
            std::function<NQResult<Events>(NQReadContext&, const NQValue& metadata, const EventsOptions&)>>
            read;
    };
    // The layouts reader takes the panel's events read before.
    struct LayoutsReader {
        std::string kindDescription;
        NQRegisteredReader<std::function<NQResult<std::shared_ptr<NQWorkWithLayoutsManager>>(
            NQReadContext&, const NQValue& metadata, const Events& events)>>
            read;
    };

    static constexpr std::string_view eventsSlot = "events";
    static constexpr std::string_view layoutsSlot = "layouts";

    NQWorkWithPanelPartReaders() = delete;

    static NQRegistry<EventsReader>& eventReaders();
    static NQRegistry<LayoutsReader>& layoutReaders();

    // The member `key` of the panel metadata read by the slot's reader, with
    // the path at the member.
    static NQResult<Events> readEvents(NQReadContext& context, const NQValue& panel, std::string_view key,
                                       const EventsOptions& options);
    static NQResult<std::shared_ptr<NQWorkWithLayoutsManager>>
    readLayouts(NQReadContext& context, const NQValue& panel, std::string_view key, const Events& events);

    // "The member \"<key>\" cannot be read: this build has no reader for
    // <kind>.", at the member.
    static NQError noReaderError(NQReadContext& context, const NQValue& metadata, std::string_view key,
                                 std::string_view kindDescription);
};
