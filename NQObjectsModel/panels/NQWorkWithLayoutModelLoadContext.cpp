#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"

#include "NQObjectsModel/actions/NQActionBarUIDescriptor.h"
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"

NQWorkWithLayoutModelLoadContext::NQWorkWithLayoutModelLoadContext(
    std::shared_ptr<NQApplicationSettings> applicationSettings, NQDataElementsByName dataElementsByName,
    EventsByName eventsByName, ActionsUIByName actionsUIByName, ActionsBarUIByName actionsBarUIByName)
    : _applicationSettings(std::move(applicationSettings)),
      _dataElementsByName(std::move(dataElementsByName)), _eventsByName(std::move(eventsByName)),
      _actionsUIByName(std::move(actionsUIByName)), _actionsBarUIByName(std::move(actionsBarUIByName)) {}

bool NQWorkWithLayoutModelLoadContext::metadataVersionIsAtLeast(std::string_view version) const {
    if (!_applicationSettings || !_applicationSettings->version()) {
        return false;
    }
    if (!_lastVersionAsked || _lastVersionAsked->first != version) {
        _lastVersionAsked.emplace(std::string(version), NQApplicationHelper::compareMetadataVersion(
                                                            *_applicationSettings->version(), version) != -1);
    }
    return _lastVersionAsked->second;
}
