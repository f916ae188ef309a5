#pragma once

#include "NQFoundation/keychain/NQInMemoryKeyChainStore.h"
#include "NQObjectsModel/application/NQClientInformation.h"
#include "NQObjectsModel/model/NQModel.h"
#include "model/NQModelTestSupport.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "model/userdata/NQUserDataTestSupport.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQScopedState.h"

#include <memory>
#include <optional>

namespace nqtest {

// A current model of a loaded application on its server, with user data in a
// temporary folder and an in-memory keychain, for one test; the keychain
// migration starts afresh and is forgotten afterwards.
class ScopedServicesModel {
public:
    explicit ScopedServicesModel(ApplicationModelSpec spec = {})
        : _keychain(std::make_shared<NQInMemoryKeyChainStore>()),
          _model(NQModel::create(nullptr, makeApplicationModel(spec), NQValue())), _current(_model) {}

    const std::shared_ptr<NQModel>& model() const { return _model; }
    const std::shared_ptr<NQInMemoryKeyChainStore>& keychain() const { return _keychain; }

private:
    ScopedStorageService _storage;
    std::shared_ptr<NQInMemoryKeyChainStore> _keychain;
    NQScopedDefaultKeyChainStore _defaultKeychain{_keychain};
    NQScopedDefaults<NQClientInformation::resetMigrationForTesting> _migration;
    std::shared_ptr<NQModel> _model;
    NQScopedCurrentModel _current;
};

} // namespace nqtest
