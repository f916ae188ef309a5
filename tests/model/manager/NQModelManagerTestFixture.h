#pragma once

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "NQObjectsModel/model/NQModelManagerDelegate.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"
#include "application/NQApplicationEnvironment.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQTestHTTPServer.h"
#include "threading/NQTestWait.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nqtest {

// The sample application of the repository, whose documents the tests serve.
inline std::filesystem::path sampleApplicationFolder() {
    return std::filesystem::path(NQ_SOURCE_DIR) / "examples" / "sample-app";
}

// Every metadata document of a folder as one zip package, as a server publishes it.
inline void writeMetadataPackage(const std::filesystem::path& folder, const std::filesystem::path& package) {
    int error = 0;
    zip_t* archive = zip_open(package.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string name = entry.path().filename().string();
        zip_source_t* source = zip_source_file(archive, entry.path().c_str(), 0, -1);
        ASSERT_NE(source, nullptr) << name;
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Tells what reached it, on the main thread, in order.
class RecordingDelegate : public NQModelManagerDelegate {
public:
    void modelManagerDidLoadModel(NQModelManager&, const std::shared_ptr<NQModel>& model) override {
        EXPECT_TRUE(NQIsMainThread());
        loaded.push_back(model);
    }
    void modelManagerDidFailLoadingApplicationWithError(NQModelManager&, const std::shared_ptr<NQApplication>&,
                                                        const NQError& error) override {
        EXPECT_TRUE(NQIsMainThread());
        failed.push_back(error);
    }
    std::size_t calls() const { return loaded.size() + failed.size(); }

    std::vector<std::shared_ptr<NQModel>> loaded;
    std::vector<NQError> failed;
};

// A fresh environment for one manager test: a main bundle, user defaults and
// an application storage in a temporary folder, a loopback server publishing
// the sample application under "/FieldNotes/", a manager of its own, the
// device from its defaults and the host's optionals of the model as they were.
class ModelManagerTest : public testing::Test {
protected:
    ModelManagerTest() {
        const std::filesystem::path metadata = environment.folder() / "server" / "FieldNotes" / "nqmetadata";
        std::filesystem::create_directories(metadata);
        std::filesystem::copy_file(sampleApplicationFolder() / "nqversion.json", metadata / "nqversion.json");
        writeMetadataPackage(sampleApplicationFolder(), metadata / "home.ios.nqqv");
        server = std::make_unique<NQTestHTTPServer>(environment.folder() / "server");
        manager = std::make_shared<NQModelManager>();
    }
    std::shared_ptr<NQApplicationDescriptor> serverApplication(std::string entryPoint = "Home",
                                                               std::string path = "FieldNotes/") const {
        auto application =
            std::make_shared<NQApplicationDescriptor>(NQURL::URLWithString(server->baseURL() + path));
        application->setEntryPoints({std::make_shared<NQApplicationEntryPoint_Menu>(entryPoint, NQValue())});
        return application;
    }

    // Serves the main queue until the condition holds; false when it never did.
    static bool serveUntil(const std::function<bool()>& condition) {
        return NQMainQueue::runUntil(condition, std::chrono::seconds(20));
    }
    // Serves the main queue until everything posted to it so far has run.
    static void serveWhatIsPosted() {
        bool reached = false;
        nq_dispatch_on_main_queue([&reached] { reached = true; });
        ASSERT_TRUE(serveUntil([&reached] { return reached; }));
    }

    std::filesystem::path cacheDirectory(const std::shared_ptr<NQApplication>& application) const {
        auto directory = NQModelManager::defaultModelFileDirectoryURLForApplication(application, false);
        return directory ? *directory : std::filesystem::path();
    }
    std::filesystem::path modelInfoFile(const std::shared_ptr<NQApplication>& application) const {
        return NQModelManager::modelInfoFileURLForDirectoryURL(cacheDirectory(application));
    }
    std::filesystem::path applicationModelFile(const std::shared_ptr<NQApplication>& application) const {
        return NQModelManager::applicationModelFileFullPathForDirectoryPath(cacheDirectory(application));
    }
    std::size_t packageRequests() const { return server->requestCount("/FieldNotes/nqmetadata/home.ios.nqqv"); }

    // Loads through the manager and answers the model the delegate received.
    std::shared_ptr<NQModel> loadThroughDelegate(const std::shared_ptr<NQApplication>& application,
                                                 bool useCache = true) {
        auto delegate = std::make_shared<RecordingDelegate>();
        EXPECT_EQ(manager->loadModelForApplication(application, delegate, useCache), nullptr);
        EXPECT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
        EXPECT_TRUE(delegate->failed.empty()) << (delegate->failed.empty() ? "" : delegate->failed[0].description());
        // The cache follows the delivery; the tests look at it once it is written.
        manager->waitUntilCacheWritten();
        return delegate->loaded.empty() ? nullptr : delegate->loaded[0];
    }

    nqapplicationtest::NQApplicationEnvironment environment;
    NQScopedDevice device;
    NQScopedInternalOptionals internalOptionals;
    std::unique_ptr<NQTestHTTPServer> server;
    std::shared_ptr<NQModelManager> manager;
};

} // namespace nqtest
