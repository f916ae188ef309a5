// Loading the sample application's model: from its metadata documents (the
// bundle, cache refused, so each load also writes the cache) and from the
// cache written by the previous load. The run ends with the cache load as a
// ratio to the metadata load, measured side by side.

#include "NQBenchmarkLoadOutcome.h"
#include "NQBenchmarkMain.h"
#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The sample application as an embedded application, with its own user
// defaults and model directory in a temporary folder.
struct SampleApplication {
    SampleApplication() : folder(NQTemporaryFolder::create("nq-model-load-bench").value()) {
        NQObjectsModelInitialize();
        auto bundle =
            NQBundle::bundleWithPath(std::filesystem::path(NQ_SOURCE_DIR) / "examples" / "sample-app");
        if (!bundle) {
            throw std::runtime_error(bundle.error().description());
        }
        NQBundle::setMainBundle(*bundle);
        auto defaults = std::make_shared<NQUserDefaults>(folder.path() / "defaults.plist");
        defaults->setString(std::string("9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Home"),
                            NQApplication::UserDefautsKeys::embeddedApplicationEntryPoint);
        NQUserDefaults::setStandardUserDefaults(defaults);
        NQObjectsModelServices::registerApplicationStorageService(
            std::make_shared<NQXDGApplicationStorageService>(folder.path() / "data",
                                                             folder.path() / "caches"));
        application = NQApplication::embeddedApplication();
        if (!application) {
            throw std::runtime_error("the sample application is not an embedded application");
        }
    }

    NQTemporaryFolder folder;
    std::shared_ptr<NQApplication> application;
    std::shared_ptr<NQModelManager> manager = std::make_shared<NQModelManager>();
};

SampleApplication& sample() {
    static SampleApplication application;
    return application;
}

// One load from the documents, the main queue served until the delegate is told.
bool loadFromMetadata(benchmark::State& state) {
    auto outcome = std::make_shared<NQBenchmarkLoadOutcome>();
    if (sample().manager->loadModelForApplication(sample().application, outcome, false)) {
        state.SkipWithError("the cache answered although it was refused");
        return false;
    }
    if (!NQMainQueue::runUntil([&] { return outcome->done; }, std::chrono::seconds(60)) || !outcome->model) {
        state.SkipWithError(("the load failed: " + outcome->failure).c_str());
        return false;
    }
    benchmark::DoNotOptimize(outcome->model);
    return true;
}

void LoadFromMetadata(benchmark::State& state) {
    for (auto _ : state) {
        if (!loadFromMetadata(state)) {
            return;
        }
    }
}

void LoadFromCache(benchmark::State& state) {
    if (!loadFromMetadata(state)) {
        return;
    }
    for (auto _ : state) {
        std::shared_ptr<NQModel> model =
            sample().manager->loadModelForApplication(sample().application, nullptr);
        if (!model) {
            state.SkipWithError("the cache missed");
            return;
        }
        benchmark::DoNotOptimize(model);
    }
}

BENCHMARK(LoadFromMetadata)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadFromCache)->Unit(benchmark::kMicrosecond);

// Prints the cache load as a ratio to the metadata load; with repetitions, of the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (NQIsFigureRun(run)) {
                _times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto metadata = _times.find("LoadFromMetadata");
        auto cache = _times.find("LoadFromCache");
        if (metadata != _times.end() && cache != _times.end() && metadata->second > 0) {
            std::printf("\nsample application: metadata %.1f us, cache %.1f us, cache/metadata %.3f\n",
                        metadata->second, cache->second, cache->second / metadata->second);
        }
    }

private:
    std::map<std::string, double> _times;
};

} // namespace

int main(int argc, char** argv) {
    return NQRunBenchmarks<RatioReporter>(argc, argv);
}
