/*
 * Answers questions about an application's settings by reading properties of an entry point and
 * converting each to a typed result with a fallback. The static forms take the entry point as an
 * argument, and the instance forms hand them the model's main entry point, so both follow the same
 * rules. Most reads go through one lookup that accepts a null entry point, then through a string,
 * boolean or number conversion. The security validation combines these readers with the model's
 * own object lookup. No result is kept here, so each call reads the property afresh.
 */
#include "NQObjectsModel/model/NQApplicationModel.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQPlatformValueReading.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"

namespace {

using Property = NQAppEntryPointProperty;

// A null entry point gives an empty NQValue instead of a dereference, so the readers built on this
// need no null check and end in their conversion's result for a missing value.
NQValue propertyValue(const NQApplicationModel::EntryPoint& entryPoint, std::string_view key) {
    return entryPoint ? entryPoint->valueForAppEntryPointProperty(key) : NQValue();
}

std::optional<std::string> stringProperty(const NQApplicationModel::EntryPoint& entryPoint, std::string_view key) {
    return NQUtilities::stringFromObject(propertyValue(entryPoint, key));
}

// Passes no fallback of its own, so a missing property gives what boolFromValue returns by
// default. encryptOfflineDatabase and the preferred colour scheme name false explicitly instead.
bool boolProperty(const NQApplicationModel::EntryPoint& entryPoint, std::string_view key) {
    return NQUtilities::boolFromValue(propertyValue(entryPoint, key));
}

} // namespace

// ---- Synchronisation ----

uint64_t NQApplicationModel::unsignedIntegerForProperty(std::string_view key) const {
    NQValue value = propertyValue(_mainEntryPoint, key);
    // An integer reads as its unsigned value (the property reader stores its
    // small codes as unsigned numbers); other values by the platform's reading.
    if (auto unsignedValue = value.isInteger() ? value.asUInt64() : std::nullopt) {
        return *unsignedValue;
    }
    // Reached by values that are not integers and by integers that asUInt64 gives no value for.
    // The cast wraps a negative reading, so -1 would become 18446744073709551615, and a value with
    // no integer reading becomes 0.
    return static_cast<uint64_t>(NQPlatformIntegerValue(value).value_or(0));
}

// A missing value, a value with no double reading and a stored 0 all come back as 0, so a caller
// cannot tell them apart.
double NQApplicationModel::timeIntervalForProperty(std::string_view key) const {
    return NQPlatformDoubleValue(propertyValue(_mainEntryPoint, key)).value_or(0);
}

// The cast keeps the low eight bits: codes from 0 to 255 pass unchanged, while 258 would come out
// as 2.
uint8_t NQApplicationModel::syncReceiveCriteria() const {
    return static_cast<uint8_t>(unsignedIntegerForProperty(Property::appSyncReceiveCriteria));
}

uint64_t NQApplicationModel::minTimeBetweenSyncs() const {
    return unsignedIntegerForProperty(Property::appSyncReceiveMinTime);
}

// Narrowed to eight bits in the same way as the receive criteria.
uint8_t NQApplicationModel::syncSendCriteria() const {
    return static_cast<uint8_t>(unsignedIntegerForProperty(Property::appSyncSendCriteria));
}

uint64_t NQApplicationModel::minTimeBetweenSends() const {
    return unsignedIntegerForProperty(Property::appSyncSendMinTime);
}

double NQApplicationModel::syncReceiveTimeout() const { return timeIntervalForProperty(Property::appSyncReceiveTimeout); }

double NQApplicationModel::syncSendTimeout() const { return timeIntervalForProperty(Property::appSyncSendTimeout); }

bool NQApplicationModel::encryptOfflineDatabase() const {
    return NQUtilities::boolFromValue(propertyValue(_mainEntryPoint, Property::appEncryptOfflineDatabase), false);
}

// Comes from the main bundle's Info dictionary and not from the entry point, so it does not depend
// on which application this model holds.
std::optional<std::string> NQApplicationModel::synchronizerObjectName() const {
    return NQUtilities::nonEmptyStringFromObject(
        NQBundle::mainBundle()->objectForInfoDictionaryKey("NQSynchronizerObjectName"));
}

// ---- Integrated security ----

bool NQApplicationModel::applicationEntryPointIntegratedSecurityEnabled(const EntryPoint& entryPoint) {
    return boolProperty(entryPoint, Property::appEnableIntSec);
}

bool NQApplicationModel::applicationEntryPointIntegratedSecurityEnabled() const {
    return applicationEntryPointIntegratedSecurityEnabled(_mainEntryPoint);
}

bool NQApplicationModel::applicationEntryPointIntegratedSecurityAnonymousLoginEnabled(const EntryPoint& entryPoint) {
    return boolProperty(entryPoint, Property::appIntSecAnonymous);
}

bool NQApplicationModel::applicationEntryPointIntegratedSecurityAnonymousLoginEnabled() const {
    return applicationEntryPointIntegratedSecurityAnonymousLoginEnabled(_mainEntryPoint);
}

std::string NQApplicationModel::applicationEntryPointLoginObjectName(const EntryPoint& entryPoint) {
    // value_or acts only when there is no string at all; any string that stringFromObject returns
    // is passed on unchanged.
    return stringProperty(entryPoint, Property::appZELLoginObj).value_or("zelqvlogin");
}

std::string NQApplicationModel::applicationEntryPointLoginObjectName() const {
    return applicationEntryPointLoginObjectName(_mainEntryPoint);
}

// Has no default name, unlike the login object: with nothing named the result is empty, and the
// validation below then skips this object.
std::optional<std::string> NQApplicationModel::applicationEntryPointNotAuthorizedObjectName(const EntryPoint& entryPoint) {
    return stringProperty(entryPoint, Property::appZELNotAuthObj);
}

std::optional<std::string> NQApplicationModel::applicationEntryPointNotAuthorizedObjectName() const {
    return applicationEntryPointNotAuthorizedObjectName(_mainEntryPoint);
}

std::optional<std::string> NQApplicationModel::applicationEntryPointChangePasswordObjectName(const EntryPoint& entryPoint) {
    return stringProperty(entryPoint, Property::appZELChangePassObj);
}

std::optional<std::string> NQApplicationModel::applicationEntryPointChangePasswordObjectName() const {
    return applicationEntryPointChangePasswordObjectName(_mainEntryPoint);
}

std::optional<std::string> NQApplicationModel::applicationEntryPointIntegratedSecurityClientId(const EntryPoint& entryPoint) {
    return stringProperty(entryPoint, Property::appIntSecObjClientId);
}

std::optional<std::string> NQApplicationModel::applicationEntryPointIntegratedSecurityClientId() const {
    return applicationEntryPointIntegratedSecurityClientId(_mainEntryPoint);
}

bool NQApplicationModel::applicationEntryPointShareSessionToWebView(const EntryPoint& entryPoint) {
    return boolProperty(entryPoint, Property::appShareSessionToWebView);
}

bool NQApplicationModel::applicationEntryPointShareSessionToWebView() const {
    return applicationEntryPointShareSessionToWebView(_mainEntryPoint);
}

bool NQApplicationModel::applicationEntryPointIntegratedSecurityEnableBiometrics(const EntryPoint& entryPoint) {
    return boolProperty(entryPoint, Property::appZELEnableBiometrics);
}

bool NQApplicationModel::applicationEntryPointIntegratedSecurityEnableBiometrics() const {
    return applicationEntryPointIntegratedSecurityEnableBiometrics(_mainEntryPoint);
}

int64_t NQApplicationModel::applicationEntryPointIntegratedSecurityBiometricsReuseDuration(const EntryPoint& entryPoint) {
    // The result stays signed, unlike the sync readers that go through unsignedIntegerForProperty,
    // so a negative number is not wrapped into a huge one.
    return NQUtilities::integerNumberFromValue(propertyValue(entryPoint, Property::appZELBiometricsReuseDuration))
        .value_or(0);
}

int64_t NQApplicationModel::applicationEntryPointIntegratedSecurityBiometricsReuseDuration() const {
    return applicationEntryPointIntegratedSecurityBiometricsReuseDuration(_mainEntryPoint);
}

bool NQApplicationModel::applicationEntryPointBlurOnBackground(const EntryPoint& entryPoint) {
    return boolProperty(entryPoint, Property::appBlurOnBackground);
}

bool NQApplicationModel::applicationEntryPointBlurOnBackground() const {
    return applicationEntryPointBlurOnBackground(_mainEntryPoint);
}

std::optional<NQError> NQApplicationModel::validateApplicationModelSecurityProperties() const {
    // With integrated security off the names are not looked at, so a name that matches no object
    // goes unreported until the setting is switched on.
    if (!applicationEntryPointIntegratedSecurityEnabled()) {
        return std::nullopt;
    }
    // The login object is checked as the entry point names it, without the
    // default name used when it names none.
    struct Check {
        std::optional<std::string> objectName;
        // A view is enough here because each start is a string literal, which lives as long as the
        // program. The object name is held by value, since the readers return temporaries.
        std::string_view messageStart;
    };
    // The order of the entries decides which error is reported. If both the login and the
    // change-password objects are unknown, only the login one comes back, because the loop returns
    // at the first failure.
    const Check checks[] = {
        {stringProperty(_mainEntryPoint, Property::appZELLoginObj), "Login object '"},
        {applicationEntryPointNotAuthorizedObjectName(), "Not authorized object '"},
        {applicationEntryPointChangePasswordObjectName(), "Change password object '"},
    };
    for (const Check& check : checks) {
        // An object that is not named passes; only a name that workWithForName cannot resolve in
        // this model is an error.
        if (check.objectName && !workWithForName(*check.objectName)) {
            // The start already holds the opening quote and the tail adds the closing one, so a
            // login object named abc gives "Login object 'abc' not found."
            return NQError::defaultNQErrorWithDeveloperDescription(std::string(check.messageStart) + *check.objectName +
                                                                    "' not found.");
        }
    }
    return std::nullopt;
}

// ---- Base colour scheme ----

NQApplicationModel::BaseColorScheme NQApplicationModel::applicationEntryPointBaseColorScheme(const EntryPoint& entryPoint) {
    NQValue value = propertyValue(entryPoint, Property::appBaseColorScheme);
    // The type is tested before any conversion, so text is not read as a number here: a string
    // holding 2 gives unspecified, not dark.
    if (!value.isNumber()) {
        return BaseColorScheme::unspecified;
    }
    // An integer is taken as it is, and other numbers go through the platform's integer reading.
    // Either may give no value, which the next step carries on as no scheme.
    auto rawValue = value.isInteger() ? value.asInt64() : NQPlatformIntegerValue(value);
    // The range check comes before the cast to the enum: 2 gives dark, while 3 or -1 gives no
    // scheme and so ends as unspecified.
    auto scheme = rawValue ? BaseColorSchemeFromRawValue(*rawValue) : std::nullopt;
    return scheme.value_or(BaseColorScheme::unspecified);
}

NQApplicationModel::BaseColorScheme NQApplicationModel::applicationEntryPointBaseColorScheme() const {
    return applicationEntryPointBaseColorScheme(_mainEntryPoint);
}

NQApplicationModel::BaseColorScheme
NQApplicationModel::applicationEntryPointResolvedBaseColorScheme(const EntryPoint& entryPoint) {
    BaseColorScheme scheme = applicationEntryPointBaseColorScheme(entryPoint);
    // The result is never unspecified, because the platform default is light. A stored 0, a stored
    // 7 and a missing property all resolve to light.
    return scheme != BaseColorScheme::unspecified ? scheme : applicationEntryPointPlatformDefaultBaseColorScheme();
}

NQApplicationModel::BaseColorScheme NQApplicationModel::applicationEntryPointResolvedBaseColorScheme() const {
    return applicationEntryPointResolvedBaseColorScheme(_mainEntryPoint);
}

bool NQApplicationModel::applicationEntryPointPreferredColorSchemeEnabled(const EntryPoint& entryPoint) {
    return entryPoint &&
           NQUtilities::boolFromValue(propertyValue(entryPoint, Property::appPreferredColorSchemeEnabled), false);
}

bool NQApplicationModel::applicationEntryPointPreferredColorSchemeEnabled() const {
    return applicationEntryPointPreferredColorSchemeEnabled(_mainEntryPoint);
}

// ---- Deep links ----

std::vector<std::string> NQApplicationModel::applicationEntryPointDeepLinkBaseURLs(const EntryPoint& entryPoint) {
    // Does not use the shared propertyValue lookup: the entry point, null or not, is handed on as
    // it is.
    return NQAppEntryPointDeepLinkBaseURLs(entryPoint);
}

std::vector<std::string> NQApplicationModel::applicationEntryPointDeepLinkBaseURLs() const {
    return applicationEntryPointDeepLinkBaseURLs(_mainEntryPoint);
}
