#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/net/NQURL.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQApplicationEntryPoint;
class NQApplicationSettings;
class NQQVObjectModel;
class NQReachability;

// The loaded application: the knowledge-base container together with what
// identifies the application (server, server type, UUID, versions, main entry
// point, mini-app identifier), its settings, a reachability monitor for its
// server's host and the model flags. It answers NQApplication, so that a
// loaded application can be handed back to the model manager. Built once by
// the load operation or decoded from the cache; afterwards only the server
// URL (with its monitor) and the flags change. No locks.
class NQApplicationModel : public NQKBObjectsModel, public NQApplication {
    struct ApplicationModelConstructionKey {
        explicit ApplicationModelConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQApplicationModel)

    // The UUID of the embedded application's model.
    static constexpr std::string_view embeddedApplicationUUID = NQDefaultApplication::placeholderUUID;
    // Bit 0 of the model flags: the model of the embedded application.
    static constexpr uint64_t embeddedApplicationModelFlag = 1;

    enum class BaseColorScheme : int64_t {
        unspecified = 0,
        light = 1,
        dark = 2,
    };
    // Only 0, 1 and 2 are schemes.
    static std::optional<BaseColorScheme> BaseColorSchemeFromRawValue(int64_t rawValue);

    // No UUID gives a new random one; the embedded placeholder UUID marks the
    // model embedded when the bundle has an embedded application. The test
    // mode is the entry point's "appEnableTestMode".
    static std::shared_ptr<NQApplicationModel>
    create(std::optional<NQURL> serverBaseUrl, int64_t serverType, std::optional<std::string> appUUID,
           uint32_t version, uint32_t minorVersion, uint32_t majorVersion,
           std::shared_ptr<NQApplicationEntryPoint> entryPoint, NQKBObjectsTables tables,
           std::shared_ptr<NQResources> resources, std::shared_ptr<NQApplicationSettings> settings);
    // A mini-app's model, never marked embedded; none while mini-programs are disabled.
    static std::shared_ptr<NQApplicationModel>
    miniAppWithIdentifier(std::string miniAppId, std::optional<NQURL> serverBaseUrl, int64_t serverType,
                          std::optional<std::string> appUUID, uint32_t version, uint32_t minorVersion,
                          uint32_t majorVersion, std::shared_ptr<NQApplicationEntryPoint> entryPoint,
                          NQKBObjectsTables tables, std::shared_ptr<NQResources> resources,
                          std::shared_ptr<NQApplicationSettings> settings);
    NQApplicationModel(ApplicationModelConstructionKey, int64_t serverType, std::string uuid,
                       uint32_t version, uint32_t minorVersion, uint32_t majorVersion,
                       std::shared_ptr<NQApplicationEntryPoint> entryPoint, NQKBObjectsTables tables,
                       std::shared_ptr<NQResources> resources,
                       std::shared_ptr<NQApplicationSettings> settings);
    // The empty instance that an archive fills.
    NQApplicationModel() = default;

    // The application model of the current model, or none.
    static std::shared_ptr<NQApplicationModel> currentModel();

    const std::optional<NQURL>& serverBaseUrl() const { return _serverBaseUrl; }
    // A different URL replaces the reachability monitor: a new, not yet
    // started one for the URL's host, or none when it has no host.
    void setServerBaseUrl(std::optional<NQURL> serverBaseUrl);
    int64_t serverType() const { return _serverType; }
    const std::shared_ptr<NQApplicationEntryPoint>& mainEntryPoint() const { return _mainEntryPoint; }
    const std::string& uuid() const { return _uuid; }
    uint32_t version() const { return _version; }
    uint32_t minorVersion() const { return _minorVersion; }
    uint32_t majorVersion() const { return _majorVersion; }
    const std::shared_ptr<NQApplicationSettings>& settings() const { return _settings; }
    bool enableTestMode() const { return _enableTestMode; }
    const std::optional<std::string>& miniAppId() const { return _miniAppId; }
    // Started and stopped by the model while it is the current one.
    const std::shared_ptr<NQReachability>& hostReachability() const { return _hostReachability; }

    uint64_t modelFlags() const { return _modelFlags; }
    // The embedded flag (bit 0) is kept only on a model with the embedded
    // placeholder UUID and no mini-app identifier; otherwise it is cleared.
    void setModelFlags(uint64_t modelFlags);

    // The work-with object (WorkWith entry point) or the dashboard (menu) the main entry point names.
    std::shared_ptr<NQQVObjectModel> mainEntryPointObjectModel() const;

    // ---- NQApplication ----
    std::optional<NQURL> appServerBaseUrl() const override { return _serverBaseUrl; }
    std::optional<int64_t> appServerType() const override { return _serverType; }
    // The main entry point's name.
    std::optional<std::string> appName() const override;
    std::optional<std::string> appUUID() const override { return _uuid; }
    std::optional<uint64_t> appVersion() const override { return _version; }
    std::shared_ptr<NQApplicationEntryPoint> appEntryPoint() const override { return _mainEntryPoint; }
    std::optional<bool> appEnableTestMode() const override { return _enableTestMode; }
    std::optional<std::string> appMiniAppId() const override { return _miniAppId; }

    // ---- Synchronisation settings of the main entry point (NQApplicationModel+EntryPointSettings.cpp) ----
    // Number readings of a property's value; 0 when absent.
    uint64_t unsignedIntegerForProperty(std::string_view key) const;
    double timeIntervalForProperty(std::string_view key) const;
    uint8_t syncReceiveCriteria() const;
    uint64_t minTimeBetweenSyncs() const;
    uint8_t syncSendCriteria() const;
    uint64_t minTimeBetweenSends() const;
    double syncReceiveTimeout() const;
    double syncSendTimeout() const;
    bool encryptOfflineDatabase() const;
    // The main bundle's "NQSynchronizerObjectName", when a non-empty string.
    std::optional<std::string> synchronizerObjectName() const;

    // ---- Integrated security of an entry point (NQApplicationModel+EntryPointSettings.cpp) ----
    // Each instance form reads the main entry point.
    using EntryPoint = std::shared_ptr<const NQApplicationEntryPoint>;
    static bool applicationEntryPointIntegratedSecurityEnabled(const EntryPoint& entryPoint);
    bool applicationEntryPointIntegratedSecurityEnabled() const;
    static bool applicationEntryPointIntegratedSecurityAnonymousLoginEnabled(const EntryPoint& entryPoint);
    bool applicationEntryPointIntegratedSecurityAnonymousLoginEnabled() const;
    // "zelqvlogin" when the entry point names no login object.
    static std::string applicationEntryPointLoginObjectName(const EntryPoint& entryPoint);
    std::string applicationEntryPointLoginObjectName() const;
    static std::optional<std::string>
    applicationEntryPointNotAuthorizedObjectName(const EntryPoint& entryPoint);
    std::optional<std::string> applicationEntryPointNotAuthorizedObjectName() const;
    static std::optional<std::string>
    applicationEntryPointChangePasswordObjectName(const EntryPoint& entryPoint);
    std::optional<std::string> applicationEntryPointChangePasswordObjectName() const;
    static std::optional<std::string>
    applicationEntryPointIntegratedSecurityClientId(const EntryPoint& entryPoint);
    std::optional<std::string> applicationEntryPointIntegratedSecurityClientId() const;
    static bool applicationEntryPointShareSessionToWebView(const EntryPoint& entryPoint);
    bool applicationEntryPointShareSessionToWebView() const;
    static bool applicationEntryPointIntegratedSecurityEnableBiometrics(const EntryPoint& entryPoint);
    bool applicationEntryPointIntegratedSecurityEnableBiometrics() const;
    // Seconds; 0 when none.
    static int64_t
    applicationEntryPointIntegratedSecurityBiometricsReuseDuration(const EntryPoint& entryPoint);
    int64_t applicationEntryPointIntegratedSecurityBiometricsReuseDuration() const;
    static bool applicationEntryPointBlurOnBackground(const EntryPoint& entryPoint);
    bool applicationEntryPointBlurOnBackground() const;

    // With integrated security enabled, the login, not-authorized and
    // change-password objects the main entry point names (each when named)
    // must be work-with objects of this model; the first that is not gives a
    // model error. None otherwise.
    std::optional<NQError> validateApplicationModelSecurityProperties() const;

    // ---- Base colour scheme (NQApplicationModel+EntryPointSettings.cpp) ----
    // The entry point's "appBaseColorScheme" when a number of 0 to 2, else unspecified (also for none).
    static BaseColorScheme applicationEntryPointBaseColorScheme(const EntryPoint& entryPoint);
    BaseColorScheme applicationEntryPointBaseColorScheme() const;
    static BaseColorScheme applicationEntryPointPlatformDefaultBaseColorScheme() {
        return BaseColorScheme::light;
    }
    // The entry point's scheme, or the platform default when unspecified.
    static BaseColorScheme applicationEntryPointResolvedBaseColorScheme(const EntryPoint& entryPoint);
    BaseColorScheme applicationEntryPointResolvedBaseColorScheme() const;
    // False for none.
    static bool applicationEntryPointPreferredColorSchemeEnabled(const EntryPoint& entryPoint);
    bool applicationEntryPointPreferredColorSchemeEnabled() const;

    // ---- Deep links (NQApplicationModel+EntryPointSettings.cpp) ----
    // "appDeepLinkBaseURL" split at every ";".
    static std::vector<std::string> applicationEntryPointDeepLinkBaseURLs(const EntryPoint& entryPoint);
    std::vector<std::string> applicationEntryPointDeepLinkBaseURLs() const;

    // ---- Embedded application and client information (application/NQApplicationModel+ClientInformation.cpp)
    // ---- Bit 0 of the model flags.
    bool isEmbeddedApplication() const;
    bool isMiniAppApplication() const;
    // The first of the settings' valid platform names, else the empty string.
    std::string applicationPlatformName() const;
    // The entry point's "appId", else the empty string.
    static std::string applicationEntryPointIdentifier(const EntryPoint& entryPoint);
    std::string applicationEntryPointIdentifier() const;
    // The entry point's "appVersionCode", else the empty string.
    static std::string applicationEntryPointVersionCode(const EntryPoint& entryPoint);
    std::string applicationEntryPointVersionCode() const;
    // The entry point's "appVersionName", else its version code.
    static std::string applicationEntryPointVersionName(const EntryPoint& entryPoint);
    std::string applicationEntryPointVersionName() const;

    // After the container's fields: "serverBaseUrl.nq", "serverType.nq",
    // "mainEntryPoint.nq", "UUID.nq", "version.nq", "miversion.nq",
    // "maversion.nq", "settings.nq", "enableTestMode.nq", "modelFlags.nq",
    // "mimiAppId.nq". No object without the server URL, the UUID, the main
    // entry point or the settings; a decoded model gets a new monitor.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

    std::string description() const override;

private:
    std::optional<NQURL> _serverBaseUrl;
    int64_t _serverType = 0;
    std::shared_ptr<NQApplicationEntryPoint> _mainEntryPoint;
    std::string _uuid;
    uint32_t _version = 0;
    uint32_t _minorVersion = 0;
    uint32_t _majorVersion = 0;
    std::shared_ptr<NQApplicationSettings> _settings;
    bool _enableTestMode = false;
    uint64_t _modelFlags = 0;
    std::optional<std::string> _miniAppId;
    std::shared_ptr<NQReachability> _hostReachability;
};
