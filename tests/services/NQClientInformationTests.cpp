#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/keychain/NQKeyChainStore.h"
#include "NQFoundation/uuid/NQUUID.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQClientInformation.h"
#include "services/NQServicesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string deviceInfo(NQClientInformation::deviceInfoService);
const std::string legacyService(NQClientInformation::legacyDeviceInfoService);
const std::string privateUUIDKey = NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("device.uuid");
const std::string levelKey = NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("device.uuid.compatibilityversion");

const NQValue& alwaysAccessible() {
    static const NQValue attributes = NQValue::dictionary(
        {{NQKeyChainStoreAccessibleAttribute, NQValue::string(NQKeyChainStoreAccessibleAlways)}});
    return attributes;
}

std::optional<std::string> item(NQKeyChainStore& store, std::string_view key, std::string_view service) {
    auto value = store.stringForKey(key, service, std::nullopt);
    return value ? *value : std::nullopt;
}

TEST(NQClientInformation, TheLanguageListLeadsWithThePreferredLanguage) {
    struct Case {
        const char* locale;
        const char* preferred;
        const char* list;
    };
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
        NQDevice::setLocaleIdentifier(c.locale);
        NQDevice::setPreferredLanguages({c.preferred});
        EXPECT_EQ(NQClientInformation::deviceLanguage(), c.list) << c.locale << " / " << c.preferred;
    }
    NQDevice::reset();
}

TEST(NQClientInformation, TheOSNameComesFromTheModelNameOrTheSystem) {
    const std::pair<const char*, const char*> cases[] = {
        {"iPhone15,2", "iPhone"}, {"iPad Pro", "iPad"}, {"iPod touch", "iPod"}, {"ThinkPad", "iOS"}};
    for (const auto& [modelName, osName] : cases) {
        NQDevice::setModelName(modelName);
        EXPECT_EQ(NQClientInformation::osName(), osName) << modelName;
    }
    NQDevice::setSystemName("Linux");
    EXPECT_EQ(NQClientInformation::osName(), "Linux");
    NQDevice::setSystemVersion("6.1.0");
    EXPECT_EQ(NQClientInformation::osVersion(), "6.1.0");
    EXPECT_EQ(NQClientInformation::deviceType(), 0);
    NQDevice::reset();
}

TEST(NQClientInformation, WithoutACurrentApplicationTheBundleIdentifierIsTheApplicationId) {
    nqtest::ScopedCurrentModel none(nullptr);
    NQBundle::setMainBundle(NQBundle::bundleWithInfoDictionary(
        "/nonexistent", NQValue::dictionary({{"CFBundleIdentifier", NQValue::string("com.example.fieldnotes")}})));
    EXPECT_EQ(NQClientInformation::appID(), "com.example.fieldnotes");
    EXPECT_EQ(NQClientInformation::platformName(), "");
    EXPECT_EQ(NQClientInformation::appVersionCode(), "");
    EXPECT_EQ(NQClientInformation::deviceUUID(), std::nullopt);
    EXPECT_NE(NQClientInformation::installationUUID(), NQClientInformation::installationUUID())
        << "nothing keeps it without a model";
    NQBundle::setMainBundle(nullptr);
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
    EXPECT_EQ(current.model()->getUserDataForKey("installation.uuid").stringView(), installation);
}

TEST(NQClientInformation, TheDeviceIdentifierIsMadeOnceAndKeptInTheKeychain) {
    nqtest::ScopedServicesModel current;
    std::optional<std::string> identifier = NQClientInformation::deviceUUID();
    ASSERT_TRUE(identifier);
    EXPECT_TRUE(NQUUID::fromString(*identifier));
    EXPECT_EQ(NQClientInformation::deviceUUID(), identifier);
    EXPECT_EQ(item(*current.keychain(), "device.uuid", deviceInfo), identifier) << "kept as shared secure data";
    EXPECT_EQ(item(*current.keychain(), levelKey, deviceInfo), "2");
}

TEST(NQClientInformation, TheIdentifierOfEarlierVersionsMovesOnce) {
    nqtest::ScopedServicesModel current;
    ASSERT_FALSE(current.keychain()->setString("OLD-ID", "device.uuid", legacyService, std::nullopt));
    EXPECT_EQ(NQClientInformation::deviceUUID(), "OLD-ID");
    EXPECT_EQ(item(*current.keychain(), "device.uuid", legacyService), std::nullopt) << "the old item is removed";
    EXPECT_EQ(item(*current.keychain(), privateUUIDKey, deviceInfo), "OLD-ID");
    auto level = current.keychain()->stringForKey(levelKey, deviceInfo, std::nullopt, alwaysAccessible());
    ASSERT_TRUE(level);
    EXPECT_EQ(*level, "2") << "written with the always-accessible attribute";
}

TEST(NQClientInformation, ASettledMigrationLevelSkipsTheMigration) {
    nqtest::ScopedServicesModel current;
    ASSERT_FALSE(current.keychain()->setString("2", levelKey, deviceInfo, std::nullopt, alwaysAccessible()));
    ASSERT_FALSE(current.keychain()->setString("OLD-ID", "device.uuid", legacyService, std::nullopt));
    std::optional<std::string> identifier = NQClientInformation::deviceUUID();
    ASSERT_TRUE(identifier);
    EXPECT_NE(identifier, "OLD-ID");
    EXPECT_EQ(item(*current.keychain(), "device.uuid", legacyService), "OLD-ID") << "level 2 skips the move";

    // Level 1 only writes the found identifier again.
    NQClientInformation::resetMigrationForTesting();
    ASSERT_FALSE(current.keychain()->setString("1", levelKey, deviceInfo, std::nullopt, alwaysAccessible()));
    EXPECT_EQ(NQClientInformation::deviceUUID(), identifier);
    EXPECT_EQ(item(*current.keychain(), "device.uuid", legacyService), "OLD-ID");
    EXPECT_EQ(item(*current.keychain(), levelKey, deviceInfo), "2");
}

} // namespace
