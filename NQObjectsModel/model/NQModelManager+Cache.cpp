// The model cache: where an application's model files lie, how they are
// read back (a missing, unreadable or incompatible file is a miss, never an
// error) and written (each file atomically, the model info last).

#include "NQObjectsModel/model/NQModelManager.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/core/NQDate.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/files/NQFileAttributes.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/threading/NQComputedOnce.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQUndocumentedConfig+Switches.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQApplicationStorageService.h"
#include "NQObjectsModel/model/NQCustomFontsDownload.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelInfo.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/model/NQModelManagerExtension.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"

#include <array>

const std::string NQNSURLAppplicationModelVersionKey = "com.lumaris.NQAppplicationModelVersion";

struct NQModelManager::CachedModel {
    std::shared_ptr<NQModelInfo> info;
    std::shared_ptr<NQApplicationModel> applicationModel;
};

namespace {
constexpr std::string_view modelInfoExtension = "info";
constexpr std::string_view applicationModelExtension = "appm";
constexpr std::string_view customFontsDirectoryName = "NQCustomFonts";
constexpr std::string_view advancedResetPreferenceKey = "advanced_reset_preference";

NQComputedOnce<std::string>& baseName() {
    static NQComputedOnce<std::string> name;
    return name;
}

// Computed once: the device kind does not change while the process runs.
std::string modelFileBaseName() {
    return baseName().get([]() -> std::string {
        if (NQUtilities::currentDeviceIPHONE()) {
            return "model_iPhone";
        }
        if (NQUtilities::currentDeviceIPAD()) {
            return "model_iPad";
        }
        return "model";
    });
}

std::string describe(const std::optional<NQError>& error) {
    return error ? error->description() : std::string("(null)");
}

// The root object of an archive file of the class expected; an object of
// another class goes to the fatal-error hook with the message given.
template <typename T>
NQResult<std::shared_ptr<T>> decodeFile(const std::filesystem::path& file, std::string_view invalidTypeMessage) {
    NQResult<std::shared_ptr<NQObject>> root = NQKeyedUnarchiver::unarchiveObjectWithFile(file);
    if (!root) {
        return NQFailure(root.error());
    }
    if (!*root) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("The archive '" + file.string() +
                                                                          "' holds no object."));
    }
    auto typed = std::dynamic_pointer_cast<T>(*root);
    if (!typed) {
        return NQFailure(NQUtilities::tryHandleFatalError(std::string(invalidTypeMessage) +
                                                          std::string((*root)->className())));
    }
    return typed;
}
} // namespace

void NQModelManager::resetModelFileBaseNameForTesting() {
    baseName().reset();
}

// ---- Where the files lie ----

std::optional<std::filesystem::path>
NQModelManager::defaultModelFileDirectoryURLForApplication(const std::shared_ptr<NQApplication>& application,
                                                           bool createIfNeeded) {
    if (NQApplicationHelper::isEmbeddedApplication(application) &&
        storeEmbeddedAppModelFilesInApplicationSupportDirectory()) {
        std::optional<std::string> path = NQObjectsModelServices::applicationStorageService()
                                              ->applicationAppSupportDirectoryForApplication(application, createIfNeeded);
        return path ? std::optional<std::filesystem::path>(*path) : std::nullopt;
    }
    return defaultModelFileApplicationCacheDirectoryURLForApplication(application, createIfNeeded);
}

std::optional<std::filesystem::path> NQModelManager::defaultModelFileApplicationCacheDirectoryURLForApplication(
    const std::shared_ptr<NQApplication>& application, bool createIfNeeded) {
    std::optional<std::string> path =
        NQObjectsModelServices::applicationStorageService()->applicationCachesDirectoryForApplication(application,
                                                                                                      createIfNeeded);
    return path ? std::optional<std::filesystem::path>(*path) : std::nullopt;
}

std::filesystem::path NQModelManager::modelFileURLForDirectoryURL(const std::filesystem::path& directory,
                                                                  std::string_view extension) {
    return directory / (modelFileBaseName() + "." + std::string(extension));
}

std::filesystem::path NQModelManager::modelInfoFileURLForDirectoryURL(const std::filesystem::path& directory) {
    return modelFileURLForDirectoryURL(directory, modelInfoExtension);
}

std::filesystem::path NQModelManager::applicationModelFileFullPathForDirectoryPath(const std::filesystem::path& directory) {
    return modelFileURLForDirectoryURL(directory, applicationModelExtension);
}

std::filesystem::path NQModelManager::modelCustomFontsDirectoryURLForDirectoryURL(const std::filesystem::path& directory) {
    return directory / customFontsDirectoryName;
}

void NQModelManager::removeCacheFiles(const std::filesystem::path& directory) {
    (void)NQFiles::removeItem(modelInfoFileURLForDirectoryURL(directory));
    (void)NQFiles::removeItem(applicationModelFileFullPathForDirectoryPath(directory));
}

// ---- Reading ----

bool NQModelManager::resetEmbeddedApplicationCacheIfRequested(
    const std::shared_ptr<NQApplication>& application,
    const std::vector<std::shared_ptr<NQModelManagerExtension>>& extensions, const std::filesystem::path& directory) {
    if (!NQApplicationHelper::isEmbeddedApplication(application)) {
        return false;
    }
    std::shared_ptr<NQUserDefaults> defaults = NQUserDefaults::standardUserDefaults();
    if (!defaults->boolForKey(advancedResetPreferenceKey)) {
        return false;
    }
    removeCacheFiles(directory);
    for (const auto& extension : extensions) {
        extension->clearCachedExtensionModelObjectsForApplication(application);
    }
    defaults->setBool(false, advancedResetPreferenceKey);
    defaults->synchronize();
    return true;
}

std::shared_ptr<NQModel>
NQModelManager::loadFromCache(const std::shared_ptr<NQApplication>& application,
                              const std::vector<std::shared_ptr<NQModelManagerExtension>>& extensions,
                              const std::filesystem::path& directory) {
    const std::filesystem::path applicationModelFile = applicationModelFileFullPathForDirectoryPath(directory);
    std::optional<CachedModel> cached =
        readCachedModel(application, modelInfoFileURLForDirectoryURL(directory), applicationModelFile);
    if (!cached) {
        return nullptr;
    }
    updateServerBaseURLOfCachedModel(application, cached->applicationModel, applicationModelFile);

    NQValueDictionaryBuilder modelObjects;
    for (const auto& extension : extensions) {
        NQResult<NQValue> objects = extension->loadExtensionModelObjectsFromCacheForApplication(application);
        if (!objects) {
            return nullptr;
        }
        for (const NQValueMember& member : objects->members()) {
            modelObjects.set(member.key, member.value);
        }
    }
    std::shared_ptr<NQModel> model = NQModel::create(cached->info, cached->applicationModel, modelObjects.build());
    if (!model) {
        return nullptr;
    }
    // The fonts an earlier load installed serve this process's font lookups too.
    NQCustomFontsDownload::registerFontsInDirectory(modelCustomFontsDirectoryURLForDirectoryURL(directory));
    model->clearCacheIfRequired();
    return model;
}

std::optional<NQModelManager::CachedModel>
NQModelManager::readCachedModel(const std::shared_ptr<NQApplication>& application,
                                const std::filesystem::path& modelInfoFile,
                                const std::filesystem::path& applicationModelFile) {
    std::error_code ignored;
    if (!std::filesystem::exists(modelInfoFile, ignored)) {
        return std::nullopt;
    }
    NQResult<std::shared_ptr<NQModelInfo>> info =
        decodeFile<NQModelInfo>(modelInfoFile, "Decoded model info has invalid type: ");
    if (!info) {
        logErrorWithMsg("Could not decode model info: " + describe(info.error()));
        return std::nullopt;
    }
    if (!(*info)->isModelInfoCompatible() || !std::filesystem::exists(applicationModelFile, ignored)) {
        return std::nullopt;
    }
    const NQDate readTime = NQDate::now();
    NQResult<std::shared_ptr<NQApplicationModel>> applicationModel =
        decodeFile<NQApplicationModel>(applicationModelFile, "Decoded app model has invalid type: ");
    if (!applicationModel) {
        logErrorWithMsg("Could not decode app model: " + describe(applicationModel.error()));
        return std::nullopt;
    }
    if (NQApplicationHelper::isMiniAppApplication(application)) {
        touchContentAccessDate(applicationModelFile, readTime);
    }
    return CachedModel{std::move(*info), std::move(*applicationModel)};
}

void NQModelManager::touchContentAccessDate(const std::filesystem::path& applicationModelFile, NQDate readTime) {
    NQResult<NQDate> accessed = NQFileAttributes::contentAccessDate(applicationModelFile);
    if (!accessed) {
        logErrorWithMsg("Could not get NSURLContentAccessDateKey of URL (" + applicationModelFile.string() +
                        "): " + accessed.error().description());
    }
    if (accessed && *accessed >= readTime) {
        return;
    }
    if (std::optional<NQError> error = NQFileAttributes::setContentAccessDate(applicationModelFile, readTime)) {
        logErrorWithMsg("Could not write NSURLContentAccessDateKey of URL (" + applicationModelFile.string() +
                        "): " + error->description());
    }
}

void NQModelManager::updateServerBaseURLOfCachedModel(const std::shared_ptr<NQApplication>& application,
                                                      const std::shared_ptr<NQApplicationModel>& applicationModel,
                                                      const std::filesystem::path& applicationModelFile) {
    std::optional<NQURL> url = application->appServerBaseUrl();
    if (url && applicationModel->serverBaseUrl() == url) {
        return;
    }
    if (NQApplicationHelper::isValidServerBaseURL(url)) {
        applicationModel->setServerBaseUrl(url);
        (void)saveAppModel(applicationModel, applicationModelFile);
    } else {
        applicationModel->setServerBaseUrl(NQURL::URLWithString("about:blank"));
    }
}

// ---- Writing ----

std::optional<NQError> NQModelManager::saveAppModel(const std::shared_ptr<NQApplicationModel>& applicationModel,
                                                    const std::filesystem::path& fileURL) {
    if (std::optional<NQError> error = NQKeyedArchiver::archiveRootObjectToFile(applicationModel, fileURL)) {
        logErrorWithMsg("Could not encode app model: " + error->description());
        return error;
    }
    if (NQApplicationHelper::isMiniAppApplication(applicationModel)) {
        const uint32_t version = applicationModel->version();
        const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8),
                                           static_cast<uint8_t>(version >> 16), static_cast<uint8_t>(version >> 24)};
        if (std::optional<NQError> error =
                NQFileAttributes::setExtendedAttribute(fileURL, NQNSURLAppplicationModelVersionKey, bytes)) {
            logErrorWithMsg("Could not set app model version resource value: " + error->description());
            return error;
        }
    }
    return std::nullopt;
}

NQModelManager::CacheWrite NQModelManager::writeCache(const std::shared_ptr<NQApplication>& application,
                                                      const std::shared_ptr<NQModelInfo>& info,
                                                      const std::shared_ptr<NQApplicationModel>& applicationModel) {
    // The files go where a request for this application looks for them.
    CacheWrite write;
    write.directory = defaultModelFileDirectoryURLForApplication(application, true);
    if (!write.directory) {
        return write;
    }
    const std::filesystem::path modelInfoFile = modelInfoFileURLForDirectoryURL(*write.directory);
    // Without its model info a cache is a miss: from here until the new info
    // is in place, a crash leaves a miss, never a new model with an old info.
    (void)NQFiles::removeItem(modelInfoFile);
    write.error = saveAppModel(applicationModel, applicationModelFileFullPathForDirectoryPath(*write.directory));
    if (write.error) {
        return write;
    }
    NQResult<std::vector<uint8_t>> archivedInfo = NQKeyedArchiver::archivedDataWithRootObject(info);
    if (!archivedInfo) {
        logErrorWithMsg("Could not encode model info: " + archivedInfo.error().description());
        return write;
    }
    (void)NQFiles::writeDataAtomically(modelInfoFile, *archivedInfo);
    return write;
}

std::optional<NQError> NQModelManager::installDownloadedFonts(const std::shared_ptr<NQModelLoadOperationContext>& context,
                                                              const std::filesystem::path& directory) {
    const std::filesystem::path fontsDirectory = modelCustomFontsDirectoryURLForDirectoryURL(directory);
    (void)NQFiles::removeItem(fontsDirectory);
    std::optional<std::map<std::string, std::filesystem::path>> fonts = context->downloadedCustomFontsByFileName();
    if (!fonts || fonts->empty()) {
        return std::nullopt;
    }
    std::error_code created;
    std::filesystem::create_directories(fontsDirectory, created);
    if (created) {
        return NQError::defaultNQErrorWithDeveloperDescription("Could not create the fonts folder '" +
                                                               fontsDirectory.string() + "': " + created.message());
    }
    for (const auto& [fileName, file] : *fonts) {
        // The name comes from metadata: it must stay one file in the fonts folder.
        NQResult<std::filesystem::path> target = NQSafePath::pathByAppendingSegment(fontsDirectory, fileName);
        NQResult<void> moved = target ? NQFiles::moveItem(file, *target, true) : NQResult<void>(NQFailure(target.error()));
        if (!moved) {
            if (!context->error()) {
                context->setError(moved.error());
            }
            NQCustomFontsDownload::removeDownloadedFiles(*fonts);
            return moved.error();
        }
    }
    // Font lookups of the process find the installed fonts.
    NQCustomFontsDownload::registerFontsInDirectory(fontsDirectory);
    return std::nullopt;
}
