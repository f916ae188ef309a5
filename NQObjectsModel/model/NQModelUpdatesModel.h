#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class NQApplication;
class NQApplicationModel;
class NQModel;
class NQModelDelegate;
class NQOperationQueue;

// The version state of a model's update check.
enum class NQModelUpdatesVersionState : uint8_t {
    Unknown = 0,
    UpToDate = 1,
    NewerMetadataAvailable = 2,
    NewerApplicationVersionAvailable = 3,
};

// The update-check state of one model (its internal_modelUpdatesModel slot):
// the version state, what the server announced, the running check and the
// delegate. The check runs on a queue of its own; its answer is evaluated on
// the main thread. Destroying the state cancels a running check.
class NQModel_NQModelUpdatesModel : public NQObject {
public:
    NQ_OBJECT_CLASS(NQModel_NQModelUpdatesModel)

    NQModel_NQModelUpdatesModel(const std::shared_ptr<NQModel>& model, NQModelUpdatesVersionState versionState);
    ~NQModel_NQModelUpdatesModel() override;

    std::shared_ptr<NQModel> model() const { return _model.lock(); }
    NQModelUpdatesVersionState versionState() const;
    void setVersionState(NQModelUpdatesVersionState state);
    std::optional<uint64_t> modelNewNqVersionAvailable() const;
    std::optional<std::string> modelNewVersionUri() const;
    std::shared_ptr<NQModelDelegate> delegate() const;
    void setDelegate(const std::shared_ptr<NQModelDelegate>& delegate);

    // Whether a check is running (it has a queue).
    bool isChecking() const;
    // Starts a check of the document at the URL; nothing when one runs.
    void startCheck(const NQURL& versionDocument);
    // Cancels a running check and drops its queue.
    void cleanOperationQueue();
    // From now on the owner checks each time the host's application is about
    // to come back to the foreground.
    void checkForUpdatesOnEveryForeground();

    // The descriptor an update loads, for a host that versions its
    // applications itself: given the application model and the newer version.
    using VersionOverride =
        std::function<std::shared_ptr<NQApplication>(const std::shared_ptr<NQApplicationModel>&, uint64_t)>;
    static void setApplicationWithVersionOverride(VersionOverride override);
    static VersionOverride applicationWithVersionOverride();
    // How the host opens a link (the newer application version); none: nothing opens.
    static void setOpenURLHandler(std::function<void(const NQURL&)> handler);
    static std::function<void(const NQURL&)> openURLHandler();

private:
    // Whether the queue is the one of the check still running (a cleaned check is over).
    bool isRunningCheck(const std::shared_ptr<NQOperationQueue>& queue) const;
    // The parsed answer of the check, on the main thread.
    void evaluateVersionDocument(const NQValue& document);

    std::weak_ptr<NQModel> _model;
    mutable std::mutex _mutex;
    NQModelUpdatesVersionState _versionState;
    std::optional<uint64_t> _modelNewNqVersionAvailable;
    std::optional<std::string> _modelNewVersionUri;
    std::weak_ptr<NQModelDelegate> _delegate;
    std::shared_ptr<NQOperationQueue> _operationQueue;
    NQNotificationObserverToken _foregroundObserver;
};
