#pragma once

#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQClientInformation.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"
#include "NQObjectsModel/application/NQSchemeURLConverter.h"
#include "NQObjectsModel/application/NQUndocumentedConfig+Switches.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelInternalOptionals.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/resources/NQImageInternalCache.h"
#include "support/NQScopedState.h"

#include <memory>
#include <string>
#include <utility>

// Guards of the library's process-wide state (see NQScopedState.h).

// The current model, and the host's optionals of the model.
using NQScopedCurrentModel = NQScopedSetting<NQModel::currentModel, NQModel::setCurrentModel>;
using NQScopedInternalOptionals = NQScopedSetting<NQModel::internalOptionals, NQModel::setInternalOptionals>;

// The services registered with the library, whatever the test registers:
// those registered before come back at the end, the others go (the alert
// service is chosen again on its next use).
class NQScopedObjectsModelServices {
public:
    NQScopedObjectsModelServices()
        : _applicationStorage(registered(NQObjectsModelServices::applicationStorageService)),
          _controlModel(registered(NQObjectsModelServices::controlModelService)),
          _expressionEvaluator(registered(NQObjectsModelServices::expressionEvaluatorService)),
          _debugger(NQObjectsModelServices::debuggerService()),
          _security(NQObjectsModelServices::securityService()) {}
    ~NQScopedObjectsModelServices() {
        NQObjectsModelServices::resetForTesting();
        NQObjectsModelServices::registerApplicationStorageService(_applicationStorage);
        NQObjectsModelServices::registerControlModelService(_controlModel);
        NQObjectsModelServices::registerExpressionEvaluatorService(_expressionEvaluator);
        NQObjectsModelServices::registerDebuggerModelService(_debugger);
        NQObjectsModelServices::registerSecurityService(_security);
    }
    NQScopedObjectsModelServices(const NQScopedObjectsModelServices&) = delete;
    NQScopedObjectsModelServices& operator=(const NQScopedObjectsModelServices&) = delete;

private:
    // A required service, or none while it is not registered.
    template <typename Service>
    static std::shared_ptr<Service> registered(std::shared_ptr<Service> (*read)()) {
        try {
            return read();
        } catch (const NQServiceNotInitializedException&) {
            return nullptr;
        }
    }

    std::shared_ptr<NQApplicationStorageService> _applicationStorage;
    std::shared_ptr<NQControlModelService> _controlModel;
    std::shared_ptr<NQExpressionEvaluatorService> _expressionEvaluator;
    std::shared_ptr<NQDebuggerModelService> _debugger;
    std::shared_ptr<NQSecurityService> _security;
};

// The same, starting with no service registered.
class NQScopedNoObjectsModelServices : public NQScopedObjectsModelServices {
public:
    NQScopedNoObjectsModelServices() { NQObjectsModelServices::resetForTesting(); }
};

// Every value computed once per process (bundle switches, embedded
// application, mini-program state, model file base name, internal image
// answers, keychain migration), computed afresh in the scope and forgotten
// at its end.
inline void NQForgetComputedValues() {
    NQUndocumentedConfig::resetForTesting();
    resetUndocumentedConfigLibrarySwitchesForTesting();
    NQMiniProgramsHelper::resetForTesting();
    NQApplication::resetEmbeddedApplicationForTesting();
    NQModelManager::resetModelFileBaseNameForTesting();
    NQImageInternalCache::resetForTesting();
    NQClientInformation::resetMigrationForTesting();
}
using NQScopedComputedValues = NQScopedDefaults<NQForgetComputedValues>;

// The extensions of the application load and of requests: none in the scope
// but those the test registers, none at its end.
using NQScopedLoaderExtensions =
    NQScopedDefaults<NQApplication::resetApplicationModelLoaderExtensionsForTesting>;
using NQScopedURLRequestExtensions =
    NQScopedDefaults<NQApplicationHelper::resetURLRequestExtensionsForTesting>;

// The converter of a scheme; the one before (or none) again at the end.
class NQScopedURLConverter : public NQScopedState {
public:
    NQScopedURLConverter(const std::string& scheme, std::shared_ptr<NQSchemeURLConverter> converter)
        : NQScopedState([scheme, previous = NQEntityHelper::urlConverterForNQScheme(scheme)] {
              NQEntityHelper::registerNSURLConverter(previous, scheme);
          }) {
        NQEntityHelper::registerNSURLConverter(std::move(converter), scheme);
    }
};
