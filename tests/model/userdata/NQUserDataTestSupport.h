#pragma once

#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace nqtest {

// Registers an application-storage service whose folders lie in a fresh
// temporary folder, for one test; the services registered before come back
// afterwards.
class ScopedStorageService {
public:
    ScopedStorageService()
        : _folder(*NQTemporaryFolder::create("nq-storage")),
          _service(std::make_shared<NQXDGApplicationStorageService>(_folder.path() / "data",
                                                                    _folder.path() / "caches")) {
        NQObjectsModelServices::registerApplicationStorageService(_service);
    }

    const std::shared_ptr<NQXDGApplicationStorageService>& service() const { return _service; }
    const std::filesystem::path& folder() const { return _folder.path(); }

private:
    NQTemporaryFolder _folder;
    NQScopedObjectsModelServices _services;
    std::shared_ptr<NQXDGApplicationStorageService> _service;
};

} // namespace nqtest
