// nqmodel: an example host. It serves the main queue, asks the model manager
// for the model of an application (the embedded application of a bundle
// folder, or the application of a server) and prints what it loaded, where
// it came from and how long each step took. Progress goes to standard error,
// and so does a failure, with the whole chain of errors that caused it.

#include "NQErrorReport.h"
#include "NQExampleOptions.h"
#include "NQLoadPhases.h"
#include "NQModelReport.h"
#include "NQPackageDownloadProgress.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/services/NQLoggerService.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "NQObjectsModel/model/NQModelManagerDelegate.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point programStart = Clock::now();

long long millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// From the main thread and from the load's threads.
void progress(const std::string& message) {
    static std::mutex mutex;
    std::scoped_lock lock(mutex);
    std::cerr << "[" << millisecondsSince(programStart) << " ms] " << message << "\n";
}

// The library's log, on standard error.
class StandardErrorLogger : public NQLoggerService {
public:
    bool isLogEnabled() const override { return true; }
    void logMessage(std::string_view message, int, int level, bool) override {
        progress("log (" + std::to_string(level) + "): " + std::string(message));
    }
};

// Keeps the outcome of the load for the main loop.
class LoadOutcome : public NQModelManagerDelegate {
public:
    void modelManagerDidLoadModel(NQModelManager&, const std::shared_ptr<NQModel>& model) override {
        _model = model;
        _done = true;
    }
    void modelManagerDidFailLoadingApplicationWithError(NQModelManager&, const std::shared_ptr<NQApplication>&,
                                                        const NQError& error) override {
        _error = error;
        _done = true;
    }
    bool done() const { return _done; }
    const std::shared_ptr<NQModel>& model() const { return _model; }
    const std::optional<NQError>& error() const { return _error; }

private:
    bool _done = false;
    std::shared_ptr<NQModel> _model;
    std::optional<NQError> _error;
};

int fail(const std::string& message) {
    std::cerr << "nqmodel: " << message << "\n";
    return 1;
}

// The embedded application of the bundle folder, which becomes the main
// bundle. Its main entry point comes from the user's settings, where a host
// puts the bundle's default the first time.
std::shared_ptr<NQApplication> embeddedApplication(const NQExampleOptions& options, std::string& problem) {
    NQResult<std::shared_ptr<NQBundle>> bundle = NQBundle::bundleWithPath(*options.bundleFolder);
    if (!bundle) {
        problem = "cannot read the bundle " + options.bundleFolder->string() + ":\n" +
                  NQErrorReport(bundle.error(), options.details);
        return nullptr;
    }
    NQBundle::setMainBundle(*bundle);
    std::shared_ptr<NQUserDefaults> defaults = NQUserDefaults::standardUserDefaults();
    const std::string_view entryPointKey = NQApplication::UserDefautsKeys::embeddedApplicationEntryPoint;
    if (!defaults->stringForKey(entryPointKey)) {
        const NQValue& bundleEntryPoint =
            (*bundle)->objectForInfoDictionaryKey(NQApplication::MainBundleInfoKeys::embeddedApplicationEntryPoint);
        if (auto reference = bundleEntryPoint.asString()) {
            defaults->setString(std::string(*reference), entryPointKey);
        }
    }
    if (options.reset) {
        defaults->setBool(true, NQApplication::UserDefautsKeys::embeddedApplicationAdvancedResetFlag);
    }
    defaults->synchronize();
    std::shared_ptr<NQApplication> application = NQApplication::embeddedApplication();
    if (!application) {
        problem = "the bundle " + options.bundleFolder->string() + " holds no embedded application";
    }
    return application;
}

std::shared_ptr<NQApplication> serverApplication(const NQExampleOptions& options, std::string& problem) {
    std::optional<NQURL> url = NQApplicationHelper::serverBaseURLFromString(*options.serverURL);
    if (!NQApplicationHelper::isValidServerBaseURL(url)) {
        problem = "not an http or https server address: " + *options.serverURL;
        return nullptr;
    }
    std::shared_ptr<NQApplicationEntryPoint> entryPoint;
    if (options.entryPointKind == "menu") {
        entryPoint = std::make_shared<NQApplicationEntryPoint_Menu>(*options.entryPointName, NQValue());
    } else {
        entryPoint = std::make_shared<NQApplicationEntryPoint_WorkWith>(*options.entryPointName, NQValue());
    }
    auto application = std::make_shared<NQApplicationDescriptor>(url);
    application->setEntryPoints({entryPoint});
    return application;
}

int run(const NQExampleOptions& options) {
    NQObjectsModelInitialize();
    // Errors keep their causes, URLs, statuses and metadata messages, for the report of a failure.
    NQUtilities::setShowDeveloperInfo(true);
    NQFoundationServices::setLoggerService(std::make_shared<StandardErrorLogger>());
    NQUserDefaults::setStandardUserDefaults(std::make_shared<NQUserDefaults>(options.stateFolder / "defaults.plist"));
    NQObjectsModelServices::registerApplicationStorageService(std::make_shared<NQXDGApplicationStorageService>(
        options.stateFolder / "data", options.stateFolder / "caches"));

    std::string problem;
    std::shared_ptr<NQApplication> application =
        options.bundleFolder ? embeddedApplication(options, problem) : serverApplication(options, problem);
    if (!application) {
        return fail(problem);
    }
    const std::string source = options.bundleFolder ? "bundle " + options.bundleFolder->string()
                                                    : "server " + *options.serverURL;
    progress("asking for the model of " + source + (options.useCache ? "" : " (cache refused)"));

    NQNotificationObserverToken documents = NQNotificationCenter::defaultCenter()->addObserver(
        NQApplicationModelLoadOperationDidReadDocumentNotification, nullptr, [](const NQNotification& notification) {
            const NQValue& info = notification.userInfo();
            progress("read " + std::string(info[NQApplicationModelLoadOperationDocumentNameKey].stringView()) + " (" +
                     std::to_string(info[NQApplicationModelLoadOperationDocumentSizeKey].asUInt64().value_or(0)) +
                     " bytes)");
        });
    NQPackageDownloadProgress packageProgress(progress);
    auto outcome = std::make_shared<LoadOutcome>();
    const std::shared_ptr<NQLoadPhases> phases = NQLoadPhases::install(*NQModelManager::sharedManager());
    phases->requested();
    const Clock::time_point requested = Clock::now();
    std::shared_ptr<NQModel> model =
        NQModelManager::sharedManager()->loadModelForApplication(application, outcome, options.useCache);
    std::string from = "cache";
    if (!model) {
        from = options.bundleFolder ? "bundle" : "server";
        progress("not cached: loading from the " + from);
        if (!NQMainQueue::runUntil([&] { return outcome->done(); }, std::chrono::seconds(options.timeoutSeconds))) {
            // No worker may outlive the program: end the load and wait for it.
            NQModelManager::sharedManager()->cancelAllLoadsAndWait();
            return fail("the load did not end within " + std::to_string(options.timeoutSeconds) + " s");
        }
        if (outcome->error()) {
            return fail("the load failed:\n" + NQErrorReport(*outcome->error(), options.details));
        }
        model = outcome->model();
        if (!model) {
            return fail("the load gave no model");
        }
        phases->delivered();
        // The cache is written after the delivery; a host about to exit waits for it.
        NQModelManager::sharedManager()->waitUntilCacheWritten();
        phases->cacheWritten();
        progress("phases: " + phases->summary());
    }
    const long long loadMilliseconds = millisecondsSince(requested);
    progress("model from the " + from + " in " + std::to_string(loadMilliseconds) + " ms");

    const Clock::time_point madeCurrent = Clock::now();
    NQModel::setCurrentModel(model);
    const long long currentMilliseconds = millisecondsSince(madeCurrent);

    std::cout << NQModelReport(model);
    std::cout << "from: " << from << "\n";
    std::cout << "times: load " << loadMilliseconds << " ms, make current " << currentMilliseconds << " ms, total "
              << millisecondsSince(programStart) << " ms\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // While TZ is unset, glibc looks /etc/localtime up again at every local-time
    // conversion, and libzip converts each package entry's time twice as it
    // opens a package: naming the same zone once, before any thread starts,
    // spares a package of 2,000 entries about 20 ms. A TZ already set stays.
    setenv("TZ", ":/etc/localtime", 0);
    std::variant<NQExampleOptions, NQExampleUsage> parsed = NQParseExampleOptions(argc, argv);
    if (auto* usage = std::get_if<NQExampleUsage>(&parsed)) {
        (usage->isError ? std::cerr : std::cout) << usage->text;
        return usage->isError ? 2 : 0;
    }
    return run(std::get<NQExampleOptions>(parsed));
}
