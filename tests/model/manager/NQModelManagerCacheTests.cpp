#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/files/NQFileAttributes.h"
#include "NQFoundation/threading/NQBlockOperation.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModelInfo.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/model/NQModelManagerExtension.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using nqtest::ModelManagerTest;
using nqtest::RecordingDelegate;

using NQModelManagerCache = ModelManagerTest;

// An extension that adds one operation to every load, hands model objects to
// the new model and keeps objects of its own in the cache.
class RecordingExtension : public NQModelManagerExtension {
public:
    std::vector<std::shared_ptr<NQOperation>>
    extensionModelLoadOperationsForContext(const std::shared_ptr<NQModelLoadOperationContext>& context) override {
        return {std::make_shared<NQBlockOperation>([this, context] {
            sawApplicationModel = context->applicationModel() != nullptr;
            ++operationsRun;
        })};
    }
    NQResult<NQValue>
    onModelLoadOperationsDidFinishForContext(const std::shared_ptr<NQModelLoadOperationContext>& context) override {
        finishedWithError = context->error().has_value();
        ++finishes;
        return NQValue::dictionary({{"extension.loaded", NQValue::string("fresh")}});
    }
    NQResult<NQValue> loadExtensionModelObjectsFromCacheForApplication(const std::shared_ptr<NQApplication>&) override {
        ++cacheReads;
        if (refuseCache) {
            return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("the extension's cache is gone"));
        }
        return NQValue::dictionary({{"extension.cached", NQValue::string("kept")}});
    }
    void clearCachedExtensionModelObjectsForApplication(const std::shared_ptr<NQApplication>&) override { ++clears; }

    std::atomic<int> operationsRun{0};
    std::atomic<bool> sawApplicationModel{false};
    int finishes = 0;
    bool finishedWithError = false;
    int cacheReads = 0;
    bool refuseCache = false;
    int clears = 0;
};

TEST_F(NQModelManagerCache, ExtensionsAddOperationsAndModelObjectsOnBothPaths) {
    auto extension = std::make_shared<RecordingExtension>();
    manager->registerModelManagerExtension(extension);
    std::vector<NQValue> objectsSeen;
    NQModelInternalOptionals hooks;
    hooks.initializeNQDataLayerWithModelObjects = [&objectsSeen](NQModel&, const NQValue& objects) {
        objectsSeen.push_back(objects);
        return true;
    };
    NQModel::setInternalOptionals(hooks);

    auto application = serverApplication();
    ASSERT_NE(loadThroughDelegate(application), nullptr);
    EXPECT_EQ(extension->operationsRun.load(), 1);
    EXPECT_TRUE(extension->sawApplicationModel.load()) << "extension operations run after the application load";
    EXPECT_EQ(extension->finishes, 1);
    EXPECT_FALSE(extension->finishedWithError);
    ASSERT_EQ(objectsSeen.size(), 1u);
    EXPECT_EQ(objectsSeen[0]["extension.loaded"].stringView(), "fresh");
    EXPECT_EQ(objectsSeen[0][NQModel_ModelObject_NQModelUpdatesVersionState].asUInt64(), 1u);

    ASSERT_NE(manager->loadModelForApplication(application, nullptr), nullptr);
    EXPECT_EQ(extension->cacheReads, 1);
    ASSERT_EQ(objectsSeen.size(), 2u);
    EXPECT_EQ(objectsSeen[1]["extension.cached"].stringView(), "kept");

    extension->refuseCache = true;
    EXPECT_NE(loadThroughDelegate(application), nullptr) << "an extension without its cache makes the manager load";
    EXPECT_EQ(packageRequests(), 2u);
}

TEST_F(NQModelManagerCache, AFailedLoadStillTellsTheExtensions) {
    auto extension = std::make_shared<RecordingExtension>();
    manager->registerModelManagerExtension(extension);
    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(serverApplication("Home", "Missing/"), delegate), nullptr);
    ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
    EXPECT_EQ(delegate->failed.size(), 1u);
    EXPECT_EQ(extension->finishes, 1);
    EXPECT_TRUE(extension->finishedWithError);
}

TEST_F(NQModelManagerCache, TheResetPreferenceOfTheEmbeddedApplicationDiscardsItsCache) {
    auto bundle = NQBundle::bundleWithPath(nqtest::sampleApplicationFolder());
    ASSERT_TRUE(bundle.has_value());
    NQBundle::setMainBundle(*bundle);
    NQApplication::resetEmbeddedApplicationForTesting();
    auto defaults = environment.userDefaults();
    defaults->setString(std::string("9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Home"),
                        NQApplication::UserDefautsKeys::embeddedApplicationEntryPoint);
    auto extension = std::make_shared<RecordingExtension>();
    manager->registerModelManagerExtension(extension);

    std::shared_ptr<NQApplication> application = NQApplication::embeddedApplication();
    ASSERT_NE(application, nullptr);
    auto loaded = loadThroughDelegate(application);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->applicationModel(), nullptr);
    EXPECT_TRUE(loaded->applicationModel()->isEmbeddedApplication());
    EXPECT_TRUE(server->requestedPaths().empty()) << "the embedded application reads its bundle";
    ASSERT_NE(manager->loadModelForApplication(application, nullptr), nullptr);

    defaults->setBool(true, NQApplication::UserDefautsKeys::embeddedApplicationAdvancedResetFlag);
    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(application, delegate), nullptr) << "the cache was discarded";
    EXPECT_EQ(extension->clears, 1);
    EXPECT_FALSE(defaults->boolForKey(NQApplication::UserDefautsKeys::embeddedApplicationAdvancedResetFlag));
    ASSERT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
    EXPECT_EQ(delegate->loaded.size(), 1u);
}

TEST_F(NQModelManagerCache, ACachedModelFollowsTheServerAddressOfTheRequest) {
    auto application = serverApplication();
    ASSERT_NE(loadThroughDelegate(application), nullptr);
    const auto directory = cacheDirectory(application);

    // Another address for the same application's files: a host moved it.
    auto moved = std::make_shared<NQApplicationDescriptor>(NQURL::URLWithString("https://moved.example.com/FieldNotes/"));
    moved->setEntryPoints(application->entryPoints());
    ASSERT_TRUE(std::filesystem::create_directories(cacheDirectory(moved)));
    for (const auto& file : {NQModelManager::modelInfoFileURLForDirectoryURL(directory),
                             NQModelManager::applicationModelFileFullPathForDirectoryPath(directory)}) {
        std::filesystem::copy_file(file, cacheDirectory(moved) / file.filename());
    }
    auto served = manager->loadModelForApplication(moved, nullptr);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->applicationModel()->serverBaseUrl()->absoluteString(), "https://moved.example.com/FieldNotes/");
    auto rewritten = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQApplicationModel>(applicationModelFile(moved));
    ASSERT_TRUE(rewritten.has_value());
    EXPECT_EQ((*rewritten)->serverBaseUrl()->absoluteString(), "https://moved.example.com/FieldNotes/");
}

TEST_F(NQModelManagerCache, ACachedModelOfARequestWithoutAValidAddressServesAboutBlank) {
    auto application = serverApplication();
    ASSERT_NE(loadThroughDelegate(application), nullptr);
    auto withoutAddress = std::make_shared<NQApplicationDescriptor>(NQURL::URLWithString("ftp:"));
    withoutAddress->setEntryPoints(application->entryPoints());
    std::filesystem::create_directories(cacheDirectory(withoutAddress));
    for (const auto& file : {modelInfoFile(application), applicationModelFile(application)}) {
        std::filesystem::copy_file(file, cacheDirectory(withoutAddress) / file.filename());
    }
    auto before = NQFiles::dataWithContentsOfFile(applicationModelFile(withoutAddress));
    ASSERT_TRUE(before.has_value());
    auto served = manager->loadModelForApplication(withoutAddress, nullptr);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->applicationModel()->serverBaseUrl()->absoluteString(), "about:blank");
    auto after = NQFiles::dataWithContentsOfFile(applicationModelFile(withoutAddress));
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, *before) << "the file is untouched";
}

// A descriptor of a mini app: it answers a mini-app identifier.
class MiniAppDescriptor : public NQApplicationDescriptor {
public:
    using NQApplicationDescriptor::NQApplicationDescriptor;
    std::optional<std::string> appMiniAppId() const override { return std::string("notes-mini"); }
};

class NQModelManagerMiniAppCache : public ModelManagerTest {
protected:
    // A cached mini-app model written as the finish step writes it.
    std::shared_ptr<MiniAppDescriptor> cachedMiniApp() {
        auto application = std::make_shared<MiniAppDescriptor>(NQURL::URLWithString(server->baseURL() + "FieldNotes/"));
        application->setEntryPoints({std::make_shared<NQApplicationEntryPoint_Menu>("Home", NQValue())});
        auto model = NQApplicationModel::miniAppWithIdentifier(
            "notes-mini", application->appServerBaseUrl(), 15, std::string("5f0c2a9e-3b1d-4e77-8a26-1c9d4b7e0f35"), 0x01020304,
            1, 1, application->appEntryPoint(), {}, nullptr, std::make_shared<NQApplicationSettings>());
        EXPECT_NE(model, nullptr);
        std::filesystem::create_directories(cacheDirectory(application));
        EXPECT_FALSE(manager->saveAppModel(model, applicationModelFile(application)).has_value());
        // The model info holds the digest of the model file it goes with.
        auto info = std::make_shared<NQModelInfo>();
        info->setApplicationModelDigestForData(
            NQFiles::dataWithContentsOfFile(applicationModelFile(application)).value());
        EXPECT_FALSE(NQKeyedArchiver::archiveRootObjectToFile(info, modelInfoFile(application)).has_value());
        return application;
    }

    // Mini-programs are enabled: the switches are read afresh from this bundle.
    NQScopedMainBundle miniProgramsBundle{NQBundle::bundleWithInfoDictionary(
        environment.folder() / "App",
        NQValue::dictionary({{"NQMiniprogramsEnabled", NQValue::boolean(true)}}))};
    NQScopedComputedValues computedValues;
};

TEST_F(NQModelManagerMiniAppCache, TheModelFileCarriesTheVersionAsAnExtendedAttribute) {
    auto application = cachedMiniApp();
    auto attribute = NQFileAttributes::extendedAttribute(applicationModelFile(application),
                                                         NQNSURLAppplicationModelVersionKey);
    ASSERT_TRUE(attribute.has_value()) << attribute.error().description();
    ASSERT_TRUE(attribute->has_value());
    EXPECT_EQ(**attribute, (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01}));
}

TEST_F(NQModelManagerMiniAppCache, ReadingTheCacheMovesTheAccessDateForwardButNeverBack) {
    auto application = cachedMiniApp();
    const auto file = applicationModelFile(application);
    const NQDate past = NQDate::fromTimeIntervalSince1970(1'000'000'000);
    ASSERT_FALSE(NQFileAttributes::setContentAccessDate(file, past).has_value());
    const NQDate request = NQDate::now();
    ASSERT_NE(manager->loadModelForApplication(application, nullptr), nullptr);
    auto accessed = NQFileAttributes::contentAccessDate(file);
    ASSERT_TRUE(accessed.has_value());
    EXPECT_GE(accessed->timeIntervalSinceReferenceDate, request.timeIntervalSinceReferenceDate - 1);

    const NQDate future = NQDate::fromTimeIntervalSince1970(request.timeIntervalSince1970() + 86'400 * 30);
    ASSERT_FALSE(NQFileAttributes::setContentAccessDate(file, future).has_value());
    ASSERT_NE(manager->loadModelForApplication(application, nullptr), nullptr);
    accessed = NQFileAttributes::contentAccessDate(file);
    ASSERT_TRUE(accessed.has_value());
    EXPECT_NEAR(accessed->timeIntervalSince1970(), future.timeIntervalSince1970(), 1.0);
}

TEST(NQModelManagerFiles, TheFileNamesFollowTheDeviceKind) {
    NQScopedDevice device;
    NQScopedComputedValues computedValues;
    struct Row {
        NQDeviceKind kind;
        std::string info;
        std::string model;
    };
    for (const Row& row : {Row{NQDeviceKind::Phone, "model_iPhone.info", "model_iPhone.appm"},
                           Row{NQDeviceKind::Tablet, "model_iPad.info", "model_iPad.appm"},
                           Row{NQDeviceKind::Other, "model.info", "model.appm"}}) {
        NQDevice::setKind(row.kind);
        NQModelManager::resetModelFileBaseNameForTesting();
        EXPECT_EQ(NQModelManager::modelInfoFileURLForDirectoryURL("/cache/app"), "/cache/app/" + row.info);
        EXPECT_EQ(NQModelManager::applicationModelFileFullPathForDirectoryPath("/cache/app"), "/cache/app/" + row.model);
    }
    EXPECT_EQ(NQModelManager::modelCustomFontsDirectoryURLForDirectoryURL("/cache/app"),
              "/cache/app/NQCustomFonts");
}

} // namespace
