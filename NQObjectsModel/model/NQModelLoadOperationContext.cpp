/*
 * Keeps one load's state behind two independent mutexes, one for the application, model and error,
 * the other for the keyed objects. Getters copy under the lock, so no caller holds a reference
 * into the guarded members, though a copied pointer still shares its object, which these locks do
 * not cover. The font accessors convert between a typed map and one keyed object, and leave the
 * locking to the keyed-object methods.
 */
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"

const std::string NQDownloadedCustomFontsByFileNameKey = "NQDownloadedCustomFontsByFileName";

NQModelLoadOperationContext::NQModelLoadOperationContext(std::shared_ptr<NQApplication> applicationToLoad)
    : _applicationToLoad(std::move(applicationToLoad)) {}

std::shared_ptr<NQApplication> NQModelLoadOperationContext::applicationToLoad() const {
    std::scoped_lock lock(_stateMutex);
    return _applicationToLoad;
}

void NQModelLoadOperationContext::setApplicationToLoad(std::shared_ptr<NQApplication> application) {
    std::scoped_lock lock(_stateMutex);
    _applicationToLoad = std::move(application);
}

std::shared_ptr<NQApplicationModel> NQModelLoadOperationContext::applicationModel() const {
    std::scoped_lock lock(_stateMutex);
    return _applicationModel;
}

void NQModelLoadOperationContext::internalSetLoadedApplicationModel(
    std::shared_ptr<NQApplicationModel> applicationModel) {
    std::scoped_lock lock(_stateMutex);
    _applicationModel = std::move(applicationModel);
}

std::optional<NQError> NQModelLoadOperationContext::error() const {
    std::scoped_lock lock(_stateMutex);
    return _error;
}

// Replaces whatever is held, and none clears it; a caller that wants to keep the first error
// checks error() beforehand, as the font installation does.
void NQModelLoadOperationContext::setError(std::optional<NQError> error) {
    std::scoped_lock lock(_stateMutex);
    _error = std::move(error);
}

void NQModelLoadOperationContext::setModelObject(NQValue object, std::string_view key) {
    std::scoped_lock lock(_modelObjectsMutex);
    if (object.isAbsent()) {
        if (auto found = _modelObjects.find(key); found != _modelObjects.end()) {
            _modelObjects.erase(found);
        }
        return;
    }
    _modelObjects.insert_or_assign(std::string(key), std::move(object));
}

NQValue NQModelLoadOperationContext::modelObjectForKey(std::string_view key) const {
    std::scoped_lock lock(_modelObjectsMutex);
    if (auto found = _modelObjects.find(key); found != _modelObjects.end()) {
        return found->second;
    }
    return {};
}

std::optional<std::map<std::string, std::filesystem::path>>
NQModelLoadOperationContext::downloadedCustomFontsByFileName() const {
    // Works on the returned value after the lock is released; holding _modelObjectsMutex across
    // this call would deadlock, as std::mutex is not recursive.
    NQValue fonts = modelObjectForKey(NQDownloadedCustomFontsByFileNameKey);
    if (!fonts.isDictionary()) {
        return std::nullopt;
    }
    std::map<std::string, std::filesystem::path> result;
    for (const NQValueMember& member : fonts.members()) {
        auto path = member.value.asString();
        // One value that is not a string rejects the whole table, so a caller never gets a partial
        // font list.
        if (!path) {
            return std::nullopt;
        }
        result.emplace(std::string(member.key), std::filesystem::path(*path));
    }
    return result;
}

void NQModelLoadOperationContext::setDownloadedCustomFontsByFileName(
    const std::optional<std::map<std::string, std::filesystem::path>>& fonts) {
    NQValueDictionaryBuilder table;
    if (fonts) {
        for (const auto& [fileName, path] : *fonts) {
            table.set(fileName, NQValue::string(path.string()));
        }
    }
    // With none given the entry still exists, so the getter then answers an empty map, not
    // nullopt.
    setModelObject(table.build(), NQDownloadedCustomFontsByFileNameKey);
}
