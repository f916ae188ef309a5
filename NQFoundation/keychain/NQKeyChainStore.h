#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Errors of the keychain.
extern const std::string NQKeyChainStoreErrorDomain;

enum : int64_t {
    // No keychain answers (no session bus, or no Secret Service on it).
    NQKeyChainStoreServiceUnavailableError = 1,
    // The keychain answered, but refused or failed the operation.
    NQKeyChainStoreOperationFailedError = 2,
    // An item attribute that is not a string, number or Boolean, or whose name is reserved.
    NQKeyChainStoreInvalidAttributeError = 3,
};

// Item attribute saying when an item may be read, and its value for an item
// that every process of the user may read at any time.
extern const std::string NQKeyChainStoreAccessibleAttribute;
extern const std::string NQKeyChainStoreAccessibleAlways;

// String secrets by key, within a service (none: the items of no service)
// and an access group (none: the items of no group). A key, a service and a
// group name one item; writing an existing item replaces its value.
//
// Attributes are a dictionary of extra item attributes (string, number or
// Boolean values): a write stores them with the item, a read finds only an
// item carrying them. Values are secrets: implementations never log them and
// never keep them in a file in the clear.
class NQKeyChainStore {
public:
    using KeyPredicate = std::function<bool(std::string_view key)>;

    virtual ~NQKeyChainStore() = default;

    // The item's value; none when there is no such item.
    virtual NQResult<std::optional<std::string>> stringForKey(std::string_view key,
                                                              std::optional<std::string_view> service,
                                                              std::optional<std::string_view> accessGroup,
                                                              const NQValue& attributes = {}) = 0;
    virtual std::optional<NQError> setString(std::string_view value, std::string_view key,
                                             std::optional<std::string_view> service,
                                             std::optional<std::string_view> accessGroup,
                                             const NQValue& attributes = {}) = 0;
    // Removing an item that does not exist is no error.
    virtual std::optional<NQError> removeItemForKey(std::string_view key, std::optional<std::string_view> service,
                                                    std::optional<std::string_view> accessGroup = std::nullopt) = 0;
    // Removes every item of the service and group whose key the predicate accepts.
    virtual std::optional<NQError> removeAllItemsWithKeysMatching(const KeyPredicate& predicate,
                                                                  std::optional<std::string_view> service,
                                                                  std::optional<std::string_view> accessGroup) = 0;

    // The private form of a key: an item that belongs to this application
    // alone, kept apart from the item of the plain key, which the
    // applications of one maker share.
    static std::string simulatorPrivateAccessGroupKeyFor(std::string_view key);
    static bool isSimulatorPrivateAccessGroupKey(std::string_view key);

    // The process's keychain: the desktop keychain (the Secret Service on the
    // session bus) unless a store was set. Safe from any thread.
    static std::shared_ptr<NQKeyChainStore> defaultStore();
    // Replaces the process's keychain; none brings back the desktop keychain.
    static void setDefaultStore(std::shared_ptr<NQKeyChainStore> store);

protected:
    // The attributes as text pairs, in dictionary order; an error for a value
    // that is not a string, number or Boolean, or for a non-dictionary.
    static NQResult<std::vector<std::pair<std::string, std::string>>> attributeTexts(const NQValue& attributes);
};
