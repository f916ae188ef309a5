/*
 * Builds models, holds the process-wide current one and clears a model's caches. Both create
 * functions make the object first and then attach the container and the update observer, since
 * those steps need a shared_ptr to the model. Switching the current model runs on the main thread,
 * which puts concurrent switches in order; clearing uses the main thread the same way to decide
 * who clears, and a semaphore to let the others wait. Per-model fields are read and replaced under
 * _mutex, which is not recursive, so code holding it must not call the locking accessors of the
 * same model.
 */
#include "NQObjectsModel/model/NQModel.h"

#include "NQFoundation/core/NQMutablePropertiesObject.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/reachability/NQReachability.h"
#include "NQFoundation/threading/NQGlobalQueue.h"
#include "NQFoundation/threading/NQGuardedSlot.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModelInfo.h"
#include "NQObjectsModel/resources/NQResources.h"

const std::string NQModelModelKey = "NQModel";
const std::string NQModel_ModelObject_NQModelUpdatesVersionState = "NQModelUpdatesVersionState";
const std::string NQModelWillChangeCurrentModelNotification = "NQModelWillChangeCurrentModelNotification";
const std::string NQModelDidChangeCurrentModelNotification = "NQModelDidChangeCurrentModelNotification";
const std::string NQModelDidChangeCurrentStyleObjectNotification =
    "NQModelDidChangeCurrentStyleObjectNotification";
const std::string NQModelWillClearCacheNotification = "NQModelWillClearCacheNotification";
const std::string NQModelInternalClearCacheNotification = "NQModelInternalClearCacheNotification";
const std::string NQModelDidClearCacheNotification = "NQModelDidClearCacheNotification";
const std::string NQModelInternalUpdateModelNotification = "NQModelInternalUpdateModelNotification";
const std::string NQModelDidUpdateCurrentModelNotification = "NQModelDidUpdateCurrentModelNotification";
const std::string NQModelDidLoadCurrentModelRootControllerNotification =
    "NQModelDidLoadCurrentModelRootControllerNotification";
const std::string NQModelDidAuthorizeCurrentModelNotification = "NQModelDidAuthorizeCurrentModelNotification";

namespace {
// The user-data keys of the last locale and language a model was built with
// (the second is spelled so in every existing store).
constexpr std::string_view lastLocaleKey = "nq.model.lastLocale";
constexpr std::string_view lastLanguageKey = "nq.mode.lastLanguage";

// A function-local static is built on first use, so the slot is ready even for code that runs
// during static initialisation.
NQGuardedSlot<std::shared_ptr<NQModel>>& currentModelSlot() {
    static NQGuardedSlot<std::shared_ptr<NQModel>> slot;
    return slot;
}

NQGuardedSlot<NQModelInternalOptionals>& optionalsSlot() {
    static NQGuardedSlot<NQModelInternalOptionals> slot;
    return slot;
}

// Stands for the NQModel class as the sender of its class-level notifications.
class NQModelClassSender : public NQObject {
public:
    NQ_OBJECT_CLASS(NQModelClassSender)
};

NQValue userInfoWithModel(const std::shared_ptr<NQModel>& model) {
    if (!model) {
        return {};
    }
    return NQValue::dictionary({{NQModelModelKey, NQValue::object(model)}});
}

// Null when there is no model, when it wraps a bare container, or when its application model has
// no monitor; callers test just this one result.
std::shared_ptr<NQReachability> hostReachabilityOf(const std::shared_ptr<NQModel>& model) {
    auto applicationModel = model ? model->applicationModel() : nullptr;
    return applicationModel ? applicationModel->hostReachability() : nullptr;
}

void post(const std::string& name, const std::shared_ptr<NQObject>& sender, const NQValue& userInfo = {}) {
    NQNotificationCenter::defaultCenter()->postNotification(name, sender, userInfo);
}
} // namespace

std::shared_ptr<NQModel> NQModel::create(std::shared_ptr<NQModelInfo> info,
                                         std::shared_ptr<NQApplicationModel> applicationModel,
                                         const NQValue& modelObjects) {
    // The container is passed as null here and attached by adoptContainer, because a constructor
    // cannot yet hand out a shared_ptr to the object it is building.
    auto model = std::make_shared<NQModel>(ConstructionKey(), std::move(info), nullptr);
    // Set before the hooks run, so they can already reach the application model. No lock is needed
    // while no other thread knows the model.
    model->_applicationModel = applicationModel;
    model->adoptContainer(std::move(applicationModel));
    // This is a copy: the default filled in below serves this build and does not change the stored
    // hooks.
    NQModelInternalOptionals hooks = internalOptionals();
    // The update check is the library's own hook, unless the host brings one.
    if (!hooks.initializeNQModelUpdatesWithModelObjects) {
        hooks.initializeNQModelUpdatesWithModelObjects = [](NQModel& built, const NQValue& objects) {
            return built.initializeNQModelUpdatesWithModelObjects(objects);
        };
    }
    for (const auto* hook :
         {&hooks.initializeNQCoreDataCacheWithModelObjects, &hooks.initializeNQDataLayerWithModelObjects,
          &hooks.initializeNQModelUpdatesWithModelObjects,
          &hooks.initializeNQActionsManagerWithModelObjects}) {
        // An unset hook is skipped and does not count as a refusal.
        if (*hook && !(*hook)(*model, modelObjects)) {
            return nullptr;
        }
    }
    // Comes after the hooks, so a refused model is dropped without ever having registered for
    // updates.
    model->observeUpdates();
    return model;
}

std::shared_ptr<NQModel> NQModel::create(std::shared_ptr<NQKBObjectsModel> container) {
    auto model = std::make_shared<NQModel>(ConstructionKey(), nullptr, nullptr);
    // The cast gives null for a bare container, which leaves applicationModel() empty and the user
    // data in memory. It must come before the move on the next line.
    model->_applicationModel = std::dynamic_pointer_cast<NQApplicationModel>(container);
    model->adoptContainer(std::move(container));
    model->observeUpdates();
    return model;
}

NQModel::NQModel(ConstructionKey, std::shared_ptr<NQModelInfo> info,
                 std::shared_ptr<NQKBObjectsModel> container)
    : _info(std::move(info)), _properties(std::make_shared<NQMutablePropertiesObject>()),
      _appModel(std::move(container)) {}

NQModel::~NQModel() = default;

// Makes this model the container's parent, then stores it. The parent is assigned before _mutex is
// taken, so the container's code does not run under the lock. Needs a model already owned by a
// shared_ptr.
void NQModel::adoptContainer(std::shared_ptr<NQKBObjectsModel> container) {
    if (container) {
        container->assignParentModelObject(sharedAs<NQModel>());
    }
    std::scoped_lock lock(_mutex);
    _appModel = std::move(container);
}

void NQModel::observeUpdates() {
    // The callback holds a weak pointer; a strong one, kept alive through the token in
    // _updateObserver, would have the model own itself and never be destroyed.
    std::weak_ptr<NQModel> weakSelf = sharedAs<NQModel>();
    _updateObserver = NQNotificationCenter::defaultCenter()->addObserver(
        NQModelInternalUpdateModelNotification, shared_from_this(),
        [weakSelf](const NQNotification& notification) {
            if (auto self = weakSelf.lock()) {
                self->internalNQModelUpdateModelNotification(notification);
            }
        });
}

std::shared_ptr<NQKBObjectsModel> NQModel::appModel() const {
    std::scoped_lock lock(_mutex);
    return _appModel;
}

std::shared_ptr<NQApplicationModel> NQModel::applicationModel() const {
    std::scoped_lock lock(_mutex);
    return _applicationModel;
}

std::shared_ptr<NQModel> NQModel::nqModel() const {
    // sharedAs gives a pointer to const in a const method, while the interface promises a mutable
    // model; the cast bridges the two.
    return std::const_pointer_cast<NQModel>(sharedAs<NQModel>());
}

// ---- The current model ----

std::shared_ptr<NQModel> NQModel::currentModel() {
    return currentModelSlot().get();
}

const std::shared_ptr<NQObject>& NQModel::classSender() {
    // One object for the whole process, so that observers can register for exactly this sender.
    static const std::shared_ptr<NQObject> sender = std::make_shared<NQModelClassSender>();
    return sender;
}

void NQModel::setCurrentModel(std::shared_ptr<NQModel> model) {
    nq_dispatch_sync_on_main_queue([&model] {
        // Read inside the main-thread block, so that of two concurrent callers the second compares
        // against what the first has set.
        std::shared_ptr<NQModel> previous = currentModel();
        if (previous != model) {
            // While this is delivered, currentModel() still answers the old model. By the
            // did-change notification it answers the new one, which is why that one carries the
            // previous model instead.
            post(NQModelWillChangeCurrentModelNotification, classSender(), userInfoWithModel(model));
            // The old monitor stops before the new one starts, so the two do not run side by side
            // during the switch.
            if (auto reachability = hostReachabilityOf(previous)) {
                reachability->stopNotifier();
            }
            currentModelSlot().set(model);
            if (auto reachability = hostReachabilityOf(model); reachability && !NQUtilities::isZMW()) {
                reachability->startNotifier();
            }
            post(NQModelDidChangeCurrentModelNotification, classSender(), userInfoWithModel(previous));
        }
        // Outside the comparison on purpose of order: it runs after the slot is set, and also when
        // the same model is set again.
        NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    });
}

// ---- Cache clearing ----

void NQModel::clearCache() {
    if (NQIsMainThread()) {
        clearCacheAsync();
        return;
    }
    clearCacheOffMainThread();
}

void NQModel::clearCacheAsync() {
    if (!NQIsMainThread()) {
        // Off the main thread the clearing runs on the calling thread, so this call returns when
        // it is done.
        clearCacheOffMainThread();
        return;
    }
    // The shared pointer captured below keeps the model alive until the queued clearing has
    // finished.
    auto self = sharedAs<NQModel>();
    nq_dispatch_on_global_queue([self] { self->clearCacheOffMainThread(); });
}

// Must not run on the main thread: a waiting caller would block there while the clearing thread
// needs that same thread for its closing step.
void NQModel::clearCacheOffMainThread() {
    auto self = sharedAs<NQModel>();
    bool goOn = false;
    nq_dispatch_sync_on_main_queue([&] {
        // Creation and the decision both happen on the main thread, so two callers cannot both
        // create the semaphore. It starts with no permit, which marks a clearing as running; later
        // calls go on if they can take the permit.
        if (!_cleaningSemaphore) {
            _cleaningSemaphore = std::make_unique<std::binary_semaphore>(0);
            goOn = true;
        } else {
            goOn = _cleaningSemaphore->try_acquire();
        }
        if (goOn) {
            post(NQModelWillClearCacheNotification, self);
        }
    });
    if (goOn) {
        // Posted from the clearing thread, between the two main-thread steps, so that slow cache
        // work by observers does not hold up the user interface.
        post(NQModelInternalClearCacheNotification, self);
        if (auto clearImageCache = internalOptionals().clearImageCache) {
            clearImageCache(*this);
        }
        nq_dispatch_sync_on_main_queue([&] {
            if (auto container = appModel(); container && container->resources()) {
                container->resources()->clearCurrentLanguage();
            }
            post(NQModelDidClearCacheNotification, self);
        });
    } else {
        // Waits for the permit the clearing thread gives back at the end, then falls through to
        // pass it on.
        _cleaningSemaphore->acquire();
    }
    // Both branches release. If A clears while B and C wait, A's permit goes to B, B returns it
    // for C, and C returns it too, leaving one permit for the next clearing. Without the waiters'
    // release, C would stay blocked.
    _cleaningSemaphore->release();
}

NQModel::UserDataChange NQModel::updateUserDataValue(const std::string& key, const std::string& value) {
    std::scoped_lock lock(_mutex);
    ensureUserDataLoadedLocked();
    // Refers into the current dictionary, so it must not be used once _userData is replaced below;
    // hadValue is taken first for that reason.
    const NQValue& stored = _userData[key];
    UserDataChange change;
    change.hadValue = !stored.isAbsent();
    // An equal value returns without writing the file. A missing entry does not equal even an
    // empty string, so it is stored.
    if (stored.asString() == std::optional<std::string_view>(value)) {
        return change;
    }
    change.changed = true;
    NQValueDictionaryBuilder builder(_userData);
    builder.set(key, NQValue::string(value));
    _userData = builder.build();
    saveUserDataLocked();
    return change;
}

bool NQModel::clearCacheIfRequired() {
    // Both values are brought up to date before either is judged. Returning after the locale would
    // leave an old language stored and cause a second clearing on the next call.
    UserDataChange locale = updateUserDataValue(std::string(lastLocaleKey), NQDevice::localeIdentifier());
    std::vector<std::string> languages = NQDevice::preferredLanguages();
    UserDataChange language = updateUserDataValue(std::string(lastLanguageKey),
                                                  languages.empty() ? std::string() : languages.front());
    // On a first run nothing is stored, so changed is true but hadValue is false and nothing is
    // cleared. With "en_US" stored and "de_DE" now, both are true and the cache is cleared.
    const bool localeChanged = locale.changed && locale.hadValue;
    const bool languageChanged = language.changed && language.hadValue;
    if (localeChanged || languageChanged) {
        clearCacheAsync();
        return true;
    }
    return false;
}

// ---- Host hooks ----

NQModelInternalOptionals NQModel::internalOptionals() {
    return optionalsSlot().get();
}

void NQModel::setInternalOptionals(NQModelInternalOptionals optionals) {
    optionalsSlot().set(std::move(optionals));
}

// ---- Per-model state ----

NQValue NQModel::internal_userData() const {
    std::scoped_lock lock(_mutex);
    return _userData;
}

// Changes memory and writes no file. Setting an absent value makes the next keyed access load the
// file again.
void NQModel::setInternal_userData(NQValue userData) {
    std::scoped_lock lock(_mutex);
    _userData = std::move(userData);
}

// Generates a getter and setter pair for one field. The lock protects the pointer being swapped,
// not the object it points to; the getter's copy keeps that object alive if another thread
// replaces it.
#define NQ_MODEL_SLOT(Getter, Setter, field)                                                                 \
    std::shared_ptr<NQObject> NQModel::Getter() const {                                                      \
        std::scoped_lock lock(_mutex);                                                                       \
        return field;                                                                                        \
    }                                                                                                        \
    void NQModel::Setter(std::shared_ptr<NQObject> value) {                                                  \
        std::scoped_lock lock(_mutex);                                                                       \
        field = std::move(value);                                                                            \
    }

NQ_MODEL_SLOT(internal_coreDataCacheModel, setInternal_coreDataCacheModel, _coreDataCacheModel)
NQ_MODEL_SLOT(internal_dataLayerModel, setInternal_dataLayerModel, _dataLayerModel)
NQ_MODEL_SLOT(internal_actionsManagerModel, setInternal_actionsManagerModel, _actionsManagerModel)
NQ_MODEL_SLOT(internal_modelUpdatesModel, setInternal_modelUpdatesModel, _modelUpdatesModel)

#undef NQ_MODEL_SLOT

void NQModel::internalNQModelUpdateModelNotification(const NQNotification& notification) {
    auto updated = notification.userInfo()[NQModelModelKey].asObjectOf<NQModel>();
    // A notification without a model, or naming this very model, has nothing to take over.
    if (!updated || updated.get() == this) {
        return;
    }
    auto container = updated->appModel();
    // Called before the lock below because adoptContainer takes _mutex itself. It also moves the
    // container's parent from the newly loaded model to this one.
    adoptContainer(container);
    std::scoped_lock lock(_mutex);
    _applicationModel = updated->applicationModel();
    // Absent rather than empty, so the next access loads the data again from the folder of the
    // application just adopted.
    _userData = NQValue();
    _currentStyleObject = nullptr;
}
