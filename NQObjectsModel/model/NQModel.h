#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/model/NQModelInternalOptionals.h"
#include "NQObjectsModel/model/NQModelObject.h"

#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>

class NQApplicationModel;
class NQKBObjectsModel;
class NQModelInfo;
class NQMutablePropertiesObject;
class NQStyleKBObject;

// User-information key of the model notifications: the model they announce.
extern const std::string NQModelModelKey;
// Model-objects key of a model's update-check state (an unsigned 8-bit
// number: 0 unknown, 1 up to date, 2 newer metadata, 3 newer application).
extern const std::string NQModel_ModelObject_NQModelUpdatesVersionState;

// Posted on the main thread with the NQModel class sender (classSender()):
// before the change (user info: the new model; none when the new model is
// none) and after it (user info: the previous model; none when there was none).
extern const std::string NQModelWillChangeCurrentModelNotification;
extern const std::string NQModelDidChangeCurrentModelNotification;
// Posted by a model, on the main thread, when its current style object changed.
extern const std::string NQModelDidChangeCurrentStyleObjectNotification;
// Posted by a model while its cache is cleared: will and did on the main
// thread; the internal one, for other frameworks to drop their caches, on the
// thread that clears.
extern const std::string NQModelWillClearCacheNotification;
extern const std::string NQModelInternalClearCacheNotification;
extern const std::string NQModelDidClearCacheNotification;
// Posted for the model being updated, with the newly loaded model as user info.
extern const std::string NQModelInternalUpdateModelNotification;
// Names the host posts; the library never does.
extern const std::string NQModelDidUpdateCurrentModelNotification;
extern const std::string NQModelDidLoadCurrentModelRootControllerNotification;
extern const std::string NQModelDidAuthorizeCurrentModelNotification;

// One loaded application: the model info and the application model, a bag of
// run-time properties of the host, the user data, slots in which other
// frameworks keep per-model state, and the style object in force. The class
// keeps the process-wide current model, which every class-level lookup reads.
class NQModel : public NQObject, public NQModelObject {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQModel)

    // The model of a load or of the cache: adopts the application model (it
    // becomes its parent) and runs the host's initialisation hooks with the
    // model objects, in order; the first hook that refuses makes the answer
    // none, and later hooks are not called.
    static std::shared_ptr<NQModel> create(std::shared_ptr<NQModelInfo> info,
                                           std::shared_ptr<NQApplicationModel> applicationModel,
                                           const NQValue& modelObjects);
    // A model around a bare knowledge-base container, without model info and
    // without hooks, for hosts and tests that hold no loaded application.
    static std::shared_ptr<NQModel> create(std::shared_ptr<NQKBObjectsModel> container);

    NQModel(ConstructionKey, std::shared_ptr<NQModelInfo> info, std::shared_ptr<NQKBObjectsModel> container);
    ~NQModel() override;

    // None for a model around a bare container.
    const std::shared_ptr<NQModelInfo>& info() const { return _info; }
    // The application model as its knowledge-base container base class.
    std::shared_ptr<NQKBObjectsModel> appModel() const;
    // The application model; none for a model around a bare container.
    std::shared_ptr<NQApplicationModel> applicationModel() const;
    // Never none.
    const std::shared_ptr<NQMutablePropertiesObject>& properties() const { return _properties; }

    // The model itself.
    std::shared_ptr<NQModel> nqModel() const override;

    // ---- The current model ----

    // The current model, or none until one is set. Safe from any thread.
    static std::shared_ptr<NQModel> currentModel();
    // Makes the model current (none clears it) on the main thread; a caller on
    // another thread waits. A change posts the will- and did-change
    // notifications and moves the server-reachability monitor to the new
    // model; setting the same model again changes nothing.
    static void setCurrentModel(std::shared_ptr<NQModel> model);
    // The sender of the class-level notifications ("the NQModel class").
    static const std::shared_ptr<NQObject>& classSender();

    // ---- The style object in force ----

    // The style object named by the settings, else by the main entry point's
    // "appThemeName", else the default theme; a theme's dark theme replaces it
    // while the user interface counts as dark. Computed on first read.
    std::shared_ptr<NQStyleKBObject> currentStyleObject();
    // On the main thread (other threads hand the call over and return). A
    // style object marks the choice as made at run time; none drops the
    // choice, so the next read computes it again.
    void setCurrentStyleObject(std::shared_ptr<NQStyleKBObject> styleObject);
    bool currentStyleObjectIsRuntime() const;
    // The host calls it when the user interface switched between light and
    // dark: a computed theme is chosen again and the change announced.
    void onExecutionEnvironmentDarkUIStyleChanged();

    // ---- Cache clearing ----

    // One clearing at a time: a call while another clears waits for it and
    // clears nothing itself. Called on the main thread, it clears on the
    // global queue instead (its steps wait for the main thread).
    void clearCache();
    // From any thread: on the main thread the clearing runs on the global queue.
    void clearCacheAsync();
    // Clears (asynchronously) when the device's locale or preferred language
    // changed since the last model was built; answers whether it does.
    bool clearCacheIfRequired();

    // ---- Host hooks ----

    // The operations the host adds to every model. Read before each use.
    static NQModelInternalOptionals internalOptionals();
    static void setInternalOptionals(NQModelInternalOptionals optionals);

    // ---- Per-model state of other frameworks ----

    // The user data: a dictionary, absent until first used.
    NQValue internal_userData() const;
    void setInternal_userData(NQValue userData);
    std::shared_ptr<NQObject> internal_coreDataCacheModel() const;
    void setInternal_coreDataCacheModel(std::shared_ptr<NQObject> value);
    std::shared_ptr<NQObject> internal_dataLayerModel() const;
    void setInternal_dataLayerModel(std::shared_ptr<NQObject> value);
    std::shared_ptr<NQObject> internal_actionsManagerModel() const;
    void setInternal_actionsManagerModel(std::shared_ptr<NQObject> value);
    std::shared_ptr<NQObject> internal_modelUpdatesModel() const;
    void setInternal_modelUpdatesModel(std::shared_ptr<NQObject> value);

    // Adopts the application model of the model under NQModelModelKey in the
    // notification's user information; the user data and the computed style
    // object are dropped. The model object itself stays.
    void internalNQModelUpdateModelNotification(const NQNotification& notification);

private:
    void observeUpdates();
    void adoptContainer(std::shared_ptr<NQKBObjectsModel> container);
    std::shared_ptr<NQStyleKBObject> computeStyleObject() const;
    bool userInterfaceCountsAsDark() const;
    // Stores the value under the key of the user data; answers whether the
    // key held a value before and whether that value differed.
    struct UserDataChange {
        bool changed = false;
        bool hadValue = false;
    };
    UserDataChange updateUserDataValue(const std::string& key, const std::string& value);
    void clearCacheOffMainThread();

    std::shared_ptr<NQModelInfo> _info;
    std::shared_ptr<NQMutablePropertiesObject> _properties;

    // Guards every field below: the content changes when an update is adopted.
    mutable std::mutex _mutex;
    std::shared_ptr<NQKBObjectsModel> _appModel;
    std::shared_ptr<NQApplicationModel> _applicationModel;
    std::shared_ptr<NQStyleKBObject> _currentStyleObject;
    bool _currentStyleObjectIsRuntime = false;
    NQValue _userData;
    std::shared_ptr<NQObject> _coreDataCacheModel;
    std::shared_ptr<NQObject> _dataLayerModel;
    std::shared_ptr<NQObject> _actionsManagerModel;
    std::shared_ptr<NQObject> _modelUpdatesModel;

    // Created by the first clearing, on the main thread, which also decides
    // whether a clearing goes on; one clearing at a time.
    std::unique_ptr<std::binary_semaphore> _cleaningSemaphore;

    NQNotificationObserverToken _updateObserver;
};
