#include "NQObjectsModel/model/NQModel.h"

#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModelDelegate.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "NQObjectsModel/model/NQModelManagerDelegate.h"

namespace {

// The application model as a descriptor of its newer metadata version, so
// that the update loads that version and the updated model carries it.
class NQVersionOverrideApplication : public NQApplication {
public:
    NQVersionOverrideApplication(std::shared_ptr<NQApplicationModel> application, uint64_t version)
        : _application(std::move(application)), _version(version) {}

    std::optional<NQURL> appServerBaseUrl() const override { return _application->appServerBaseUrl(); }
    std::optional<std::string> appName() const override { return _application->appName(); }
    std::shared_ptr<NQApplicationEntryPoint> appEntryPoint() const override { return _application->appEntryPoint(); }
    std::optional<std::string> appDescription() const override { return _application->appDescription(); }
    std::optional<std::string> appUser() const override { return _application->appUser(); }
    std::optional<std::string> appUUID() const override { return _application->appUUID(); }
    std::optional<uint64_t> appVersion() const override { return _version; }
    std::optional<int64_t> appServerType() const override { return _application->appServerType(); }
    std::optional<bool> appEnableTestMode() const override { return _application->appEnableTestMode(); }
    std::optional<std::string> appMiniAppId() const override { return _application->appMiniAppId(); }

private:
    std::shared_ptr<NQApplicationModel> _application;
    uint64_t _version;
};

// Hands the outcome of an update load to the model that asked for it.
class UpdateLoadDelegate : public NQModelManagerDelegate {
public:
    explicit UpdateLoadDelegate(std::weak_ptr<NQModel> model) : _model(std::move(model)) {}
    void modelManagerDidLoadModel(NQModelManager& manager, const std::shared_ptr<NQModel>& loaded) override {
        if (auto model = _model.lock()) {
            model->modelManagerDidLoadModel(manager, loaded);
        }
    }
    void modelManagerDidFailLoadingApplicationWithError(NQModelManager& manager,
                                                        const std::shared_ptr<NQApplication>& application,
                                                        const NQError& error) override {
        if (auto model = _model.lock()) {
            model->modelManagerDidFailLoadingApplicationWithError(manager, application, error);
        }
    }

private:
    std::weak_ptr<NQModel> _model;
};

std::optional<std::string> versionDocumentPath(const NQApplicationModel& application) {
    if (!application.isEmbeddedApplication()) {
        return std::string("nqmetadata/nqversion.json");
    }
    auto entryPoint = application.mainEntryPoint();
    if (!entryPoint) {
        return std::nullopt;
    }
    std::string document = entryPoint->appEntryPointName() + ".ios.json";
    // The name comes from metadata: it stays one segment of the path.
    return "nqmetadata/" + NQURL::percentEncodePathSegment(NQString::lowercase(document));
}

} // namespace

bool NQModel::initializeNQModelUpdatesWithModelObjects(const NQValue& modelObjects) {
    const NQValue& stored = modelObjects[NQModel_ModelObject_NQModelUpdatesVersionState];
    auto state = NQModelUpdatesVersionState::Unknown;
    if (std::optional<uint64_t> number = stored.asUInt64(); number && *number <= 3) {
        state = static_cast<NQModelUpdatesVersionState>(*number);
    }
    auto updates = std::make_shared<NQModel_NQModelUpdatesModel>(sharedAs<NQModel>(), state);
    if (NQExecutionEnvironmentHelper::multitaskingNotificationsSupported()) {
        updates->checkForUpdatesOnEveryForeground();
    }
    setInternal_modelUpdatesModel(updates);
    return true;
}

std::shared_ptr<NQModel_NQModelUpdatesModel> NQModel::modelUpdatesModel() const {
    return std::dynamic_pointer_cast<NQModel_NQModelUpdatesModel>(internal_modelUpdatesModel());
}

NQModelUpdatesVersionState NQModel::versionState() const {
    auto updates = modelUpdatesModel();
    return updates ? updates->versionState() : NQModelUpdatesVersionState::Unknown;
}

std::shared_ptr<NQModelDelegate> NQModel::delegate() const {
    auto updates = modelUpdatesModel();
    return updates ? updates->delegate() : nullptr;
}

void NQModel::setDelegate(const std::shared_ptr<NQModelDelegate>& delegate) {
    if (auto updates = modelUpdatesModel()) {
        updates->setDelegate(delegate);
    }
}

void NQModel::checkForUpdates() {
    auto updates = modelUpdatesModel();
    auto application = applicationModel();
    if (!updates || updates->isChecking() || !application ||
        !NQApplicationHelper::isValidServerBaseURL(application->serverBaseUrl()) ||
        application->isMiniAppApplication()) {
        return;
    }
    std::optional<std::string> path = versionDocumentPath(*application);
    std::optional<NQURL> document = path ? NQURL::URLWithString(*path, *application->serverBaseUrl()) : std::nullopt;
    if (document) {
        updates->startCheck(*document);
    }
}

void NQModel::updateModel() {
    auto updates = modelUpdatesModel();
    auto application = applicationModel();
    if (!updates || !application || updates->versionState() != NQModelUpdatesVersionState::NewerMetadataAvailable) {
        return;
    }
    auto self = sharedAs<NQModel>();
    if (auto listener = updates->delegate()) {
        listener->modelWillUpdate(self);
    }
    std::shared_ptr<NQApplication> descriptor = application;
    std::optional<uint64_t> newer = updates->modelNewNqVersionAvailable();
    if (!NQApplicationHelper::isEmbeddedApplication(application) && newer) {
        auto override = NQModel_NQModelUpdatesModel::applicationWithVersionOverride();
        descriptor = override ? override(application, *newer)
                              : std::make_shared<NQVersionOverrideApplication>(application, *newer);
    }
    NQModelManager::sharedManager()->loadModelForApplication(descriptor, std::make_shared<UpdateLoadDelegate>(self),
                                                             false);
}

void NQModel::openAppStore() {
    auto updates = modelUpdatesModel();
    auto application = applicationModel();
    if (!updates || !application || !application->isEmbeddedApplication()) {
        return;
    }
    std::optional<std::string> link = updates->modelNewVersionUri();
    std::optional<NQURL> url = link ? NQURL::URLWithString(*link) : std::nullopt;
    auto open = NQModel_NQModelUpdatesModel::openURLHandler();
    if (url && url->isAbsolute() && open) {
        open(*url);
    }
}

void NQModel::modelManagerDidLoadModel(NQModelManager&, const std::shared_ptr<NQModel>& model) {
    auto updates = modelUpdatesModel();
    if (updates) {
        updates->cleanOperationQueue();
        updates->setVersionState(model ? model->versionState() : NQModelUpdatesVersionState::Unknown);
    }
    auto self = sharedAs<NQModel>();
    if (model) {
        NQNotificationCenter::defaultCenter()->postNotification(
            NQModelInternalUpdateModelNotification, self, NQValue::dictionary({{NQModelModelKey, NQValue::object(model)}}));
    }
    if (auto listener = updates ? updates->delegate() : nullptr) {
        listener->modelUpdated(self);
    }
}

void NQModel::modelManagerDidFailLoadingApplicationWithError(NQModelManager&, const std::shared_ptr<NQApplication>&,
                                                             const NQError& error) {
    auto updates = modelUpdatesModel();
    if (auto listener = updates ? updates->delegate() : nullptr) {
        listener->modelDidFailUpdatingWithError(sharedAs<NQModel>(), error);
    }
}
