/*
 * Keeps the process-wide state of mini-programs and works out where mini-apps live. One set of
 * slots computes each value at first use and keeps it; a separate guarded slot holds the current
 * mini-program. Folder requests go through miniAppsFolder for the common folder and miniAppFolder
 * for one mini-app, while miniAppId goes the other way, from a folder to its identifier. The kept
 * values reflect the switch, bundle and storage service as they were at first use, until
 * resetForTesting clears them.
 */
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/threading/NQComputedOnce.h"
#include "NQFoundation/threading/NQGuardedSlot.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/model/NQApplicationStorageService.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"

#include <filesystem>

namespace {

// The values computed once per process.
struct OnceComputedValues {
    NQComputedOnce<bool> isSuperAppNQApp;
    NQComputedOnce<std::optional<NQURL>> provisioningServerBaseURL;
    NQComputedOnce<std::optional<NQURL>> cachesDirectoryURL;
    NQComputedOnce<std::optional<NQURL>> documentsDirectoryURL;
    NQComputedOnce<std::optional<NQURL>> applicationSupportDirectoryURL;
};

OnceComputedValues& onceComputed() {
    // A function-local static is built at the first call, under the language's own locking, so
    // callers do not depend on the initialisation order of other globals.
    static OnceComputedValues values;
    return values;
}

// The mini-program the process runs, replaced as a whole.
NQGuardedSlot<std::shared_ptr<NQMiniProgramId>>& currentMiniProgram() {
    static NQGuardedSlot<std::shared_ptr<NQMiniProgramId>> current;
    return current;
}

using DirectoryOfService = std::optional<std::string> (NQApplicationStorageService::*)() const;

// The pointer to a member function picks the directory, so that one body serves caches, documents
// and application support.
std::optional<NQURL> miniAppsFolder(DirectoryOfService directoryOfService) {
    if (!NQMiniProgramsHelper::isEnabled()) {
        return std::nullopt;
    }
    auto service = NQObjectsModelServices::applicationStorageService();
    auto directory = ((*service).*directoryOfService)();
    // An empty path counts as no directory; otherwise the mini-apps folder would be built on an
    // empty base.
    if (!directory || directory->empty()) {
        return std::nullopt;
    }
    // A directory "/data/caches" gives "/data/caches/NQMiniApps".
    return NQURL::fileURLWithPath(*directory, true)
        .URLByAppendingPathComponent(NQMiniProgramsHelper::miniAppsRelativePathComponent, true);
}

NQResult<std::optional<NQURL>> miniAppFolder(const std::optional<NQURL>& miniAppsFolderURL,
                                             std::string_view identifier) {
    // The identifier is checked before the folder, so a bad one is reported as an error even when
    // there is no folder to put it in.
    if (auto error = NQSafePath::checkSegment(identifier)) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "Invalid mini-app identifier " + NQSafePath::quotedForMessage(identifier) +
            ": it must be one folder name inside the mini-apps folder."));
    }
    // A missing folder is a successful result that holds none, which callers must tell apart from
    // a failure.
    if (!miniAppsFolderURL) {
        return std::optional<NQURL>();
    }
    return std::optional<NQURL>(miniAppsFolderURL->URLByAppendingPathComponent(identifier, true));
}

std::filesystem::path normalisedFolderPath(const std::filesystem::path& path) {
    // Works on the text alone, without reading the disk, so the folder need not exist and symbolic
    // links are not followed. "/c/NQMiniApps/shop/" has an empty file name after its last slash,
    // and parent_path then drops just that slash; without this step, the caller's parent_path
    // would give the folder itself instead of its parent.
    std::filesystem::path normal = path.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

} // namespace

bool NQMiniProgramsHelper::isEnabled() { return NQUndocumentedConfig::isMiniprogramsEnabled(); }

std::shared_ptr<NQMiniProgramId> NQMiniProgramsHelper::currentMiniProgramId() {
    return currentMiniProgram().get();
}

void NQMiniProgramsHelper::setCurrentMiniProgramId(std::shared_ptr<NQMiniProgramId> miniProgramId) {
    // While mini-programs are disabled, a call clears the slot whatever id is passed.
    if (!isEnabled()) {
        miniProgramId = nullptr;
    }
    currentMiniProgram().set(std::move(miniProgramId));
}

bool NQMiniProgramsHelper::isSuperAppNQApp() {
    return onceComputed().isSuperAppNQApp.get([] {
        return isEnabled() && NQBundle::mainBundle()->infoDictionary().contains("NQDefaultServerMainEntryPoint");
    });
}

// The switch is tested here as well because isSuperAppNQApp is false in two cases: when
// mini-programs are disabled and when there is no embedded application.
bool NQMiniProgramsHelper::isSuperAppNonNQApp() { return isEnabled() && !isSuperAppNQApp(); }

std::optional<NQURL> NQMiniProgramsHelper::provisioningServerBaseURL() {
    return onceComputed().provisioningServerBaseURL.get([]() -> std::optional<NQURL> {
        if (!isEnabled()) {
            return std::nullopt;
        }
        const NQValue& info = NQBundle::mainBundle()->infoDictionary();
        // The choice goes by the presence of the key, not by its value: a first key that holds
        // something other than a string ends in none and does not fall back on the second.
        const NQValue& entry = info.contains("NQSuperAppProvisioningURL") ? info["NQSuperAppProvisioningURL"]
                                                                           : info["NQMiniprogramsProvisioningURL"];
        if (!entry.isString()) {
            return std::nullopt;
        }
        return NQApplicationHelper::serverBaseURLFromString(entry.stringView());
    });
}

std::optional<NQURL> NQMiniProgramsHelper::miniAppsCachesDirectoryURL() {
    // Each of the three folders has a slot of its own, so asking for one does not compute the
    // others.
    return onceComputed().cachesDirectoryURL.get([] { return miniAppsFolder(&NQApplicationStorageService::applicationCachesDirectory); });
}

std::optional<NQURL> NQMiniProgramsHelper::miniAppsDocumentsDirectoryURL() {
    return onceComputed().documentsDirectoryURL.get([] { return miniAppsFolder(&NQApplicationStorageService::applicationDocumentsDirectory); });
}

std::optional<NQURL> NQMiniProgramsHelper::miniAppsApplicationSupportDirectoryURL() {
    return onceComputed().applicationSupportDirectoryURL.get([] { return miniAppsFolder(&NQApplicationStorageService::applicationAppSupportDirectory); });
}

NQResult<std::optional<NQURL>> NQMiniProgramsHelper::miniAppCacheURL(std::string_view identifier) {
    return miniAppFolder(miniAppsCachesDirectoryURL(), identifier);
}

NQResult<std::optional<NQURL>> NQMiniProgramsHelper::miniAppDocumentsURL(std::string_view identifier) {
    return miniAppFolder(miniAppsDocumentsDirectoryURL(), identifier);
}

NQResult<std::optional<NQURL>> NQMiniProgramsHelper::miniAppApplicationSupportURL(std::string_view identifier) {
    return miniAppFolder(miniAppsApplicationSupportDirectoryURL(), identifier);
}

std::optional<std::string> NQMiniProgramsHelper::miniAppId(const NQURL& miniAppCacheURL, bool validateBaseURL) {
    auto cachesFolder = miniAppsCachesDirectoryURL();
    if (!cachesFolder) {
        return std::nullopt;
    }
    std::string identifier = miniAppCacheURL.lastPathComponent();
    // checkSegment answers with an error for an unusable name, so a true value here means refusal.
    if (NQSafePath::checkSegment(identifier)) {
        return std::nullopt;
    }
    // Without validation "/x/y/shop" gives "shop" wherever it lies; with it, the parent "/x/y"
    // must equal the caches folder once both paths are normalised.
    if (validateBaseURL) {
        auto folderPath = miniAppCacheURL.filePath();
        auto cachesPath = cachesFolder->filePath();
        if (!folderPath || !cachesPath ||
            normalisedFolderPath(*folderPath).parent_path() != normalisedFolderPath(*cachesPath)) {
            return std::nullopt;
        }
    }
    return identifier;
}

std::optional<NQURL> NQMiniProgramsHelper::miniAppURLFromString(std::string_view string) {
    // The empty string is no URL, not a reference to the provisioning server itself.
    if (string.empty()) {
        return std::nullopt;
    }
    if (auto url = NQURL::URLWithString(string)) {
        // A string that parses but lacks an http or https scheme is not returned here; it goes on
        // to be resolved against the provisioning server.
        if (NQApplicationHelper::hasHTTPScheme(*url)) {
            return url;
        }
    }
    auto provisioningServer = provisioningServerBaseURL();
    if (!provisioningServer) {
        return std::nullopt;
    }
    return NQURL::URLWithString(string, *provisioningServer);
}

// The slots are cleared one after another, not as a unit, so a reader on another thread could meet
// old and new values together.
void NQMiniProgramsHelper::resetForTesting() {
    OnceComputedValues& values = onceComputed();
    values.isSuperAppNQApp.reset();
    values.provisioningServerBaseURL.reset();
    values.cachesDirectoryURL.reset();
    values.documentsDirectoryURL.reset();
    values.applicationSupportDirectoryURL.reset();
    currentMiniProgram().set(nullptr);
}
