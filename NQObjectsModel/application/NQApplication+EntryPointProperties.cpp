/*
 * Turns an entry point's raw metadata into a dictionary keyed by the internal property names. A
 * table lists what to read, how to convert it and which earlier result it depends on; a reader
 * walks the table once, in order, keeping the few facts that later rows need. Application
 * extensions then add their own properties through the same lookup. Row order is therefore part of
 * the logic: a row that opens a gate, or keeps a security value, must come before the rows that
 * use it.
 */
#include "NQObjectsModel/application/NQApplication.h"

#include "NQFoundation/bundle/NQPlatformValueReading.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationModelLoaderExtension.h"

#include <array>
#include <string>

namespace {

using Key = NQAppEntryPointProperty;

// Each conversion chooses its own policy for missing or unsuitable input: most store nothing,
// while a few fall back to a code or a default. A new value here also needs a case in
// PropertyReader::convert.
enum class Conversion : uint8_t {
    String,                  // a string, unchanged
    Boolean,                 // the platform's Boolean reading of a number, Boolean or string
    StringBoolean,           // the same, of strings only
    StringInteger,           // the leading decimal integer of a string (0 without one)
    ImageName,               // a reference to an image, its name
    ThemeName,               // a reference to a theme, its name
    MenuName,                // a reference to a menu, its name
    TrueWhenTrue,            // true, stored only when the value reads as true
    NotificationsEnabled,    // Boolean; opens the notification rows
    NotificationMode,        // 1 for "manual", 0 for any other present value
    AnalyticsProvider,       // a string, and whether analytics are on; opens the analytics rows
    NonZeroUnsigned,         // a string's unsigned number, unless 0
    Orientation,             // "Portrait" 1, "Landscape" 2
    SyncReceiveCriteria,     // "OnAppLaunch" 0, "ElapsedTime" 2, any other string 1
    SyncSendCriteria,        // "UserDefined" 1, "Never" 2, any other string 0
    BaseColorScheme,         // light 1, dark 2
    SecurityAnonymous,       // kept for the integrated-security row
    SecurityClientId,        // kept for the integrated-security row
    SecurityEnabled,         // kept for the integrated-security row
    IntegratedSecurity,      // the three integrated-security keys; opens the biometrics row
    BiometricsEnabled,       // Boolean; opens the reuse-duration row
    BiometricsReuseDuration, // an integer reading, else 300
    BlurOnBackground,        // always stored
};

// Which earlier row a row depends on.
enum class Gate : uint8_t {
    None,
    Notifications, // "EnableNotifications" had a Boolean reading
    Analytics,     // "ANALYTICS_PROVIDER" was a string
    Security,      // integrated security is enabled
    Biometrics,    // "IntegratedSecurityEnableBiometrics" had a Boolean reading
};

// One step of the reading. An empty metadataName means nothing is looked up, and an empty key
// marks a row that keeps its result in the reader, or writes under keys named in its conversion.
struct Row {
    std::string_view metadataName;
    std::string_view key;
    Conversion conversion;
    Gate gate = Gate::None;
};

// In reading order.
constexpr std::array kRows = {
    Row{"AppTitle", Key::appTitle, Conversion::String},
    Row{"AppIcon", Key::appIcon, Conversion::ImageName},
    Row{"AppWelcomeImage", Key::appWelcomeImage, Conversion::ImageName},
    Row{"AppEnableAds", Key::appEnableAdds, Conversion::Boolean},
    Row{"IntegratedSecurityAnonymous", {}, Conversion::SecurityAnonymous},
    Row{"IntegratedSecurityObjClientID", {}, Conversion::SecurityClientId},
    Row{"EnableNotifications", Key::appEnableNotifications, Conversion::NotificationsEnabled},
    Row{"notificationRegistrationHandler", Key::appNotifRegHandler, Conversion::String, Gate::Notifications},
    Row{"iOSSilentNotifAllowed", Key::appSilentNotifEnabled, Conversion::Boolean, Gate::Notifications},
    Row{"iOSNotificationsRegistrationMode", Key::appNotifRegistMode, Conversion::NotificationMode,
        Gate::Notifications},
    Row{"EnableIntegratedSecurity", {}, Conversion::SecurityEnabled},
    Row{"IntegratedSecurityLoginQV", Key::appZELLoginObj, Conversion::String},
    Row{"IntegratedSecurityNotAuthorizedQV", Key::appZELNotAuthObj, Conversion::String},
    Row{"IntegratedSecurityChangePasswordObjectQV", Key::appZELChangePassObj, Conversion::String},
    Row{"FbAppId", Key::appFbAppId, Conversion::String},
    Row{"FbAppSF", Key::appFbAppSF, Conversion::String},
    Row{"WeChat_AppId", Key::WeChat_AppId, Conversion::String},
    Row{"ANALYTICS_PROVIDER", Key::appAnalyticsProvider, Conversion::AnalyticsProvider},
    Row{"GoogleAnalyticsTrackerId", Key::appAnalyticsAppId, Conversion::String, Gate::Analytics},
    Row{"GoogleAnalyticsDispatchPeriod", Key::appAnalyticsPeriod, Conversion::NonZeroUnsigned,
        Gate::Analytics},
    Row{"AddContactsNoteEntitlement", Key::appContactsNoteEntitlement, Conversion::Boolean, Gate::Analytics},
    Row{{}, {}, Conversion::IntegratedSecurity},
    Row{"IntegratedSecurityEnableBiometrics", Key::appZELEnableBiometrics, Conversion::BiometricsEnabled,
        Gate::Security},
    Row{"IntegratedSecurityBiometricsReuseDuration", Key::appZELBiometricsReuseDuration,
        Conversion::BiometricsReuseDuration, Gate::Biometrics},
    Row{"IntegratedSecurityBlurOnBackground", Key::appBlurOnBackground, Conversion::BlurOnBackground},
    Row{"ShareSessionToWebview", Key::appShareSessionToWebView, Conversion::TrueWhenTrue},
    Row{"IDE_ConnectionString", Key::appIDEConnStr, Conversion::String},
    Row{"idTHEME", Key::appThemeName, Conversion::ThemeName},
    Row{"DefaultLayoutOrientation", Key::appDefaultInterfaceOrientation, Conversion::Orientation},
    Row{"idDataSyncCriteria", Key::appSyncReceiveCriteria, Conversion::SyncReceiveCriteria},
    Row{"idMinTimeBetweenSync", Key::appSyncReceiveMinTime, Conversion::StringInteger},
    Row{"LocalChangesProcessing", Key::appSyncSendCriteria, Conversion::SyncSendCriteria},
    Row{"MinTimeBetweenSends", Key::appSyncSendMinTime, Conversion::StringInteger},
    Row{"idSyncTimeoutReceive", Key::appSyncReceiveTimeout, Conversion::StringInteger},
    Row{"idSyncTimeoutSend", Key::appSyncSendTimeout, Conversion::StringInteger},
    Row{"idEncryptOfflineDatabase", Key::appEncryptOfflineDatabase, Conversion::StringBoolean},
    Row{"iOSBundleIdentifier", Key::appId, Conversion::String},
    Row{"idiosAPPVersionCode", Key::appVersionCode, Conversion::String},
    Row{"idiosAPPVersionName", Key::appVersionName, Conversion::String},
    Row{"HasAssociatedUITests", Key::appEnableTestMode, Conversion::String},
    Row{"DeepLinkBaseURL", Key::appDeepLinkBaseURL, Conversion::String},
    Row{"AppleMapsApi", Key::AppleMapsApi, Conversion::String},
    Row{"AppleMapsApiKey", Key::AppleMapsApiKey, Conversion::String},
    Row{"idAppShortcuts", Key::appShortcutsMenu, Conversion::MenuName},
    Row{"AppAdsProvider", Key::adsProvider, Conversion::String},
    Row{"AndroidBaseStyle", Key::appBaseColorScheme, Conversion::BaseColorScheme},
    Row{"idEnablePreferredColorScheme", Key::appPreferredColorSchemeEnabled, Conversion::TrueWhenTrue},
};

// Applies when the duration is missing or is neither a string, a number nor a Boolean.
constexpr int64_t kDefaultBiometricsReuseDuration = 300;

// Blanks and tabs at both ends; line breaks stay.
std::string_view trimmedOfBlanks(std::string_view text) {
    // " id " becomes "id". A text of nothing but blanks must return early, since there is no start
    // position to cut from.
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// Holds the state of one pass over the table. Its flags are set while reading and never cleared,
// so each metadata dictionary needs a new reader.
class PropertyReader {
public:
    explicit PropertyReader(NQApplicationModelLoaderExtension::MetadataLoader lookup)
        : _lookup(std::move(lookup)) {}

    // A closed gate skips the row altogether: its metadata is not looked up, and even conversions
    // with a default store nothing.
    void read(const Row& row) {
        if (!isOpen(row.gate)) {
            return;
        }
        // Without this test, a prefixed lookup of an empty name would ask for the prefix itself.
        const NQValue value = row.metadataName.empty() ? NQValue() : _lookup(row.metadataName);
        convert(row, value);
    }

    NQValueDictionaryBuilder& properties() { return _properties; }

private:
    // Gates mostly test that an earlier value could be read, not that it was true.
    // "EnableNotifications" set to false still lets the other notification rows through; the
    // security gate is the one that asks for an enabled feature.
    bool isOpen(Gate gate) const {
        switch (gate) {
        case Gate::None:
            return true;
        case Gate::Notifications:
            return _notificationsRead;
        case Gate::Analytics:
            return _analyticsRead;
        case Gate::Security:
            return _integratedSecurity;
        case Gate::Biometrics:
            return _biometricsEnabled.has_value();
        }
        // Reached only by a value outside the enumeration.
        return false;
    }

    void set(std::string_view key, NQValue value) { _properties.set(key, std::move(value)); }

    // Keeps a reference that did not parse to a name of the expected type from leaving an entry
    // behind.
    void setIfPresent(std::string_view key, const std::optional<std::string>& name) {
        if (name) {
            set(key, NQValue::string(*name));
        }
    }

    // Stores what one row yields, and updates the state that later rows and gates consult.
    // Comparing the optional text with a literal is false when the value is not a string, so those
    // cases need no separate test.
    void convert(const Row& row, const NQValue& value) {
        std::optional<std::string_view> text = value.asString();
        switch (row.conversion) {
        case Conversion::String:
            if (text) {
                set(row.key, value);
            }
            break;
        case Conversion::Boolean:
            // A value without a Boolean reading leaves the key out, which keeps "not stated"
            // distinct from false.
            if (auto flag = NQPlatformBoolValue(value)) {
                set(row.key, NQValue::boolean(*flag));
            }
            break;
        case Conversion::StringBoolean:
            // The dereference counts on the platform reading having an answer for every string;
            // the test for text is what permits it.
            if (text) {
                set(row.key, NQValue::boolean(*NQPlatformBoolValue(value)));
            }
            break;
        case Conversion::StringInteger:
            // "30 min" is stored as 30 and a text without leading digits as 0. A value that is a
            // number rather than a string is passed over.
            if (text) {
                set(row.key, NQValue::integer(*NQPlatformIntegerValue(value)));
            }
            break;
        case Conversion::ImageName:
            if (text) {
                setIfPresent(row.key,
                             NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, value));
            }
            break;
        case Conversion::ThemeName:
            if (text) {
                setIfPresent(row.key,
                             NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierTheme, value));
            }
            break;
        case Conversion::MenuName:
            // Tests for presence rather than text, so a menu reference may come in another form
            // than a string, unlike the image and theme references above.
            if (value) {
                setIfPresent(row.key,
                             NQObjectHelper::parseObjectNameOfTypeEnum(NQObjectType::Dashboard, value));
            }
            break;
        case Conversion::TrueWhenTrue:
            // False is never stored, so for these keys a missing entry and a false one look the
            // same to whoever reads the properties.
            if (NQUtilities::boolFromValue(value, false)) {
                set(row.key, NQValue::boolean(true));
            }
            break;
        case Conversion::NotificationsEnabled:
            if (auto flag = NQPlatformBoolValue(value)) {
                set(row.key, NQValue::boolean(*flag));
                // Set whatever the flag says, because the notification rows depend on the setting
                // being readable.
                _notificationsRead = true;
            }
            break;
        case Conversion::NotificationMode:
            // A present value of any other type also gives 0, as it has no text to equal "manual".
            if (value) {
                set(row.key, NQValue::integer(text == "manual" ? 1 : 0));
            }
            break;
        case Conversion::AnalyticsProvider:
            // "NONE" is stored as the provider with analytics off, and still opens the analytics
            // rows; any other string switches analytics on.
            if (text) {
                set(row.key, value);
                set(Key::appEnableAnalytics, NQValue::boolean(*text != "NONE"));
                _analyticsRead = true;
            }
            break;
        case Conversion::NonZeroUnsigned:
            if (text) {
                std::optional<uint64_t> number = NQUtilities::unsignedIntegerNumberFromValue(value);
                // Both an unreadable number and 0 leave the period out, so a stored period is at
                // least 1.
                if (number && *number != 0) {
                    set(row.key, NQValue::unsignedInteger(*number));
                }
            }
            break;
        case Conversion::Orientation:
            // Any other string, or no string, leaves the orientation unset instead of choosing a
            // default.
            if (text == "Portrait" || text == "Landscape") {
                set(row.key, NQValue::integer(text == "Portrait" ? 1 : 2));
            }
            break;
        case Conversion::SyncReceiveCriteria:
            // An unknown string falls to 1, the manual mode, whereas a missing value stores
            // nothing.
            if (text) {
                set(row.key, NQValue::integer(text == "OnAppLaunch" ? 0 : text == "ElapsedTime" ? 2 : 1));
            }
            break;
        case Conversion::SyncSendCriteria:
            // Here an unknown string falls to 0, the automatic mode.
            if (text) {
                set(row.key, NQValue::integer(text == "UserDefined" ? 1 : text == "Never" ? 2 : 0));
            }
            break;
        case Conversion::BaseColorScheme:
            // The variant with a dark action bar still counts as light; an unknown style stores
            // nothing.
            if (text == "AndroidBaseStyleLightWithDarkActionBar" || text == "AndroidBaseStyleLight") {
                set(row.key, NQValue::integer(1));
            } else if (text == "AndroidBaseStyleDark") {
                set(row.key, NQValue::integer(2));
            }
            break;
        case Conversion::SecurityAnonymous:
            // A missing or non-string value reads as not anonymous. The result waits in the reader
            // until the integrated-security row.
            _securityAnonymous = text && *NQPlatformBoolValue(value);
            break;
        case Conversion::SecurityClientId:
            // The text is copied because the view belongs to the value of this row alone. A blank
            // string becomes an empty ID that still counts as present.
            if (text) {
                _securityClientId = std::string(trimmedOfBlanks(*text));
            }
            break;
        case Conversion::SecurityEnabled:
            // Kept as an optional so that the integrated-security row can tell an absent setting
            // from an explicit false.
            _securityEnabled = NQPlatformBoolValue(value);
            break;
        case Conversion::IntegratedSecurity:
            // The client ID is what turns integrated security on, and the enabling setting can
            // only veto it. An ID with no setting stores all three keys; an ID with false, or no
            // ID at all, stores none of them and keeps the biometrics row closed.
            if (_securityClientId && _securityEnabled.value_or(true)) {
                set(Key::appEnableIntSec, NQValue::boolean(true));
                set(Key::appIntSecObjClientId, NQValue::string(*_securityClientId));
                set(Key::appIntSecAnonymous, NQValue::boolean(_securityAnonymous));
                _integratedSecurity = true;
            }
            break;
        case Conversion::BiometricsEnabled:
            // Stays empty when the security gate is closed, as this row is then not converted.
            // That in turn closes the reuse-duration row and leaves the blur default at false.
            _biometricsEnabled = NQPlatformBoolValue(value);
            if (_biometricsEnabled) {
                set(row.key, NQValue::boolean(*_biometricsEnabled));
            }
            break;
        // Runs whenever the biometrics setting was readable, even as false. "600" gives 600, while
        // a missing value or a dictionary gives 300.
        case Conversion::BiometricsReuseDuration:
            set(row.key, NQValue::integer(value.isString() || value.isNumber() || value.isBoolean()
                                              ? *NQPlatformIntegerValue(value)
                                              : kDefaultBiometricsReuseDuration));
            break;
        // The row's own reading wins, then the biometrics setting, then false. With biometrics on
        // and no blur setting, true is stored, so this row has to follow the biometrics one.
        case Conversion::BlurOnBackground:
            set(row.key,
                NQValue::boolean(NQPlatformBoolValue(value).value_or(_biometricsEnabled.value_or(false))));
            break;
        }
    }

    NQApplicationModelLoaderExtension::MetadataLoader _lookup;
    NQValueDictionaryBuilder _properties;
    bool _notificationsRead = false;
    bool _analyticsRead = false;
    bool _securityAnonymous = false;
    std::optional<std::string> _securityClientId;
    std::optional<bool> _securityEnabled;
    // True once the three integrated-security keys are stored; this is what the security gate
    // tests.
    bool _integratedSecurity = false;
    std::optional<bool> _biometricsEnabled;
};

} // namespace

// Anything but a dictionary gives a null value before the extensions are asked. A failing
// extension ends the call with its error, and the properties gathered so far are dropped.
NQResult<NQValue>
NQApplication::applicationEntryPointPropertiesFromMetadata(const NQValue& metadata,
                                                           std::optional<std::string_view> prefix) {
    if (!metadata.isDictionary()) {
        return NQValue();
    }
    // The lookup owns its metadata value and a copy of the prefix, so it does not depend on the
    // caller's view. With the prefix "x_", the name "AppTitle" reads "x_AppTitle"; an empty prefix
    // is treated like none.
    NQApplicationModelLoaderExtension::MetadataLoader lookup =
        [metadata, prefix = std::string(prefix.value_or(""))](std::string_view name) -> NQValue {
        return prefix.empty() ? metadata[name] : metadata[prefix + std::string(name)];
    };
    // The reader takes a copy, which leaves lookup intact for the extensions below.
    PropertyReader reader(lookup);
    for (const Row& row : kRows) {
        reader.read(row);
    }
    // Extensions run after the table, use the same prefixed lookup, and add to the same dictionary
    // under whatever keys they return.
    for (const auto& extension : *applicationModelLoaderExtensions()) {
        NQValue added = NQ_TRY(extension->applicationEntryPointPropertiesFromMetadataLoaderBlock(lookup));
        for (const NQValueMember& member : added.members()) {
            reader.properties().set(member.key, member.value);
        }
    }
    if (reader.properties().size() == 0) {
        return NQValue();
    }
    return reader.properties().build();
}
