// Archiving and unarchiving graphs of small objects, at two sizes: the cost
// must grow linearly, so the larger graph may take at most 2.2 times as long
// as the one half its size. Prints those ratios after the runs.

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A model-like object: a name, a few scalars, a weak parent and children.
class BenchNode : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(BenchNode)

    std::string name;
    int64_t number = 0;
    double weight = 0;
    bool flag = false;
    std::weak_ptr<BenchNode> parent;
    std::vector<std::shared_ptr<BenchNode>> children;

    void encodeWithCoder(NQKeyedArchiver& coder) const override {
        coder.encodeString(name, "name.nq");
        coder.encodeInteger(number, "number.nq");
        coder.encodeDouble(weight, "weight.nq");
        coder.encodeBool(flag, "flag.nq");
        coder.encodeConditionalObject(parent.lock(), "parent.nq");
        coder.encodeObjectArray(children, "children.nq");
    }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        auto decodedName = coder.decodeString("name.nq");
        auto decodedChildren = coder.decodeObjectArray<BenchNode>("children.nq");
        if (!decodedName || !decodedChildren) {
            return false;
        }
        name = std::move(*decodedName);
        number = coder.decodeInt64("number.nq").value_or(0);
        weight = coder.decodeDouble("weight.nq").value_or(0);
        flag = coder.decodeBool("flag.nq").value_or(false);
        parent = coder.decodeWeakObjectOfClass<BenchNode>("parent.nq");
        children = std::move(*decodedChildren);
        return true;
    }
};

// A root, branches of 100 leaves each, `count` objects in all.
std::shared_ptr<BenchNode> makeGraph(int64_t count) {
    auto make = [](int64_t index, const std::shared_ptr<BenchNode>& parent) {
        auto node = std::make_shared<BenchNode>();
        node->name = "node-" + std::to_string(index);
        node->number = index;
        node->weight = static_cast<double>(index) / 7;
        node->flag = index % 2 == 0;
        node->parent = parent;
        if (parent) {
            parent->children.push_back(node);
        }
        return node;
    };
    auto root = make(0, nullptr);
    std::shared_ptr<BenchNode> branch;
    for (int64_t index = 1; index < count; ++index) {
        if (!branch || branch->children.size() == 100) {
            branch = make(index, root);
        } else {
            make(index, branch);
        }
    }
    return root;
}

const NQCodingRegistry& benchRegistry() {
    static NQCodingRegistry registry;
    static bool filled = (registry.registerClass<BenchNode>(), true);
    (void)filled;
    return registry;
}

// Hands the memory freed by the previous run back to the system, untimed, so
// that every run pays for fresh memory as a process loading its cache does.
// Otherwise the allocator keeps the smaller graph's memory between runs and
// returns the larger one's, and the ratio would measure that.
void startCold(benchmark::State& state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void BM_Archive(benchmark::State& state) {
    auto graph = makeGraph(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) {
        startCold(state);
        auto bytes = NQKeyedArchiver::archivedDataWithRootObject(graph);
        if (!bytes) {
            state.SkipWithError("archiving failed");
            return;
        }
        size = bytes->size();
        benchmark::DoNotOptimize(bytes->data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.counters["objects"] = static_cast<double>(state.range(0));
}

void BM_Unarchive(benchmark::State& state) {
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(makeGraph(state.range(0)));
    if (!bytes) {
        state.SkipWithError("archiving failed");
        return;
    }
    for (auto _ : state) {
        startCold(state);
        auto root = NQKeyedUnarchiver::unarchiveObjectWithData(*bytes, benchRegistry());
        if (!root || !*root) {
            state.SkipWithError("unarchiving failed");
            return;
        }
        benchmark::DoNotOptimize(root->get());
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}

// Medians of several runs.
BENCHMARK(BM_Archive)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_Unarchive)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Keeps the median processor time of each benchmark so that the size ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if ((median || single) && !run.error_occurred) {
                times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int status = 0;
    for (const char* name : {"BM_Archive", "BM_Unarchive"}) {
        auto small = reporter.times.find(std::string(name) + "/100000");
        auto large = reporter.times.find(std::string(name) + "/200000");
        if (small == reporter.times.end() || large == reporter.times.end()) {
            continue;
        }
        double ratio = large->second / small->second;
        std::printf("%s: 200k objects take %.2f times as long as 100k (limit 2.20)%s\n", name, ratio,
                    ratio <= 2.2 ? "" : "  ** over the limit **");
        status |= ratio > 2.2;
    }
    benchmark::Shutdown();
    return status;
}
