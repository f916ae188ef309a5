#pragma once

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nqapplicationtest {

// For one test: a main bundle with the given information dictionary, user
// defaults in a fresh file, an application-storage service with its folders
// in the same fresh folder, no current model, the prototyping switches off,
// and every value computed once per process (bundle switches, embedded
// application, mini-program state) forgotten before and after.
class NQApplicationEnvironment {
public:
    explicit NQApplicationEnvironment(std::vector<std::pair<std::string, NQValue>> info = {})
        : _folder(makeFolder()), _mainBundle(NQBundle::bundleWithInfoDictionary(
                                     _folder.path() / "App", NQValue::dictionary(std::move(info)))),
          _userDefaults(std::make_shared<NQUserDefaults>(_folder.path() / "defaults.plist")),
          _standardUserDefaults(_userDefaults) {
        NQObjectsModelServices::registerApplicationStorageService(
            std::make_shared<NQXDGApplicationStorageService>(_folder.path() / "data",
                                                             _folder.path() / "caches"));
    }

    const std::filesystem::path& folder() const { return _folder.path(); }
    std::filesystem::path cachesFolder() const { return _folder.path() / "caches"; }
    const std::shared_ptr<NQUserDefaults>& userDefaults() const { return _userDefaults; }

private:
    static NQTemporaryFolder makeFolder() {
        auto folder = NQTemporaryFolder::create("nq-application-test");
        if (!folder) {
            throw std::runtime_error(folder.error().description());
        }
        return std::move(*folder);
    }

    NQTemporaryFolder _folder;
    NQScopedMainBundle _mainBundle;
    std::shared_ptr<NQUserDefaults> _userDefaults;
    NQScopedStandardUserDefaults _standardUserDefaults;
    NQScopedObjectsModelServices _services;
    NQScopedCurrentModel _currentModel;
    NQScopedUtilitiesSwitches _switches;
    NQScopedComputedValues _computedValues;
};

} // namespace nqapplicationtest
