// Packs a 50 MiB folder of mixed export files (pictures, HTML pages, scripts)
// with zip_create and, in the same run, with "zip -7 -r", and prints how the
// two compare in time and archive size. The folder is generated in a
// temporary folder at start and removed at the end.
#include "arkhive/arkhive.h"
#include "bench_report.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace fs = boost::filesystem;

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Built once by corpus() and shared by both benchmarks and main(). bytes sums only the written
// file data, so directory entries add nothing to it.
struct Corpus {
    std::string root;     // the temporary folder
    std::string folder;   // the folder that is packed
    std::size_t bytes = 0;
    std::list<_file_to_archive> items;
};

// archive is set by each tool's benchmark. seconds is filled in by RatioReporter after that
// benchmark has run, so main() reads both only once all are done.
struct Result {
    double seconds = 0;
    std::uintmax_t archive = 0;
};

Result g_library, g_info_zip;

// Appends whole script or HTML lines until size is reached, then cuts the last line, so the result
// is exactly size bytes.
std::string text_file(std::mt19937& rng, std::size_t size, bool script)
{
    static const char* const words[] = {"div",  "span",  "class", "value", "return", "function", "var",   "plc",
                                        "memory", "style", "width", "height", "left",  "top",     "color", "font",
                                        "if",   "else",  "for",   "this",  "label",  "button",   "input", "data"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    std::uniform_int_distribution<int> number(0, 9999);
    std::string text;
    text.reserve(size + 64);
    while (text.size() < size) {
        if (script)
            text += std::string("  ") + words[pick(rng)] + "." + words[pick(rng)] + "(" + std::to_string(number(rng)) + ");\n";
        else
            text += std::string("<div class=\"") + words[pick(rng)] + "\" style=\"left:" + std::to_string(number(rng)) +
                    "px\">" + words[pick(rng)] + " " + words[pick(rng)] + "</div>\n";
    }
    text.resize(size);
    return text;
}

std::string picture_file(std::mt19937& rng, std::size_t size)
{
    // Pictures are compressed already: a PNG signature and noise.
    std::string data("\x89PNG\r\n\x1a\n", 8);
    data.reserve(size);
    std::uniform_int_distribution<int> byte(0, 255);
    // The 8-byte signature counts toward size: a 10 KiB picture gets 10,232 bytes of noise.
    while (data.size() < size)
        data.push_back(static_cast<char>(byte(rng)));
    return data;
}

const Corpus& corpus()
{
    // Built on the first call only; failing to make the temporary folder aborts, because
    // everything after relies on it.
    static Corpus c = [] {
        Corpus made;
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp replaces the trailing XXXXXX in place, hence the edit through data().
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/arkhive-bench-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        made.root = pattern;
        made.folder = made.root + "/export";
        // A fixed seed gives the same sizes and contents on every run.
        std::mt19937 rng(20240607);
        std::uniform_int_distribution<std::size_t> picture_size(40 * 1024, 600 * 1024);
        std::uniform_int_distribution<std::size_t> text_size(2 * 1024, 120 * 1024);
        // Pages are added until 50 MiB is reached. With mean sizes near 320 and 80 KiB for the
        // pictures and twice 61 KiB of text, that is about 98 pages.
        for (int page = 0; made.bytes < 50 * kMiB; ++page) {
            const std::string dir = "page" + std::to_string(page);
            fs::create_directories(made.folder + "/" + dir + "/images");
            // The directory goes in with true and an empty path; each file below goes in with
            // false, its disk path and its name relative to the folder.
            made.items.emplace_back(true, "", dir.c_str());
            struct File {
                std::string name;
                std::string data;
            };
            const File files[] = {
                {dir + "/index.html", text_file(rng, text_size(rng), false)},
                {dir + "/page.js", text_file(rng, text_size(rng), true)},
                {dir + "/images/a.png", picture_file(rng, picture_size(rng))},
                {dir + "/images/b.png", picture_file(rng, picture_size(rng) / 4)},
            };
            for (const File& f : files) {
                const std::string path = made.folder + "/" + f.name;
                // The temporary stream closes at the end of the statement, so the file is complete
                // before anything packs it.
                std::ofstream(path, std::ios::binary) << f.data;
                made.items.emplace_back(false, path.c_str(), f.name.c_str());
                made.bytes += f.data.size();
            }
        }
        return made;
    }();
    return c;
}

std::uintmax_t size_of(const std::string& path)
{
    // A missing archive, as after a failed run, gives 0 instead of an exception.
    boost::system::error_code ec;
    const auto n = fs::file_size(path, ec);
    return ec ? 0 : n;
}

void BM_zip_create(benchmark::State& state)
{
    const Corpus& c = corpus();
    const std::string zip = c.root + "/library.zip";
    for (auto _ : state) {
        // A fresh copy per iteration hands zip_create the same list each time, and the copy stays
        // outside the timed span.
        std::list<_file_to_archive> items = c.items;
        const auto start = std::chrono::steady_clock::now();
        if (zip_create(zip.c_str(), items, 0) != 0) {
            state.SkipWithError("zip_create failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    g_library = {0, size_of(zip)};
    // Throughput counts the input: 3 iterations of 50 MiB make 150 MiB.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
    state.counters["archive_MiB"] = static_cast<double>(g_library.archive) / kMiB;
}

void BM_info_zip_7(benchmark::State& state)
{
    // Without zip the benchmark is skipped, g_info_zip.seconds stays 0 and main() prints no
    // comparison.
    if (std::system("command -v zip >/dev/null 2>&1") != 0) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const Corpus& c = corpus();
    const std::string zip = c.root + "/infozip.zip";
    // The old archive is removed inside the timed command, so each run writes a new archive
    // instead of updating the last one. Packing "." from inside the folder keeps the names
    // relative to it.
    const std::string command = "cd '" + c.folder + "' && rm -f '" + zip + "' && zip -q -7 -r '" + zip + "' .";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("zip failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    g_info_zip = {0, size_of(zip)};
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
    state.counters["archive_MiB"] = static_cast<double>(g_info_zip.archive) / kMiB;
}

// Mean seconds per iteration, as the reporter saw them.
class RatioReporter : public qv_bench::FailureCountingReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Aggregate rows and runs with no iterations, such as one skipped before its loop,
            // carry no mean.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // rfind at position 0 is a prefix test, since the reported name has suffixes after the
            // function name.
            if (run.benchmark_name().rfind("BM_zip_create", 0) == 0)
                g_library.seconds = seconds;
            else if (run.benchmark_name().rfind("BM_info_zip_7", 0) == 0)
                g_info_zip.seconds = seconds;
        }
        FailureCountingReporter::ReportRuns(runs);
    }
};

} // namespace

// Each iteration's time comes from SetIterationTime, and three fixed iterations bound the cost of
// packing 50 MiB.
BENCHMARK(BM_zip_create)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_info_zip_7)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!qv_bench::run_benchmarks(argc, argv, reporter))
        return 2;
    // If no benchmark ran, this call builds the folder only to print its size.
    const Corpus& c = corpus();
    std::printf("folder: %.1f MiB in %zu items\n", static_cast<double>(c.bytes) / kMiB, c.items.size());
    // Both times are needed; 2.0 s against 1.6 s prints a time ratio of 1.25.
    if (g_library.seconds > 0 && g_info_zip.seconds > 0) {
        std::printf("zip_create: %.3f s, %.2f MiB; zip -7 -r: %.3f s, %.2f MiB\n", g_library.seconds,
                    static_cast<double>(g_library.archive) / kMiB, g_info_zip.seconds,
                    static_cast<double>(g_info_zip.archive) / kMiB);
        std::printf("ratio zip_create / zip -7 -r: time %.2f, size %.3f\n", g_library.seconds / g_info_zip.seconds,
                    static_cast<double>(g_library.archive) / static_cast<double>(g_info_zip.archive));
    }
    boost::system::error_code ec;
    // The error code keeps a failed removal from throwing past the exit code.
    fs::remove_all(c.root, ec);
    return reporter.ExitCode();
}
