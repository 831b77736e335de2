#pragma once
// The console report of a benchmark program that counts the benchmarks whose
// work failed (state.SkipWithError), so that the program can end with a
// failure instead of printing figures of work that did not happen.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qv_bench {

class FailureCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                m_failed.push_back(run.benchmark_name() + ": " + run.error_message);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when every benchmark did its work; else 1, with each failure listed
    // on standard error.
    int ExitCode() const
    {
        for (const std::string& failure : m_failed)
            std::fprintf(stderr, "benchmark failed: %s\n", failure.c_str());
        return m_failed.empty() ? 0 : 1;
    }

private:
    std::vector<std::string> m_failed;
};

// Runs the benchmarks the command line selects through the reporter; false
// when the command line holds arguments the library does not know.
inline bool run_benchmarks(int& argc, char** argv, FailureCountingReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

} // namespace qv_bench
