#include "NQFoundation/keychain/NQInMemoryKeyChainStore.h"

#include <algorithm>

NQInMemoryKeyChainStore::ItemName NQInMemoryKeyChainStore::itemName(std::string_view key,
                                                                     std::optional<std::string_view> service,
                                                                     std::optional<std::string_view> accessGroup) {
    return {std::string(service.value_or("")), std::string(accessGroup.value_or("")), std::string(key)};
}

NQResult<std::optional<std::string>> NQInMemoryKeyChainStore::stringForKey(std::string_view key,
                                                                           std::optional<std::string_view> service,
                                                                           std::optional<std::string_view> accessGroup,
                                                                           const NQValue& attributes) {
    auto wanted = attributeTexts(attributes);
    if (!wanted) {
        return NQFailure(wanted.error());
    }
    std::scoped_lock lock(_mutex);
    auto found = _items.find(itemName(key, service, accessGroup));
    if (found == _items.end()) {
        return std::optional<std::string>();
    }
    const auto& stored = found->second.attributes;
    bool matches = std::ranges::all_of(*wanted, [&](const auto& attribute) {
        return std::ranges::find(stored, attribute) != stored.end();
    });
    return matches ? std::optional(found->second.value) : std::nullopt;
}

std::optional<NQError> NQInMemoryKeyChainStore::setString(std::string_view value, std::string_view key,
                                                          std::optional<std::string_view> service,
                                                          std::optional<std::string_view> accessGroup,
                                                          const NQValue& attributes) {
    auto texts = attributeTexts(attributes);
    if (!texts) {
        return texts.error();
    }
    std::scoped_lock lock(_mutex);
    _items[itemName(key, service, accessGroup)] = Item{std::string(value), std::move(*texts)};
    return std::nullopt;
}

std::optional<NQError> NQInMemoryKeyChainStore::removeItemForKey(std::string_view key,
                                                                 std::optional<std::string_view> service,
                                                                 std::optional<std::string_view> accessGroup) {
    std::scoped_lock lock(_mutex);
    _items.erase(itemName(key, service, accessGroup));
    return std::nullopt;
}

std::optional<NQError> NQInMemoryKeyChainStore::removeAllItemsWithKeysMatching(
    const KeyPredicate& predicate, std::optional<std::string_view> service,
    std::optional<std::string_view> accessGroup) {
    const std::string serviceName(service.value_or(""));
    const std::string groupName(accessGroup.value_or(""));
    std::scoped_lock lock(_mutex);
    std::erase_if(_items, [&](const auto& entry) {
        const auto& [itemService, itemGroup, itemKey] = entry.first;
        return itemService == serviceName && itemGroup == groupName && predicate(itemKey);
    });
    return std::nullopt;
}

std::size_t NQInMemoryKeyChainStore::count() const {
    std::scoped_lock lock(_mutex);
    return _items.size();
}
