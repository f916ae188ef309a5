/*
 * Checks what the client reports about itself: languages, system, application, and the
 * installation and device identifiers. The device identifier takes up the larger part: deviceUUID
 * first runs a migration steered by a level stored in the keychain, then looks for the private
 * identifier, then the shared one, and makes a new one if neither exists. The migration's outcome
 * is also remembered in the process, so resetMigrationForTesting stands for starting a new process
 * while the keychain keeps its items. Tests prepare the keychain before the first call and inspect
 * it directly afterwards.
 */
#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/keychain/NQKeyChainStore.h"
#include "NQFoundation/keychain/NQSecretServiceKeyChainStore.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQFoundation/uuid/NQUUID.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQClientInformation.h"
#include "keychain/NQTestKeyring.h"
#include "services/NQServicesTestSupport.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string deviceInfo(NQClientInformation::deviceInfoService);
const std::string legacyService(NQClientInformation::legacyDeviceInfoService);
// Private items live under derived keys, while the shared identifier uses the plain key
// "device.uuid". Both sit in the same service, so only the key tells the private identifier from
// the shared one.
const std::string privateUUIDKey = NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("device.uuid");
const std::string levelKey = NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("device.uuid.compatibilityversion");

// Built on the first call and kept until the process ends, so the returned reference stays valid.
const NQValue& alwaysAccessible() {
    static const NQValue attributes = NQValue::dictionary(
        {{NQKeyChainStoreAccessibleAttribute, NQValue::string(NQKeyChainStoreAccessibleAlways)}});
    return attributes;
}

// Folds two cases into one: a failed read and a missing item both give nullopt. Where the
// difference matters, or attributes must be passed, tests call stringForKey themselves.
std::optional<std::string> item(NQKeyChainStore& store, std::string_view key, std::string_view service) {
    auto value = store.stringForKey(key, service, std::nullopt);
    return value ? *value : std::nullopt;
}

// The tests' keychain with reads that fail on demand, as a locked or
// unreachable keychain answers: the next reads of a key fail, and every
// read is counted.
class FailingReadsKeyChainStore final : public NQKeyChainStore {
public:
    explicit FailingReadsKeyChainStore(std::shared_ptr<NQKeyChainStore> store) : _store(std::move(store)) {}

    // Replaces any failures still pending for the key; it does not add to them.
    void failNextReads(std::string key, int times) { _failures[std::move(key)] = times; }
    // Uses find instead of the index operator, which would insert an entry and could not be used
    // in a const method.
    int reads(const std::string& key) const {
        auto found = _reads.find(key);
        return found == _reads.end() ? 0 : found->second;
    }

    NQResult<std::optional<std::string>> stringForKey(std::string_view key,
                                                      std::optional<std::string_view> service,
                                                      std::optional<std::string_view> accessGroup,
                                                      const NQValue& attributes = {}) override {
        // Counted before the failure check, so failed reads are included.
        ++_reads[std::string(key)];
        // A key not seen before gets a count of zero and passes straight through. The reference
        // makes the decrement below change the stored count, so 1 fails one read and lets the next
        // reach the real store.
        if (int& failures = _failures[std::string(key)]; failures > 0) {
            --failures;
            return NQFailure(NQError::errorWithDomain(
                NQKeyChainStoreErrorDomain, NQKeyChainStoreOperationFailedError, "the keychain is locked"));
        }
        return _store->stringForKey(key, service, accessGroup, attributes);
    }
    // Writes and removals are passed on without planned failures, so a test can blame a changed
    // outcome on a read alone.
    std::optional<NQError> setString(std::string_view value, std::string_view key,
                                     std::optional<std::string_view> service,
                                     std::optional<std::string_view> accessGroup,
                                     const NQValue& attributes = {}) override {
        return _store->setString(value, key, service, accessGroup, attributes);
    }
    std::optional<NQError>
    removeItemForKey(std::string_view key, std::optional<std::string_view> service,
                     std::optional<std::string_view> accessGroup = std::nullopt) override {
        return _store->removeItemForKey(key, service, accessGroup);
    }
    std::optional<NQError>
    removeAllItemsWithKeysMatching(const KeyPredicate& predicate, std::optional<std::string_view> service,
                                   std::optional<std::string_view> accessGroup) override {
        return _store->removeAllItemsWithKeysMatching(predicate, service, accessGroup);
    }

private:
    std::shared_ptr<NQKeyChainStore> _store;
    // Failures still to come, by key only: the service is ignored, so a key used in two services
    // shares one count.
    std::map<std::string, int> _failures;
    std::map<std::string, int> _reads;
};

// Wraps the model's own keychain and makes the wrapper the default. Items prepared through
// current.keychain() stay visible to the code under test, while reads made there directly neither
// use up a planned failure nor add to the count.
std::shared_ptr<FailingReadsKeyChainStore> failingReads(const nqtest::ScopedServicesModel& current) {
    auto store = std::make_shared<FailingReadsKeyChainStore>(current.keychain());
    NQKeyChainStore::setDefaultStore(store);
    return store;
}

TEST(NQClientInformation, TheLanguageListLeadsWithThePreferredLanguage) {
    NQScopedDevice device;
    struct Case {
        const char* locale;
        const char* preferred;
        const char* list;
    };
    // The preferred language comes first, then forms derived from it, then the locale and its bare
    // language, with repeats dropped. For en_US with es-419 that gives es-419, es-US, en-US, en;
    // with en-US just en-US, en. The script is dropped for a further entry, as zh-Hans-CN adds
    // zh-CN, but fr-CA under pt_BR does not gain fr-BR.
    const Case cases[] = {
        {"en_US", "es-419", "es-419, es-US, en-US, en"},
        {"en_US", "en-US", "en-US, en"},
        {"pt_BR", "pt-PT", "pt-PT, pt-BR, pt"},
        {"pt_BR", "fr-CA", "fr-CA, pt-BR, pt"},
        {"es", "es", "es"},
        {"es", "en", "en, es"},
        {"de_DE", "zh-Hans-CN", "zh-Hans-CN, zh-CN, de-DE, de"},
    };
    for (const Case& c : cases) {
        // The locale is given with an underscore, but the list uses hyphens: pt_BR appears as
        // pt-BR.
        NQDevice::setLocaleIdentifier(c.locale);
        NQDevice::setPreferredLanguages({c.preferred});
        EXPECT_EQ(NQClientInformation::deviceLanguage(), c.list) << c.locale << " / " << c.preferred;
    }
}

TEST(NQClientInformation, TheOSNameComesFromTheModelNameOrTheSystem) {
    NQScopedDevice device;
    const std::pair<const char*, const char*> cases[] = {
        {"iPhone15,2", "iPhone"}, {"iPad Pro", "iPad"}, {"iPod touch", "iPod"}, {"ThinkPad", "iOS"}};
    for (const auto& [modelName, osName] : cases) {
        NQDevice::setModelName(modelName);
        EXPECT_EQ(NQClientInformation::osName(), osName) << modelName;
    }
    // The model name is still "ThinkPad" from the last pass of the loop. It names no known device,
    // so the system name shows through; after an iPhone name this would not be tested.
    NQDevice::setSystemName("Linux");
    EXPECT_EQ(NQClientInformation::osName(), "Linux");
    NQDevice::setSystemVersion("6.1.0");
    EXPECT_EQ(NQClientInformation::osVersion(), "6.1.0");
    EXPECT_EQ(NQClientInformation::deviceType(), 0);
}

TEST(NQClientInformation, WithoutACurrentApplicationTheBundleIdentifierIsTheApplicationId) {
    NQScopedCurrentModel none(nullptr);
    // The path need not exist, because the identifier comes from the dictionary given here.
    NQScopedMainBundle bundle(NQBundle::bundleWithInfoDictionary(
        "/nonexistent",
        NQValue::dictionary({{"CFBundleIdentifier", NQValue::string("com.example.fieldnotes")}})));
    EXPECT_EQ(NQClientInformation::appID(), "com.example.fieldnotes");
    EXPECT_EQ(NQClientInformation::platformName(), "");
    EXPECT_EQ(NQClientInformation::appVersionCode(), "");
    // Without a model there is no device identifier at all, whereas the installation identifier is
    // still answered, newly made on each call.
    EXPECT_EQ(NQClientInformation::deviceUUID(), std::nullopt);
    EXPECT_NE(NQClientInformation::installationUUID(), NQClientInformation::installationUUID())
        << "nothing keeps it without a model";
}

TEST(NQClientInformation, TheApplicationAnswersItsIdentifierPlatformAndVersions) {
    nqtest::ApplicationModelSpec spec;
    spec.entryPointProperties = NQValue::dictionary({{std::string(NQAppEntryPointProperty::appId), NQValue::string("FN01")},
                                                     {std::string(NQAppEntryPointProperty::appVersionCode), NQValue::string("42")},
                                                     {std::string(NQAppEntryPointProperty::appVersionName), NQValue::string("4.2")}});
    nqtest::ScopedServicesModel current(spec);
    EXPECT_EQ(NQClientInformation::appID(), "FN01");
    EXPECT_EQ(NQClientInformation::platformName(), "Any Platform");
    EXPECT_EQ(NQClientInformation::appVersionCode(), "42");
    EXPECT_EQ(NQClientInformation::appVersionName(), "4.2");

    std::string installation = NQClientInformation::installationUUID();
    EXPECT_TRUE(NQUUID::fromString(installation));
    EXPECT_EQ(NQClientInformation::installationUUID(), installation);
    // The installation identifier is kept in the model's user data, which is why the second call
    // above repeats it.
    EXPECT_EQ(current.model()->getUserDataForKey("installation.uuid").stringView(), installation);
}

TEST(NQClientInformation, TheDeviceIdentifierIsMadeOnceAndKeptInTheKeychain) {
    nqtest::ScopedServicesModel current;
    std::optional<std::string> identifier = NQClientInformation::deviceUUID();
    ASSERT_TRUE(identifier);
    EXPECT_TRUE(NQUUID::fromString(*identifier));
    EXPECT_EQ(NQClientInformation::deviceUUID(), identifier);
    EXPECT_EQ(item(*current.keychain(), "device.uuid", deviceInfo), identifier) << "kept as shared secure data";
    // Level 2 is stored even though there was nothing to move, so later processes can skip the
    // migration.
    EXPECT_EQ(item(*current.keychain(), levelKey, deviceInfo), "2");
}

TEST(NQClientInformation, TheIdentifierOfEarlierVersionsMovesOnce) {
    nqtest::ScopedServicesModel current;
    // setString answers an optional error, so false here means that the write succeeded.
    ASSERT_FALSE(current.keychain()->setString("OLD-ID", "device.uuid", legacyService, std::nullopt));
    EXPECT_EQ(NQClientInformation::deviceUUID(), "OLD-ID");
    EXPECT_EQ(item(*current.keychain(), "device.uuid", legacyService), std::nullopt) << "the old item is removed";
    // The moved identifier goes under the private key, not under the shared key that a newly made
    // one uses.
    EXPECT_EQ(item(*current.keychain(), privateUUIDKey, deviceInfo), "OLD-ID");
    auto level = current.keychain()->stringForKey(levelKey, deviceInfo, std::nullopt, alwaysAccessible());
    ASSERT_TRUE(level);
    EXPECT_EQ(*level, "2") << "written with the always-accessible attribute";
}

TEST(NQClientInformation, ASettledMigrationLevelSkipsTheMigration) {
    nqtest::ScopedServicesModel current;
    // Level 2 must be stored before the first call, since that call reads it and settles the
    // migration for the process.
    ASSERT_FALSE(current.keychain()->setString("2", levelKey, deviceInfo, std::nullopt, alwaysAccessible()));
    ASSERT_FALSE(current.keychain()->setString("OLD-ID", "device.uuid", legacyService, std::nullopt));
    std::optional<std::string> identifier = NQClientInformation::deviceUUID();
    ASSERT_TRUE(identifier);
    // The old service is looked at only by the migration; with that skipped, nothing is found and
    // a new identifier is made.
    EXPECT_NE(identifier, "OLD-ID");
    EXPECT_EQ(item(*current.keychain(), "device.uuid", legacyService), "OLD-ID") << "level 2 skips the move";

    // Level 1 only writes the found identifier again.
    NQClientInformation::resetMigrationForTesting();
    // The reset above is needed for this level to be read at all. Level 1 rewrites the identifier
    // in place and does not touch the old service, then raises the level to 2.
    ASSERT_FALSE(current.keychain()->setString("1", levelKey, deviceInfo, std::nullopt, alwaysAccessible()));
    EXPECT_EQ(NQClientInformation::deviceUUID(), identifier);
    EXPECT_EQ(item(*current.keychain(), "device.uuid", legacyService), "OLD-ID");
    EXPECT_EQ(item(*current.keychain(), levelKey, deviceInfo), "2");
}

TEST(NQClientInformation, AFailedLevelReadIsTriedAgainAndNeverStopsTheIdentifier) {
    nqtest::ScopedServicesModel current;
    ASSERT_FALSE(current.keychain()->setString("OLD-ID", "device.uuid", legacyService, std::nullopt));
    auto store = failingReads(current);
    // Fails only the first level read. That call cannot tell whether to migrate, so it leaves the
    // old item alone and makes a new identifier. The second call finds no level, moves OLD-ID to
    // the private key, and answers it ahead of the one just made.
    store->failNextReads(levelKey, 1);
    std::optional<std::string> identifier = NQClientInformation::deviceUUID();
    ASSERT_TRUE(identifier);
    EXPECT_NE(identifier, "OLD-ID") << "the move did not run";
    EXPECT_EQ(item(*current.keychain(), "device.uuid", legacyService), "OLD-ID");

    EXPECT_EQ(NQClientInformation::deviceUUID(), "OLD-ID") << "the moved, private identifier comes first";
    EXPECT_EQ(store->reads(levelKey), 2) << "unsettled: the next call tries again";
    EXPECT_EQ(item(*current.keychain(), "device.uuid", legacyService), std::nullopt)
        << "moved on the second call";
    EXPECT_EQ(item(*current.keychain(), levelKey, deviceInfo), "2");
}

TEST(NQClientInformation, AFailedRewriteStoresLevelOneForTheNextProcess) {
    nqtest::ScopedServicesModel current;
    ASSERT_FALSE(current.keychain()->setString("KEPT-ID", privateUUIDKey, deviceInfo, std::nullopt));
    auto store = failingReads(current);
    // The migration reads the private key before the lookup does, so the single failure hits the
    // rewrite. The lookup's own read then succeeds, which is why KEPT-ID is answered although only
    // level 1 is stored.
    store->failNextReads(privateUUIDKey, 1);
    EXPECT_EQ(NQClientInformation::deviceUUID(), "KEPT-ID");
    EXPECT_EQ(item(*current.keychain(), levelKey, deviceInfo), "1");
    EXPECT_EQ(NQClientInformation::deviceUUID(), "KEPT-ID");
    EXPECT_EQ(store->reads(levelKey), 1) << "level 1 settles this process";

    // The next process reads level 1 and rewrites the identifier; when that
    // fails again, level 1 stays and this process does not try again.
    NQClientInformation::resetMigrationForTesting();
    store->failNextReads(privateUUIDKey, 1);
    EXPECT_EQ(NQClientInformation::deviceUUID(), "KEPT-ID");
    EXPECT_EQ(NQClientInformation::deviceUUID(), "KEPT-ID");
    // The wrapper outlives the reset, so its count runs on: one level read from the first process
    // and one from the second, even though each made two calls.
    EXPECT_EQ(store->reads(levelKey), 2);
    EXPECT_EQ(item(*current.keychain(), levelKey, deviceInfo), "1");

    // No failure is planned this time, so the rewrite succeeds and the level finally reaches 2.
    NQClientInformation::resetMigrationForTesting();
    EXPECT_EQ(NQClientInformation::deviceUUID(), "KEPT-ID");
    EXPECT_EQ(item(*current.keychain(), levelKey, deviceInfo), "2");
}

TEST(NQClientInformation, AKeychainReadErrorGivesNoIdentifierAndNoneIsMade) {
    nqtest::ScopedServicesModel current;
    // With level 2 stored, the migration does not read the private key, so the planned failure
    // hits the lookup itself.
    ASSERT_FALSE(current.keychain()->setString("2", levelKey, deviceInfo, std::nullopt, alwaysAccessible()));
    auto store = failingReads(current);
    store->failNextReads(privateUUIDKey, 1);
    EXPECT_EQ(NQClientInformation::deviceUUID(), std::nullopt);
    // A failed read does not prove that the item is absent. Making an identifier here could
    // replace one that exists but cannot be read at the moment.
    EXPECT_EQ(item(*current.keychain(), "device.uuid", deviceInfo), std::nullopt)
        << "nothing made over an error";
}

TEST(NQClientInformation, ThePrototypingHostApplicationSkipsTheMigration) {
    nqtest::ScopedServicesModel current;
    NQScopedUtilitiesSwitches switches;
    ASSERT_FALSE(current.keychain()->setString("OLD-ID", "device.uuid", legacyService, std::nullopt));
    // Set before the first deviceUUID call, which decides about the migration; the guard above
    // restores the switch afterwards.
    NQUtilities::setIsZMWApp(true);
    std::optional<std::string> identifier = NQClientInformation::deviceUUID();
    ASSERT_TRUE(identifier);
    EXPECT_NE(identifier, "OLD-ID");
    EXPECT_EQ(item(*current.keychain(), "device.uuid", legacyService), "OLD-ID");
    // No level is stored either, so the skipped migration is not marked as done.
    EXPECT_EQ(item(*current.keychain(), levelKey, deviceInfo), std::nullopt);
}

TEST(NQClientInformation, TheOldIdentifierMovesWithinTheDesktopKeychain) {
    ASSERT_TRUE(nqtest::NQTestKeyring::shared());
    nqtest::ScopedServicesModel current;
    std::shared_ptr<NQKeyChainStore> keychain = NQSecretServiceKeyChainStore::create();
    // Replaces the model's keychain as the default, so the same move is now tested against the
    // desktop's secret service.
    NQKeyChainStore::setDefaultStore(keychain);
    // The service names are fixed, so the items of an earlier run go first.
    auto clear = [&] {
        for (const std::string& key : {privateUUIDKey, levelKey, std::string("device.uuid")}) {
            // Removing an item that is not there must not be an error: an earlier run may have
            // left nothing, and the old item is already gone by the last call.
            EXPECT_FALSE(keychain->removeItemForKey(key, deviceInfo));
        }
        EXPECT_FALSE(keychain->removeItemForKey("device.uuid", legacyService));
    };
    clear();
    ASSERT_FALSE(keychain->setString("OLD-ID", "device.uuid", legacyService, std::nullopt));

    EXPECT_EQ(NQClientInformation::deviceUUID(), "OLD-ID");
    EXPECT_EQ(item(*keychain, "device.uuid", legacyService), std::nullopt);
    EXPECT_EQ(item(*keychain, privateUUIDKey, deviceInfo), "OLD-ID");
    auto level = keychain->stringForKey(levelKey, deviceInfo, std::nullopt, alwaysAccessible());
    // The message is built only when the check fails, which is the only time the result holds an
    // error to read.
    ASSERT_TRUE(level) << level.error().description();
    EXPECT_EQ(*level, "2");

    NQClientInformation::resetMigrationForTesting();
    EXPECT_EQ(NQClientInformation::deviceUUID(), "OLD-ID") << "the next process finds it in place";
    // A failed assertion above skips this cleanup, so the clearing at the start is still needed.
    clear();
}

} // namespace
