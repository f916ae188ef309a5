#pragma once

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/model/NQModelInternalOptionals.h"
#include "NQObjectsModel/model/NQModelObject.h"
#include "NQObjectsModel/model/NQModelUpdatesModel.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NQApplication;
class NQApplicationModel;
class NQKBObjectsModel;
class NQModelInfo;
class NQModelDelegate;
class NQModelManager;
class NQModel_NQModelUpdatesModel;
class NQDesignSystemObject;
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

// Where a secure value lives: its private form (this application's own item),
// its shared form (the item the applications of one maker share), or either
// (the private form first). Any other code reads and writes nothing.
enum class NQSecureDataSharing : uint8_t {
    Private = 0,
    Shared = 1,
    Either = 2,
};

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
    // A model around a knowledge-base container (an application model or a
    // bare container), without model info and without hooks, for hosts and
    // tests that hold no loaded application.
    static std::shared_ptr<NQModel> create(std::shared_ptr<NQKBObjectsModel> container);

    NQModel(ConstructionKey, std::shared_ptr<NQModelInfo> info, std::shared_ptr<NQKBObjectsModel> container);
    ~NQModel() override;

    // None for a model around a bare container.
    const std::shared_ptr<NQModelInfo>& info() const { return _info; }
    // The application model as its knowledge-base container base class.
    std::shared_ptr<NQKBObjectsModel> appModel() const;
    // The application model; none when the model holds a bare container.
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

    // ---- Design-system token options (styles/NQModel+DesignSystemTokenOptions.cpp) ----
    // Two sets kept in the model's properties: the default options and the
    // custom options, which win over default options of the same name. A
    // property of another shape reads as an empty set. The sets are
    // NQDesignSystemTokenOptions (styles/NQDesignSystemTokenOptions.h), an
    // option name to its value.

    std::map<std::string, std::string> designSystemTokenDefaultOptions() const;
    std::map<std::string, std::string> designSystemTokenCustomOptions() const;
    // The custom options, then the default options, then the design system's
    // default options, each adding only names not yet present.
    std::map<std::string, std::string>
    designSystemTokenOptions(const std::shared_ptr<NQDesignSystemObject>& withDefaultFrom);
    // The same with the current style object when it is a design system.
    std::map<std::string, std::string> designSystemTokenOptions();
    // Set (none: remove) a custom option and post what applies; or a default
    // option, posting only with the flag. Both change the model on the main
    // thread; a caller elsewhere waits.
    void setDesignSystemTokenOption(const std::string& name, const std::optional<std::string>& value);
    void setDesignSystemTokenDefaultOption(const std::string& name, const std::optional<std::string>& value,
                                           bool postChangedNotifications);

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

    // ---- User data (model/NQModel+UserData.cpp) ----
    // A dictionary of property-list values in "nq.userdata.plist" in the
    // application's support folder, loaded on first use (and moved there from
    // the documents or caches folder where an earlier version left it),
    // written atomically after every change. Unreadable or misplaced files
    // never fail a caller: they are logged and an empty or the legacy
    // dictionary is used. Each operation takes the model's lock. A model
    // without an application model keeps its user data in memory.

    NQValue userData();
    // The value, or absent.
    NQValue getUserDataForKey(std::string_view key);
    // Stores the value (absent or null removes the entry), then saves.
    void setUserData(const NQValue& value, std::string_view key);
    // Removes the entry; saves only when there was one.
    void removeUserDataForKey(std::string_view key);
    // The current file; none without an application model or an application-support folder.
    std::optional<std::filesystem::path> userDataFilePath(bool createDirectory = false) const;
    // The places of earlier versions, in the order they are looked at: documents, caches.
    std::vector<std::filesystem::path> legacyUserDataFilePath() const;
    // Reads the file (see above) into the model's user data.
    void loadUserData();
    // Writes the loaded user data; a failure is logged with the file and the error.
    void saveUserData();

    // ---- Secure data (model/NQModel+SecureData.cpp) ----
    // String values in the keychain (NQKeyChainStore::defaultStore), by key
    // within a keychain service named by the domain, in the private or the
    // shared form of the key. Keychain errors are answered, never hidden:
    // where no keychain answers, reads and writes fail. In the prototyping-host
    // mode (NQUtilities::isZMW) the values live under composed keys in two
    // keychain stores, one of this application and one of the host; values
    // that earlier versions left in the clear (the user data,
    // "nq.shareddata.plist") are still read once and then moved to the keychain.

    // The value or none; an error answers no value.
    NQResult<std::optional<std::string>>
    secureDataForKey(std::string_view key, std::optional<std::string_view> domain = std::nullopt,
                     NQSecureDataSharing shared = NQSecureDataSharing::Either,
                     const NQValue& attributes = {});
    // Each mode in order with the full read; the first that gives a value or
    // an error is the answer. No modes: Either.
    NQResult<std::optional<std::string>>
    secureDataForKeySharedTypes(std::string_view key, std::optional<std::string_view> domain,
                                std::span<const NQSecureDataSharing> sharedTypes);
    // None as value removes. Either writes where the value already is, else the private form.
    std::optional<NQError> setSecureData(const std::optional<std::string>& value, std::string_view key,
                                         std::optional<std::string_view> domain = std::nullopt,
                                         NQSecureDataSharing shared = NQSecureDataSharing::Either,
                                         const NQValue& attributes = {});
    // Either removes the private form and, when that succeeded, the shared one.
    std::optional<NQError> removeSecureDataForKey(std::string_view key,
                                                  std::optional<std::string_view> domain = std::nullopt,
                                                  NQSecureDataSharing shared = NQSecureDataSharing::Either);
    // The domain's items of the mode's form (any other code: all of them);
    // an error in the prototyping-host mode, which removes nothing.
    std::optional<NQError> removeAllSecureDataForDomain(std::optional<std::string_view> domain,
                                                        NQSecureDataSharing shared);
    // Whether a read of the item (no attributes) gives a value.
    NQResult<bool> nqKeychainStoreHasKey(std::string_view key, std::optional<std::string_view> domain);

    // Prototyping-host mode. Composed keys: the domain, "::" and the key (the
    // key alone without a domain), with "NQSecureData::" before them for the
    // private store; none outside the mode.
    static std::optional<std::string> zmwUserDataKeyWithSecurePrefix(std::string_view baseKey);
    static std::optional<std::string> zmwUserDataKeyForSecureDataKey(std::string_view key,
                                                                     std::optional<std::string_view> domain,
                                                                     bool securePrefix);
    // The host's shared store, common to every prototyped application. Raise
    // zmwSharedValidationException's exception outside the mode.
    static NQResult<std::optional<std::string>> zmwSharedSecureDataForKey(std::string_view key);
    static std::optional<NQError> setZMWSharedSecureData(const std::optional<std::string>& value,
                                                         std::string_view key);
    static std::optional<NQError> removeZMWSharedSecureDataForKey(std::string_view key);
    // None in the mode; else the internal-inconsistency exception the shared store raises.
    static std::optional<NQException> zmwSharedValidationException();
    // The plain store of earlier versions: "nq.shareddata.plist" in the
    // documents folder, loaded once per process (empty when missing or
    // unreadable), written back atomically. Only read and emptied now.
    static std::optional<std::filesystem::path> zmwSharedSecureDataFilePath();
    static NQValue zmwSharedSecureData();
    static void saveZMWSharedSecureData();
    // Forgets the plain store read, so that the next use reads the file again.
    static void resetZMWSharedSecureDataForTesting();

    // ---- Model updates (model/NQModel+ModelUpdates.cpp) ----
    // Asks the application server for its newest metadata version and, when
    // it is newer, reloads the application without the cache and takes the
    // new application model over in place (NQModelInternalUpdateModelNotification).

    // The hook every model runs when it is built: makes its update-check
    // state, whose version state is the model objects' entry under
    // NQModel_ModelObject_NQModelUpdatesVersionState (0 without one). Always true.
    bool initializeNQModelUpdatesWithModelObjects(const NQValue& modelObjects);
    std::shared_ptr<NQModel_NQModelUpdatesModel> modelUpdatesModel() const;
    NQModelUpdatesVersionState versionState() const;
    std::shared_ptr<NQModelDelegate> delegate() const;
    void setDelegate(const std::shared_ptr<NQModelDelegate>& delegate);
    // Fetches "nqmetadata/nqversion.json" under the server base URL (for an
    // embedded application the entry point's "nqmetadata/<name>.ios.json");
    // nothing while a check runs, without a valid server URL or for a mini app.
    void checkForUpdates();
    // Only while newer metadata is available: loads the application in its
    // newer version without the cache; the outcome reaches the delegate.
    void updateModel();
    // For an embedded application with a newer version: opens its link.
    void openAppStore();
    // The outcome of the update load.
    void modelManagerDidLoadModel(NQModelManager& manager, const std::shared_ptr<NQModel>& model);
    void modelManagerDidFailLoadingApplicationWithError(NQModelManager& manager,
                                                        const std::shared_ptr<NQApplication>& application,
                                                        const NQError& error);

    // Adopts the application model of the model under NQModelModelKey in the
    // notification's user information; the user data and the computed style
    // object are dropped. The model object itself stays.
    void internalNQModelUpdateModelNotification(const NQNotification& notification);

private:
    void updateDesignSystemTokenOption(const std::string& name, const std::optional<std::string>& value,
                                       bool custom, bool postChangedNotifications);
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
    // User data with the model's lock held: loaded when not yet, and written.
    void ensureUserDataLoadedLocked();
    void loadUserDataLocked();
    void saveUserDataLocked();
    std::shared_ptr<NQApplication> userDataApplicationLocked() const;
    // One secure read, write or removal of the normal mode and of the prototyping-host mode.
    NQResult<std::optional<std::string>> readSecureItem(std::string_view key,
                                                        std::optional<std::string_view> domain,
                                                        NQSecureDataSharing shared,
                                                        const NQValue& attributes);
    NQResult<std::optional<std::string>> readZMWSecureItem(std::string_view key,
                                                           std::optional<std::string_view> domain,
                                                           NQSecureDataSharing shared);
    std::optional<NQError> writeZMWSecureItem(const std::optional<std::string>& value, std::string_view key,
                                              std::optional<std::string_view> domain,
                                              NQSecureDataSharing shared);
    // The keychain service of this application's private store in the prototyping-host mode.
    std::string zmwPrivateStoreService() const;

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
