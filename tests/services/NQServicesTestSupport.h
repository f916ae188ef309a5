#pragma once

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/keychain/NQInMemoryKeyChainStore.h"
#include "NQObjectsModel/application/NQClientInformation.h"
#include "NQObjectsModel/model/NQModel.h"
#include "model/NQModelTestSupport.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "model/userdata/NQUserDataTestSupport.h"

#include <memory>
#include <optional>

namespace nqtest {

// A current model of a loaded application on its server, with user data in a
// temporary folder and an in-memory keychain, for one test; the device and
// the keychain migration start afresh and are reset afterwards.
class ScopedServicesModel {
public:
    explicit ScopedServicesModel(ApplicationModelSpec spec = {})
        : _keychain(std::make_shared<NQInMemoryKeyChainStore>()),
          _model(NQModel::create(nullptr, makeApplicationModel(spec), NQValue())), _current(_model) {
        NQKeyChainStore::setDefaultStore(_keychain);
        NQClientInformation::resetMigrationForTesting();
    }
    ~ScopedServicesModel() {
        NQKeyChainStore::setDefaultStore(nullptr);
        NQClientInformation::resetMigrationForTesting();
        NQDevice::reset();
    }
    ScopedServicesModel(const ScopedServicesModel&) = delete;
    ScopedServicesModel& operator=(const ScopedServicesModel&) = delete;

    const std::shared_ptr<NQModel>& model() const { return _model; }
    const std::shared_ptr<NQInMemoryKeyChainStore>& keychain() const { return _keychain; }

private:
    ScopedStorageService _storage;
    std::shared_ptr<NQInMemoryKeyChainStore> _keychain;
    std::shared_ptr<NQModel> _model;
    ScopedCurrentModel _current;
};

} // namespace nqtest
