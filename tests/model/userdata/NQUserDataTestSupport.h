#pragma once

#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace nqtest {

// Registers an application-storage service whose folders lie in a fresh
// temporary folder, for one test; the service registered before comes back
// afterwards (or none, when there was none).
class ScopedStorageService {
public:
    ScopedStorageService() : _folder(*NQTemporaryFolder::create("nq-storage")) {
        try {
            _previous = NQObjectsModelServices::applicationStorageService();
        } catch (const NQServiceNotInitializedException&) {
        }
        _service = std::make_shared<NQXDGApplicationStorageService>(_folder.path() / "data", _folder.path() / "caches");
        NQObjectsModelServices::registerApplicationStorageService(_service);
    }
    ~ScopedStorageService() {
        if (_previous) {
            NQObjectsModelServices::registerApplicationStorageService(_previous);
        } else {
            NQObjectsModelServices::resetForTesting();
        }
    }
    ScopedStorageService(const ScopedStorageService&) = delete;
    ScopedStorageService& operator=(const ScopedStorageService&) = delete;

    const std::shared_ptr<NQXDGApplicationStorageService>& service() const { return _service; }
    const std::filesystem::path& folder() const { return _folder.path(); }

private:
    NQTemporaryFolder _folder;
    std::shared_ptr<NQApplicationStorageService> _previous;
    std::shared_ptr<NQXDGApplicationStorageService> _service;
};

} // namespace nqtest
