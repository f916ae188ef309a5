/*
 * Answers requests for an application's model from its cache or through a queued load, and runs
 * the main-thread step that ends such a load. The first request for an application key builds a
 * graph of operations, and later ones only add their delegate to the key's list. The graph ends in
 * a finish operation, which takes the delegates out of the map, collects the extensions' objects,
 * builds the model, schedules the cache write and then tells the delegates. Blocks waiting for a
 * current model sit in a separate list, answered when one is set or when a load fails with no
 * other in the map. The map and the extension list each have a mutex; the waiting list relies on
 * the main thread instead.
 */
#include "NQObjectsModel/model/NQModelManager.h"

#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/threading/NQBlockOperation.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/threading/NQOperationQueue.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "NQObjectsModel/model/NQCustomFontsDownload.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelInfo.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/model/NQModelManagerDelegate.h"
#include "NQObjectsModel/model/NQModelManagerExtension.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"

namespace {
// The fallback where a failure brings no error of its own, such as a load that ends with neither
// an error nor an application model.
NQError modelError() {
    return NQError(NQModelErrorDomain, 0);
}

// A request that cannot start reaches its delegate from the main queue, as any failure does.
void failRequestLater(const std::weak_ptr<NQModelManager>& manager,
                      const std::shared_ptr<NQModelManagerDelegate>& delegate,
                      const std::shared_ptr<NQApplication>& application, NQError error) {
    // The manager is held weakly, so a pending failure does not keep it alive; if it goes first,
    // the delegate is not called. The delegate is held strongly until the block has run.
    nq_dispatch_on_main_queue([manager, delegate, application, error = std::move(error)] {
        auto self = manager.lock();
        if (self && delegate) {
            delegate->modelManagerDidFailLoadingApplicationWithError(*self, application, error);
        }
    });
}
} // namespace

std::shared_ptr<NQModelManager> NQModelManager::sharedManager() {
    static const std::shared_ptr<NQModelManager> manager = std::make_shared<NQModelManager>();
    return manager;
}

NQModelManager::NQModelManager()
    : _operationQueue(std::make_shared<NQOperationQueue>()), _cacheWriteQueue(std::make_shared<NQOperationQueue>()) {
    NQObjectsModelInitialize();
    _operationQueue->setName("NQModelManager");
    _cacheWriteQueue->setName("NQModelManager cache");
    // One write at a time, so that two loads of the same application cannot mix their files in one
    // directory.
    _cacheWriteQueue->setMaxConcurrentOperationCount(1);
}

// Blocks still waiting are answered here, on whichever thread drops the last reference. The list
// needs no lock: blocks posted to the main queue hold the manager weakly, and once destruction has
// begun they can no longer obtain it.
NQModelManager::~NQModelManager() {
    // This cancel does not wait. A finish operation that still runs finds its weak reference empty
    // and does nothing.
    _operationQueue->cancelAllOperations();
    // A cache write under way ends before its files are left half replaced.
    _cacheWriteQueue->waitUntilAllOperationsAreFinished();
    _currentModelObserver.remove();
    if (_waitingForModelBlocks) {
        std::vector<ModelLoadedBlock> blocks = std::move(*_waitingForModelBlocks);
        _waitingForModelBlocks.reset();
        const NQError error = modelError();
        for (const ModelLoadedBlock& block : blocks) {
            block(nullptr, error);
        }
    }
}

// ---- Requests ----

std::shared_ptr<NQModel> NQModelManager::loadModelForApplication(const std::shared_ptr<NQApplication>& application,
                                                                 const std::shared_ptr<NQModelManagerDelegate>& delegate,
                                                                 bool useCache) {
    if (!application) {
        failRequestLater(sharedAs<NQModelManager>(), delegate, nullptr,
                         NQError::defaultNQErrorWithDeveloperDescription("There is no application to load."));
        return nullptr;
    }
    std::optional<std::filesystem::path> directory;
    try {
        // Passing false only looks the directory up; the finish step passes true and has it
        // created when there is something to store.
        directory = defaultModelFileDirectoryURLForApplication(application, false);
    } catch (const NQServiceNotInitializedException& exception) {
        // A setup error of the host, which it learns from the load it asked for.
        failRequestLater(sharedAs<NQModelManager>(), delegate, application,
                         NQError::defaultNQErrorWithDeveloperDescription(
                             std::string(exception.what()) +
                             " A host registers one with NQObjectsModelServices before it loads a model."));
        return nullptr;
    }
    // This copy serves both the cache read and the load's graph. The finish step takes its own, so
    // an extension registered while a load runs gets the finish call without having been asked for
    // operations.
    const std::vector<std::shared_ptr<NQModelManagerExtension>> extensions = this->extensions();
    // Without a directory the cache is skipped, but the load still runs.
    if (directory) {
        bool cacheAllowed = useCache;
        // Checked even when useCache is false, so that a requested reset is not put off. After a
        // reset this request also passes over a model still waiting for its cache, and goes to a
        // full load.
        if (resetEmbeddedApplicationCacheIfRequested(application, extensions, *directory)) {
            cacheAllowed = false;
        }
        if (cacheAllowed) {
            // A model delivered whose cache is still being written is the cache.
            if (auto model = modelWaitingForItsCache(NQApplicationHelper::applicationKey(application))) {
                return model;
            }
            if (auto model = loadFromCache(application, extensions, *directory)) {
                return model;
            }
        }
    }

    // A request for an application that is loading joins that load, from the
    // moment it is queued until its finish step has run, so that no second
    // load of the same application is queued while the first finishes.
    const std::string key = NQApplicationHelper::applicationKey(application);
    bool queue = false;
    {
        std::scoped_lock lock(_loadsMutex);
        // Insertion alone decides who queues. If two threads ask for the same key, the first gets
        // inserted = true and queues the load; the second gets false and only adds its delegate,
        // and both hear of the one outcome. A delegate passed twice is listed, and told, twice.
        auto [entry, inserted] = _delegatesByApplication.try_emplace(key);
        // A null delegate still leaves the key in the map, so a load nobody listens to counts as
        // loading and can be joined.
        if (delegate) {
            entry->second.push_back(delegate);
        }
        queue = inserted;
    }
    // Called after _loadsMutex is released, because queueLoad runs extension code, and that code
    // may call isLoadingApplication, which takes the same mutex.
    if (queue) {
        queueLoad(application, extensions);
    }
    return nullptr;
}

bool NQModelManager::cancelLoadingModelForApplication(const std::shared_ptr<NQApplication>&) {
    return false;
}

void NQModelManager::cancelAllLoadsAndWait() {
    _operationQueue->cancelAllOperations();
    _operationQueue->waitUntilAllOperationsAreFinished();
    // Cache writes are waited for, not cancelled: their models were already delivered.
    _cacheWriteQueue->waitUntilAllOperationsAreFinished();
    // Cleared only after the waits. The finish step of a cancelled load may not have removed its
    // key, and a key left behind would make later requests join a load that no longer exists.
    std::scoped_lock lock(_loadsMutex);
    _delegatesByApplication.clear();
}

bool NQModelManager::isLoadingApplication(const std::shared_ptr<NQApplication>& application) const {
    const std::string key = NQApplicationHelper::applicationKey(application);
    std::scoped_lock lock(_loadsMutex);
    return _delegatesByApplication.contains(key);
}

// Puts one load in the queue as a graph: extension operations depend on the load, and the finish
// operation on the load and all of them. With two extensions giving one operation each, the load
// runs first, then those two in either order, then the finish step.
void NQModelManager::queueLoad(const std::shared_ptr<NQApplication>& application,
                               const std::vector<std::shared_ptr<NQModelManagerExtension>>& extensions) {
    auto context = std::make_shared<NQModelLoadOperationContext>(application);
    auto load = std::make_shared<NQApplicationModelLoadOperation>(context);
    // The manager owns the queue and the queue its operations, so a strong reference in the finish
    // block would form a cycle for as long as the operation is queued.
    std::weak_ptr<NQModelManager> weakSelf = sharedAs<NQModelManager>();
    auto finish = std::make_shared<NQBlockOperation>([weakSelf, context] {
        if (auto self = weakSelf.lock()) {
            self->modelLoadOperationDidFinishWithContext(context);
        }
    });
    finish->addDependency(load);

    // Nothing of this load starts before its graph is complete.
    std::scoped_lock lock(_queueingMutex);
    // Suspension belongs to the whole queue, not to one load. The mutex keeps another caller from
    // resuming it while this graph is half in place.
    _operationQueue->setSuspended(true);
    for (const auto& extension : extensions) {
        // Extension code runs here with _queueingMutex held, so it must not itself start a load
        // that reaches queueLoad on this thread.
        for (const auto& operation : extension->extensionModelLoadOperationsForContext(context)) {
            if (!operation) {
                continue;
            }
            operation->addDependency(load);
            // Added before the finish operation is queued; without it the finish step could
            // collect results while this operation still runs.
            finish->addDependency(operation);
            _operationQueue->addOperation(operation);
        }
    }
    // Matches the finish step, which installs downloaded fonts only for a model that is not
    // embedded.
    if (!NQApplicationHelper::isEmbeddedApplication(application)) {
        // The helper receives the load and finish operations to order its own around them; here
        // its operations are only added to the queue.
        for (const auto& operation : NQCustomFontsDownload::operationsForContext(context, load, finish)) {
            _operationQueue->addOperation(operation);
        }
    }
    _operationQueue->addOperation(load);
    _operationQueue->addOperation(finish);
    _operationQueue->setSuspended(false);
}

// Removes the application's entry and counts the rest under one lock, so otherLoads leaves out the
// load now ending. With A and B loading, A's failure gives 1 and the waiting blocks stay; B's
// failure then gives 0 and they receive the error. An unknown key yields an empty list.
std::vector<std::shared_ptr<NQModelManagerDelegate>> NQModelManager::takeDelegates(const std::string& applicationKey,
                                                                                    std::size_t& otherLoads) {
    std::scoped_lock lock(_loadsMutex);
    std::vector<std::shared_ptr<NQModelManagerDelegate>> delegates;
    if (auto entry = _delegatesByApplication.find(applicationKey); entry != _delegatesByApplication.end()) {
        delegates = std::move(entry->second);
        _delegatesByApplication.erase(entry);
    }
    otherLoads = _delegatesByApplication.size();
    return delegates;
}

// ---- The finish step ----

void NQModelManager::modelLoadOperationDidFinishWithContext(const std::shared_ptr<NQModelLoadOperationContext>& context) {
    // A synchronous dispatch to the main queue from the main thread would wait for itself, so
    // there the step is called directly.
    if (!NQIsMainThread()) {
        auto self = sharedAs<NQModelManager>();
        nq_dispatch_sync_on_main_queue([self, context] { self->finishOnMainThread(context); });
        return;
    }
    finishOnMainThread(context);
}

// Compares contexts by address, not by application, so another load of the same application does
// not count. The cast passes over other kinds of operation, including the block operation that
// calls the finish step.
bool NQModelManager::hasPendingLoadOperationForContext(const NQModelLoadOperationContext* context) const {
    for (const auto& operation : _operationQueue->operations()) {
        if (operation->isCancelled() || operation->isFinished()) {
            continue;
        }
        auto load = std::dynamic_pointer_cast<NQModelLoadOperation>(operation);
        if (load && load->modelLoadContext().get() == context) {
            return true;
        }
    }
    return false;
}

void NQModelManager::finishOnMainThread(const std::shared_ptr<NQModelLoadOperationContext>& context) {
    // An early call changes nothing and leaves the delegates registered, so that a later call can
    // still complete the load.
    if (hasPendingLoadOperationForContext(context.get())) {
        return;
    }
    const std::vector<std::shared_ptr<NQModelManagerExtension>> extensions = this->extensions();
    const std::shared_ptr<NQApplication> application = context->applicationToLoad();
    // The key leaves the map before any extension or delegate is called. A delegate that asks for
    // the same application from its callback therefore starts a new load instead of joining one
    // that has already given out its list.
    std::size_t otherLoads = 0;
    const std::vector<std::shared_ptr<NQModelManagerDelegate>> delegates =
        takeDelegates(NQApplicationHelper::applicationKey(application), otherLoads);

    if (std::optional<NQError> error = context->error()) {
        // False, because the extensions have not had their finish call yet; failLoad makes it.
        failLoad(context, *error, false, extensions, delegates, otherLoads);
        return;
    }
    const std::shared_ptr<NQApplicationModel> applicationModel = context->applicationModel();
    if (!applicationModel) {
        failLoad(context, modelError(), false, extensions, delegates, otherLoads);
        return;
    }

    auto info = std::make_shared<NQModelInfo>();
    // The cache is written once the delegates have the model; the fonts the
    // load downloaded go to the model directory now, as the model uses them.
    const std::optional<std::filesystem::path> directory = defaultModelFileDirectoryURLForApplication(application, true);
    // Holds the first failure only. If the fonts fail and an extension then fails too, the
    // delegates are told of the fonts.
    std::optional<NQError> loadError;
    if (directory && !applicationModel->isEmbeddedApplication()) {
        loadError = installDownloadedFonts(context, *directory);
    }

    NQValueDictionaryBuilder modelObjects;
    for (const auto& extension : extensions) {
        NQResult<NQValue> objects = extension->onModelLoadOperationsDidFinishForContext(context);
        if (!objects) {
            if (!loadError) {
                loadError = objects.error();
            }
            // Extensions later in the list can see the failure through the context. An error
            // already there is kept, and the loop goes on so that each extension gets its finish
            // call.
            if (!context->error()) {
                context->setError(loadError);
            }
            continue;
        }
        for (const NQValueMember& member : objects->members()) {
            modelObjects.set(member.key, member.value);
        }
    }
    if (loadError) {
        // True here: the loop above has already called the extensions, and a second call would
        // repeat their finish work.
        failLoad(context, *loadError, true, extensions, delegates, otherLoads);
        return;
    }

    modelObjects.set(NQModel_ModelObject_NQModelUpdatesVersionState, NQValue::unsignedInteger(1));
    std::shared_ptr<NQModel> model = NQModel::create(info, applicationModel, modelObjects.build());
    if (!model) {
        // A hook of the host refused the model: the load failed, and the
        // files of an earlier load must not serve the next request.
        if (directory) {
            removeCacheFiles(*directory);
        }
        failLoad(context,
                 NQError::defaultNQErrorWithDeveloperDescription(
                     "The loaded application's model could not be made: the host refused it."),
                 true, extensions, delegates, otherLoads);
        return;
    }
    if (!model->clearCacheIfRequired()) {
        if (auto clearImageCache = NQModel::internalOptionals().clearImageCache) {
            clearImageCache(*model);
        }
    }
    // Registered first, so that a delegate asking for the model again gets this one.
    scheduleCacheWrite(application, info, applicationModel, model);
    // Blocks waiting for a current model are not answered here. They run once a model is made
    // current, which the observer reports.
    for (const auto& delegate : delegates) {
        delegate->modelManagerDidLoadModel(*this, model);
    }
}

void NQModelManager::failLoad(const std::shared_ptr<NQModelLoadOperationContext>& context, const NQError& error,
                              bool extensionsTold,
                              const std::vector<std::shared_ptr<NQModelManagerExtension>>& extensions,
                              const std::vector<std::shared_ptr<NQModelManagerDelegate>>& delegates,
                              std::size_t otherLoads) {
    // The context carries the error before the extensions are called, so they can tell a failed
    // load from a finished one. Their results are ignored, as the load has failed already.
    if (!extensionsTold && !extensions.empty()) {
        if (!context->error()) {
            context->setError(error);
        }
        for (const auto& extension : extensions) {
            (void)extension->onModelLoadOperationsDidFinishForContext(context);
        }
    }
    const std::shared_ptr<NQApplication> application = context->applicationToLoad();
    for (const auto& delegate : delegates) {
        delegate->modelManagerDidFailLoadingApplicationWithError(*this, application, error);
    }
    // While another application is still loading, its model may yet become current, so the waiting
    // blocks are kept.
    if (otherLoads == 0) {
        notifiyWaitingForModelBlocksWithError(error);
    }
}

void NQModelManager::modelLoadOperationDidFinishLoading(const std::shared_ptr<NQModelLoadOperation>& operation) {
    if (!operation || operation->isCancelled()) {
        return;
    }
    // Capturing by reference holds because the dispatch returns only after the block has run. The
    // check above makes a second report of the same operation do nothing.
    nq_dispatch_sync_on_main_queue([&operation] { operation->cancel(); });
}

void NQModelManager::modelLoadOperationDidFailLoading(const std::shared_ptr<NQModelLoadOperation>& operation) {
    if (!operation || operation->isCancelled()) {
        return;
    }
    nq_dispatch_sync_on_main_queue([this, &operation] {
        // Cancelled first, so that hasPendingLoadOperationForContext no longer counts this
        // operation.
        operation->cancel();
        const std::shared_ptr<NQModelLoadOperationContext>& context = operation->modelLoadContext();
        const std::shared_ptr<NQApplication> application = context->applicationToLoad();
        const std::string key = NQApplicationHelper::applicationKey(application);
        std::vector<std::shared_ptr<NQModelManagerDelegate>> delegates;
        {
            std::scoped_lock lock(_loadsMutex);
            auto entry = _delegatesByApplication.find(key);
            // No entry means the delegates were already taken by the finish step or an earlier
            // failure, so none is told twice.
            if (entry == _delegatesByApplication.end()) {
                return;
            }
            delegates = std::move(entry->second);
            _delegatesByApplication.erase(entry);
        }
        const NQError error = context->error().value_or(modelError());
        for (const auto& delegate : delegates) {
            delegate->modelManagerDidFailLoadingApplicationWithError(*this, application, error);
        }
    });
}

// ---- Waiting for a current model ----

void NQModelManager::executeWithModelLoaded(ModelLoadedBlock block) {
    if (auto model = NQModel::currentModel()) {
        block(model, std::nullopt);
        return;
    }
    std::weak_ptr<NQModelManager> weakSelf = sharedAs<NQModelManager>();
    nq_dispatch_on_main_queue([weakSelf, block = std::move(block)]() mutable {
        auto self = weakSelf.lock();
        if (!self) {
            // A block whose manager has gone still gets an answer, with an error.
            block(nullptr, modelError());
            return;
        }
        // The optional doubles as the mark that an observer is registered: the first waiting block
        // adds it, and later ones only join the list.
        if (!self->_waitingForModelBlocks) {
            self->_currentModelObserver = NQNotificationCenter::defaultCenter()->addObserver(
                NQModelDidChangeCurrentModelNotification, NQModel::classSender(),
                [weakSelf](const NQNotification& notification) {
                    if (auto observer = weakSelf.lock()) {
                        observer->onNQModelDidChangeCurrentModelNotification(notification);
                    }
                });
            self->_waitingForModelBlocks.emplace();
        }
        self->_waitingForModelBlocks->push_back(std::move(block));
        // The model may have become current after the check on the caller's thread but before the
        // observer existed. No notification would follow for it, so the block could wait for good
        // without this second look.
        if (NQModel::currentModel()) {
            self->notifiyWaitingForModelBlocksWithError(std::nullopt);
        }
    });
}

// Each error makes the wrapper queue itself again, and only a model reaches the caller's block.
// After two failed loads and then a model, the wrapper has run three times and the block once.
void NQModelManager::executeWithModelLoadedWaitIfError(ModelBlock block) {
    // The wrapper refers to itself weakly: only the waiting list keeps it alive.
    auto wrapper = std::make_shared<ModelLoadedBlock>();
    std::weak_ptr<ModelLoadedBlock> weakWrapper = wrapper;
    std::weak_ptr<NQModelManager> weakManager = sharedAs<NQModelManager>();
    *wrapper = [block = std::move(block), weakWrapper, weakManager](const std::shared_ptr<NQModel>& model,
                                                                    const std::optional<NQError>&) {
        if (model) {
            block(model);
            return;
        }
        auto again = weakWrapper.lock();
        if (!again) {
            return;
        }
        // The destructor also answers waiting blocks with an error; with its manager gone, the
        // wrapper goes on waiting at the shared one.
        auto manager = weakManager.lock();
        (manager ? manager : sharedManager())->executeWithModelLoaded([again](const std::shared_ptr<NQModel>& next,
                                                                              const std::optional<NQError>& error) {
            (*again)(next, error);
        });
    };
    executeWithModelLoaded([wrapper](const std::shared_ptr<NQModel>& model, const std::optional<NQError>& error) {
        (*wrapper)(model, error);
    });
}

void NQModelManager::onNQModelDidChangeCurrentModelNotification(const NQNotification&) {
    // The current model can also change to none; the blocks then go on waiting.
    if (NQModel::currentModel()) {
        notifiyWaitingForModelBlocksWithError(std::nullopt);
    }
}

void NQModelManager::notifiyWaitingForModelBlocksWithError(std::optional<NQError> error) {
    std::weak_ptr<NQModelManager> weakSelf = sharedAs<NQModelManager>();
    nq_dispatch_on_main_queue([weakSelf, error = std::move(error)] {
        auto self = weakSelf.lock();
        // Several calls may be posted before the first one runs. That one empties the list, and
        // the rest end here.
        if (!self || !self->_waitingForModelBlocks) {
            return;
        }
        // The list is emptied and the observer removed before any block runs. A block that starts
        // waiting again, as the wait-if-error wrapper does, then lands in a fresh list with a new
        // observer and is not called twice in this round.
        std::vector<ModelLoadedBlock> blocks = std::move(*self->_waitingForModelBlocks);
        self->_waitingForModelBlocks.reset();
        self->_currentModelObserver.remove();
        std::shared_ptr<NQModel> model = NQModel::currentModel();
        // A current model outranks the error: if a load fails while a model is current, the blocks
        // get that model and no error.
        std::optional<NQError> given = model ? std::nullopt : std::optional<NQError>(error.value_or(modelError()));
        for (const ModelLoadedBlock& block : blocks) {
            block(model, given);
        }
    });
}

// ---- Extensions ----

void NQModelManager::registerModelManagerExtension(std::shared_ptr<NQModelManagerExtension> extension) {
    std::scoped_lock lock(_extensionsMutex);
    // The published list is const and never changed in place: each registration copies it, appends
    // and swaps the pointer under the lock. The order of registration is the order in which
    // extensions are called.
    auto list = _extensions ? std::make_shared<std::vector<std::shared_ptr<NQModelManagerExtension>>>(*_extensions)
                            : std::make_shared<std::vector<std::shared_ptr<NQModelManagerExtension>>>();
    list->push_back(std::move(extension));
    _extensions = std::move(list);
}

// Returns a copy, so callers go through it without the lock and an extension may register another
// during its own call; the new one appears in the next copy.
std::vector<std::shared_ptr<NQModelManagerExtension>> NQModelManager::extensions() const {
    std::scoped_lock lock(_extensionsMutex);
    return _extensions ? *_extensions : std::vector<std::shared_ptr<NQModelManagerExtension>>();
}

void NQModelManager::logErrorWithMsg(std::string_view message) const {
    NQFoundationServices::logMessage(message, 0, 3, true);
}
