#include "NQFoundation/keychain/NQSecretServiceKeyChainStore.h"

#include <libsecret/secret.h>

#include <algorithm>
#include <vector>

namespace {

// The item attributes that name an item; the caller's attributes are kept
// beside them under a prefix, so that they can never change an item's name.
constexpr const char* schemaAttribute = "xdg:schema";
constexpr const char* schemaName = "com.lumaris.NQKeyChainStore";
constexpr const char* serviceAttribute = "service";
constexpr const char* keyAttribute = "account";
constexpr const char* accessGroupAttribute = "accessGroup";
constexpr std::string_view callerAttributePrefix = "attribute.";

using TextPairs = std::vector<std::pair<std::string, std::string>>;

struct GErrorOwner {
    GError* error = nullptr;
    ~GErrorOwner() {
        if (error) {
            g_error_free(error);
        }
    }
    GError** out() { return &error; }
    std::string message() const { return error && error->message ? error->message : "unknown failure"; }
};

struct HashTableOwner {
    GHashTable* table;
    ~HashTableOwner() { g_hash_table_unref(table); }
};

// The attributes of an item name, with or without the caller's attributes.
TextPairs itemAttributes(std::string_view key, std::optional<std::string_view> service,
                         std::optional<std::string_view> accessGroup, const TextPairs& callerAttributes = {}) {
    TextPairs attributes = {
        {schemaAttribute, schemaName},
        {serviceAttribute, std::string(service.value_or(""))},
        {accessGroupAttribute, std::string(accessGroup.value_or(""))},
    };
    attributes.emplace_back(keyAttribute, std::string(key));
    for (const auto& [name, value] : callerAttributes) {
        attributes.emplace_back(std::string(callerAttributePrefix) + name, value);
    }
    return attributes;
}

// The attributes of every item of a service and group.
TextPairs collectionAttributes(std::optional<std::string_view> service, std::optional<std::string_view> accessGroup) {
    return {
        {schemaAttribute, schemaName},
        {serviceAttribute, std::string(service.value_or(""))},
        {accessGroupAttribute, std::string(accessGroup.value_or(""))},
    };
}

HashTableOwner hashTable(const TextPairs& pairs) {
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    for (const auto& [name, value] : pairs) {
        g_hash_table_insert(table, g_strdup(name.c_str()), g_strdup(value.c_str()));
    }
    return {table};
}

TextPairs textPairs(GHashTable* table) {
    TextPairs pairs;
    GHashTableIter iterator;
    gpointer name = nullptr;
    gpointer value = nullptr;
    g_hash_table_iter_init(&iterator, table);
    while (g_hash_table_iter_next(&iterator, &name, &value)) {
        pairs.emplace_back(static_cast<const char*>(name), static_cast<const char*>(value));
    }
    std::ranges::sort(pairs);
    return pairs;
}

std::string attributeValue(GHashTable* table, const char* name) {
    const auto* value = static_cast<const char*>(g_hash_table_lookup(table, name));
    return value ? value : "";
}

NQError unavailableError(const std::string& reason) {
    return NQError::errorWithDomain(NQKeyChainStoreErrorDomain, NQKeyChainStoreServiceUnavailableError,
                                    "No Secret Service answers on the session bus: " + reason);
}

NQError operationError(std::string_view operation, const GErrorOwner& failure) {
    if (failure.error && failure.error->domain == G_DBUS_ERROR &&
        (failure.error->code == G_DBUS_ERROR_SERVICE_UNKNOWN || failure.error->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER ||
         failure.error->code == G_DBUS_ERROR_DISCONNECTED || failure.error->code == G_DBUS_ERROR_NO_REPLY)) {
        return unavailableError(failure.message());
    }
    return NQError::errorWithDomain(NQKeyChainStoreErrorDomain, NQKeyChainStoreOperationFailedError,
                                    "The keychain could not " + std::string(operation) + ": " + failure.message());
}

} // namespace

struct NQSecretServiceKeyChainStore::Connection {
    SecretService* service = nullptr;

    ~Connection() {
        if (service) {
            g_object_unref(service);
        }
    }

    // Removes the items among `items` (a list of SecretItem) that `shouldRemove` accepts.
    template <typename Predicate>
    std::optional<NQError> removeItems(GList* items, Predicate shouldRemove) {
        std::optional<NQError> failure;
        for (GList* entry = items; entry; entry = entry->next) {
            auto* item = static_cast<SecretItem*>(entry->data);
            GHashTable* attributes = secret_item_get_attributes(item);
            bool remove = shouldRemove(attributes);
            g_hash_table_unref(attributes);
            GErrorOwner error;
            if (remove && !failure && !secret_item_delete_sync(item, nullptr, error.out())) {
                failure = operationError("remove an item", error);
            }
        }
        g_list_free_full(items, g_object_unref);
        return failure;
    }

    NQResult<GList*> search(const TextPairs& attributes) {
        HashTableOwner query = hashTable(attributes);
        GErrorOwner error;
        auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK);
        GList* items = secret_service_search_sync(service, nullptr, query.table, flags, nullptr, error.out());
        if (error.error) {
            g_list_free_full(items, g_object_unref);
            return NQFailure(operationError("search its items", error));
        }
        return items;
    }
};

std::shared_ptr<NQSecretServiceKeyChainStore> NQSecretServiceKeyChainStore::create() {
    return std::make_shared<NQSecretServiceKeyChainStore>(ConstructionKey());
}

NQSecretServiceKeyChainStore::NQSecretServiceKeyChainStore(ConstructionKey) {}

NQSecretServiceKeyChainStore::~NQSecretServiceKeyChainStore() = default;

NQResult<NQSecretServiceKeyChainStore::Connection*> NQSecretServiceKeyChainStore::connection() {
    if (_connection) {
        return _connection.get();
    }
    GErrorOwner error;
    SecretService* service =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, error.out());
    if (!service) {
        return NQFailure(unavailableError(error.message()));
    }
    // A session bus that goes away must fail the keychain's operations, not end the process.
    g_dbus_connection_set_exit_on_close(g_dbus_proxy_get_connection(G_DBUS_PROXY(service)), FALSE);
    _connection = std::make_unique<Connection>();
    _connection->service = service;
    return _connection.get();
}

NQResult<std::optional<std::string>> NQSecretServiceKeyChainStore::stringForKey(
    std::string_view key, std::optional<std::string_view> service, std::optional<std::string_view> accessGroup,
    const NQValue& attributes) {
    auto callerAttributes = attributeTexts(attributes);
    if (!callerAttributes) {
        return NQFailure(callerAttributes.error());
    }
    std::scoped_lock lock(_mutex);
    auto connected = connection();
    if (!connected) {
        return NQFailure(connected.error());
    }
    HashTableOwner query = hashTable(itemAttributes(key, service, accessGroup, *callerAttributes));
    GErrorOwner error;
    SecretValue* value = secret_service_lookup_sync((*connected)->service, nullptr, query.table, nullptr, error.out());
    if (error.error) {
        if (value) {
            secret_value_unref(value);
        }
        return NQFailure(forgetConnectionAfter(operationError("read an item", error)));
    }
    if (!value) {
        return std::optional<std::string>();
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    std::string text(bytes, length);
    secret_value_unref(value);
    return std::optional(std::move(text));
}

std::optional<NQError> NQSecretServiceKeyChainStore::setString(std::string_view value, std::string_view key,
                                                               std::optional<std::string_view> service,
                                                               std::optional<std::string_view> accessGroup,
                                                               const NQValue& attributes) {
    auto callerAttributes = attributeTexts(attributes);
    if (!callerAttributes) {
        return callerAttributes.error();
    }
    std::scoped_lock lock(_mutex);
    auto connected = connection();
    if (!connected) {
        return connected.error();
    }
    Connection& bus = **connected;
    TextPairs stored = itemAttributes(key, service, accessGroup, *callerAttributes);
    HashTableOwner storedTable = hashTable(stored);
    std::string label(service.value_or(""));
    label += label.empty() ? "" : ": ";
    label += key;
    SecretValue* secret = secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain");
    GErrorOwner error;
    bool written = secret_service_store_sync(bus.service, nullptr, storedTable.table, SECRET_COLLECTION_DEFAULT,
                                             label.c_str(), secret, nullptr, error.out());
    secret_value_unref(secret);
    if (!written) {
        return forgetConnectionAfter(operationError("write an item", error));
    }
    // The store replaced an item with the same attributes; an item of the
    // same name written with other attributes is now stale.
    auto items = bus.search(itemAttributes(key, service, accessGroup));
    if (!items) {
        return forgetConnectionAfter(items.error());
    }
    std::ranges::sort(stored);
    return bus.removeItems(*items, [&](GHashTable* itemAttributes) { return textPairs(itemAttributes) != stored; });
}

std::optional<NQError> NQSecretServiceKeyChainStore::removeItemForKey(std::string_view key,
                                                                      std::optional<std::string_view> service,
                                                                      std::optional<std::string_view> accessGroup) {
    std::scoped_lock lock(_mutex);
    auto connected = connection();
    if (!connected) {
        return connected.error();
    }
    auto items = (*connected)->search(itemAttributes(key, service, accessGroup));
    if (!items) {
        return forgetConnectionAfter(items.error());
    }
    return (*connected)->removeItems(*items, [](GHashTable*) { return true; });
}

std::optional<NQError> NQSecretServiceKeyChainStore::removeAllItemsWithKeysMatching(
    const KeyPredicate& predicate, std::optional<std::string_view> service,
    std::optional<std::string_view> accessGroup) {
    std::scoped_lock lock(_mutex);
    auto connected = connection();
    if (!connected) {
        return connected.error();
    }
    auto items = (*connected)->search(collectionAttributes(service, accessGroup));
    if (!items) {
        return forgetConnectionAfter(items.error());
    }
    return (*connected)->removeItems(*items, [&](GHashTable* attributes) {
        return predicate(attributeValue(attributes, keyAttribute));
    });
}

NQError NQSecretServiceKeyChainStore::forgetConnectionAfter(NQError error) {
    if (error.code() == NQKeyChainStoreServiceUnavailableError) {
        _connection.reset();
    }
    return error;
}
