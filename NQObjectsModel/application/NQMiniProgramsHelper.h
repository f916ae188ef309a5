#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/net/NQURL.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQMiniProgramId;

// Class-level state of a super app, a host that runs mini-programs: the
// feature switch, the mini-program the process runs, the kind of super app,
// the provisioning server and the folders of installed mini-apps. Values
// computed once are safe to read from any thread.
class NQMiniProgramsHelper {
public:
    NQMiniProgramsHelper() = delete;

    // The folder, under each of the application's directories, that holds one folder per mini-app.
    static constexpr std::string_view miniAppsRelativePathComponent = "NQMiniApps";

    // The bundle switch NQUndocumentedConfig::isMiniprogramsEnabled.
    static bool isEnabled();

    // The mini-program the process runs; always none while mini-programs are
    // disabled. Replaced atomically: a reader sees the old or the new one.
    static std::shared_ptr<NQMiniProgramId> currentMiniProgramId();
    static void setCurrentMiniProgramId(std::shared_ptr<NQMiniProgramId> miniProgramId);

    // Computed once. A super app that has an embedded application of its own
    // (the main bundle has "NQDefaultServerMainEntryPoint") or one that has not;
    // both false while mini-programs are disabled.
    static bool isSuperAppNQApp();
    static bool isSuperAppNonNQApp();
    // Computed once: "NQSuperAppProvisioningURL" of the main bundle, or only
    // when that key is absent "NQMiniprogramsProvisioningURL", normalised as a
    // server base URL; none when disabled or when the value is not a string.
    static std::optional<NQURL> provisioningServerBaseURL();

    // Computed once each: the "NQMiniApps" folder under the caches, documents
    // and application-support directories of the application-storage service;
    // none while mini-programs are disabled or when the service has no such
    // directory. The folders are not created.
    static std::optional<NQURL> miniAppsCachesDirectoryURL();
    static std::optional<NQURL> miniAppsDocumentsDirectoryURL();
    static std::optional<NQURL> miniAppsApplicationSupportDirectoryURL();

    // The folder of one mini-app, a direct child of the matching folder above
    // (none when that folder is none). The identifier comes from a
    // provisioning server: one that is not a single path segment (empty, ".",
    // "..", or holding "/", "\" or NUL) is refused with a model error.
    static NQResult<std::optional<NQURL>> miniAppCacheURL(std::string_view identifier);
    static NQResult<std::optional<NQURL>> miniAppDocumentsURL(std::string_view identifier);
    static NQResult<std::optional<NQURL>> miniAppApplicationSupportURL(std::string_view identifier);

    // The identifier of a mini-app from its cache folder: the folder's last
    // path component, when it is a single path segment. With validation the
    // folder must also be a direct child of miniAppsCachesDirectoryURL.
    static std::optional<std::string> miniAppId(const NQURL& miniAppCacheURL, bool validateBaseURL);

    // A URL string of a mini-app record: an absolute http or https URL as it
    // is (scheme compared without regard to case), else the string resolved
    // against the provisioning server; none without one or when that fails,
    // and none for the empty string.
    static std::optional<NQURL> miniAppURLFromString(std::string_view string);

    // Forgets the values computed once and the current mini-program.
    static void resetForTesting();
};
