#pragma once

#include "NQFoundation/core/NQDate.h"
#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/files/NQAtomicFile.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NQApplication;
class NQApplicationModel;
class NQModel;
class NQModelInfo;
class NQModelLoadOperation;
class NQModelLoadOperationContext;
class NQModelManagerDelegate;
class NQModelManagerExtension;
class NQOperationQueue;

// The name of the extended attribute that carries the version of a mini
// app's cached application model (4 bytes, little-endian).
extern const std::string NQNSURLAppplicationModelVersionKey;

// The one way a host obtains the model of an application. A request answers
// a model built at once from the application's cache when that cache is
// usable; otherwise it queues one load of the application (or joins the one
// running) and later tells every delegate that asked for it. It also keeps
// the blocks that wait for a current model and the host's extensions.
//
// Requests may come from any thread. The finish step of a load runs on the
// main thread, so a host serves the main queue.
class NQModelManager : public NQObject {
public:
    NQ_OBJECT_CLASS(NQModelManager)

    using ModelLoadedBlock = std::function<void(const std::shared_ptr<NQModel>& model, const std::optional<NQError>& error)>;
    using ModelBlock = std::function<void(const std::shared_ptr<NQModel>& model)>;

    // The manager of the process, created on first use.
    static std::shared_ptr<NQModelManager> sharedManager();

    NQModelManager();
    // Cancels what is queued and answers waiting blocks with an error.
    ~NQModelManager() override;

    // ---- Requests ----

    // The model at once when it comes from the cache (and the delegate is not
    // called); otherwise none, and the delegate learns the outcome later, on
    // the main thread. Without a delegate the load still runs; without an
    // application, or before the host registered its application-storage
    // service, the delegate is told of a failure that says so.
    std::shared_ptr<NQModel> loadModelForApplication(const std::shared_ptr<NQApplication>& application,
                                                     const std::shared_ptr<NQModelManagerDelegate>& delegate,
                                                     bool useCache = true);
    // A queued load cannot be cancelled: always false.
    bool cancelLoadingModelForApplication(const std::shared_ptr<NQApplication>& application);
    // Ends every load: cancels its queued and running operations (a download
    // in progress stops within a second) and waits until none runs; on the
    // main thread the wait serves the main queue. The delegates of the loads
    // ended are not told, and a later request loads again. A host calls it
    // before it exits while a load may still run, so that no worker outlives it.
    void cancelAllLoadsAndWait();
    // Whether a load of the application is queued or running and not yet finished.
    bool isLoadingApplication(const std::shared_ptr<NQApplication>& application) const;
    // A load hands its model to the delegates first and writes the cache
    // afterwards: the model is archived on the main thread (after what the
    // delegates posted there, so that nothing changes it meanwhile), the files
    // on the cache queue, one load after the other. Until they are written a
    // request for the application is answered with that model; a failed
    // write is logged and leaves a miss. This waits until the cache of every
    // load delivered so far is written or failed; on the main thread the wait
    // serves the main queue. A host that exits right after a load calls it,
    // else that load's cache is lost (a miss, never a damaged file).
    void waitUntilCacheWritten();
    const std::shared_ptr<NQOperationQueue>& cacheWriteQueue() const { return _cacheWriteQueue; }

    // The finish step of a load; the queued finish operation calls it. Off
    // the main thread it runs there and the caller waits.
    void modelLoadOperationDidFinishWithContext(const std::shared_ptr<NQModelLoadOperationContext>& context);
    // For callers that hand over a load operation: both cancel the operation;
    // the failure also tells the waiting delegates of its application.
    void modelLoadOperationDidFinishLoading(const std::shared_ptr<NQModelLoadOperation>& operation);
    void modelLoadOperationDidFailLoading(const std::shared_ptr<NQModelLoadOperation>& operation);

    // ---- Waiting for a current model ----

    // At once on the caller's thread when a current model exists; otherwise on
    // the main thread once one is set, or with the error of a failed load when
    // no other application is loading.
    void executeWithModelLoaded(ModelLoadedBlock block);
    // Runs the block exactly once, with a model: failed loads wait again.
    void executeWithModelLoadedWaitIfError(ModelBlock block);
    void onNQModelDidChangeCurrentModelNotification(const NQNotification& notification);
    // Hands the waiting blocks the current model, else the error (the model
    // error when none is given); on the main thread, later.
    void notifiyWaitingForModelBlocksWithError(std::optional<NQError> error);

    // ---- Extensions ----

    // Appended to the list; no check for duplicates.
    void registerModelManagerExtension(std::shared_ptr<NQModelManagerExtension> extension);
    std::vector<std::shared_ptr<NQModelManagerExtension>> extensions() const;

    // ---- Cache files ----

    // The application's model directory: its application-support directory
    // for an embedded application when the bundle switch says so, else its
    // caches directory, from the application-storage service; none when the
    // service answers none.
    static std::optional<std::filesystem::path>
    defaultModelFileDirectoryURLForApplication(const std::shared_ptr<NQApplication>& application, bool createIfNeeded);
    static std::optional<std::filesystem::path>
    defaultModelFileApplicationCacheDirectoryURLForApplication(const std::shared_ptr<NQApplication>& application,
                                                               bool createIfNeeded);
    // "model", "model_iPhone" or "model_iPad" (by device kind) with the extension, in the directory.
    static std::filesystem::path modelFileURLForDirectoryURL(const std::filesystem::path& directory,
                                                             std::string_view extension);
    // The model-info file ("info") and the application-model file ("appm").
    static std::filesystem::path modelInfoFileURLForDirectoryURL(const std::filesystem::path& directory);
    static std::filesystem::path applicationModelFileFullPathForDirectoryPath(const std::filesystem::path& directory);
    // The subdirectory "NQCustomFonts".
    static std::filesystem::path modelCustomFontsDirectoryURLForDirectoryURL(const std::filesystem::path& directory);
    // The file base name follows the device kind, read once; tests that change it start again.
    static void resetModelFileBaseNameForTesting();

    // Archives the application model into the file (written atomically); a
    // mini app's file then carries the model's version as an extended
    // attribute. The error is logged and answered. A model file written alone
    // does not match the model info beside it: the cache reads it as a miss.
    std::optional<NQError> saveAppModel(const std::shared_ptr<NQApplicationModel>& applicationModel,
                                        const std::filesystem::path& fileURL);

    // Logs through the foundation's logger when its log is enabled (type 0,
    // level 3, console). The message is plain text.
    void logErrorWithMsg(std::string_view message) const;

    const std::shared_ptr<NQOperationQueue>& operationQueue() const { return _operationQueue; }

private:
    struct CachedModel;
    struct LoadEntry;

    std::shared_ptr<NQModel> loadFromCache(const std::shared_ptr<NQApplication>& application,
                                           const std::vector<std::shared_ptr<NQModelManagerExtension>>& extensions,
                                           const std::filesystem::path& directory);
    std::optional<CachedModel> readCachedModel(const std::shared_ptr<NQApplication>& application,
                                               const std::filesystem::path& modelInfoFile,
                                               const std::filesystem::path& applicationModelFile);
    void updateServerBaseURLOfCachedModel(const std::shared_ptr<NQApplication>& application,
                                          const CachedModel& cached, const std::filesystem::path& directory);
    void touchContentAccessDate(const std::filesystem::path& applicationModelFile, NQDate readTime);
    // For an embedded application whose reset preference is set: removes the
    // files, tells the extensions and clears the preference; true when it did.
    bool resetEmbeddedApplicationCacheIfRequested(const std::shared_ptr<NQApplication>& application,
                                                  const std::vector<std::shared_ptr<NQModelManagerExtension>>& extensions,
                                                  const std::filesystem::path& directory);
    static void removeCacheFiles(const std::filesystem::path& directory);
    void queueLoad(const std::shared_ptr<NQApplication>& application,
                   const std::vector<std::shared_ptr<NQModelManagerExtension>>& extensions);
    // Both files: the application model, then the model info with its digest.
    // An error of the model file is answered; one of the model info is logged
    // (the next read then misses).
    std::optional<NQError> writeCacheFiles(const std::filesystem::path& directory,
                                           const std::shared_ptr<NQModelInfo>& info,
                                           const std::shared_ptr<NQApplicationModel>& applicationModel);
    // The two files of a cache, archived, to be put in place.
    struct EncodedCache;
    // Archives the application model (into a new file beside its model
    // file) and the model info (which takes the digest of the model's
    // archive); the error is logged.
    NQResult<EncodedCache> encodeCache(const std::filesystem::path& directory,
                                       const std::shared_ptr<NQModelInfo>& info,
                                       const std::shared_ptr<NQApplicationModel>& applicationModel) const;
    // Replaces the files: the model info goes first and comes back last, so
    // that a crash at any moment leaves the old cache, a miss or the new one.
    // Needs no manager: a write under way when the manager goes still ends.
    static std::optional<NQError> writeEncodedCache(const std::filesystem::path& directory,
                                                    EncodedCache& cache);
    // After the delegates were told: the cache of this model is written later.
    void scheduleCacheWrite(const std::shared_ptr<NQApplication>& application, const std::shared_ptr<NQModelInfo>& info,
                            const std::shared_ptr<NQApplicationModel>& applicationModel,
                            const std::shared_ptr<NQModel>& model);
    void endCacheWrite(const std::string& applicationKey, uint64_t generation);
    std::shared_ptr<NQModel> modelWaitingForItsCache(const std::string& applicationKey) const;
    // The archive of an application model in a new file beside `fileURL`;
    // the error (of the encoding or of the file) is logged.
    struct ArchivedAppModel;
    static NQResult<ArchivedAppModel>
    archiveAppModel(const std::shared_ptr<NQApplicationModel>& applicationModel,
                    const std::filesystem::path& fileURL);
    // Puts the archive in place of its model file, with a mini app's version.
    static std::optional<NQError> writeAppModelData(NQAtomicFile& archived, std::optional<uint32_t> miniAppVersion,
                                                    NQAtomicFile::Replacing replacing);
    std::optional<NQError> installDownloadedFonts(const std::shared_ptr<NQModelLoadOperationContext>& context,
                                                  const std::filesystem::path& directory);
    void finishOnMainThread(const std::shared_ptr<NQModelLoadOperationContext>& context);
    bool hasPendingLoadOperationForContext(const NQModelLoadOperationContext* context) const;
    void failLoad(const std::shared_ptr<NQModelLoadOperationContext>& context, const NQError& error,
                  bool extensionsTold, const std::vector<std::shared_ptr<NQModelManagerExtension>>& extensions,
                  const std::vector<std::shared_ptr<NQModelManagerDelegate>>& delegates, std::size_t otherLoads);
    std::vector<std::shared_ptr<NQModelManagerDelegate>> takeDelegates(const std::string& applicationKey,
                                                                        std::size_t& otherLoads);

    std::shared_ptr<NQOperationQueue> _operationQueue;
    // One load's operations are put in place while the queue is suspended.
    std::mutex _queueingMutex;

    // The models delivered whose cache is not written yet, by application
    // key; a later load of the application takes the place of an earlier one.
    struct PendingCacheWrite {
        std::shared_ptr<NQModel> model;
        uint64_t generation = 0;
    };
    mutable std::mutex _cacheWritesMutex;
    std::condition_variable _cacheWritesEnded;
    std::map<std::string, PendingCacheWrite, std::less<>> _pendingCacheWrites;
    std::size_t _cacheWritesUnderWay = 0;
    uint64_t _cacheWriteGeneration = 0;
    std::shared_ptr<NQOperationQueue> _cacheWriteQueue;

    // The applications being loaded, by application key: from the request
    // that queues the load until its finish step, whatever the outcome. A
    // request finding its application here joins that load.
    mutable std::mutex _loadsMutex;
    std::map<std::string, std::vector<std::shared_ptr<NQModelManagerDelegate>>, std::less<>> _delegatesByApplication;

    mutable std::mutex _extensionsMutex;
    std::shared_ptr<const std::vector<std::shared_ptr<NQModelManagerExtension>>> _extensions;

    // Main thread only.
    std::optional<std::vector<ModelLoadedBlock>> _waitingForModelBlocks;
    NQNotificationObserverToken _currentModelObserver;
};
