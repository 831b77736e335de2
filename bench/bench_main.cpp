// The main() of the benchmark programs: the benchmarks are run and reported
// on the console, and the program fails when the work of any failed.

#include "bench_report.h"

int main(int argc, char** argv)
{
    qv_bench::FailureCountingReporter reporter;
    if (!qv_bench::run_benchmarks(argc, argv, reporter))
        return 2;
    return reporter.ExitCode();
}
