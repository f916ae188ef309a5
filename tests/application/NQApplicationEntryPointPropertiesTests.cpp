/*
 * Turns small metadata documents into the dictionary of an application's entry point properties
 * and compares the outcome with expected text. The helpers parse the JSON, run the conversion with
 * an optional key prefix and render the result, so a case can be written as two strings.
 * Registered extensions take part in the conversion after the built-in keys and can add to them,
 * replace them or make the whole reading fail. The extension list is shared state, so each test
 * declares an NQScopedLoaderExtensions before it converts or registers anything.
 */
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationModelLoaderExtension.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

namespace {

// A parse failure is recorded with EXPECT because GoogleTest's fatal assertions cannot be used in
// a function that returns a value. The test then goes on with an absent value instead of
// dereferencing a failed result.
NQValue json(std::string_view text) {
    auto value = NQJSON::parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : NQValue();
}

// For readings that must succeed; tests that expect an error call the conversion directly. The
// error text after the check is evaluated only when the check fails, so error() is not called on a
// good result.
NQValue properties(std::string_view metadata, std::optional<std::string_view> prefix = {}) {
    auto result = NQApplication::applicationEntryPointPropertiesFromMetadata(json(metadata), prefix);
    EXPECT_TRUE(result) << result.error().description();
    return result ? *result : NQValue();
}

// A dictionary as a JSON text, keys in order, for comparing whole results.
std::string text(const NQValue& value) {
    // Gives an absent result a text of its own, so that it cannot be confused with an empty
    // dictionary in a comparison.
    return value.isAbsent() ? "absent" : value.description();
}

// Lets a test write an extension as a lambda. The conversion calls the override with a loader for
// the metadata, and the block decides what is returned: a dictionary, an absent value or a
// failure.
class BlockExtension : public NQApplicationModelLoaderExtension {
public:
    using Block = std::function<NQResult<NQValue>(const MetadataLoader&)>;
    explicit BlockExtension(Block block) : _block(std::move(block)) {}
    NQResult<NQValue>
    applicationEntryPointPropertiesFromMetadataLoaderBlock(const MetadataLoader& loader) override {
        return _block(loader);
    }

private:
    // The lambdas stored here may capture a test's locals by reference, so the conversion has to
    // run while those locals are still alive, as it does in the tests below.
    Block _block;
};

// Joined with "-Name", these form references from which the conversion keeps just the name. The id
// has to suit the key: idTHEME with kTheme and "-Carmine" gives appThemeName "Carmine", but with
// kImage and "-Logo" it gives no theme.
constexpr const char* kImage = "9fb193d9-64a4-4d30-b129-ff7c76830f7e";
constexpr const char* kTheme = "c804fdbd-7c0b-440d-8527-4316c92649a6";
constexpr const char* kMenu = "9bdcc055-174e-4af6-96cb-a2ceef6c5f09";

} // namespace

// Each result is compared whole, as text with its keys in order, so an unexpected extra key or a
// changed order of storing fails as surely as a wrong value. Values of an unsuitable type are
// dropped without an error: "AppTitle": 7 leaves only the blur key, which is present in each of
// these results.
TEST(NQApplicationEntryPointProperties, ConversionTable) {
    // The expected texts hold built-in keys only, so an extension left registered by another test
    // could break these rows.
    NQScopedLoaderExtensions extensions;
    struct Case {
        std::string metadata; // members of the metadata object
        std::string expected; // the result's description, or "absent"
    };
    // The quotes are part of the string, because it is pasted into the metadata as a complete JSON
    // value.
    const std::string image = std::string("\"") + kImage + "-Logo\"";
    const std::string theme = std::string("\"") + kTheme + "-Carmine\"";
    const std::string menu = std::string("\"") + kMenu + "-Shortcuts\"";
    // Number reading varies by key. The biometrics duration takes "60s" as 60 and falls back to
    // 300 when it is missing or {}; "MinTimeBetweenSends": "abc" gives 0; the receive timeout "
    // 30x" gives 30, while the send timeout given as the number 30 is dropped. Blur is false by
    // default, turns true once biometrics are enabled, and an explicit value wins over both. A
    // duration without the biometrics flag stores nothing. idEncryptOfflineDatabase accepts the
    // string "True" but not the JSON true, and idMinTimeBetweenSync counts for "ElapsedTime" but
    // not for "Manual".
    const Case cases[] = {
        {R"("AppTitle": "Travel")", R"({"appTitle": "Travel", "appBlurOnBackground": false})"},
        {R"("AppTitle": 7)", R"({"appBlurOnBackground": false})"},
        {"\"AppIcon\": " + image + ", \"AppWelcomeImage\": \"Logo\"",
         R"({"appIcon": "Logo", "appBlurOnBackground": false})"},
        {R"("AppEnableAds": "YES", "FbAppId": "fb", "FbAppSF": "sf", "WeChat_AppId": "wc")",
         R"({"appEnableAdds": true, "appFbAppId": "fb", "appFbAppSF": "sf", "WeChat_AppId": "wc", "appBlurOnBackground": false})"},
        {R"("AppEnableAds": [1])", R"({"appBlurOnBackground": false})"},
        // Notifications: the three rows after it only when it has a Boolean reading.
        {R"("EnableNotifications": false, "iOSNotificationsRegistrationMode": "manual", "iOSSilentNotifAllowed": 1,
            "notificationRegistrationHandler": "Register")",
         R"({"appEnableNotifications": false, "appNotifRegHandler": "Register", "appSilentNotifEnabled": true, "appNotifRegistMode": 1, "appBlurOnBackground": false})"},
        {R"("EnableNotifications": "true", "iOSNotificationsRegistrationMode": 5)",
         R"({"appEnableNotifications": true, "appNotifRegistMode": 0, "appBlurOnBackground": false})"},
        {R"("iOSNotificationsRegistrationMode": "manual", "iOSSilentNotifAllowed": true)",
         R"({"appBlurOnBackground": false})"},
        // Integrated security.
        {R"("IntegratedSecurityObjClientID": " \tclient\t ")",
         R"({"appEnableIntSec": true, "appIntSecObjClientId": "client", "appIntSecAnonymous": false, "appBlurOnBackground": false})"},
        {R"("IntegratedSecurityObjClientID": "", "EnableIntegratedSecurity": "YES", "IntegratedSecurityAnonymous": "true")",
         R"({"appEnableIntSec": true, "appIntSecObjClientId": "", "appIntSecAnonymous": true, "appBlurOnBackground": false})"},
        {R"("IntegratedSecurityObjClientID": "c", "IntegratedSecurityAnonymous": true)",
         R"({"appEnableIntSec": true, "appIntSecObjClientId": "c", "appIntSecAnonymous": false, "appBlurOnBackground": false})"},
        {R"("IntegratedSecurityObjClientID": "c", "EnableIntegratedSecurity": false,
            "IntegratedSecurityEnableBiometrics": true, "IntegratedSecurityBiometricsReuseDuration": 10)",
         R"({"appBlurOnBackground": false})"},
        {R"("IntegratedSecurityObjClientID": "c", "IntegratedSecurityEnableBiometrics": true)",
         R"({"appEnableIntSec": true, "appIntSecObjClientId": "c", "appIntSecAnonymous": false, "appZELEnableBiometrics": true, "appZELBiometricsReuseDuration": 300, "appBlurOnBackground": true})"},
        {R"("IntegratedSecurityObjClientID": "c", "IntegratedSecurityEnableBiometrics": "NO",
            "IntegratedSecurityBiometricsReuseDuration": "60s", "IntegratedSecurityBlurOnBackground": "yes")",
         R"({"appEnableIntSec": true, "appIntSecObjClientId": "c", "appIntSecAnonymous": false, "appZELEnableBiometrics": false, "appZELBiometricsReuseDuration": 60, "appBlurOnBackground": true})"},
        {R"("IntegratedSecurityObjClientID": "c", "IntegratedSecurityBiometricsReuseDuration": 60)",
         R"({"appEnableIntSec": true, "appIntSecObjClientId": "c", "appIntSecAnonymous": false, "appBlurOnBackground": false})"},
        {R"("IntegratedSecurityObjClientID": "c", "IntegratedSecurityEnableBiometrics": true,
            "IntegratedSecurityBiometricsReuseDuration": {}, "IntegratedSecurityBlurOnBackground": false)",
         R"({"appEnableIntSec": true, "appIntSecObjClientId": "c", "appIntSecAnonymous": false, "appZELEnableBiometrics": true, "appZELBiometricsReuseDuration": 300, "appBlurOnBackground": false})"},
        {R"("IntegratedSecurityLoginQV": "Login", "IntegratedSecurityNotAuthorizedQV": "NotAuth",
            "IntegratedSecurityChangePasswordObjectQV": "Change")",
         R"({"appZELLoginObj": "Login", "appZELNotAuthObj": "NotAuth", "appZELChangePassObj": "Change", "appBlurOnBackground": false})"},
        // Analytics: the three rows after it only when it is a string.
        {R"("ANALYTICS_PROVIDER": "NONE", "GoogleAnalyticsDispatchPeriod": "0", "AddContactsNoteEntitlement": "y")",
         R"({"appAnalyticsProvider": "NONE", "appEnableAnalytics": false, "appContactsNoteEntitlement": true, "appBlurOnBackground": false})"},
        {R"("ANALYTICS_PROVIDER": "Google", "GoogleAnalyticsTrackerId": "UA-1", "GoogleAnalyticsDispatchPeriod": "30")",
         R"({"appAnalyticsProvider": "Google", "appEnableAnalytics": true, "appAnalyticsAppId": "UA-1", "appAnalyticsPeriod": 30, "appBlurOnBackground": false})"},
        {R"("ANALYTICS_PROVIDER": "Google", "GoogleAnalyticsDispatchPeriod": 30)",
         R"({"appAnalyticsProvider": "Google", "appEnableAnalytics": true, "appBlurOnBackground": false})"},
        {R"("AddContactsNoteEntitlement": true, "GoogleAnalyticsTrackerId": "UA-1")",
         R"({"appBlurOnBackground": false})"},
        // Flags that are stored only when true.
        {R"("ShareSessionToWebview": "true", "idEnablePreferredColorScheme": 1)",
         R"({"appBlurOnBackground": false, "appShareSessionToWebView": true, "appPreferredColorSchemeEnabled": true})"},
        {R"("ShareSessionToWebview": false, "idEnablePreferredColorScheme": "no")",
         R"({"appBlurOnBackground": false})"},
        // Themes, orientation, synchronisation.
        {"\"idTHEME\": " + theme + ", \"IDE_ConnectionString\": \"Server=dev\"",
         R"({"appBlurOnBackground": false, "appIDEConnStr": "Server=dev", "appThemeName": "Carmine"})"},
        {"\"idTHEME\": \"" + std::string(kImage) + "-Logo\"", R"({"appBlurOnBackground": false})"},
        {R"("DefaultLayoutOrientation": "Landscape")",
         R"({"appBlurOnBackground": false, "appDefaultInterfaceOrientation": 2})"},
        {R"("DefaultLayoutOrientation": "Any")", R"({"appBlurOnBackground": false})"},
        {R"("idDataSyncCriteria": "ElapsedTime", "idMinTimeBetweenSync": "120", "LocalChangesProcessing": "Never",
            "MinTimeBetweenSends": "abc", "idSyncTimeoutReceive": " 30x", "idSyncTimeoutSend": 30)",
         R"({"appBlurOnBackground": false, "appSyncReceiveCriteria": 2, "appSyncReceiveMinTime": 120, "appSyncSendCriteria": 2, "appSyncSendMinTime": 0, "appSyncReceiveTimeout": 30})"},
        {R"("idDataSyncCriteria": "Manual", "LocalChangesProcessing": "WhenConnected", "idMinTimeBetweenSync": 5)",
         R"({"appBlurOnBackground": false, "appSyncReceiveCriteria": 1, "appSyncSendCriteria": 0})"},
        {R"("idDataSyncCriteria": "OnAppLaunch", "LocalChangesProcessing": "UserDefined", "idEncryptOfflineDatabase": "True")",
         R"({"appBlurOnBackground": false, "appSyncReceiveCriteria": 0, "appSyncSendCriteria": 1, "appEncryptOfflineDatabase": true})"},
        {R"("idEncryptOfflineDatabase": true)", R"({"appBlurOnBackground": false})"},
        // Identity and the rest.
        {R"("iOSBundleIdentifier": "com.example", "idiosAPPVersionCode": "12", "idiosAPPVersionName": "1.2",
            "HasAssociatedUITests": "true", "DeepLinkBaseURL": "https://a;https://b", "AppleMapsApi": "on",
            "AppleMapsApiKey": "key", "AppAdsProvider": "ads")",
         R"({"appBlurOnBackground": false, "appId": "com.example", "appVersionCode": "12", "appVersionName": "1.2", "appEnableTestMode": "true", "appDeepLinkBaseURL": "https://a;https://b", "AppleMapsApi": "on", "AppleMapsApiKey": "key", "adsProvider": "ads"})"},
        {"\"idAppShortcuts\": " + menu, R"({"appBlurOnBackground": false, "appShortcutsMenu": "Shortcuts"})"},
        {R"("AndroidBaseStyle": "AndroidBaseStyleLightWithDarkActionBar")",
         R"({"appBlurOnBackground": false, "appBaseColorScheme": 1})"},
        {R"("AndroidBaseStyle": "AndroidBaseStyleLight")",
         R"({"appBlurOnBackground": false, "appBaseColorScheme": 1})"},
        {R"("AndroidBaseStyle": "AndroidBaseStyleDark")",
         R"({"appBlurOnBackground": false, "appBaseColorScheme": 2})"},
        {R"("AndroidBaseStyle": "Dark")", R"({"appBlurOnBackground": false})"},
    };
    for (const Case& test : cases) {
        // The rows hold only the members, so the braces are added here. The metadata is also the
        // failure message, since the rows have no names.
        EXPECT_EQ(text(properties("{" + test.metadata + "}")), test.expected) << test.metadata;
    }
}

// Metadata that is not a dictionary is a success with an absent result, not an error, so a caller
// must check for absence as well as failure. An empty dictionary is different: it still yields the
// blur key.
TEST(NQApplicationEntryPointProperties, NoMetadataGivesNoneWithoutError) {
    NQScopedLoaderExtensions extensions;
    for (const char* metadata : {"[]", "null", "\"AppTitle\"", "7"}) {
        auto result = NQApplication::applicationEntryPointPropertiesFromMetadata(json(metadata));
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->isAbsent()) << metadata;
    }
    // Here the input itself is absent and has not come from the parser, unlike the JSON null in
    // the loop.
    auto absent = NQApplication::applicationEntryPointPropertiesFromMetadata(NQValue());
    ASSERT_TRUE(absent);
    EXPECT_TRUE(absent->isAbsent());
}

// With a prefix only the prefixed spelling is read: "@AppTitle" wins and the plain "AppTitle"
// beside it is ignored. The resulting keys carry no prefix.
TEST(NQApplicationEntryPointProperties, PrefixedNames) {
    NQScopedLoaderExtensions extensions;
    EXPECT_EQ(text(properties(R"({"@AppTitle": "Travel", "AppTitle": "Other"})", "@")),
              R"({"appTitle": "Travel", "appBlurOnBackground": false})");
    // There is no fallback to the plain name, so the title is lost and only the blur key remains.
    EXPECT_EQ(text(properties(R"({"AppTitle": "Travel"})", "@")), R"({"appBlurOnBackground": false})");
}

// Extensions run in the order of registration and each one's keys are laid over what is already
// there. The title goes from "Travel" to "Replaced" through the first extension, and custom goes
// from 1 to 2 through the second.
TEST(NQApplicationEntryPointProperties, ExtensionsAddAndReplaceKeysInOrder) {
    NQScopedLoaderExtensions extensions;
    std::vector<std::string> asked;
    NQApplication::registerApplicationModelLoaderExtension(std::make_shared<BlockExtension>(
        [&](const NQApplicationModelLoaderExtension::MetadataLoader& loader) -> NQResult<NQValue> {
            // The loader is asked for the plain name and finds "@CustomFlag", so it applies the
            // prefix itself and an extension need not know it. The text is copied at once because
            // the view may refer to the temporary value that the loader returned.
            asked.push_back(std::string(loader("CustomFlag").stringView()));
            return NQValue::dictionary(
                {{"appTitle", NQValue::string("Replaced")}, {"custom", NQValue::integer(1)}});
        }));
    NQApplication::registerApplicationModelLoaderExtension(std::make_shared<BlockExtension>(
        [](const NQApplicationModelLoaderExtension::MetadataLoader&) -> NQResult<NQValue> {
            return NQValue::dictionary({{"custom", NQValue::integer(2)}});
        }));
    // A null extension is ignored at registration: the count below stays at 2, and the conversion
    // has no empty entry to call.
    NQApplication::registerApplicationModelLoaderExtension(nullptr);
    EXPECT_EQ(NQApplication::applicationModelLoaderExtensions()->size(), 2u);

    NQValue result = properties(R"({"@AppTitle": "Travel", "@CustomFlag": "on"})", "@");
    EXPECT_EQ(result["appTitle"], NQValue::string("Replaced"));
    EXPECT_EQ(result["custom"], NQValue::integer(2));
    // A single entry shows that the extension was called exactly once for one conversion.
    EXPECT_EQ(asked, std::vector<std::string>{"on"});
}

// The metadata is an empty dictionary, so nothing in it supplies a key and whatever appears in the
// result comes from the conversion's defaults or the extension.
TEST(NQApplicationEntryPointProperties, AnExtensionAloneMakesProperties) {
    NQScopedLoaderExtensions extensions;
    NQApplication::registerApplicationModelLoaderExtension(std::make_shared<BlockExtension>(
        [](const NQApplicationModelLoaderExtension::MetadataLoader&) -> NQResult<NQValue> {
            return NQValue::dictionary({});
        }));
    // The blur row is always stored, so a dictionary always yields a key; an empty one from the extension
    // adds none.
    EXPECT_EQ(text(properties("{}")), R"({"appBlurOnBackground": false})");
}

// An extension's failure is the result of the whole conversion: the title, which could be read, is
// not returned in part, and the extension's own error reaches the caller with its description
// intact.
TEST(NQApplicationEntryPointProperties, AnExtensionsErrorFailsTheReading) {
    NQScopedLoaderExtensions extensions;
    bool laterCalled = false;
    NQApplication::registerApplicationModelLoaderExtension(std::make_shared<BlockExtension>(
        [](const NQApplicationModelLoaderExtension::MetadataLoader&) -> NQResult<NQValue> {
            return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("extension failed"));
        }));
    // Registered second so that it would run after the failing one. If it ran, the flag would show
    // that the conversion had carried on past the error.
    NQApplication::registerApplicationModelLoaderExtension(std::make_shared<BlockExtension>(
        [&](const NQApplicationModelLoaderExtension::MetadataLoader&) -> NQResult<NQValue> {
            laterCalled = true;
            return NQValue();
        }));
    auto result =
        NQApplication::applicationEntryPointPropertiesFromMetadata(json(R"({"AppTitle": "Travel"})"));
    // Fatal because the next check reads error(), which needs a failed result.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().developerDescription(), "extension failed");
    EXPECT_FALSE(laterCalled);
}
