#pragma once

#include "NQFoundation/keychain/NQKeyChainStore.h"

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

// A keychain that keeps its items in memory for the life of the object, for
// hosts and tests that must not reach the desktop keychain. It follows the
// desktop keychain's rules: items by key, service and group, attributes
// stored with an item and matched on reads.
class NQInMemoryKeyChainStore final : public NQKeyChainStore {
public:
    NQResult<std::optional<std::string>> stringForKey(std::string_view key, std::optional<std::string_view> service,
                                                      std::optional<std::string_view> accessGroup,
                                                      const NQValue& attributes = {}) override;
    std::optional<NQError> setString(std::string_view value, std::string_view key,
                                     std::optional<std::string_view> service,
                                     std::optional<std::string_view> accessGroup,
                                     const NQValue& attributes = {}) override;
    std::optional<NQError> removeItemForKey(std::string_view key, std::optional<std::string_view> service,
                                            std::optional<std::string_view> accessGroup = std::nullopt) override;
    std::optional<NQError> removeAllItemsWithKeysMatching(const KeyPredicate& predicate,
                                                          std::optional<std::string_view> service,
                                                          std::optional<std::string_view> accessGroup) override;

    // How many items the store holds.
    std::size_t count() const;

private:
    // Service, group, key; none and empty are the same.
    using ItemName = std::tuple<std::string, std::string, std::string>;
    struct Item {
        std::string value;
        std::vector<std::pair<std::string, std::string>> attributes;
    };
    static ItemName itemName(std::string_view key, std::optional<std::string_view> service,
                             std::optional<std::string_view> accessGroup);

    mutable std::mutex _mutex;
    std::map<ItemName, Item> _items;
};
