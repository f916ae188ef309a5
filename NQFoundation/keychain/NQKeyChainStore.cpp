#include "NQFoundation/keychain/NQKeyChainStore.h"

#include "NQFoundation/keychain/NQSecretServiceKeyChainStore.h"

#include <mutex>

const std::string NQKeyChainStoreErrorDomain = "NQKeyChainStoreErrorDomain";
const std::string NQKeyChainStoreAccessibleAttribute = "accessible";
const std::string NQKeyChainStoreAccessibleAlways = "always";

namespace {

constexpr std::string_view privateKeyPrefix = "NQPrivateAccessGroup::";

struct DefaultStoreSlot {
    std::mutex mutex;
    std::shared_ptr<NQKeyChainStore> store;
};

DefaultStoreSlot& defaultStoreSlot() {
    static DefaultStoreSlot slot;
    return slot;
}

} // namespace

std::string NQKeyChainStore::simulatorPrivateAccessGroupKeyFor(std::string_view key) {
    std::string privateKey(privateKeyPrefix);
    privateKey += key;
    return privateKey;
}

bool NQKeyChainStore::isSimulatorPrivateAccessGroupKey(std::string_view key) {
    return key.starts_with(privateKeyPrefix);
}

std::shared_ptr<NQKeyChainStore> NQKeyChainStore::defaultStore() {
    DefaultStoreSlot& slot = defaultStoreSlot();
    std::scoped_lock lock(slot.mutex);
    if (!slot.store) {
        slot.store = NQSecretServiceKeyChainStore::create();
    }
    return slot.store;
}

void NQKeyChainStore::setDefaultStore(std::shared_ptr<NQKeyChainStore> store) {
    DefaultStoreSlot& slot = defaultStoreSlot();
    std::scoped_lock lock(slot.mutex);
    slot.store.swap(store);
}

NQResult<std::vector<std::pair<std::string, std::string>>> NQKeyChainStore::attributeTexts(const NQValue& attributes) {
    std::vector<std::pair<std::string, std::string>> texts;
    if (attributes.isAbsent() || attributes.isNull()) {
        return texts;
    }
    if (!attributes.isDictionary()) {
        return NQFailure(NQError::errorWithDomain(NQKeyChainStoreErrorDomain, NQKeyChainStoreInvalidAttributeError,
                                                  "Keychain item attributes must be a dictionary."));
    }
    for (const NQValueMember& member : attributes.members()) {
        std::string text;
        if (member.value.isString()) {
            text = member.value.stringView();
        } else if (member.value.isBoolean()) {
            text = *member.value.asBoolean() ? "true" : "false";
        } else if (member.value.isNumber()) {
            text = member.value.description();
        } else {
            return NQFailure(NQError::errorWithDomain(
                NQKeyChainStoreErrorDomain, NQKeyChainStoreInvalidAttributeError,
                "The keychain item attribute '" + std::string(member.key) + "' is not a string, number or Boolean."));
        }
        texts.emplace_back(std::string(member.key), std::move(text));
    }
    return texts;
}
