/*
 * Keeps a model's user data as one dictionary in memory, backed by a property-list file in the
 * application's support folder. Public methods take _mutex and then call the helpers ending in
 * Locked, which expect it held; std::mutex is not recursive, so a helper must not call back into a
 * locking method. An absent _userData means "not loaded yet", while an empty dictionary means
 * "loaded, nothing there". Changes build a new dictionary, replace the old one and write the file
 * before the lock is released.
 */
#include "NQObjectsModel/model/NQModel.h"

#include "NQFoundation/bundle/NQPropertyListSerialization.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/services/NQLog.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQApplicationStorageService.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"

#include <system_error>

namespace {

constexpr std::string_view userDataFileName = "nq.userdata.plist";

// An empty folder is treated like none: joining it with the file name would give the relative path
// "nq.userdata.plist", which resolves against the process's working directory.
std::optional<std::filesystem::path> fileInFolder(const std::optional<std::string>& folder) {
    if (!folder || folder->empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(*folder) / userDataFileName;
}

// The error_code overload does not throw; a path that cannot be examined counts as missing, and so
// does a directory of that name.
bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

NQValue emptyDictionary() { return NQValue::dictionary({}); }

// The dictionary of a user-data file; an empty one, logged, when the file
// cannot be read as a dictionary.
NQValue readUserDataFile(const std::filesystem::path& path) {
    NQResult<NQValue> contents = NQPropertyListSerialization::propertyListWithContentsOfFile(path);
    // A list that parses but has another root, such as an array, is rejected too, because callers
    // index the result by key. The empty dictionary returned instead counts as loaded, so later
    // reads do not try the file again.
    if (!contents || !contents->isDictionary()) {
        NQLog::logMessage("Could not load user data", 0, 3, true);
        return emptyDictionary();
    }
    return *contents;
}

} // namespace

// Reads the field directly because applicationModel() would lock _mutex a second time. The result
// is null for a model around a bare container.
std::shared_ptr<NQApplication> NQModel::userDataApplicationLocked() const { return _applicationModel; }

std::optional<std::filesystem::path> NQModel::userDataFilePath(bool createDirectory) const {
    std::shared_ptr<NQApplication> application;
    {
        // The lock covers just the copy of the pointer. The shared_ptr keeps the application alive
        // while the storage service is asked without the lock.
        std::scoped_lock lock(_mutex);
        application = userDataApplicationLocked();
    }
    if (!application) {
        return std::nullopt;
    }
    auto storage = NQObjectsModelServices::applicationStorageService();
    return fileInFolder(storage->applicationAppSupportDirectoryForApplication(application, createDirectory));
}

std::vector<std::filesystem::path> NQModel::legacyUserDataFilePath() const {
    std::shared_ptr<NQApplication> application;
    {
        std::scoped_lock lock(_mutex);
        application = userDataApplicationLocked();
    }
    std::vector<std::filesystem::path> paths;
    if (!application) {
        return paths;
    }
    auto storage = NQObjectsModelServices::applicationStorageService();
    for (const auto& folder : {storage->applicationDocumentsDirectoryForApplication(application, false),
                               storage->applicationCachesDirectoryForApplication(application, false)}) {
        // A folder the service does not give is skipped, so the result holds zero to two paths.
        // Whether a file exists there is not checked.
        if (auto path = fileInFolder(folder)) {
            paths.push_back(std::move(*path));
        }
    }
    return paths;
}

// Replaces whatever is in memory, and leaves _userData a dictionary on each way out, which is what
// stops ensureUserDataLoadedLocked from loading again.
void NQModel::loadUserDataLocked() {
    // The paths ask the storage service, not the model: the lock is held.
    std::shared_ptr<NQApplication> application = userDataApplicationLocked();
    if (!application) {
        _userData = emptyDictionary();
        return;
    }
    auto storage = NQObjectsModelServices::applicationStorageService();
    std::optional<std::filesystem::path> current =
        fileInFolder(storage->applicationAppSupportDirectoryForApplication(application, false));
    // A file in the support folder ends the search even if it turns out unreadable; the older
    // folders are then not consulted.
    if (current && fileExists(*current)) {
        _userData = readUserDataFile(*current);
        return;
    }
    for (const auto& folder : {storage->applicationDocumentsDirectoryForApplication(application, false),
                               storage->applicationCachesDirectoryForApplication(application, false)}) {
        std::optional<std::filesystem::path> legacy = fileInFolder(folder);
        if (!legacy || !fileExists(*legacy)) {
            continue;
        }
        // Tracks where the file lies at the moment: the old place until the move succeeds, the new
        // one afterwards, so the read below works in both cases.
        std::filesystem::path from = *legacy;
        // Asked again with true because the destination folder has to exist for the move; the
        // lookup above passed false so that merely looking creates nothing.
        std::optional<std::filesystem::path> to =
            fileInFolder(storage->applicationAppSupportDirectoryForApplication(application, true));
        NQResult<void> moved = to ? NQFiles::moveItem(from, *to, false)
                                  : NQResult<void>(NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
                                        "The application has no application-support folder.")));
        if (moved) {
            from = *to;
        } else {
            NQLog::logMessage(NQLog::messageWithFormat("Could not move user data: %@", {moved.error().description()}),
                              0, 4, true);
        }
        // After a failed move the old file is still read. The support folder then has no file yet,
        // so a later load tries the move again unless a save has written one there first.
        _userData = readUserDataFile(from);
        // The first file found wins. With files in both documents and caches, the caches one is
        // neither read nor moved.
        return;
    }
    _userData = emptyDictionary();
}

void NQModel::ensureUserDataLoadedLocked() {
    if (_userData.isAbsent()) {
        loadUserDataLocked();
    }
}

void NQModel::saveUserDataLocked() {
    std::shared_ptr<NQApplication> application = userDataApplicationLocked();
    // Absent data was never loaded, so there is nothing to write. Without an application there is
    // no folder, and the values stay in memory.
    if (_userData.isAbsent() || !application) {
        return;
    }
    auto storage = NQObjectsModelServices::applicationStorageService();
    std::optional<std::filesystem::path> path =
        fileInFolder(storage->applicationAppSupportDirectoryForApplication(application, true));
    if (!path) {
        NQLog::logMessage("Could not save user data: the application has no application-support folder", 0, 3,
                          true);
        return;
    }
    // The values may be secrets of the host: the log names the file and the
    // error, never the dictionary.
    if (std::optional<NQError> error =
            NQPropertyListSerialization::writePropertyListToFile(_userData, NQPropertyListFormat::XML, *path)) {
        NQLog::logMessage(NQLog::messageWithFormat("Invalid model user data type in: %@ (%@)",
                                                   {path->string(), error->localizedDescription()}),
                          0, 3, true);
    }
}

// Reads again even when data is already loaded, so values in memory that were not saved are
// replaced.
void NQModel::loadUserData() {
    std::scoped_lock lock(_mutex);
    loadUserDataLocked();
}

void NQModel::saveUserData() {
    std::scoped_lock lock(_mutex);
    saveUserDataLocked();
}

NQValue NQModel::userData() {
    std::scoped_lock lock(_mutex);
    ensureUserDataLoadedLocked();
    return _userData;
}

NQValue NQModel::getUserDataForKey(std::string_view key) {
    std::scoped_lock lock(_mutex);
    ensureUserDataLoadedLocked();
    // Returned by value, so the caller holds nothing that points into _userData once the lock is
    // gone.
    return _userData[key];
}

void NQModel::setUserData(const NQValue& value, std::string_view key) {
    std::scoped_lock lock(_mutex);
    ensureUserDataLoadedLocked();
    NQValueDictionaryBuilder builder(_userData);
    // Starting from {a: 1}, a null for "a" gives {}. This path saves even when the key was not
    // there, unlike removeUserDataForKey.
    if (value.isAbsent() || value.isNull()) {
        builder.remove(key);
    } else {
        builder.set(key, value);
    }
    _userData = builder.build();
    // Saving under the lock keeps file writes in the same order as the changes in memory; other
    // users of this model's lock wait for the disk.
    saveUserDataLocked();
}

void NQModel::removeUserDataForKey(std::string_view key) {
    std::scoped_lock lock(_mutex);
    ensureUserDataLoadedLocked();
    // Leaving early avoids rewriting an unchanged file.
    if (!_userData.contains(key)) {
        return;
    }
    NQValueDictionaryBuilder builder(_userData);
    builder.remove(key);
    _userData = builder.build();
    saveUserDataLocked();
}
