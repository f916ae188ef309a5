#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NQApplicationEntryPoint;

// The internal keys of entry-point properties, under which the property
// reader stores what it converts from the entry point's metadata. The values
// are strings, Booleans, integers (small codes where noted) or object names.
struct NQAppEntryPointProperty {
    static constexpr std::string_view appTitle = "appTitle";
    static constexpr std::string_view appIcon = "appIcon";
    static constexpr std::string_view appWelcomeImage = "appWelcomeImage";
    static constexpr std::string_view appEnableAdds = "appEnableAdds";
    static constexpr std::string_view appEnableNotifications = "appEnableNotifications";
    static constexpr std::string_view appNotifRegHandler = "appNotifRegHandler";
    static constexpr std::string_view appSilentNotifEnabled = "appSilentNotifEnabled";
    // 1 manual, 0 automatic.
    static constexpr std::string_view appNotifRegistMode = "appNotifRegistMode";
    static constexpr std::string_view appZELLoginObj = "appZELLoginObj";
    static constexpr std::string_view appZELNotAuthObj = "appZELNotAuthObj";
    static constexpr std::string_view appZELChangePassObj = "appZELChangePassObj";
    static constexpr std::string_view appFbAppId = "appFbAppId";
    static constexpr std::string_view appFbAppSF = "appFbAppSF";
    static constexpr std::string_view WeChat_AppId = "WeChat_AppId";
    static constexpr std::string_view appAnalyticsProvider = "appAnalyticsProvider";
    static constexpr std::string_view appEnableAnalytics = "appEnableAnalytics";
    static constexpr std::string_view appAnalyticsAppId = "appAnalyticsAppId";
    static constexpr std::string_view appAnalyticsPeriod = "appAnalyticsPeriod";
    static constexpr std::string_view appContactsNoteEntitlement = "appContactsNoteEntitlement";
    static constexpr std::string_view appEnableIntSec = "appEnableIntSec";
    static constexpr std::string_view appIntSecObjClientId = "appIntSecObjClientId";
    static constexpr std::string_view appIntSecAnonymous = "appIntSecAnonymous";
    static constexpr std::string_view appZELEnableBiometrics = "appZELEnableBiometrics";
    // Seconds.
    static constexpr std::string_view appZELBiometricsReuseDuration = "appZELBiometricsReuseDuration";
    static constexpr std::string_view appBlurOnBackground = "appBlurOnBackground";
    static constexpr std::string_view appShareSessionToWebView = "appShareSessionToWebView";
    static constexpr std::string_view appIDEConnStr = "appIDEConnStr";
    static constexpr std::string_view appThemeName = "appThemeName";
    // 1 portrait, 2 landscape.
    static constexpr std::string_view appDefaultInterfaceOrientation = "appDefaultInterfaceOrientation";
    // 0 on application launch, 1 manual, 2 after an elapsed time.
    static constexpr std::string_view appSyncReceiveCriteria = "appSyncReceiveCriteria";
    static constexpr std::string_view appSyncReceiveMinTime = "appSyncReceiveMinTime";
    // 0 automatic, 1 user defined, 2 never.
    static constexpr std::string_view appSyncSendCriteria = "appSyncSendCriteria";
    static constexpr std::string_view appSyncSendMinTime = "appSyncSendMinTime";
    static constexpr std::string_view appSyncReceiveTimeout = "appSyncReceiveTimeout";
    static constexpr std::string_view appSyncSendTimeout = "appSyncSendTimeout";
    static constexpr std::string_view appEncryptOfflineDatabase = "appEncryptOfflineDatabase";
    static constexpr std::string_view appId = "appId";
    static constexpr std::string_view appVersionCode = "appVersionCode";
    static constexpr std::string_view appVersionName = "appVersionName";
    // The metadata's text, converted by its reader.
    static constexpr std::string_view appEnableTestMode = "appEnableTestMode";
    // Addresses separated by ";".
    static constexpr std::string_view appDeepLinkBaseURL = "appDeepLinkBaseURL";
    static constexpr std::string_view AppleMapsApi = "AppleMapsApi";
    static constexpr std::string_view AppleMapsApiKey = "AppleMapsApiKey";
    static constexpr std::string_view appShortcutsMenu = "appShortcutsMenu";
    static constexpr std::string_view adsProvider = "adsProvider";
    // 1 light, 2 dark.
    static constexpr std::string_view appBaseColorScheme = "appBaseColorScheme";
    static constexpr std::string_view appPreferredColorSchemeEnabled = "appPreferredColorSchemeEnabled";
};

// The entry point's deep-link base URLs: its "appDeepLinkBaseURL" split at
// every ";", in order, empty pieces kept and nothing trimmed; empty when the
// property is not a string or there is no entry point.
std::vector<std::string>
NQAppEntryPointDeepLinkBaseURLs(const std::shared_ptr<const NQApplicationEntryPoint>& entryPoint);
