// Loading an application at the scale of a real one: N renamed copies of the
// sample application (scripts/generate-scaled-app) for N = 10, 100, 500 and 1000,
// in one run:
// - from its bundle folder (the embedded application, cache refused, so each
//   load also writes the cache);
// - from a loopback server that publishes it as a zip package;
// - from the cache the bundle load wrote;
// - and, as the baseline, the documents a load reads parsed by bare yajl
//   callbacks, by NQJSON into values (each pass paired with a bare one), and
//   the package's bare download.
// Each load is timed by phase (package, reading and building, delivery, then
// the cache write; see examples/nqmodel/NQLoadPhases.h). The run ends with a table
// of medians and their ratios to the bare parse measured in the same run, the
// targets those ratios must meet at N = 1000, how each phase grows from N =
// 500 to N = 1000 (twice the documents, both far beyond the processor's
// caches), and the peak memory of single loads, each measured in a process of
// its own.
//
//     NQScaledLoadBenchmark [benchmark flags]
//     NQScaledLoadBenchmark --peak-memory FOLDER N bundle|package   (one load; prints its peak)

#include "../examples/nqmodel/NQLoadPhases.h"
#include "NQBenchmarkLoadOutcome.h"
#include "NQBenchmarkMain.h"
#include "support/NQAllocationCounter.h"
#include "support/NQTestHTTPServer.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/net/NQURLLoader.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"

#include <benchmark/benchmark.h>
#include <yajl/yajl_parse.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t copyCounts[] = {10, 100, 500, 1000};
const std::string entryPointPreference = "9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Home";

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// One generated application: its bundle folder, the server folder that
// publishes its package, its own model directory, and the documents a load
// reads (known after the first load from the bundle).
struct ScaledApplication {
    int64_t copies = 0;
    std::filesystem::path bundleFolder;
    std::filesystem::path serverFolder; // "<copies>/server/", with nqmetadata/ below it
    std::shared_ptr<NQBundle> bundle;
    std::shared_ptr<NQApplicationStorageService> storage;
    std::shared_ptr<NQApplication> embedded;
    std::shared_ptr<NQApplication> server;
    std::vector<std::string> documents; // the bytes of each document read, in reading order
    std::size_t bytesRead = 0;
};

// Everything the run shares: the generated applications under one temporary
// folder, the loopback server publishing them, and one model manager timed by phase.
class Bench {
public:
    // keepsDocuments: whether the first load of an application from its bundle
    // keeps the documents it read, for the baselines; a process that measures
    // one load's peak memory keeps none, as they are no part of the load.
    explicit Bench(std::optional<std::filesystem::path> existingRoot = std::nullopt,
                   bool keepsDocuments = true)
        : _keepsDocuments(keepsDocuments) {
        if (existingRoot) {
            _root = *existingRoot;
        } else {
            _folder.emplace(NQTemporaryFolder::create("nq-scaled-load-bench").value());
            _root = _folder->path();
        }
        NQObjectsModelInitialize();
        auto defaults = std::make_shared<NQUserDefaults>(_root / "defaults.plist");
        defaults->setString(entryPointPreference,
                            NQApplication::UserDefautsKeys::embeddedApplicationEntryPoint);
        NQUserDefaults::setStandardUserDefaults(defaults);
        _server = std::make_unique<NQTestHTTPServer>(_root);
        _phases = NQLoadPhases::install(*_manager);
    }

    // The standard user defaults write their changes when they go, after this
    // and its folder: written now, while the folder is there, they leave nothing behind it.
    ~Bench() { NQUserDefaults::standardUserDefaults()->synchronize(); }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    const std::filesystem::path& root() const { return _root; }

    // The application of that many copies, generated the first time (unless it is there already).
    ScaledApplication& application(int64_t copies) {
        auto [entry, added] = _applications.try_emplace(copies);
        ScaledApplication& scaled = entry->second;
        if (!added) {
            return scaled;
        }
        scaled.copies = copies;
        const std::filesystem::path folder = _root / std::to_string(copies);
        scaled.bundleFolder = folder / "bundle";
        scaled.serverFolder = folder / "server";
        const std::filesystem::path metadata = scaled.serverFolder / "nqmetadata";
        if (!std::filesystem::exists(metadata / "app.ios.nqqv")) {
            std::filesystem::create_directories(metadata);
            const std::string command =
                "python3 " +
                quoted(std::filesystem::path(NQ_SOURCE_DIR) / "scripts" / "generate-scaled-app") + " " +
                quoted(scaled.bundleFolder) + " --copies " + std::to_string(copies) + " --package " +
                quoted(metadata / "app.ios.nqqv");
            if (std::system(command.c_str()) != 0) {
                throw std::runtime_error("the generator failed: " + command);
            }
            std::filesystem::copy_file(scaled.bundleFolder / "nqversion.json", metadata / "nqversion.json");
        }
        scaled.bundle = NQBundle::bundleWithPath(scaled.bundleFolder).value();
        scaled.storage = std::make_shared<NQXDGApplicationStorageService>(folder / "data", folder / "caches");
        activate(scaled);
        scaled.embedded = NQApplication::embeddedApplication();
        auto server = std::make_shared<NQApplicationDescriptor>(
            NQURL::URLWithString(_server->baseURL() + std::to_string(copies) + "/server/"));
        server->setEntryPoints({std::make_shared<NQApplicationEntryPoint_Menu>("Home", NQValue())});
        scaled.server = server;
        return scaled;
    }

    // The bundle and the model directory of this application become the process's.
    void activate(const ScaledApplication& scaled) {
        NQBundle::setMainBundle(scaled.bundle);
        NQObjectsModelServices::registerApplicationStorageService(scaled.storage);
    }

    struct Load {
        NQLoadPhases::Times times;
        std::shared_ptr<NQModel> model;
        std::string failure;
    };

    // One load from the source, cache refused, the main queue served until the
    // delegate is told and then until the cache is written.
    Load load(ScaledApplication& scaled, bool fromServer) {
        activate(scaled);
        auto outcome = std::make_shared<NQBenchmarkLoadOutcome>([phases = _phases] { phases->delivered(); });
        _phases->requested();
        Load result;
        if (_manager->loadModelForApplication(fromServer ? scaled.server : scaled.embedded, outcome, false)) {
            result.failure = "the cache answered although it was refused";
            return result;
        }
        if (!NQMainQueue::runUntil([&] { return outcome->done; }, std::chrono::minutes(5)) ||
            !outcome->model) {
            result.failure = "the load failed: " + outcome->failure;
            return result;
        }
        _manager->waitUntilCacheWritten();
        _phases->cacheWritten();
        result.times = _phases->times();
        result.model = std::move(outcome->model);
        if (_keepsDocuments && !fromServer && scaled.documents.empty()) {
            for (const NQLoadPhases::Document& document : _phases->documents()) {
                std::filesystem::path file = scaled.bundleFolder / document.name;
                std::vector<uint8_t> bytes = NQFiles::dataWithContentsOfFile(file).value();
                scaled.documents.emplace_back(bytes.begin(), bytes.end());
            }
            scaled.bytesRead = _phases->bytesRead();
        }
        return result;
    }

    // The model from the cache, or none.
    std::shared_ptr<NQModel> reload(ScaledApplication& scaled) {
        activate(scaled);
        return _manager->loadModelForApplication(scaled.embedded, nullptr);
    }

    std::string packageURL(const ScaledApplication& scaled) const {
        return _server->baseURL() + std::to_string(scaled.copies) + "/server/nqmetadata/app.ios.nqqv";
    }

    std::size_t bytesRead() const { return _phases->bytesRead(); }

private:
    bool _keepsDocuments;
    std::optional<NQTemporaryFolder> _folder;
    std::filesystem::path _root;
    std::unique_ptr<NQTestHTTPServer> _server;
    std::shared_ptr<NQModelManager> _manager = std::make_shared<NQModelManager>();
    std::shared_ptr<NQLoadPhases> _phases;
    std::map<int64_t, ScaledApplication> _applications;
};

Bench& bench() {
    static Bench instance;
    return instance;
}

// The application with its documents known: a first load from the bundle tells which it reads.
ScaledApplication& knownApplication(benchmark::State& state) {
    ScaledApplication& scaled = bench().application(state.range(0));
    if (scaled.documents.empty()) {
        Bench::Load first = bench().load(scaled, false);
        if (!first.failure.empty()) {
            state.SkipWithError(first.failure.c_str());
        }
    }
    return scaled;
}

// Phase figures are seconds per load, averaged over the iterations of a repetition.
void setPhaseCounters(benchmark::State& state, const std::map<std::string, double>& sums) {
    for (const auto& [name, seconds] : sums) {
        state.counters[name] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
    }
}

void loadBenchmark(benchmark::State& state, bool fromServer) {
    ScaledApplication& scaled = knownApplication(state);
    std::map<std::string, double> sums;
    for (auto _ : state) {
        Bench::Load load = bench().load(scaled, fromServer);
        if (!load.failure.empty()) {
            state.SkipWithError(load.failure.c_str());
            return;
        }
        const NQLoadPhases::Times& times = load.times;
        state.SetIterationTime(times.total.value_or(0));
        sums["package"] += times.package.value_or(0);
        sums["reading"] += times.reading.value_or(0);
        sums["write"] += times.cacheWrite.value_or(0);
        sums["delivery"] += times.delivery.value_or(0);
        // The model goes outside the timed load.
        load.model.reset();
    }
    setPhaseCounters(state, sums);
    state.counters["bytes"] = static_cast<double>(scaled.bytesRead);
}

void LoadFromBundle(benchmark::State& state) {
    loadBenchmark(state, false);
}

void LoadFromPackage(benchmark::State& state) {
    loadBenchmark(state, true);
}

void ReloadFromCache(benchmark::State& state) {
    ScaledApplication& scaled = knownApplication(state);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::shared_ptr<NQModel> model = bench().reload(scaled);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!model) {
            state.SkipWithError("the cache missed");
            return;
        }
    }
}

// The package downloaded from the loopback server, and nothing else: what a package costs beyond its
// transfer.
void DownloadPackage(benchmark::State& state) {
    ScaledApplication& scaled = bench().application(state.range(0));
    const NQURL url = *NQURL::URLWithString(bench().packageURL(scaled));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        NQResult<std::vector<uint8_t>> bytes = NQURLLoader::dataWithContentsOfURL(url, {});
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!bytes) {
            state.SkipWithError("the download failed");
            return;
        }
    }
}

int countToken(void*) {
    return 1;
}
int countBoolean(void*, int) {
    return 1;
}
int countText(void*, const char*, std::size_t) {
    return 1;
}
int countString(void*, const unsigned char*, std::size_t) {
    return 1;
}

// As the JSON benchmark's baseline: yajl's callbacks doing nothing.
const yajl_callbacks bareCallbacks = {
    countToken, countBoolean, nullptr,    nullptr,    countText,  countString,
    countToken, countString,  countToken, countToken, countToken,
};

// Seconds to parse every document the load read, or none when one was refused.
template <typename Parse> std::optional<double> parsePass(const ScaledApplication& scaled, Parse parse) {
    const Clock::time_point start = Clock::now();
    for (const std::string& document : scaled.documents) {
        if (!parse(document)) {
            return std::nullopt;
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool bareParse(const std::string& text) {
    yajl_handle handle = yajl_alloc(&bareCallbacks, nullptr, nullptr);
    auto bytes = reinterpret_cast<const unsigned char*>(text.data());
    bool parsed = yajl_parse(handle, bytes, text.size()) == yajl_status_ok &&
                  yajl_complete_parse(handle) == yajl_status_ok;
    yajl_free(handle);
    return parsed;
}

bool parseIntoValues(const std::string& text) {
    NQResult<NQValue> value = NQJSON::parse(text);
    benchmark::DoNotOptimize(value);
    return value.has_value();
}

void BareYajlParse(benchmark::State& state) {
    ScaledApplication& scaled = knownApplication(state);
    for (auto _ : state) {
        const std::optional<double> seconds = parsePass(scaled, bareParse);
        if (!seconds) {
            state.SkipWithError("a document was refused");
            return;
        }
        state.SetIterationTime(*seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * scaled.bytesRead));
}

// Each pass is paired with a bare parse of the same documents just before it,
// timed apart ("bare"): this machine changes speed between the repetitions of
// two benchmarks, so that a ratio of their medians mixes its speeds, while a
// pass and its pair mostly run at one.
void ParseIntoValues(benchmark::State& state) {
    ScaledApplication& scaled = knownApplication(state);
    double bareSeconds = 0;
    for (auto _ : state) {
        const std::optional<double> bare = parsePass(scaled, bareParse);
        const std::optional<double> seconds = bare ? parsePass(scaled, parseIntoValues) : std::nullopt;
        if (!seconds) {
            state.SkipWithError("a document was refused");
            return;
        }
        bareSeconds += *bare;
        state.SetIterationTime(*seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * scaled.bytesRead));
    state.counters["bare"] = benchmark::Counter(bareSeconds, benchmark::Counter::kAvgIterations);
}

void registerBenchmarks() {
    for (auto function : {&LoadFromBundle, &LoadFromPackage, &ReloadFromCache, &DownloadPackage,
                          &BareYajlParse, &ParseIntoValues}) {
        const char* name = function == &LoadFromBundle    ? "LoadFromBundle"
                           : function == &LoadFromPackage ? "LoadFromPackage"
                           : function == &ReloadFromCache ? "ReloadFromCache"
                           : function == &DownloadPackage ? "DownloadPackage"
                           : function == &BareYajlParse   ? "BareYajlParse"
                                                          : "ParseIntoValues";
        auto* registered = benchmark::RegisterBenchmark(name, function);
        for (int64_t copies : copyCounts) {
            registered->Arg(copies);
        }
        registered->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

// ---- Peak memory, one load per process ----

// The high-water mark of this process's memory since its exec (getrusage's
// maximum would carry over the spawning parent's).
long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// The child: one load of an application already generated under `root`; prints "<peak KB> <bytes read>".
int measurePeakMemory(const std::filesystem::path& root, int64_t copies, bool fromServer) {
    Bench child(root, false);
    ScaledApplication& scaled = child.application(copies);
    Bench::Load load = child.load(scaled, fromServer);
    if (!load.failure.empty()) {
        std::fprintf(stderr, "%s\n", load.failure.c_str());
        return 1;
    }
    std::printf("%ld %zu\n", peakResidentKilobytes(), child.bytesRead());
    return 0;
}

struct Peak {
    double megabytes = 0;
    std::size_t bytesRead = 0;
};

std::optional<Peak> peakOfChild(const std::filesystem::path& root, int64_t copies, const char* source) {
    int output[2];
    if (pipe(output) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string flag = "--peak-memory", folder = root.string(), count = std::to_string(copies), kind = source;
    char* arguments[] = {self.data(), flag.data(), folder.data(), count.data(), kind.data(), nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(output[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    long kilobytes = 0;
    std::size_t bytes = 0;
    if (std::sscanf(text.c_str(), "%ld %zu", &kilobytes, &bytes) != 2) {
        return std::nullopt;
    }
    return Peak{static_cast<double>(kilobytes) / 1024, bytes};
}

// ---- The table ----

class PhaseReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!NQIsFigureRun(run)) {
                continue;
            }
            // Milliseconds: the benchmark's time unit.
            Figures& figures = _figures[Key{run.run_name.function_name, std::stoll(run.run_name.args)}];
            figures["time"] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters) {
                figures[name] = name == "bytes" ? counter.value : counter.value * 1e3;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (int64_t copies : copyCounts) {
            printTable(copies);
        }
        printTargets(copyCounts[std::size(copyCounts) - 1]);
        printGrowth(copyCounts[std::size(copyCounts) - 2], copyCounts[std::size(copyCounts) - 1]);
    }

private:
    using Key = std::pair<std::string, int64_t>;
    using Figures = std::map<std::string, double>;

    std::optional<double> figure(const std::string& function, int64_t copies, const std::string& name) const {
        auto found = _figures.find({function, copies});
        if (found == _figures.end()) {
            return std::nullopt;
        }
        auto value = found->second.find(name);
        return value == found->second.end() ? std::nullopt : std::optional<double>(value->second);
    }

    static std::string cell(std::optional<double> milliseconds, std::optional<double> baseline) {
        if (!milliseconds) {
            return "-";
        }
        char text[64];
        if (baseline && *baseline > 0) {
            std::snprintf(text, sizeof text, "%9.1f ms %6.2fx", *milliseconds, *milliseconds / *baseline);
        } else {
            std::snprintf(text, sizeof text, "%9.1f ms", *milliseconds);
        }
        return text;
    }

    void printTable(int64_t copies) const {
        const std::optional<double> parse = figure("BareYajlParse", copies, "time");
        const std::optional<double> bytes = figure("LoadFromBundle", copies, "bytes");
        std::printf("\nN = %lld: %.2f MB of JSON read; medians, and ratios to the bare yajl parse of it\n",
                    static_cast<long long>(copies), bytes.value_or(0) / 1e6);
        std::printf("  %-22s %-20s %-20s\n", "phase", "from the bundle", "from a package");
        const std::pair<const char*, const char*> phases[] = {{"package", "package"},
                                                              {"reading and building", "reading"},
                                                              {"delivery", "delivery"},
                                                              {"whole load", "time"},
                                                              {"then cache write", "write"}};
        for (const auto& [title, name] : phases) {
            std::printf("  %-22s %-20s %-20s\n", title,
                        cell(figure("LoadFromBundle", copies, name), parse).c_str(),
                        cell(figure("LoadFromPackage", copies, name), parse).c_str());
        }
        std::printf("  %-22s %-20s\n", "package download",
                    cell(figure("DownloadPackage", copies, "time"), parse).c_str());
        std::printf("  %-22s %-20s\n", "cache reload",
                    cell(figure("ReloadFromCache", copies, "time"), parse).c_str());
        std::printf("  %-22s %-20s\n", "JSON into NQValue",
                    cell(figure("ParseIntoValues", copies, "time"), parse).c_str());
        std::printf("  %-22s %-20s\n", "bare yajl parse", cell(parse, parse).c_str());
        printAllocations(bench().application(copies));
    }

    // What parsing the documents into values allocates (yajl's own buffers
    // aside), and what the values keep, as multiples of the bytes read.
    static void printAllocations(const ScaledApplication& scaled) {
        if (scaled.documents.empty()) {
            return;
        }
        std::vector<NQValue> values;
        values.reserve(scaled.documents.size());
        const NQAllocationCounter usage = NQAllocationCounter::during([&] {
            for (const std::string& document : scaled.documents) {
                values.push_back(NQJSON::parse(document).value_or(NQValue()));
            }
        });
        const auto input = static_cast<double>(scaled.bytesRead);
        std::printf("  JSON into NQValue allocates %.2fx the bytes read and keeps %.2fx (at most 3.00)\n",
                    static_cast<double>(usage.allocated) / input, static_cast<double>(usage.live()) / input);
    }

    void printTargets(int64_t copies) const {
        auto get = [&](const char* function, const char* name) { return figure(function, copies, name); };
        const auto parse = get("BareYajlParse", "time");
        const auto reading = get("LoadFromBundle", "reading");
        const auto write = get("LoadFromBundle", "write");
        const auto delivery = get("LoadFromBundle", "delivery");
        const auto load = get("LoadFromBundle", "time");
        const auto package = get("LoadFromPackage", "package");
        const auto download = get("DownloadPackage", "time");
        const auto reload = get("ReloadFromCache", "time");
        const auto values = get("ParseIntoValues", "time");
        // The bare parse paired with each pass of the parse into values.
        const auto pairedParse = get("ParseIntoValues", "bare");
        if (!parse || !reading || !write || !delivery || !load || !package || !download || !reload ||
            !values || !pairedParse) {
            return;
        }
        std::printf("\ntargets at N = %lld (from the bundle unless said)\n", static_cast<long long>(copies));
        check("reading and building / bare parse", *reading / *parse, 2.5);
        check("delivery after the reading / reading", *delivery / *reading, 0.25);
        check("cache write / reading", *write / *reading, 1.0);
        check("package beyond its download / bare parse", (*package - *download) / *parse, 1.0);
        check("cache reload / whole load", *reload / *load, 0.25);
        check("cache reload / bare parse", *reload / *parse, 2.0);
        check("bare parse / JSON into NQValue (paired)", *pairedParse / *values, 0.85, true);
    }

    static void check(const char* what, double ratio, double limit, bool atLeast = false) {
        const bool met = atLeast ? ratio >= limit : ratio <= limit;
        std::printf("  %-46s %6.2f  (%s %.2f)%s\n", what, ratio, atLeast ? "at least" : "at most", limit,
                    met ? "" : "  ** not met **");
    }

    // Time per byte read at the larger size over the smaller: at most 1.1 (2x the documents, at most 2.2x the
    // time).
    void printGrowth(int64_t smaller, int64_t larger) const {
        const auto smallBytes = figure("LoadFromBundle", smaller, "bytes");
        const auto largeBytes = figure("LoadFromBundle", larger, "bytes");
        if (!smallBytes || !largeBytes) {
            return;
        }
        const double scale = *largeBytes / *smallBytes;
        std::printf(
            "\ngrowth from N = %lld to N = %lld: time per byte read, larger over smaller (at most 1.10)\n",
            static_cast<long long>(smaller), static_cast<long long>(larger));
        const std::pair<const char*, const char*> rows[] = {
            {"LoadFromBundle", "reading"}, {"LoadFromBundle", "write"},    {"LoadFromBundle", "delivery"},
            {"LoadFromBundle", "time"},    {"LoadFromPackage", "package"}, {"LoadFromPackage", "time"},
            {"ReloadFromCache", "time"},   {"ParseIntoValues", "time"},    {"BareYajlParse", "time"},
        };
        for (const auto& [function, name] : rows) {
            const auto small = figure(function, smaller, name);
            const auto large = figure(function, larger, name);
            if (small && large && *small > 0) {
                const double growth = *large / *small / scale;
                std::printf("  %-16s %-9s %6.2f%s\n", function, name, growth,
                            growth <= 1.1 ? "" : "  ** grows faster than linear **");
            }
        }
    }

    std::map<Key, Figures> _figures;
};

// Peak resident memory of one load, N = 10 against N = 1000, each in a fresh process.
void printPeakMemory() {
    const int64_t smaller = copyCounts[0];
    const int64_t larger = copyCounts[std::size(copyCounts) - 1];
    std::printf(
        "\npeak memory of one load (own process): growth from N = %lld to N = %lld over the bytes read "
        "(at most 4.00)\n",
        static_cast<long long>(smaller), static_cast<long long>(larger));
    for (const char* source : {"bundle", "package"}) {
        std::optional<Peak> small = peakOfChild(bench().root(), smaller, source);
        std::optional<Peak> large = peakOfChild(bench().root(), larger, source);
        if (!small || !large) {
            std::printf("  %-8s could not be measured\n", source);
            continue;
        }
        const double growth = (large->megabytes - small->megabytes) * 1024 * 1024 /
                              static_cast<double>(large->bytesRead - small->bytesRead);
        std::printf("  %-8s %6.1f MiB -> %6.1f MiB, %.2f MB read: %.2f%s\n", source, small->megabytes,
                    large->megabytes, static_cast<double>(large->bytesRead) / 1e6, growth,
                    growth <= 4 ? "" : "  ** not met **");
    }
}

} // namespace

int main(int argc, char** argv) {
    // As the example host does: the zone named once, so that opening a package
    // does not look /etc/localtime up twice per entry (see examples/nqmodel/main.cpp).
    setenv("TZ", ":/etc/localtime", 0);
    if (argc == 5 && std::strcmp(argv[1], "--peak-memory") == 0) {
        return measurePeakMemory(argv[2], std::stoll(argv[3]), std::strcmp(argv[4], "package") == 0);
    }
    // Every application is generated before any timing starts.
    for (int64_t copies : copyCounts) {
        bench().application(copies);
    }
    registerBenchmarks();
    int status = NQRunBenchmarks<PhaseReporter>(argc, argv);
    printPeakMemory();
    return status;
}
