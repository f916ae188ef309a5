// Loads the embedded application of a bundle folder and prints its name.
#include "NQObjectsModel/NQObjectsModel.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Hears, on the main thread, how a load that the cache could not answer ended.
class LoadOutcome : public NQModelManagerDelegate {
public:
    void modelManagerDidLoadModel(NQModelManager&, const std::shared_ptr<NQModel>& loaded) override {
        model = loaded;
        done = true;
    }
    void modelManagerDidFailLoadingApplicationWithError(NQModelManager&,
                                                        const std::shared_ptr<NQApplication>&,
                                                        const NQError& failure) override {
        error = failure;
        done = true;
    }
    bool done = false;
    std::shared_ptr<NQModel> model;
    std::optional<NQError> error;
};

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " BUNDLE_FOLDER\n";
        return 2;
    }
    // The library's classes; errors that keep their causes; where models are
    // cached (the XDG folders of this program).
    NQObjectsModelInitialize();
    NQUtilities::setShowDeveloperInfo(true);
    NQObjectsModelServices::registerApplicationStorageService(
        std::make_shared<NQXDGApplicationStorageService>());

    // The bundle folder is the main bundle. The library reads the embedded
    // application's entry point from the user defaults only: until the user
    // chose one, the host puts the bundle's there.
    NQResult<std::shared_ptr<NQBundle>> bundle = NQBundle::bundleWithPath(argv[1]);
    if (!bundle) {
        std::cerr << bundle.error().localizedDescription() << "\n";
        return 1;
    }
    NQBundle::setMainBundle(*bundle);
    const std::string_view entryPointKey = NQApplication::UserDefautsKeys::embeddedApplicationEntryPoint;
    std::shared_ptr<NQUserDefaults> defaults = NQUserDefaults::standardUserDefaults();
    const NQValue& bundleEntryPoint = (*bundle)->objectForInfoDictionaryKey(
        NQApplication::MainBundleInfoKeys::embeddedApplicationEntryPoint);
    if (!defaults->stringForKey(entryPointKey) && bundleEntryPoint.isString()) {
        defaults->setString(std::string(bundleEntryPoint.stringView()), entryPointKey);
    }
    std::shared_ptr<NQApplication> application = NQApplication::embeddedApplication();
    if (!application) {
        std::cerr << "The bundle holds no embedded application.\n";
        return 1;
    }

    // A cached model comes at once; otherwise the load ends on the main queue,
    // which the host serves meanwhile.
    auto outcome = std::make_shared<LoadOutcome>();
    std::shared_ptr<NQModel> model =
        NQModelManager::sharedManager()->loadModelForApplication(application, outcome, true);
    if (!model && NQMainQueue::runUntil([&] { return outcome->done; }, std::chrono::minutes(2))) {
        model = outcome->model;
    }
    if (!model) {
        std::cerr << "The application could not be loaded.\n";
        for (const NQError* error = outcome->error ? &*outcome->error : nullptr; error;
             error = error->underlyingError().get()) {
            std::cerr << "  " << error->localizedDescription() << "\n";
        }
        return 1;
    }
    std::cout << model->applicationModel()->appName().value_or("") << "\n";
    return 0;
}
