#pragma once
// A console reporter that also prints, after the run, how the engine's benchmarks compare with
// their peers run in the same process: for every benchmark named `<engine><args>` that has a
// `<peer><args>` twin, "engine / peer = ratio" of their wall-clock times. One run, one machine
// load, so the ratios stay comparable even while the machine is busy. For a busy machine run
// with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true: the medians of
// interleaved repetitions pair up too.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class PeerRatioReporter : public benchmark::ConsoleReporter {
public:
    // Pairs of benchmark function names: (engine, peer).
    explicit PeerRatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : _pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions, the medians pair up ("..._median").
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                _realTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [engine, peer] : _pairs) {
            for (const auto& [name, time] : _realTimes) {
                if (name.compare(0, engine.size(), engine) != 0) continue;
                const std::string args = name.substr(engine.size());
                if (!args.empty() && args[0] != '/') continue;
                auto twin = _realTimes.find(peer + args);
                if (twin == _realTimes.end() || twin->second <= 0) continue;
                std::printf("ratio %s / %s %s: %.2f\n", engine.c_str(), peer.c_str(),
                            args.c_str(), time / twin->second);
            }
        }
        std::fflush(stdout);
    }

private:
    std::vector<std::pair<std::string, std::string>> _pairs;
    std::map<std::string, double> _realTimes;
};

// main() for a benchmark program that reports its peer ratios.
inline int runWithPeerRatios(int argc, char** argv,
                             std::vector<std::pair<std::string, std::string>> pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PeerRatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
