#include "NQObjectsModel/application/NQApplicationDescriptor.h"

#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"

std::optional<std::string> NQApplicationDescriptor::appName() const {
    std::shared_ptr<NQApplicationEntryPoint> entryPoint = appEntryPoint();
    if (!entryPoint) {
        return std::nullopt;
    }
    NQValue title = entryPoint->valueForAppEntryPointProperty(NQAppEntryPointProperty::appTitle);
    if (std::optional<std::string_view> text = title.asString()) {
        return std::string(*text);
    }
    return entryPoint->appEntryPointName();
}

std::shared_ptr<NQApplicationEntryPoint> NQApplicationDescriptor::appEntryPoint() const {
    if (_mainEntryPointIndex >= _entryPoints.size()) {
        return nullptr;
    }
    return _entryPoints[_mainEntryPointIndex];
}
