// The model cache: where an application's model files lie, how they are
// read back (a missing, unreadable, changed or incompatible file is a miss,
// never an error) and written once a load has delivered its model (each
// file atomically, the model info last, holding the digest of the
// application-model file it goes with).

#include "NQObjectsModel/model/NQModelManager.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/core/NQContentDigest.h"
#include "NQFoundation/core/NQDate.h"
#include "NQFoundation/core/NQFreeMemory.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/files/NQAtomicFile.h"
#include "NQFoundation/files/NQFileAttributes.h"
#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/threading/NQComputedOnce.h"
#include "NQFoundation/threading/NQGlobalQueue.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/threading/NQOperationQueue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQUndocumentedConfig+Switches.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQApplicationStorageService.h"
#include "NQObjectsModel/model/NQCustomFontsDownload.h"
#include "NQObjectsModel/model/NQElementIds.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelInfo.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/model/NQModelManagerExtension.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"

#include <array>
#include <vector>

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

// The root object of an archive file (a regular one, read without blocking),
// of the class expected; an object of another class goes to the fatal-error
// hook with the message given. The bytes go once read and checked; when
// there is a check, nothing decoded from bytes it refuses is handed out, and
// the refusal is the answer.
template <typename T>
NQResult<std::shared_ptr<T>> decodeFile(const std::filesystem::path& file, std::string_view invalidTypeMessage,
                                        const NQKeyedUnarchiver::DataCheck& check = nullptr,
                                        NQKeyedUnarchiver::Context* context = nullptr) {
    NQResult<std::shared_ptr<NQObject>> root =
        NQKeyedUnarchiver::unarchiveCheckedObjectWithFile(file, check, NQCodingRegistry::shared(), context);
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
    updateServerBaseURLOfCachedModel(application, *cached, directory);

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
    // The model file is served only when it is the one the model info was
    // written with: any change to either file (a damaged disk, a write cut
    // short, a file from an earlier version without digest) is a miss.
    if (!(*info)->applicationModelDigest()) {
        logErrorWithMsg("The cached app model has no digest in its model info: it is loaded again.");
        return std::nullopt;
    }
    // The digest is taken while the archive is read and decoded; a model
    // from a file that does not match is dropped, and the mismatch is the
    // answer. The element ids it uses count as used once it is served.
    bool matchesInfo = true;
    auto matchesModelInfo = [&info, &matchesInfo](std::span<const uint8_t> data) -> std::optional<NQError> {
        matchesInfo = (*info)->isDigestOfApplicationModelData(data);
        if (matchesInfo) {
            return std::nullopt;
        }
        return NQError::defaultNQErrorWithDeveloperDescription(
            "The cached app model does not match its model info.");
    };
    NQElementIds::PendingUses elementIds;
    NQResult<std::shared_ptr<NQApplicationModel>> applicationModel = decodeFile<NQApplicationModel>(
        applicationModelFile, "Decoded app model has invalid type: ", matchesModelInfo, &elementIds);
    if (!matchesInfo) {
        logErrorWithMsg("The cached app model does not match its model info: it is loaded again.");
        return std::nullopt;
    }
    if (!applicationModel) {
        logErrorWithMsg("Could not decode app model: " + describe(applicationModel.error()));
        return std::nullopt;
    }
    elementIds.commit();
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
                                                      const CachedModel& cached,
                                                      const std::filesystem::path& directory) {
    const std::shared_ptr<NQApplicationModel>& applicationModel = cached.applicationModel;
    std::optional<NQURL> url = application->appServerBaseUrl();
    if (url && applicationModel->serverBaseUrl() == url) {
        return;
    }
    if (NQApplicationHelper::isValidServerBaseURL(url)) {
        applicationModel->setServerBaseUrl(url);
        // The model info goes with it: it holds the digest of the new file.
        (void)writeCacheFiles(directory, cached.info, applicationModel);
    } else {
        applicationModel->setServerBaseUrl(NQURL::URLWithString("about:blank"));
    }
}

// ---- Writing ----

namespace {

// As logErrorWithMsg, for the writes that need no manager.
void logCacheError(std::string_view message) {
    NQFoundationServices::logMessage(message, 0, 3, true);
}

// A mini app's model file carries its model's version; none for another application.
std::optional<uint32_t> miniAppVersionOf(const std::shared_ptr<NQApplicationModel>& applicationModel) {
    if (!NQApplicationHelper::isMiniAppApplication(applicationModel)) {
        return std::nullopt;
    }
    return applicationModel->version();
}

// The failure of a cache file as the error of the file.
NQError fileError(const NQAtomicFile::Failure& failure, const std::filesystem::path& file) {
    return NQFileErrors::writeError(failure.code, file);
}

// Logs the error that stopped the application model's file, and answers it.
NQError appModelNotEncoded(NQError error) {
    logCacheError("Could not encode app model: " + error.description());
    return error;
}

} // namespace

// The application model's archive in a new file beside the model file, and its digest.
struct NQModelManager::ArchivedAppModel {
    NQAtomicFile file;
    NQContentDigest::Digest digest;
};

NQResult<NQModelManager::ArchivedAppModel>
NQModelManager::archiveAppModel(const std::shared_ptr<NQApplicationModel>& applicationModel,
                                const std::filesystem::path& fileURL) {
    std::expected<NQAtomicFile, NQAtomicFile::Failure> file = NQAtomicFile::create(fileURL);
    if (!file) {
        return NQFailure(appModelNotEncoded(fileError(file.error(), fileURL)));
    }
    NQResult<NQContentDigest::Digest> digest =
        NQKeyedArchiver::archiveRootObjectIntoFile(applicationModel, *file);
    if (!digest) {
        return NQFailure(appModelNotEncoded(digest.error()));
    }
    if (file->failure()) {
        return NQFailure(appModelNotEncoded(fileError(*file->failure(), fileURL)));
    }
    return ArchivedAppModel{std::move(*file), *digest};
}

std::optional<NQError> NQModelManager::saveAppModel(const std::shared_ptr<NQApplicationModel>& applicationModel,
                                                    const std::filesystem::path& fileURL) {
    ArchivedAppModel archived = NQ_TRY(archiveAppModel(applicationModel, fileURL));
    return writeAppModelData(archived.file, miniAppVersionOf(applicationModel),
                             NQAtomicFile::Replacing::atomically);
}

std::optional<NQError> NQModelManager::writeAppModelData(NQAtomicFile& archived,
                                                         std::optional<uint32_t> miniAppVersion,
                                                         NQAtomicFile::Replacing replacing) {
    const std::filesystem::path& fileURL = archived.destination();
    if (std::optional<NQAtomicFile::Failure> failed = archived.commit(false, replacing)) {
        return appModelNotEncoded(fileError(*failed, fileURL));
    }
    if (miniAppVersion) {
        const uint32_t version = *miniAppVersion;
        const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8),
                                           static_cast<uint8_t>(version >> 16), static_cast<uint8_t>(version >> 24)};
        if (std::optional<NQError> error =
                NQFileAttributes::setExtendedAttribute(fileURL, NQNSURLAppplicationModelVersionKey, bytes)) {
            logCacheError("Could not set app model version resource value: " + error->description());
            return error;
        }
    }
    return std::nullopt;
}

struct NQModelManager::EncodedCache {
    // The model's archive, written already to a new file beside the model
    // file: the archive is never held in memory whole.
    ArchivedAppModel applicationModel;
    std::vector<uint8_t> info;
    // A mini app's model file carries its version.
    std::optional<uint32_t> miniAppVersion;
};

NQResult<NQModelManager::EncodedCache>
NQModelManager::encodeCache(const std::filesystem::path& directory, const std::shared_ptr<NQModelInfo>& info,
                            const std::shared_ptr<NQApplicationModel>& applicationModel) const {
    ArchivedAppModel archived =
        NQ_TRY(archiveAppModel(applicationModel, applicationModelFileFullPathForDirectoryPath(directory)));
    info->setApplicationModelDigestForDataDigest(archived.digest);
    NQResult<std::vector<uint8_t>> archivedInfo = NQKeyedArchiver::archivedDataWithRootObject(info);
    if (!archivedInfo) {
        logErrorWithMsg("Could not encode model info: " + archivedInfo.error().description());
        return NQFailure(archivedInfo.error());
    }
    return EncodedCache{std::move(archived), std::move(*archivedInfo), miniAppVersionOf(applicationModel)};
}

std::optional<NQError> NQModelManager::writeEncodedCache(const std::filesystem::path& directory,
                                                         EncodedCache& cache) {
    const std::filesystem::path modelInfoFile = modelInfoFileURLForDirectoryURL(directory);
    // Without its model info a cache is a miss: from here until the new info
    // is in place, a crash leaves a miss, never a new model with an old info.
    (void)NQFiles::removeItem(modelInfoFile);
    // Until the new info is in place, the model file is only read with the
    // new info's digest: a missing or half-written file is a miss, so the
    // new file need not replace the old one in one step.
    NQ_TRY_VOID(writeAppModelData(cache.applicationModel.file, cache.miniAppVersion,
                                  NQAtomicFile::Replacing::oldFileFirst));
    if (NQResult<void> written = NQFiles::writeDataAtomically(modelInfoFile, cache.info); !written) {
        logCacheError("Could not write model info: " + written.error().description());
    }
    return std::nullopt;
}

std::optional<NQError>
NQModelManager::writeCacheFiles(const std::filesystem::path& directory,
                                const std::shared_ptr<NQModelInfo>& info,
                                const std::shared_ptr<NQApplicationModel>& applicationModel) {
    EncodedCache cache = NQ_TRY(encodeCache(directory, info, applicationModel));
    return writeEncodedCache(directory, cache);
}

void NQModelManager::scheduleCacheWrite(const std::shared_ptr<NQApplication>& application,
                                        const std::shared_ptr<NQModelInfo>& info,
                                        const std::shared_ptr<NQApplicationModel>& applicationModel,
                                        const std::shared_ptr<NQModel>& model) {
    const std::optional<std::filesystem::path> directory = defaultModelFileDirectoryURLForApplication(application, true);
    if (!directory) {
        return;
    }
    const std::string key = NQApplicationHelper::applicationKey(application);
    uint64_t generation = 0;
    {
        std::scoped_lock lock(_cacheWritesMutex);
        generation = ++_cacheWriteGeneration;
        _pendingCacheWrites[key] = {model, generation};
        ++_cacheWritesUnderWay;
    }
    // The reading's documents and temporaries lie free in the loading
    // threads' heaps, which the archive cannot reuse: given back while the
    // delegates are told and the archive begins, they do not add to the
    // load's peak, the model and its archive, nor hold the archive back.
    nq_dispatch_on_global_queue([] { NQReleaseFreeMemory(); });
    // Archived on the main thread, after what the delegates posted there:
    // nothing else reads or changes the model meanwhile. Written on the cache
    // queue; the archive goes with the write.
    std::weak_ptr<NQModelManager> weakSelf = sharedAs<NQModelManager>();
    nq_dispatch_on_main_queue([weakSelf, key, generation, directory = *directory, info, applicationModel] {
        auto self = weakSelf.lock();
        if (!self) {
            return;
        }
        auto cache =
            std::make_shared<NQResult<EncodedCache>>(self->encodeCache(directory, info, applicationModel));
        if (!*cache) {
            self->endCacheWrite(key, generation);
            return;
        }
        self->_cacheWriteQueue->addOperationWithBlock([weakSelf, key, generation, directory, cache]() mutable {
            (void)writeEncodedCache(directory, **cache);
            if (auto manager = weakSelf.lock()) {
                manager->endCacheWrite(key, generation);
            }
            // The cache files the write replaced go only now: freeing a large
            // one takes a while, which nothing needs to wait for.
            cache.reset();
            // What the archive took lies free in the heaps of the threads that
            // wrote it, each keeping some at its top for the next blocks: given
            // back once the write is over, it stays resident no longer.
            NQReleaseFreeMemory();
        });
    });
}

void NQModelManager::endCacheWrite(const std::string& applicationKey, uint64_t generation) {
    {
        std::scoped_lock lock(_cacheWritesMutex);
        if (auto pending = _pendingCacheWrites.find(applicationKey);
            pending != _pendingCacheWrites.end() && pending->second.generation == generation) {
            _pendingCacheWrites.erase(pending);
        }
        --_cacheWritesUnderWay;
        _cacheWritesEnded.notify_all();
    }
    // A main thread waiting for the writes runs the main queue: a task wakes
    // it at once instead of at its next look at the condition.
    nq_dispatch_on_main_queue([] {});
}

std::shared_ptr<NQModel> NQModelManager::modelWaitingForItsCache(const std::string& applicationKey) const {
    std::scoped_lock lock(_cacheWritesMutex);
    auto pending = _pendingCacheWrites.find(applicationKey);
    return pending == _pendingCacheWrites.end() ? nullptr : pending->second.model;
}

void NQModelManager::waitUntilCacheWritten() {
    auto written = [this] {
        std::scoped_lock lock(_cacheWritesMutex);
        return _cacheWritesUnderWay == 0;
    };
    if (NQIsMainThread()) {
        NQMainQueue::runUntil(written);
        return;
    }
    std::unique_lock lock(_cacheWritesMutex);
    _cacheWritesEnded.wait(lock, [this] { return _cacheWritesUnderWay == 0; });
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
