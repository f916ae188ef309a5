#include "NQObjectsModel/model/NQModel.h"

#include "NQFoundation/bundle/NQPropertyListSerialization.h"
#include "NQFoundation/keychain/NQKeyChainStore.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQApplicationStorageService.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view zmwSecurePrefix = "NQSecureData::";
constexpr std::string_view zmwSharedSecureDataFileName = "nq.shareddata.plist";
// The keychain services of the prototyping-host mode: one for the host's
// shared store, and one per prototyped application for its private store.
constexpr std::string_view zmwSharedStoreService = "NQSecureData.shared";
constexpr std::string_view zmwPrivateStoreServicePrefix = "NQSecureData.private.";

std::shared_ptr<NQKeyChainStore> keychain() { return NQKeyChainStore::defaultStore(); }

std::string privateKey(std::string_view key) { return NQKeyChainStore::simulatorPrivateAccessGroupKeyFor(key); }

bool isKnownMode(NQSecureDataSharing shared) {
    return shared == NQSecureDataSharing::Private || shared == NQSecureDataSharing::Shared ||
           shared == NQSecureDataSharing::Either;
}

// ---- The plain shared store of earlier versions ----

struct PlainSharedStore {
    std::mutex mutex; // also the lock of the shared store's operations
    bool loaded = false;
    NQValue values;
};

PlainSharedStore& plainSharedStore() {
    static PlainSharedStore store;
    return store;
}

void loadPlainSharedStoreLocked(PlainSharedStore& store) {
    if (store.loaded) {
        return;
    }
    store.loaded = true;
    store.values = NQValue::dictionary({});
    if (auto path = NQModel::zmwSharedSecureDataFilePath()) {
        auto contents = NQPropertyListSerialization::propertyListWithContentsOfFile(*path);
        if (contents && contents->isDictionary()) {
            store.values = *contents;
        }
    }
}

void savePlainSharedStoreLocked(PlainSharedStore& store) {
    if (!store.loaded) {
        return;
    }
    if (auto path = NQModel::zmwSharedSecureDataFilePath()) {
        NQPropertyListSerialization::writePropertyListToFile(store.values, NQPropertyListFormat::XML, *path);
    }
}

// Removes the key from the plain store (saved when it was there); answers the value it held.
std::optional<std::string> takePlainSharedValueLocked(PlainSharedStore& store, std::string_view key) {
    loadPlainSharedStoreLocked(store);
    if (!store.values.contains(key)) {
        return std::nullopt;
    }
    std::optional<std::string> value;
    if (auto text = store.values[key].asString()) {
        value = std::string(*text);
    }
    NQValueDictionaryBuilder builder(store.values);
    builder.remove(key);
    store.values = builder.build();
    savePlainSharedStoreLocked(store);
    return value;
}

void requirePrototypingHostMode() {
    if (auto exception = NQModel::zmwSharedValidationException()) {
        throw *exception;
    }
}

} // namespace

// ---- Normal mode ----

NQResult<std::optional<std::string>> NQModel::readSecureItem(std::string_view key,
                                                             std::optional<std::string_view> domain,
                                                             NQSecureDataSharing shared, const NQValue& attributes) {
    auto store = keychain();
    switch (shared) {
    case NQSecureDataSharing::Private:
        return store->stringForKey(privateKey(key), domain, std::nullopt, attributes);
    case NQSecureDataSharing::Shared:
        return store->stringForKey(key, domain, std::nullopt, attributes);
    case NQSecureDataSharing::Either: {
        auto value = store->stringForKey(privateKey(key), domain, std::nullopt, attributes);
        if (!value || *value) {
            return value;
        }
        return store->stringForKey(key, domain, std::nullopt, attributes);
    }
    }
    return std::optional<std::string>();
}

NQResult<std::optional<std::string>> NQModel::secureDataForKey(std::string_view key,
                                                               std::optional<std::string_view> domain,
                                                               NQSecureDataSharing shared,
                                                               const NQValue& attributes) {
    if (NQUtilities::isZMW()) {
        return readZMWSecureItem(key, domain, shared);
    }
    return readSecureItem(key, domain, shared, attributes);
}

NQResult<std::optional<std::string>>
NQModel::secureDataForKeySharedTypes(std::string_view key, std::optional<std::string_view> domain,
                                     std::span<const NQSecureDataSharing> sharedTypes) {
    constexpr std::array<NQSecureDataSharing, 1> either = {NQSecureDataSharing::Either};
    for (NQSecureDataSharing shared : sharedTypes.empty() ? std::span<const NQSecureDataSharing>(either) : sharedTypes) {
        auto value = secureDataForKey(key, domain, shared);
        if (!value || *value) {
            return value;
        }
    }
    return std::optional<std::string>();
}

std::optional<NQError> NQModel::setSecureData(const std::optional<std::string>& value, std::string_view key,
                                              std::optional<std::string_view> domain, NQSecureDataSharing shared,
                                              const NQValue& attributes) {
    if (NQUtilities::isZMW()) {
        return writeZMWSecureItem(value, key, domain, shared);
    }
    if (!value) {
        return removeSecureDataForKey(key, domain, shared);
    }
    auto store = keychain();
    std::string itemKey;
    switch (shared) {
    case NQSecureDataSharing::Private:
        itemKey = privateKey(key);
        break;
    case NQSecureDataSharing::Shared:
        itemKey = std::string(key);
        break;
    case NQSecureDataSharing::Either: {
        // Where the value already is: the private form, then the shared one.
        itemKey = privateKey(key);
        auto inPrivate = store->stringForKey(itemKey, domain, std::nullopt);
        if (!inPrivate) {
            return inPrivate.error();
        }
        if (!*inPrivate) {
            auto inShared = store->stringForKey(key, domain, std::nullopt);
            if (!inShared) {
                return inShared.error();
            }
            if (*inShared) {
                itemKey = std::string(key);
            }
        }
        break;
    }
    default:
        return std::nullopt;
    }
    return store->setString(*value, itemKey, domain, std::nullopt, attributes);
}

std::optional<NQError> NQModel::removeSecureDataForKey(std::string_view key, std::optional<std::string_view> domain,
                                                       NQSecureDataSharing shared) {
    if (NQUtilities::isZMW()) {
        return writeZMWSecureItem(std::nullopt, key, domain, shared);
    }
    auto store = keychain();
    switch (shared) {
    case NQSecureDataSharing::Private:
        return store->removeItemForKey(privateKey(key), domain);
    case NQSecureDataSharing::Shared:
        return store->removeItemForKey(key, domain);
    case NQSecureDataSharing::Either:
        if (auto error = store->removeItemForKey(privateKey(key), domain)) {
            return error;
        }
        return store->removeItemForKey(key, domain);
    }
    return std::nullopt;
}

std::optional<NQError> NQModel::removeAllSecureDataForDomain(std::optional<std::string_view> domain,
                                                             NQSecureDataSharing shared) {
    if (NQUtilities::isZMW()) {
        return NQError::defaultNQErrorWithDeveloperDescription("Not implemented in ZMW, cannot remove all secure keys");
    }
    NQKeyChainStore::KeyPredicate matches;
    switch (shared) {
    case NQSecureDataSharing::Private:
        matches = [](std::string_view key) { return NQKeyChainStore::isSimulatorPrivateAccessGroupKey(key); };
        break;
    case NQSecureDataSharing::Shared:
        matches = [](std::string_view key) { return !NQKeyChainStore::isSimulatorPrivateAccessGroupKey(key); };
        break;
    default:
        matches = [](std::string_view) { return true; };
        break;
    }
    return keychain()->removeAllItemsWithKeysMatching(matches, domain, std::nullopt);
}

NQResult<bool> NQModel::nqKeychainStoreHasKey(std::string_view key, std::optional<std::string_view> domain) {
    auto value = keychain()->stringForKey(key, domain, std::nullopt);
    if (!value) {
        return NQFailure(value.error());
    }
    return value->has_value();
}

// ---- Prototyping-host mode ----

std::optional<std::string> NQModel::zmwUserDataKeyWithSecurePrefix(std::string_view baseKey) {
    if (!NQUtilities::isZMW()) {
        return std::nullopt;
    }
    return std::string(zmwSecurePrefix) + std::string(baseKey);
}

std::optional<std::string> NQModel::zmwUserDataKeyForSecureDataKey(std::string_view key,
                                                                   std::optional<std::string_view> domain,
                                                                   bool securePrefix) {
    if (!NQUtilities::isZMW()) {
        return std::nullopt;
    }
    std::string baseKey = domain ? std::string(*domain) + "::" + std::string(key) : std::string(key);
    return securePrefix ? zmwUserDataKeyWithSecurePrefix(baseKey) : std::optional(std::move(baseKey));
}

std::optional<NQException> NQModel::zmwSharedValidationException() {
    if (NQUtilities::isZMW()) {
        return std::nullopt;
    }
    return NQException("NSInternalInconsistencyException",
                       "NQModelZMWSecureDataOptionals are only valid if NQUtilities.isZMW");
}

std::optional<std::filesystem::path> NQModel::zmwSharedSecureDataFilePath() {
    auto folder = NQObjectsModelServices::applicationStorageService()->applicationDocumentsDirectory();
    if (!folder || folder->empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(*folder) / zmwSharedSecureDataFileName;
}

NQValue NQModel::zmwSharedSecureData() {
    PlainSharedStore& store = plainSharedStore();
    std::scoped_lock lock(store.mutex);
    loadPlainSharedStoreLocked(store);
    return store.values;
}

void NQModel::saveZMWSharedSecureData() {
    PlainSharedStore& store = plainSharedStore();
    std::scoped_lock lock(store.mutex);
    savePlainSharedStoreLocked(store);
}

void NQModel::resetZMWSharedSecureDataForTesting() {
    PlainSharedStore& store = plainSharedStore();
    std::scoped_lock lock(store.mutex);
    store.loaded = false;
    store.values = NQValue();
}

NQResult<std::optional<std::string>> NQModel::zmwSharedSecureDataForKey(std::string_view key) {
    requirePrototypingHostMode();
    PlainSharedStore& store = plainSharedStore();
    std::scoped_lock lock(store.mutex);
    auto value = keychain()->stringForKey(key, zmwSharedStoreService, std::nullopt);
    if (!value || *value) {
        return value;
    }
    // A value an earlier version kept in the clear moves to the keychain.
    std::optional<std::string> plain = takePlainSharedValueLocked(store, key);
    if (plain) {
        if (auto error = keychain()->setString(*plain, key, zmwSharedStoreService, std::nullopt)) {
            return NQFailure(*error);
        }
    }
    return plain;
}

std::optional<NQError> NQModel::setZMWSharedSecureData(const std::optional<std::string>& value, std::string_view key) {
    requirePrototypingHostMode();
    PlainSharedStore& store = plainSharedStore();
    std::scoped_lock lock(store.mutex);
    takePlainSharedValueLocked(store, key);
    if (!value) {
        return keychain()->removeItemForKey(key, zmwSharedStoreService);
    }
    return keychain()->setString(*value, key, zmwSharedStoreService, std::nullopt);
}

std::optional<NQError> NQModel::removeZMWSharedSecureDataForKey(std::string_view key) {
    return setZMWSharedSecureData(std::nullopt, key);
}

std::string NQModel::zmwPrivateStoreService() const {
    return std::string(zmwPrivateStoreServicePrefix) + NQApplicationHelper::applicationKey(applicationModel());
}

NQResult<std::optional<std::string>> NQModel::readZMWSecureItem(std::string_view key,
                                                                std::optional<std::string_view> domain,
                                                                NQSecureDataSharing shared) {
    const std::string baseKey = *zmwUserDataKeyForSecureDataKey(key, domain, false);
    const std::string privateStoreKey = *zmwUserDataKeyWithSecurePrefix(baseKey);
    auto readPrivate = [&]() -> NQResult<std::optional<std::string>> {
        const std::string service = zmwPrivateStoreService();
        auto value = keychain()->stringForKey(privateStoreKey, service, std::nullopt);
        if (!value || *value) {
            return value;
        }
        // Earlier versions kept the private store in the user data, in the clear.
        NQValue plain = getUserDataForKey(privateStoreKey);
        if (plain.isAbsent()) {
            return value;
        }
        std::optional<std::string> text;
        if (auto string = plain.asString()) {
            text = std::string(*string);
            if (auto error = keychain()->setString(*text, privateStoreKey, service, std::nullopt)) {
                return NQFailure(*error);
            }
        }
        removeUserDataForKey(privateStoreKey);
        return text;
    };
    switch (shared) {
    case NQSecureDataSharing::Private:
        return readPrivate();
    case NQSecureDataSharing::Shared:
        return zmwSharedSecureDataForKey(baseKey);
    case NQSecureDataSharing::Either: {
        auto value = readPrivate();
        if (!value || *value) {
            return value;
        }
        return zmwSharedSecureDataForKey(baseKey);
    }
    }
    return std::optional<std::string>();
}

std::optional<NQError> NQModel::writeZMWSecureItem(const std::optional<std::string>& value, std::string_view key,
                                                   std::optional<std::string_view> domain,
                                                   NQSecureDataSharing shared) {
    if (!isKnownMode(shared)) {
        return std::nullopt;
    }
    const std::string baseKey = *zmwUserDataKeyForSecureDataKey(key, domain, false);
    const std::string privateStoreKey = *zmwUserDataKeyWithSecurePrefix(baseKey);
    const std::string service = zmwPrivateStoreService();
    auto writePrivate = [&]() -> std::optional<NQError> {
        removeUserDataForKey(privateStoreKey);
        if (!value) {
            return keychain()->removeItemForKey(privateStoreKey, service);
        }
        return keychain()->setString(*value, privateStoreKey, service, std::nullopt);
    };
    if (shared == NQSecureDataSharing::Private) {
        return writePrivate();
    }
    if (shared == NQSecureDataSharing::Shared) {
        return setZMWSharedSecureData(value, baseKey);
    }
    if (!value) {
        if (auto error = writePrivate()) {
            return error;
        }
        return setZMWSharedSecureData(std::nullopt, baseKey);
    }
    // Either: where the value already is, the private store first, else the private store.
    auto inPrivate = readZMWSecureItem(key, domain, NQSecureDataSharing::Private);
    if (!inPrivate) {
        return inPrivate.error();
    }
    if (!*inPrivate) {
        auto inShared = zmwSharedSecureDataForKey(baseKey);
        if (!inShared) {
            return inShared.error();
        }
        if (*inShared) {
            return setZMWSharedSecureData(value, baseKey);
        }
    }
    return writePrivate();
}
