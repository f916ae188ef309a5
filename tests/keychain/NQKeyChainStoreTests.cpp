/*
 * Holds the key chain stores to one contract, run once against the desktop's Secret Service in a
 * test keyring and once against memory. The fixture picks the store by the test parameter, and its
 * read and write helpers turn store errors into test failures, leaving the tests to compare
 * values. Two further tests concern the Secret Service store alone: its answers when no service
 * can be reached, and whether a stored secret turns up in a file on disk.
 */
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/keychain/NQInMemoryKeyChainStore.h"
#include "NQFoundation/keychain/NQKeyChainStore.h"
#include "NQFoundation/keychain/NQSecretServiceKeyChainStore.h"
#include "keychain/NQTestKeyring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using nqtest::NQTestKeyring;

namespace {

// The same contract, run against the desktop keychain of the test keyring
// and against the in-memory store.
enum class StoreKind { SecretService, InMemory };

// An item is found by key, service and group together. The keyring is shared, so tests stay apart
// by using service names of their own and not by starting from an empty store.
class NQKeyChainStoreContractTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::SecretService) {
            // A failed assertion in SetUp keeps the test body from running, so no test goes on to
            // use a null _store.
            ASSERT_TRUE(NQTestKeyring::shared());
            _store = NQSecretServiceKeyChainStore::create();
        } else {
            _store = std::make_shared<NQInMemoryKeyChainStore>();
        }
    }

    // A service name of this test's own.
    static std::string service(std::string_view name) { return NQTestKeyring::serviceForCurrentTest(name); }

    // A missing item is an ordinary answer, std::nullopt. A store error also returns std::nullopt
    // but records a failure first, so a test that expects nothing can't pass by way of an error.
    std::optional<std::string> read(std::string_view key, std::optional<std::string_view> service,
                                    std::optional<std::string_view> group = std::nullopt,
                                    const NQValue& attributes = {}) {
        auto value = _store->stringForKey(key, service, group, attributes);
        EXPECT_TRUE(value.has_value()) << value.error().description();
        return value ? *value : std::nullopt;
    }

    void write(std::string_view value, std::string_view key, std::optional<std::string_view> service,
               std::optional<std::string_view> group = std::nullopt, const NQValue& attributes = {}) {
        // Writing and removing report through an optional error: empty means success, which is why
        // success is checked with EXPECT_FALSE.
        std::optional<NQError> error = _store->setString(value, key, service, group, attributes);
        EXPECT_FALSE(error) << error->description();
    }

    std::shared_ptr<NQKeyChainStore> _store;
};

TEST_P(NQKeyChainStoreContractTest, WritesReadsReplacesAndRemovesAnItem) {
    const std::string svc = service("svc");
    EXPECT_EQ(read("token", svc), std::nullopt);
    write("first", "token", svc);
    EXPECT_EQ(read("token", svc), "first");
    // The second write must replace the first, not add an item beside it. Its text has characters
    // beyond ASCII and signs that a careless encoding of fields could split on.
    write("sécond ✓ with = & + signs", "token", svc);
    EXPECT_EQ(read("token", svc), "sécond ✓ with = & + signs");

    EXPECT_FALSE(_store->removeItemForKey("token", svc));
    EXPECT_EQ(read("token", svc), std::nullopt);
    EXPECT_FALSE(_store->removeItemForKey("token", svc)) << "removing a missing item is no error";
}

TEST_P(NQKeyChainStoreContractTest, KeyServiceAndGroupNameOneItem) {
    const std::string a = service("a");
    const std::string b = service("b");
    // This item is stored without a service, so the test's own name has to go into the key to keep
    // it apart from other items in the shared keyring.
    const std::string plainKey = service("key-without-service");
    const std::string privateKey = NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("k");
    write("plain", plainKey, std::nullopt);
    write("service a", "k", a);
    write("service b", "k", b);
    // Differs from the "service a" item in its group alone, so both must exist side by side.
    write("group g", "k", a, "g");
    write("private", privateKey, a);

    EXPECT_EQ(read(plainKey, std::nullopt), "plain");
    EXPECT_EQ(read(plainKey, ""), "plain") << "no service and the empty service are the same";
    EXPECT_EQ(read(plainKey, a), std::nullopt);
    EXPECT_EQ(read("k", a), "service a");
    EXPECT_EQ(read("k", b), "service b");
    EXPECT_EQ(read("k", a, "g"), "group g");
    EXPECT_EQ(read(privateKey, a), "private");
    EXPECT_EQ(read("K", a), std::nullopt) << "keys compare exactly";

    // Removing without a group takes the item that has none and leaves the one in group g, as well
    // as the same key under the other service.
    EXPECT_FALSE(_store->removeItemForKey("k", a));
    EXPECT_EQ(read("k", a), std::nullopt);
    EXPECT_EQ(read("k", a, "g"), "group g");
    EXPECT_EQ(read("k", b), "service b");
    EXPECT_EQ(read(privateKey, a), "private");
    EXPECT_FALSE(_store->removeItemForKey(plainKey, std::nullopt));
}

TEST_P(NQKeyChainStoreContractTest, AttributesAreStoredWithTheItemAndMatchedOnReads) {
    const std::string svc = service("deviceinfo");
    NQValue always = NQValue::dictionary(
        {{NQKeyChainStoreAccessibleAttribute, NQValue::string(NQKeyChainStoreAccessibleAlways)}});
    write("2", "level", svc, std::nullopt, always);
    EXPECT_EQ(read("level", svc, std::nullopt, always), "2");
    EXPECT_EQ(read("level", svc), "2") << "a read without attributes finds the item";
    NQValue other = NQValue::dictionary({{NQKeyChainStoreAccessibleAttribute, NQValue::string("whenUnlocked")}});
    // Attributes given to a read narrow it: a differing value hides the item, while leaving them
    // out, as above, finds it whatever it was stored with.
    EXPECT_EQ(read("level", svc, std::nullopt, other), std::nullopt);

    // Writing again with other attributes replaces the item: one value remains.
    write("3", "level", svc);
    EXPECT_EQ(read("level", svc), "3");
    // The new write had no attributes, so the old ones are gone with the old value, and a read
    // that asks for them finds nothing.
    EXPECT_EQ(read("level", svc, std::nullopt, always), std::nullopt);
    EXPECT_FALSE(_store->removeItemForKey("level", svc));
    EXPECT_EQ(read("level", svc), std::nullopt);
}

TEST_P(NQKeyChainStoreContractTest, RefusesAttributesThatAreNotScalars) {
    const std::string svc = service("s");
    NQValue nested = NQValue::dictionary({{"list", NQValue::array({NQValue::integer(1)})}});
    std::optional<NQError> error = _store->setString("v", "k", svc, std::nullopt, nested);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), NQKeyChainStoreErrorDomain);
    EXPECT_EQ(error->code(), NQKeyChainStoreInvalidAttributeError);
    // A refused write must leave nothing behind, not even the value without its attributes.
    EXPECT_EQ(read("k", svc), std::nullopt);
    // Here the attributes are no dictionary at all; a read reports that as an error and doesn't
    // answer that the item is missing.
    auto badRead = _store->stringForKey("k", svc, std::nullopt, NQValue::string("not a dictionary"));
    ASSERT_FALSE(badRead.has_value());
    EXPECT_EQ(badRead.error().code(), NQKeyChainStoreInvalidAttributeError);
}

TEST_P(NQKeyChainStoreContractTest, RemovesTheMatchingKeysOfOneServiceAndGroup) {
    const std::string d = service("d");
    const std::string other = service("other");
    const std::string privateKey = NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("a");
    // The values number the items, so a wrong survivor can be told at once. Items 1, 4 and 5 share
    // a key and differ only in service or group.
    write("1", privateKey, d);
    write("2", "a", d);
    write("3", "b", d);
    write("4", privateKey, other);
    write("5", privateKey, d, "group");

    // The predicate sees just the key; service and group are matched by the store. Of the three
    // items with a matching key, only number 1 lies in service d without a group.
    EXPECT_FALSE(_store->removeAllItemsWithKeysMatching(
        [](std::string_view key) { return NQKeyChainStore::isSimulatorPrivateAccessGroupKey(key); }, d,
        std::nullopt));
    EXPECT_EQ(read(privateKey, d), std::nullopt);
    EXPECT_EQ(read("a", d), "2");
    EXPECT_EQ(read("b", d), "3");
    EXPECT_EQ(read(privateKey, other), "4");
    EXPECT_EQ(read(privateKey, d, "group"), "5");

    // Even a predicate that accepts everything stays within the service and group given, so item 4
    // is still there.
    EXPECT_FALSE(_store->removeAllItemsWithKeysMatching([](std::string_view) { return true; }, d, std::nullopt));
    EXPECT_EQ(read("a", d), std::nullopt);
    EXPECT_EQ(read("b", d), std::nullopt);
    EXPECT_EQ(read(privateKey, other), "4");
}

INSTANTIATE_TEST_SUITE_P(Stores, NQKeyChainStoreContractTest,
                         testing::Values(StoreKind::SecretService, StoreKind::InMemory), [](const auto& info) {
                             // These names become part of the test names, which GoogleTest limits
                             // to letters, digits and underscores and requires to be unique.
                             return info.param == StoreKind::SecretService ? "SecretService" : "InMemory";
                         });

TEST(NQKeyChainStorePrivateKeys, ThePrivateFormIsTellableFromThePlainKey) {
    std::string privateKey = NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("device.uuid");
    EXPECT_NE(privateKey, "device.uuid");
    EXPECT_TRUE(NQKeyChainStore::isSimulatorPrivateAccessGroupKey(privateKey));
    EXPECT_FALSE(NQKeyChainStore::isSimulatorPrivateAccessGroupKey("device.uuid"));
    EXPECT_FALSE(NQKeyChainStore::isSimulatorPrivateAccessGroupKey(""));
}

// Every operation of a store that finds no Secret Service; exits 0 when each
// answered the unavailable error.
[[noreturn]] void exitWithOperationsOfAStoreWithoutService(const std::filesystem::path& folder) {
    auto store = NQSecretServiceKeyChainStore::create();
    auto value = store->stringForKey("k", "s", std::nullopt);
    // The order of the terms matters: error() may be asked for only once the result is known to
    // hold no value.
    bool allUnavailable = !value.has_value() && value.error().domain() == NQKeyChainStoreErrorDomain &&
                          value.error().code() == NQKeyChainStoreServiceUnavailableError &&
                          value.error().description().find("No Secret Service") != std::string::npos;
    // The three calls run in the order written while the list is built. One operation that
    // succeeds or gives another error turns the flag false for good.
    for (std::optional<NQError> error :
         {store->setString("secret value", "k", "s", std::nullopt), store->removeItemForKey("k", "s"),
          store->removeAllItemsWithKeysMatching([](std::string_view) { return true; }, "s", std::nullopt)}) {
        allUnavailable = allUnavailable && error && error->code() == NQKeyChainStoreServiceUnavailableError;
    }
    // The folder is where the missing socket would lie; it has to stay empty, so a store that
    // can't reach its service mustn't leave a file there instead.
    bool nothingWritten = std::filesystem::is_empty(folder);
    // Leaves at once, without exit handlers or static destructors, so that only the checks above
    // decide the exit code the parent looks at.
    std::_Exit(allUnavailable && nothingWritten ? 0 : 1);
}

TEST(NQSecretServiceKeyChainStoreDeathTest, WithoutASecretServiceEveryOperationFails) {
    // A process of its own: the session bus of a process is chosen once.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto folder = NQTemporaryFolder::create("nq-nobus");
    ASSERT_TRUE(folder);
    // Nothing ever listens at this path, so connecting to the bus has to fail.
    const std::string noBus = "unix:path=" + (folder->path() / "no-bus").string();
    // In the threadsafe style the child runs this test again from its start, then the block. The
    // environment is changed in the child alone, so the other tests keep their bus. The empty
    // pattern accepts any error output; the exit code is what counts.
    EXPECT_EXIT(
        {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);
            exitWithOperationsOfAStoreWithoutService(folder->path());
        },
        testing::ExitedWithCode(0), "");
}

TEST(NQSecretServiceKeyChainStore, NoSecretReachesAFileInTheClear) {
    NQTestKeyring* keyring = NQTestKeyring::shared();
    ASSERT_TRUE(keyring);
    auto store = NQSecretServiceKeyChainStore::create();
    const std::string svc = NQTestKeyring::serviceForCurrentTest();
    const std::string secret = "s3cr3t-value-that-must-not-be-on-disk";
    ASSERT_FALSE(store->setString(secret, "password", svc, std::nullopt));
    auto stored = store->stringForKey("password", svc, std::nullopt);
    ASSERT_TRUE(stored.has_value());
    // Reading the secret back proves it was stored; otherwise finding no trace of it on disk would
    // mean nothing.
    EXPECT_EQ(*stored, secret);

    // The keyring files lie in the test keyring's folder; none holds the text.
    bool sawKeyringFile = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(keyring->home())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Remembers whether a keyring file was among those searched. If none was, the check after
        // the loop fails, as the scan would have looked in the wrong place or too early.
        sawKeyringFile = sawKeyringFile || entry.path().extension() == ".keyring";
        std::ifstream file(entry.path(), std::ios::binary);
        std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Looks for the exact bytes of the secret in each regular file below the folder, not just
        // in the keyring files.
        EXPECT_EQ(contents.find(secret), std::string::npos) << entry.path();
    }
    EXPECT_TRUE(sawKeyringFile);
    EXPECT_FALSE(store->removeItemForKey("password", svc));
}

} // namespace
