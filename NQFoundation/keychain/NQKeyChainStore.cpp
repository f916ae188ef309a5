#include "NQFoundation/keychain/NQKeyChainStore.h"

#include "NQFoundation/keychain/NQSecretServiceKeyChainStore.h"
#include "NQFoundation/threading/NQGuardedSlot.h"

const std::string NQKeyChainStoreErrorDomain = "NQKeyChainStoreErrorDomain";
const std::string NQKeyChainStoreAccessibleAttribute = "accessible";
const std::string NQKeyChainStoreAccessibleAlways = "always";

namespace {

constexpr std::string_view privateKeyPrefix = "NQPrivateAccessGroup::";

NQGuardedSlot<std::shared_ptr<NQKeyChainStore>>& defaultStoreSlot() {
    static NQGuardedSlot<std::shared_ptr<NQKeyChainStore>> slot;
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
    return defaultStoreSlot().getOrMake([] { return NQSecretServiceKeyChainStore::create(); });
}

void NQKeyChainStore::setDefaultStore(std::shared_ptr<NQKeyChainStore> store) {
    defaultStoreSlot().set(std::move(store));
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
