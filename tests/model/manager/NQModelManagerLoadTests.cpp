#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/threading/NQOperationQueue.h"
#include "NQObjectsModel/application/NQDashboardModel.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "model/manager/NQModelManagerTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

using nqtest::ModelManagerTest;
using nqtest::RecordingDelegate;

using NQModelManagerLoad = ModelManagerTest;

TEST_F(NQModelManagerLoad, LoadsFromTheServerOnceThenAnswersFromTheCacheAtOnce) {
    std::mutex documentsMutex;
    std::vector<std::string> documents;
    auto observer = NQNotificationCenter::defaultCenter()->addObserver(
        NQApplicationModelLoadOperationDidReadDocumentNotification, nullptr, [&](const NQNotification& notification) {
            std::scoped_lock lock(documentsMutex);
            documents.emplace_back(notification.userInfo()[NQApplicationModelLoadOperationDocumentNameKey].stringView());
        });
    auto application = serverApplication();
    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(application, delegate), nullptr);
    ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
    ASSERT_EQ(delegate->loaded.size(), 1u);
    ASSERT_NE(delegate->loaded[0], nullptr);
    auto applicationModel = delegate->loaded[0]->applicationModel();
    ASSERT_NE(applicationModel, nullptr);
    EXPECT_EQ(applicationModel->appName(), "Home");
    EXPECT_NE(applicationModel->dashboardForName("reports"), nullptr);
    EXPECT_EQ(packageRequests(), 1u);
    // The model reaches the delegate before its cache is written: a request
    // until then is answered with it, at once.
    EXPECT_EQ(manager->loadModelForApplication(application, nullptr), delegate->loaded[0]);
    manager->waitUntilCacheWritten();
    {
        std::scoped_lock lock(documentsMutex);
        for (const std::string document : {"nqversion.json", "appid.json", "home.nqapp.json", "home.menu.json",
                                           "home.settings.json", "reports.menu.json", "home.ios.json"}) {
            EXPECT_NE(std::find(documents.begin(), documents.end(), document), documents.end()) << document;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(modelInfoFile(application)));
    EXPECT_TRUE(std::filesystem::exists(applicationModelFile(application)));
    EXPECT_EQ(modelInfoFile(application).filename(), "model_iPhone.info");
    EXPECT_EQ(applicationModelFile(application).filename(), "model_iPhone.appm");

    const std::size_t requestsBefore = server->requestedPaths().size();
    auto cachedDelegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<NQModel> cached = manager->loadModelForApplication(application, cachedDelegate);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(server->requestedPaths().size(), requestsBefore) << "no request reaches the server";
    ASSERT_NE(cached->applicationModel(), nullptr);
    EXPECT_EQ(cached->applicationModel()->appName(), "Home");
    auto dashboard = std::dynamic_pointer_cast<NQDashboardModel>(cached->applicationModel()->dashboardForName("home"));
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->menuTitle(), "Field Notes");
    serveWhatIsPosted();
    EXPECT_EQ(cachedDelegate->calls(), 0u) << "a cache hit calls no delegate";

    auto refused = loadThroughDelegate(application, false);
    EXPECT_NE(refused, nullptr);
    EXPECT_EQ(packageRequests(), 2u) << "with the cache refused the application loads again";
}

TEST_F(NQModelManagerLoad, DashboardTitlesFollowTheCurrentLanguageOfTheirModel) {
    NQDevice::setPreferredLanguages({"es-UY", "en-US"});
    auto model = loadThroughDelegate(serverApplication());
    ASSERT_NE(model, nullptr);
    auto dashboard = std::dynamic_pointer_cast<NQDashboardModel>(model->applicationModel()->dashboardForName("Reports"));
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->nonTranslatedTitle(), "Reports");
    EXPECT_EQ(dashboard->menuTitle(), "Informes");
    auto detached = NQDashboardModel::create("Reports", NQValue());
    EXPECT_EQ(detached->menuTitle(), "Menu") << "a dashboard without a model is not translated";
}

TEST_F(NQModelManagerLoad, TwoRequestsWhileLoadingGiveOneLoadAndBothDelegatesInOrder) {
    auto application = serverApplication();
    std::vector<std::string> order;
    struct Named : RecordingDelegate {
        Named(std::vector<std::string>& order, std::string name) : order(order), name(std::move(name)) {}
        void modelManagerDidLoadModel(NQModelManager& manager, const std::shared_ptr<NQModel>& model) override {
            order.push_back(name);
            RecordingDelegate::modelManagerDidLoadModel(manager, model);
        }
        std::vector<std::string>& order;
        std::string name;
    };
    auto first = std::make_shared<Named>(order, "first");
    auto second = std::make_shared<Named>(order, "second");
    EXPECT_EQ(manager->loadModelForApplication(application, first), nullptr);
    EXPECT_EQ(manager->loadModelForApplication(serverApplication(), second), nullptr);
    ASSERT_TRUE(serveUntil([&] { return first->calls() == 1 && second->calls() == 1; }));
    serveWhatIsPosted();
    EXPECT_EQ(first->calls(), 1u);
    EXPECT_EQ(second->calls(), 1u);
    ASSERT_EQ(first->loaded.size(), 1u);
    ASSERT_EQ(second->loaded.size(), 1u);
    EXPECT_EQ(first->loaded[0], second->loaded[0]);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(packageRequests(), 1u);
}

bool loadOperationStillListed(const NQModelManager& manager) {
    for (const auto& operation : manager.operationQueue()->operations()) {
        if (std::dynamic_pointer_cast<NQApplicationModelLoadOperation>(operation) && !operation->isFinished()) {
            return true;
        }
    }
    return false;
}

TEST_F(NQModelManagerLoad, ARequestAfterTheLoadFinishedButBeforeItsFinishStepJoinsIt) {
    auto first = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(serverApplication(), first), nullptr);
    // The finish step waits for the main queue, which this thread does not serve yet.
    ASSERT_TRUE(waitForCondition([&] { return !loadOperationStillListed(*manager); }));
    EXPECT_TRUE(manager->isLoadingApplication(serverApplication()));

    auto second = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(serverApplication(), second), nullptr);
    ASSERT_TRUE(serveUntil([&] { return first->calls() == 1 && second->calls() == 1; }));
    EXPECT_EQ(first->loaded.size(), 1u);
    EXPECT_EQ(second->loaded.size(), 1u);
    EXPECT_EQ(packageRequests(), 1u) << "the second request queued no load of its own";
    EXPECT_FALSE(manager->isLoadingApplication(serverApplication()));
}

TEST_F(NQModelManagerLoad, AFailedLoadTellsEveryWaitingDelegateAndTheWaitingBlocks) {
    auto application = serverApplication("Home", "Missing/");
    auto first = std::make_shared<RecordingDelegate>();
    auto second = std::make_shared<RecordingDelegate>();
    std::vector<std::optional<NQError>> blockErrors;
    manager->executeWithModelLoaded(
        [&blockErrors](const std::shared_ptr<NQModel>& model, const std::optional<NQError>& error) {
            EXPECT_EQ(model, nullptr);
            blockErrors.push_back(error);
        });
    EXPECT_EQ(manager->loadModelForApplication(application, first), nullptr);
    EXPECT_EQ(manager->loadModelForApplication(application, second), nullptr);
    ASSERT_TRUE(serveUntil([&] { return first->calls() == 1 && second->calls() == 1 && !blockErrors.empty(); }));
    ASSERT_EQ(first->failed.size(), 1u);
    ASSERT_EQ(second->failed.size(), 1u);
    EXPECT_EQ(first->failed[0].localizedDescription(), second->failed[0].localizedDescription());
    ASSERT_EQ(blockErrors.size(), 1u);
    ASSERT_TRUE(blockErrors[0].has_value());
    EXPECT_EQ(blockErrors[0]->localizedDescription(), first->failed[0].localizedDescription());
    EXPECT_FALSE(std::filesystem::exists(modelInfoFile(application)));
}

// Holds a request on the server until released (or the test ends), then answers 404.
class HeldRoute {
public:
    explicit HeldRoute(NQTestHTTPServer& server, const std::string& path) {
        server.route(path, [this](const NQTestHTTPRequest&) {
            std::unique_lock lock(_mutex);
            _reached = true;
            _changed.notify_all();
            _changed.wait(lock, [this] { return _released; });
            NQTestHTTPResponse response;
            response.status = 404;
            return response;
        });
    }
    ~HeldRoute() { release(); }
    void release() {
        std::scoped_lock lock(_mutex);
        _released = true;
        _changed.notify_all();
    }
    bool reached() {
        std::scoped_lock lock(_mutex);
        return _reached;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _reached = false;
    bool _released = false;
};

TEST_F(NQModelManagerLoad, AFailureLeavesTheBlocksWaitingWhileAnotherApplicationLoads) {
    HeldRoute held(*server, "/Other/nqmetadata/reports.ios.nqqv");
    auto other = serverApplication("Reports", "Other/");
    auto failing = serverApplication("Home", "Missing/");
    auto otherDelegate = std::make_shared<RecordingDelegate>();
    auto failingDelegate = std::make_shared<RecordingDelegate>();
    int blockCalls = 0;
    manager->executeWithModelLoaded([&blockCalls](const std::shared_ptr<NQModel>&, const std::optional<NQError>&) {
        ++blockCalls;
    });
    EXPECT_EQ(manager->loadModelForApplication(other, otherDelegate), nullptr);
    ASSERT_TRUE(serveUntil([&] { return held.reached(); }));
    EXPECT_EQ(manager->loadModelForApplication(failing, failingDelegate), nullptr);
    ASSERT_TRUE(serveUntil([&] { return failingDelegate->calls() == 1; }));
    serveWhatIsPosted();
    EXPECT_EQ(blockCalls, 0) << "another application is still loading";

    held.release();
    ASSERT_TRUE(serveUntil([&] { return otherDelegate->calls() == 1 && blockCalls == 1; }));
    EXPECT_EQ(otherDelegate->failed.size(), 1u);
}

void overwrite(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void truncate(const std::filesystem::path& file) {
    auto bytes = NQFiles::dataWithContentsOfFile(file);
    ASSERT_TRUE(bytes.has_value());
    overwrite(file, std::string(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(bytes->size() / 2)));
}

// A model file that decodes, but is not the one its model info was written
// with: the same model archived with one more key.
void replaceWithAnotherArchiveOfTheModel(const std::filesystem::path& file) {
    auto model = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQApplicationModel>(file);
    ASSERT_TRUE(model.has_value() && *model);
    NQKeyedArchiver archiver;
    archiver.encodeObject(*model, "root");
    archiver.encodeString("another archive", "note");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<NQApplicationModel>(*bytes);
    ASSERT_TRUE(decoded.has_value() && *decoded) << "the other archive decodes";
    overwrite(file, std::string(bytes->begin(), bytes->end()));
}

TEST_F(NQModelManagerLoad, ADamagedCacheFileIsAMissThatLoadsFromTheSource) {
    auto application = serverApplication();
    ASSERT_NE(loadThroughDelegate(application), nullptr);
    const std::vector<std::function<void()>> damages = {
        [&] { overwrite(modelInfoFile(application), "not an archive"); },
        [&] { truncate(modelInfoFile(application)); },
        [&] { overwrite(applicationModelFile(application), "bplist00 but nothing after"); },
        [&] { truncate(applicationModelFile(application)); },
        [&] { replaceWithAnotherArchiveOfTheModel(applicationModelFile(application)); },
        [&] { std::filesystem::remove(applicationModelFile(application)); },
        [&] { std::filesystem::remove(modelInfoFile(application)); },
    };
    std::size_t loads = packageRequests();
    for (std::size_t index = 0; index < damages.size(); ++index) {
        damages[index]();
        auto delegate = std::make_shared<RecordingDelegate>();
        EXPECT_EQ(manager->loadModelForApplication(application, delegate), nullptr) << "damage " << index;
        ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; })) << "damage " << index;
        manager->waitUntilCacheWritten();
        EXPECT_EQ(delegate->loaded.size(), 1u) << "damage " << index;
        EXPECT_EQ(packageRequests(), ++loads) << "damage " << index;
        EXPECT_NE(manager->loadModelForApplication(application, nullptr), nullptr)
            << "the new load wrote a usable cache again (damage " << index << ")";
    }
}

TEST_F(NQModelManagerLoad, AnIncompatibleCacheIsAMiss) {
    auto application = serverApplication();
    ASSERT_NE(loadThroughDelegate(application), nullptr);
    NQDevice::setSystemVersion("18.1");
    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(application, delegate), nullptr);
    ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
    EXPECT_EQ(packageRequests(), 2u);
}

TEST_F(NQModelManagerLoad, AModelTheHostRefusesIsAFailureAndLeavesNoCache) {
    NQModelInternalOptionals hooks;
    hooks.initializeNQDataLayerWithModelObjects = [](NQModel&, const NQValue&) { return false; };
    NQModel::setInternalOptionals(hooks);
    auto application = serverApplication();
    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(application, delegate), nullptr);
    ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
    EXPECT_TRUE(delegate->loaded.empty());
    ASSERT_EQ(delegate->failed.size(), 1u);
    EXPECT_TRUE(delegate->failed[0].isModelError());
    EXPECT_FALSE(std::filesystem::exists(modelInfoFile(application)));
    EXPECT_FALSE(std::filesystem::exists(applicationModelFile(application)));

    NQModel::setInternalOptionals({});
    EXPECT_NE(loadThroughDelegate(application), nullptr) << "the next request loads rather than loops on a cache";
}

// An application storage without a caches folder.
class NoCachesStorage : public NQXDGApplicationStorageService {
public:
    using NQXDGApplicationStorageService::NQXDGApplicationStorageService;
    std::optional<std::string> applicationCachesDirectoryForApplication(const std::shared_ptr<NQApplication>&,
                                                                        bool) const override {
        return std::nullopt;
    }
};

TEST_F(NQModelManagerLoad, WithoutAModelDirectoryTheLoadSucceedsWithoutACache) {
    NQObjectsModelServices::registerApplicationStorageService(
        std::make_shared<NoCachesStorage>(environment.folder() / "data", environment.folder() / "caches"));
    auto application = serverApplication();
    EXPECT_NE(loadThroughDelegate(application), nullptr);
    EXPECT_NE(loadThroughDelegate(application), nullptr);
    EXPECT_EQ(packageRequests(), 2u);
    EXPECT_FALSE(std::filesystem::exists(environment.folder() / "caches"));
}

TEST_F(NQModelManagerLoad, ExecuteWithModelLoadedRunsAtOnceOrWhenAModelBecomesCurrent) {
    auto model = loadThroughDelegate(serverApplication());
    ASSERT_NE(model, nullptr);
    std::vector<std::shared_ptr<NQModel>> seen;
    manager->executeWithModelLoaded([&seen](const std::shared_ptr<NQModel>& current, const std::optional<NQError>& error) {
        EXPECT_FALSE(error.has_value());
        seen.push_back(current);
    });
    serveWhatIsPosted();
    EXPECT_TRUE(seen.empty());
    NQModel::setCurrentModel(model);
    ASSERT_TRUE(serveUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0], model);

    manager->executeWithModelLoaded([&seen](const std::shared_ptr<NQModel>& current, const std::optional<NQError>&) {
        seen.push_back(current);
    });
    EXPECT_EQ(seen.size(), 2u) << "with a current model the block runs before the call returns";
}

TEST_F(NQModelManagerLoad, ExecuteWithModelLoadedWaitIfErrorIgnoresFailedLoads) {
    std::vector<std::shared_ptr<NQModel>> seen;
    manager->executeWithModelLoadedWaitIfError([&seen](const std::shared_ptr<NQModel>& model) { seen.push_back(model); });
    auto failing = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(serverApplication("Home", "Missing/"), failing), nullptr);
    ASSERT_TRUE(serveUntil([&] { return failing->calls() == 1; }));
    serveWhatIsPosted();
    serveWhatIsPosted();
    EXPECT_TRUE(seen.empty());

    auto model = loadThroughDelegate(serverApplication());
    ASSERT_NE(model, nullptr);
    NQModel::setCurrentModel(model);
    ASSERT_TRUE(serveUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0], model);
    NQModel::setCurrentModel(nullptr);
    NQModel::setCurrentModel(model);
    serveWhatIsPosted();
    EXPECT_EQ(seen.size(), 1u) << "the block runs once";
}

TEST_F(NQModelManagerLoad, ARequestWithoutAnApplicationFails) {
    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(nullptr, delegate), nullptr);
    ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
    ASSERT_EQ(delegate->failed.size(), 1u);
    EXPECT_TRUE(delegate->failed[0].isModelError());
}

TEST_F(NQModelManagerLoad, WithoutAStorageServiceTheRequestFailsAndSaysSo) {
    NQObjectsModelServices::resetForTesting();
    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(serverApplication(), delegate), nullptr);
    ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
    ASSERT_EQ(delegate->failed.size(), 1u);
    EXPECT_TRUE(delegate->failed[0].isModelError());
    EXPECT_EQ(delegate->failed[0].localizedDescription(),
              "The service NQApplicationStorageService has not been registered. A host registers one with "
              "NQObjectsModelServices before it loads a model.");
    EXPECT_TRUE(server->requestedPaths().empty()) << "nothing is loaded";
    EXPECT_FALSE(manager->isLoadingApplication(serverApplication()));
}

TEST_F(NQModelManagerLoad, CancellingALoadIsRefused) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto application = serverApplication();
    EXPECT_EQ(manager->loadModelForApplication(application, delegate), nullptr);
    EXPECT_FALSE(manager->cancelLoadingModelForApplication(application));
    ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
    EXPECT_EQ(delegate->loaded.size(), 1u) << (delegate->failed.empty() ? "" : delegate->failed[0].description());
}

// A host that leaves while a load hangs on a server that never answers ends
// the load and waits for it: the download stops, nothing runs afterwards, the
// delegate is not told, and a later request loads again.
TEST_F(NQModelManagerLoad, EndingEveryLoadStopsAHangingDownloadAndWaitsForIt) {
    server->respondSlowly("/FieldNotes/nqmetadata/home.ios.nqqv");
    auto delegate = std::make_shared<RecordingDelegate>();
    auto application = serverApplication();
    EXPECT_EQ(manager->loadModelForApplication(application, delegate, false), nullptr);
    ASSERT_TRUE(serveUntil([&] { return packageRequests() == 1; }));
    manager->cancelAllLoadsAndWait();
    EXPECT_EQ(manager->operationQueue()->operationCount(), 0u);
    EXPECT_FALSE(manager->isLoadingApplication(application));
    serveWhatIsPosted();
    EXPECT_EQ(delegate->calls(), 0u);
    EXPECT_EQ(application.use_count(), 1) << "the operations of the ended load, which never ran, are gone";

    server->respond("/FieldNotes/nqmetadata/home.ios.nqqv", 404);
    server->respond("/FieldNotes/nqmetadata/app.ios.nqqv", 404);
    EXPECT_EQ(manager->loadModelForApplication(application, delegate, false), nullptr);
    ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
    EXPECT_EQ(delegate->failed.size(), 1u) << "the next request loads, here without a package";
}

} // namespace
