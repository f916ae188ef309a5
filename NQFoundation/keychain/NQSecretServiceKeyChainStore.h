#pragma once

#include "NQFoundation/keychain/NQKeyChainStore.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

// The desktop keychain: items of the Secret Service (the freedesktop.org
// interface of GNOME Keyring, KeePassXC and others) in its default
// collection, on the user's session bus (DBUS_SESSION_BUS_ADDRESS, else the
// bus of XDG_RUNTIME_DIR). Where no Secret Service answers, every operation
// fails with NQKeyChainStoreServiceUnavailableError; nothing falls back to a
// file. The connection is made on first use and tried again after a failure.
class NQSecretServiceKeyChainStore final : public NQKeyChainStore {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    static std::shared_ptr<NQSecretServiceKeyChainStore> create();
    explicit NQSecretServiceKeyChainStore(ConstructionKey);
    ~NQSecretServiceKeyChainStore() override;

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

private:
    struct Connection;
    // The connection, made when there is none yet; its failure is the
    // service-unavailable error. Called with _mutex held.
    NQResult<Connection*> connection();
    // A lost service is connected again on the next call. Called with _mutex held.
    NQError forgetConnectionAfter(NQError error);

    // One operation at a time on the connection.
    std::mutex _mutex;
    std::unique_ptr<Connection> _connection;
};
