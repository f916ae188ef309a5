#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/actions/NQActionType.h"
#include "NQObjectsModel/actions/NQEventType.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NQActionBarUIDescriptor;
class NQActionUIDescriptor;
class NQEventDescriptor;
class NQReadContext;
class NQValue;
class NQWorkWithActions;

// The looks and the action-bar placements of events, by event name.
using NQActionUIDescriptorsByName = std::unordered_map<std::string, std::shared_ptr<NQActionUIDescriptor>>;
using NQActionBarUIDescriptorsByName = std::unordered_map<std::string, std::shared_ptr<NQActionBarUIDescriptor>>;

// Where the looks of the events go, each place optional. A place receives
// its table when the reading succeeds and the table is not empty, and
// none otherwise. With `onlyNonDefaultUIDescriptors`, a look whose every property has
// its default value is left out (for the action bar: its position's).
struct NQEventUIDescriptorPlaces {
    std::optional<NQActionUIDescriptorsByName>* actionUIDescriptorsByName = nullptr;
    std::optional<NQActionBarUIDescriptorsByName>* actionBarUIDescriptorsByName = nullptr;
    bool onlyNonDefaultUIDescriptors = false;
};

// Reads the events of a panel, section, work-with object or menu: one event
// descriptor per event with its type, error mode, parameters and root action
// (the event's dictionary is also its root action's metadata), and, when asked,
// the look and the action-bar placement of each event by its name. Field
// names resolve against the data elements the context holds.
class NQEventReader {
public:
    NQEventReader() = delete;

    using ActionUIDescriptorsByName = NQActionUIDescriptorsByName;
    using ActionBarUIDescriptorsByName = NQActionBarUIDescriptorsByName;
    using Events = std::vector<std::shared_ptr<NQEventDescriptor>>;

    using UIDescriptorPlaces = NQEventUIDescriptorPlaces;

    // The "actions" dictionary of a panel: the events under "action", their
    // component actions under "components" then "action". None for JSON null
    // or a dictionary without "action".
    static NQResult<std::shared_ptr<NQWorkWithActions>>
    workWithActionsFromMetadata(NQReadContext& context, const NQValue& metadata, UIDescriptorPlaces places = {});

    // The events under "action" (one object or a list), in order, each with
    // its component actions along `componentActionMetadataKeyPath`. None for
    // JSON null (the places untouched) or without "action"; the first event
    // that fails ends the reading. With `inferEventTypeFromName`, an event
    // without "@actionType" whose name holds a "." calls an external object.
    static NQResult<std::optional<Events>>
    eventDescriptorArrayFromMetadata(NQReadContext& context, const NQValue& metadata,
                                     const std::vector<std::string>& componentActionMetadataKeyPath,
                                     UIDescriptorPlaces places, bool inferEventTypeFromName,
                                     NQEventType defaultEventType);

    // One event, and its look and action-bar placement for the places given.
    static NQResult<std::shared_ptr<NQEventDescriptor>>
    eventDescriptorFromMetadata(NQReadContext& context, const NQValue& metadata,
                                const std::vector<std::string>& componentActionMetadataKeyPath,
                                std::shared_ptr<NQActionUIDescriptor>* actionUIDescriptor,
                                std::shared_ptr<NQActionBarUIDescriptor>* actionBarUIDescriptor,
                                bool inferEventTypeFromName, NQEventType defaultEventType);

    // "normal", with that case, is Normal; anything else or none is Composite.
    static NQActionErrorHandlingMode actionErrorHandlingModeFromMetadata(std::optional<std::string_view> mode);
};
