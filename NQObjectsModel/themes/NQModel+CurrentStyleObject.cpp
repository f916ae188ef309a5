// The model's style object in force: chosen among the knowledge base's
// design systems and themes, a theme giving way to its dark theme while the
// user interface counts as dark.

#include "NQObjectsModel/model/NQModel.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"

std::shared_ptr<NQStyleKBObject> NQModel::currentStyleObject() {
    {
        std::scoped_lock lock(_mutex);
        if (_currentStyleObject) {
            return _currentStyleObject;
        }
    }
    std::shared_ptr<NQStyleKBObject> computed = computeStyleObject();
    std::scoped_lock lock(_mutex);
    if (!_currentStyleObject) {
        _currentStyleObject = computed;
        _currentStyleObjectIsRuntime = false;
    }
    return _currentStyleObject;
}

bool NQModel::currentStyleObjectIsRuntime() const {
    std::scoped_lock lock(_mutex);
    return _currentStyleObjectIsRuntime;
}

std::shared_ptr<NQStyleKBObject> NQModel::computeStyleObject() const {
    std::shared_ptr<NQKBObjectsModel> container = appModel();
    std::shared_ptr<NQApplicationModel> application = applicationModel();
    std::shared_ptr<NQStyleKBObject> chosen;
    if (container && application) {
        if (const auto& settings = application->settings(); settings && settings->styleObjectName()) {
            chosen = container->styleKBObjectForName(*settings->styleObjectName());
        }
        if (!chosen && application->mainEntryPoint()) {
            if (auto themeName = NQUtilities::nonEmptyStringFromObject(
                    application->mainEntryPoint()->valueForAppEntryPointProperty(
                        NQAppEntryPointProperty::appThemeName))) {
                chosen = container->styleKBObjectForName(*themeName);
            }
        }
    }
    if (!chosen) {
        chosen = NQTheme::defaultTheme();
    }
    auto theme = std::dynamic_pointer_cast<NQTheme>(chosen);
    if (container && theme && theme->darkThemeName() && userInterfaceCountsAsDark()) {
        if (auto dark = container->themeForName(*theme->darkThemeName())) {
            chosen = dark;
        }
    }
    return chosen;
}

// The host reports appearance changes at run time (NQDevice and
// onExecutionEnvironmentDarkUIStyleChanged), so the device's appearance counts
// wherever the application follows the preferred colour scheme.
bool NQModel::userInterfaceCountsAsDark() const {
    std::shared_ptr<NQApplicationModel> application = applicationModel();
    if (!application) {
        return NQDevice::isDarkAppearance();
    }
    if (application->applicationEntryPointPreferredColorSchemeEnabled()) {
        return NQDevice::isDarkAppearance();
    }
    return application->applicationEntryPointResolvedBaseColorScheme() ==
           NQApplicationModel::BaseColorScheme::dark;
}

void NQModel::setCurrentStyleObject(std::shared_ptr<NQStyleKBObject> styleObject) {
    if (!NQIsMainThread()) {
        std::weak_ptr<NQModel> weakSelf = sharedAs<NQModel>();
        nq_dispatch_on_main_queue([weakSelf, styleObject = std::move(styleObject)]() mutable {
            if (auto self = weakSelf.lock()) {
                self->setCurrentStyleObject(std::move(styleObject));
            }
        });
        return;
    }
    std::shared_ptr<NQStyleKBObject> previous;
    {
        std::scoped_lock lock(_mutex);
        if (_currentStyleObject == styleObject) {
            return;
        }
        previous = _currentStyleObject;
        if (styleObject) {
            _currentStyleObjectIsRuntime = true;
        }
        _currentStyleObject = styleObject;
    }
    if (currentModel().get() != this) {
        return;
    }
    if (currentStyleObject() != previous) {
        // The current image catalogue depends on the style object.
        if (auto container = appModel(); container && container->resources()) {
            container->resources()->onCurrentStyleObjectChanged();
        }
        if (previous) {
            NQNotificationCenter::defaultCenter()->postNotification(
                NQModelDidChangeCurrentStyleObjectNotification, shared_from_this());
        }
    }
}

void NQModel::onExecutionEnvironmentDarkUIStyleChanged() {
    {
        std::scoped_lock lock(_mutex);
        if (_currentStyleObjectIsRuntime || !_currentStyleObject ||
            !std::dynamic_pointer_cast<NQTheme>(_currentStyleObject)) {
            return;
        }
    }
    setCurrentStyleObject(nullptr);
}
