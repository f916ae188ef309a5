#include "NQObjectsModel/model/NQModelUpdatesModel.h"

#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/net/NQURLLoader.h"
#include "NQFoundation/net/NQURLRequest.h"
#include "NQFoundation/threading/NQBlockOperation.h"
#include "NQFoundation/threading/NQGuardedSlot.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/threading/NQOperationQueue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelDelegate.h"

#include <string_view>

namespace {

NQGuardedSlot<NQModel_NQModelUpdatesModel::VersionOverride>& versionOverrideHook() {
    static NQGuardedSlot<NQModel_NQModelUpdatesModel::VersionOverride> hook;
    return hook;
}

NQGuardedSlot<std::function<void(const NQURL&)>>& openURLHook() {
    static NQGuardedSlot<std::function<void(const NQURL&)>> hook;
    return hook;
}

} // namespace

NQModel_NQModelUpdatesModel::NQModel_NQModelUpdatesModel(const std::shared_ptr<NQModel>& model,
                                                         NQModelUpdatesVersionState versionState)
    : _model(model), _versionState(versionState) {}

NQModel_NQModelUpdatesModel::~NQModel_NQModelUpdatesModel() { cleanOperationQueue(); }

NQModelUpdatesVersionState NQModel_NQModelUpdatesModel::versionState() const {
    std::scoped_lock lock(_mutex);
    return _versionState;
}

void NQModel_NQModelUpdatesModel::setVersionState(NQModelUpdatesVersionState state) {
    std::scoped_lock lock(_mutex);
    _versionState = state;
}

std::optional<uint64_t> NQModel_NQModelUpdatesModel::modelNewNqVersionAvailable() const {
    std::scoped_lock lock(_mutex);
    return _modelNewNqVersionAvailable;
}

std::optional<std::string> NQModel_NQModelUpdatesModel::modelNewVersionUri() const {
    std::scoped_lock lock(_mutex);
    return _modelNewVersionUri;
}

std::shared_ptr<NQModelDelegate> NQModel_NQModelUpdatesModel::delegate() const {
    std::scoped_lock lock(_mutex);
    return _delegate.lock();
}

void NQModel_NQModelUpdatesModel::setDelegate(const std::shared_ptr<NQModelDelegate>& delegate) {
    std::scoped_lock lock(_mutex);
    _delegate = delegate;
}

bool NQModel_NQModelUpdatesModel::isRunningCheck(const std::shared_ptr<NQOperationQueue>& queue) const {
    std::scoped_lock lock(_mutex);
    return queue && _operationQueue == queue;
}

bool NQModel_NQModelUpdatesModel::isChecking() const {
    std::scoped_lock lock(_mutex);
    return _operationQueue != nullptr;
}

void NQModel_NQModelUpdatesModel::cleanOperationQueue() {
    std::shared_ptr<NQOperationQueue> queue;
    {
        std::scoped_lock lock(_mutex);
        queue.swap(_operationQueue);
    }
    if (queue) {
        queue->cancelAllOperations();
    }
}

void NQModel_NQModelUpdatesModel::checkForUpdatesOnEveryForeground() {
    std::weak_ptr<NQModel> weakModel = _model;
    NQNotificationObserverToken observer = NQNotificationCenter::defaultCenter()->addObserver(
        NQCurrentContextWillEnterForegroundNotification, nullptr, [weakModel](const NQNotification&) {
            if (auto owner = weakModel.lock()) {
                owner->checkForUpdates();
            }
        });
    std::scoped_lock lock(_mutex);
    _foregroundObserver = std::move(observer);
}

void NQModel_NQModelUpdatesModel::startCheck(const NQURL& versionDocument) {
    auto queue = std::make_shared<NQOperationQueue>();
    {
        std::scoped_lock lock(_mutex);
        if (_operationQueue) {
            return;
        }
        _operationQueue = queue;
    }
    NQURLRequest request = NQApplicationHelper::requestWithURL(versionDocument);
    std::weak_ptr<NQModel_NQModelUpdatesModel> weakSelf = sharedAs<NQModel_NQModelUpdatesModel>();
    auto check = std::make_shared<NQBlockOperation>();
    std::weak_ptr<NQBlockOperation> weakCheck = check;
    std::weak_ptr<NQOperationQueue> weakQueue = queue;
    check->addExecutionBlock([weakSelf, weakCheck, weakQueue, request] {
        auto isCancelled = [weakCheck] {
            auto operation = weakCheck.lock();
            return !operation || operation->isCancelled();
        };
        NQURLRequestOptions options = request.loaderOptions();
        options.isCancelled = isCancelled;
        NQResult<NQURLResponse> response = NQURLLoader::fetch(request.URL(), options);
        std::optional<NQValue> document;
        if (response && response->statusCode >= 200 && response->statusCode <= 299) {
            std::string_view body(reinterpret_cast<const char*>(response->body.data()), response->body.size());
            if (NQResult<NQValue> parsed = NQJSON::parse(body, "version document")) {
                document = std::move(*parsed);
            }
        }
        if (isCancelled()) {
            return;
        }
        // Evaluated on the main thread; a failure only ends the check.
        nq_dispatch_on_main_queue([weakSelf, weakQueue, document] {
            auto self = weakSelf.lock();
            if (!self || !self->isRunningCheck(weakQueue.lock())) {
                return;
            }
            if (document) {
                self->evaluateVersionDocument(*document);
            }
            self->cleanOperationQueue();
        });
    });
    queue->addOperation(check);
}

void NQModel_NQModelUpdatesModel::evaluateVersionDocument(const NQValue& document) {
    {
        std::scoped_lock lock(_mutex);
        _versionState = NQModelUpdatesVersionState::Unknown;
        _modelNewNqVersionAvailable.reset();
    }
    std::shared_ptr<NQModel> owner = model();
    std::shared_ptr<NQApplicationModel> application = owner ? owner->applicationModel() : nullptr;
    if (!application || !document.isDictionary()) {
        return;
    }
    NQModelUpdatesVersionState state = NQModelUpdatesVersionState::Unknown;
    std::optional<uint64_t> newerVersion;
    std::optional<std::string> uri;
    if (application->isEmbeddedApplication()) {
        std::optional<uint64_t> major = NQUtilities::unsignedIntegerNumberFromValue(document["major"]);
        std::optional<uint64_t> minor = NQUtilities::unsignedIntegerNumberFromValue(document["minor"]);
        if (major && minor) {
            if (*major > application->majorVersion()) {
                state = NQModelUpdatesVersionState::NewerApplicationVersionAvailable;
                if (auto link = document["uri"].asString()) {
                    uri = std::string(*link);
                }
            } else if (*major == application->majorVersion() && *minor > application->minorVersion()) {
                state = NQModelUpdatesVersionState::NewerMetadataAvailable;
            } else {
                state = NQModelUpdatesVersionState::UpToDate;
            }
        }
    } else if (document["version"].isString()) {
        // Only a greater version is newer; the server going back is no update.
        std::optional<int64_t> version = NQUtilities::integerNumberFromValue(document["version"]);
        if (version && *version >= 0) {
            if (static_cast<uint64_t>(*version) > application->version()) {
                newerVersion = static_cast<uint64_t>(*version);
                state = NQModelUpdatesVersionState::NewerMetadataAvailable;
            } else {
                state = NQModelUpdatesVersionState::UpToDate;
            }
        }
    }
    {
        std::scoped_lock lock(_mutex);
        _versionState = state;
        _modelNewNqVersionAvailable = newerVersion;
        if (state == NQModelUpdatesVersionState::NewerApplicationVersionAvailable) {
            _modelNewVersionUri = uri;
        }
    }
    if (state != NQModelUpdatesVersionState::Unknown) {
        if (auto listener = delegate()) {
            listener->modelVersionStateUpdated(owner);
        }
    }
}

void NQModel_NQModelUpdatesModel::setApplicationWithVersionOverride(VersionOverride override) {
    versionOverrideHook().set(std::move(override));
}

NQModel_NQModelUpdatesModel::VersionOverride NQModel_NQModelUpdatesModel::applicationWithVersionOverride() {
    return versionOverrideHook().get();
}

void NQModel_NQModelUpdatesModel::setOpenURLHandler(std::function<void(const NQURL&)> handler) {
    openURLHook().set(std::move(handler));
}

std::function<void(const NQURL&)> NQModel_NQModelUpdatesModel::openURLHandler() {
    return openURLHook().get();
}
