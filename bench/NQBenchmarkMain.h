#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Runs the registered benchmarks with Reporter. By default each runs 9 times,
// interleaved at random with the others, and the ratios use the medians: on a
// shared machine the load then weighs on all alike. Flags given on the command
// line come later and win.
template <typename Reporter> int NQRunBenchmarks(int argc, char** argv) {
    std::vector<char*> arguments{argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    for (std::string& flag : defaults) {
        arguments.push_back(flag.data());
    }
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    argc = static_cast<int>(arguments.size());
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Whether a reported run carries the figures a ratio uses: a run of a
// benchmark without repetitions, or the median of one with repetitions,
// which is reported after its runs and so replaces what they gave.
inline bool NQIsFigureRun(const benchmark::BenchmarkReporter::Run& run) {
    using Run = benchmark::BenchmarkReporter::Run;
    return !run.error_occurred && (run.run_type == Run::RT_Iteration ||
                                   (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"));
}
