#pragma once

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/services/NQLoggerService.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"
#include "NQObjectsModel/application/NQUndocumentedConfig+Switches.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"
#include "support/NQRecordingLogger.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nqapplicationtest {

// For one test: a main bundle with the given information dictionary, user
// defaults in a fresh file, an application-storage service with its folders
// in the same fresh folder, no current model, and every value computed once
// per process (bundle switches, embedded application, mini-program state)
// forgotten before and after.
class NQApplicationEnvironment {
public:
    explicit NQApplicationEnvironment(std::vector<std::pair<std::string, NQValue>> info = {})
        : _folder(makeFolder()) {
        NQBundle::setMainBundle(
            NQBundle::bundleWithInfoDictionary(_folder.path() / "App", NQValue::dictionary(std::move(info))));
        _userDefaults = std::make_shared<NQUserDefaults>(_folder.path() / "defaults.plist");
        NQUserDefaults::setStandardUserDefaults(_userDefaults);
        NQObjectsModelServices::registerApplicationStorageService(
            std::make_shared<NQXDGApplicationStorageService>(_folder.path() / "data",
                                                             _folder.path() / "caches"));
        forgetComputedValues();
    }
    ~NQApplicationEnvironment() {
        NQBundle::setMainBundle(nullptr);
        NQUserDefaults::setStandardUserDefaults(nullptr);
        NQModel::setCurrentModel(nullptr);
        NQObjectsModelServices::resetForTesting();
        NQUtilities::resetSwitches();
        forgetComputedValues();
    }
    NQApplicationEnvironment(const NQApplicationEnvironment&) = delete;
    NQApplicationEnvironment& operator=(const NQApplicationEnvironment&) = delete;

    const std::filesystem::path& folder() const { return _folder.path(); }
    std::filesystem::path cachesFolder() const { return _folder.path() / "caches"; }
    const std::shared_ptr<NQUserDefaults>& userDefaults() const { return _userDefaults; }

    static void forgetComputedValues() {
        NQUndocumentedConfig::resetForTesting();
        resetUndocumentedConfigLibrarySwitchesForTesting();
        NQMiniProgramsHelper::resetForTesting();
        NQApplication::resetEmbeddedApplicationForTesting();
    }

private:
    static NQTemporaryFolder makeFolder() {
        auto folder = NQTemporaryFolder::create("nq-application-test");
        if (!folder) {
            throw std::runtime_error(folder.error().description());
        }
        return std::move(*folder);
    }

    NQTemporaryFolder _folder;
    std::shared_ptr<NQUserDefaults> _userDefaults;
};

// Removes the logger again at the end of a test.
class NQRecordingLoggerScope {
public:
    NQRecordingLoggerScope() : _logger(NQRecordingLogger::install()) {}
    ~NQRecordingLoggerScope() { NQFoundationServices::setLoggerService(nullptr); }
    NQRecordingLoggerScope(const NQRecordingLoggerScope&) = delete;
    NQRecordingLoggerScope& operator=(const NQRecordingLoggerScope&) = delete;

    std::vector<std::string> messages() const { return _logger->messages(); }

private:
    std::shared_ptr<NQRecordingLogger> _logger;
};

} // namespace nqapplicationtest
