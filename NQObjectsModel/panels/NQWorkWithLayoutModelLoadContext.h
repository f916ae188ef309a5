#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class NQActionBarUIDescriptor;
class NQActionUIDescriptor;
class NQApplicationSettings;
class NQEventDescriptor;

// What every layout element reader receives while one panel's (or
// section's) layouts are read: the application's settings, the panel's data
// elements and events by name, and the look and action-bar placement of its
// actions by event name. Elements keep what they look up here, never the
// context itself, which goes once the layouts are read.
class NQWorkWithLayoutModelLoadContext : public NQObject {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutModelLoadContext)

    using EventsByName = std::map<std::string, std::shared_ptr<NQEventDescriptor>, std::less<>>;
    using ActionsUIByName = std::map<std::string, std::shared_ptr<NQActionUIDescriptor>, std::less<>>;
    using ActionsBarUIByName = std::map<std::string, std::shared_ptr<NQActionBarUIDescriptor>, std::less<>>;

    NQWorkWithLayoutModelLoadContext(std::shared_ptr<NQApplicationSettings> applicationSettings,
                                     NQDataElementsByName dataElementsByName, EventsByName eventsByName = {},
                                     ActionsUIByName actionsUIByName = {},
                                     ActionsBarUIByName actionsBarUIByName = {});

    // None when the load has read no settings.
    const std::shared_ptr<NQApplicationSettings>& applicationSettings() const { return _applicationSettings; }
    const NQDataElementsByName& dataElementsByName() const { return _dataElementsByName; }
    // Empty when the panel has none.
    const EventsByName& eventsByName() const { return _eventsByName; }
    const ActionsUIByName& actionsUIByName() const { return _actionsUIByName; }
    const ActionsBarUIByName& actionsBarUIByName() const { return _actionsBarUIByName; }

    // Whether the application's metadata is of that version or later; never
    // without settings or a version in them. The answer for the version last
    // asked is kept: every table of the panel asks the same. Like the rest of
    // the context, for the one reader of the panel.
    bool metadataVersionIsAtLeast(std::string_view version) const;

private:
    std::shared_ptr<NQApplicationSettings> _applicationSettings;
    NQDataElementsByName _dataElementsByName;
    EventsByName _eventsByName;
    ActionsUIByName _actionsUIByName;
    ActionsBarUIByName _actionsBarUIByName;
    mutable std::optional<std::pair<std::string, bool>> _lastVersionAsked;
};
