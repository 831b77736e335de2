// Page file at scale: a generated page of 10,000 widgets of all fifteen kinds
// (about 5 MB) loaded and saved, next to a plain read of the same file. The
// counters give the file size and the process's peak memory while each
// benchmark ran.

#include "foundation/lang_strings.h"
#include "page/uml_entity_container.h"
#include "widgets/uml_entity_bit_array.h"
#include "widgets/uml_entity_button.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_dstring.h"
#include "widgets/uml_entity_input_box.h"
#include "widgets/uml_entity_kalendar.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_monitor.h"
#include "widgets/uml_entity_nstate.h"
#include "widgets/uml_entity_progress_bar.h"
#include "widgets/uml_entity_radio_button.h"
#include "widgets/uml_entity_rtc.h"
#include "widgets/uml_entity_slider.h"
#include "widgets/uml_entity_spin.h"
#include "widgets/widget_factories.h"
#include "support/gui_application.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Matches the count that BM_Load, BM_GetText and BM_Save check after Load: 100 rows of 100
// widgets, as workspace() lays them out.
constexpr int kWidgets = 10000;

using Maker = std::function<std::unique_ptr<CUMLEntity>()>;

// Wraps a default construction of W in a Maker, so that widgets of the fifteen different types can
// sit in one vector and be picked by index.
template <class W>
Maker maker()
{
    return [] { return std::make_unique<W>(); };
}

// The folder the generated files live in, removed at exit.
struct Workspace {
    std::string folder;
    std::string page;
    std::string copy;
    std::size_t bytes = 0;

    Workspace()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable array.
        // Without a folder every path below would be wrong, so the run stops.
        char pattern[] = "/tmp/qv_page_bench_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        folder = pattern;
        page = folder + "/big.qvb";
        copy = folder + "/copy.qvb";
    }
    // Runs at program exit, as the destructor of a function-local static. The two files go first
    // because removing the folder only works once it is empty.
    ~Workspace()
    {
        std::remove(page.c_str());
        std::remove(copy.c_str());
        std::remove(folder.c_str());
    }
};


// Writes the page line and 10,000 widget lines, every kind in turn, each with
// a position, a name, a Czech title and user name, and a binding.
const Workspace& workspace()
{
    // Both statics are set up once, on the first call, so the file is generated before any timed
    // loop starts. The application and the widget factories must exist before any widget is built
    // or loaded.
    static Workspace space;
    static const bool generated = [] {
        qv_test::ensure_gui_application();
        register_widget_factories();
        Workspace* ws = &space;
        const std::vector<Maker> kinds{
            maker<CUMLEntityMonitor>(),     maker<CUMLEntityInputBox>(),   maker<CUMLEntityLabel>(),
            maker<CUMLEntityLabelMulty>(),  maker<CUMLEntityButton>(),     maker<CUMLEntityButtonURL>(),
            maker<CUMLEntityBitArray>(),    maker<CUMLEntitySpin>(),       maker<CUMLEntityNState>(),
            maker<CUMLEntityRadioButton>(), maker<CUMLEntityProgressBar>(), maker<CUMLEntitySlider>(),
            maker<CUMLEntityKalendar>(),    maker<CUMLEntityDString>(),    maker<CUMLEntityRTC>(),
        };
        CUMLEntityContainer page;
        page.SetVirtualSize({4000, 4000});
        std::string text = page.GetString() + "\r\n";
        // Widget i is kinds[i % 15] and sits in a grid 100 wide at a 40-unit pitch. For example, i
        // = 205 is kinds[10] at (200, 80). The 4000 x 4000 virtual size holds all 100 rows.
        for (int i = 0; i < kWidgets; ++i) {
            std::unique_ptr<CUMLEntity> widget = kinds[static_cast<std::size_t>(i) % kinds.size()]();
            const double x = (i % 100) * 40.0;
            const double y = (i / 100) * 40.0;
            widget->SetRect(x, y, x + 36, y + 30);
            widget->SetName("w" + std::to_string(i));
            widget->SetTitle("Čerpadlo č. " + std::to_string(i));
            widget->SetUserName("Kotel " + std::to_string(i % 7) + " – okruh topení, větev " + std::to_string(i));
            MEMITEM binding;
            binding.SetUsed();
            binding.active_user = 1;
            // Bindings cycle over 32 plc values, and every widget gets its own address, 128 + i.
            binding.plc = i % 32;
            binding.address = 128 + i;
            widget->SetMemItem0(binding);
            text += widget->GetString();
            text += "\r\n";
        }
        // Binary mode writes the CRLF endings byte for byte, so bytes equals the file size that
        // BM_PlainRead checks its read against.
        std::ofstream(ws->page, std::ios::binary) << text;
        ws->bytes = text.size();
        return true;
    }();
    (void)generated;
    return space;
}

// Peak resident memory since the last reset, in MiB.
void reset_peak_memory()
{
    // Writing 5 to clear_refs resets the kernel's peak resident size (VmHWM) to the current one,
    // so the peak read later covers only what came after.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peak_memory_mib()
{
    // VmHWM is given in kB. stod skips the blanks after the tag and stops at the unit, and
    // dividing by 1024 gives MiB.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void report(benchmark::State& state, const Workspace& ws)
{
    // file_MB is in decimal megabytes while peak_MiB is binary. The byte rate always counts the
    // generated file's size, also for GetText and Save, whose own output may differ in size.
    state.counters["file_MB"] = static_cast<double>(ws.bytes) / 1.0e6;
    state.counters["peak_MiB"] = peak_memory_mib();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(ws.bytes));
}

void BM_PlainRead(benchmark::State& state)
{
    const Workspace& ws = workspace();
    reset_peak_memory();
    for (auto _ : state) {
        std::string data;
        // Reserving the whole size keeps the appends from reallocating, so the loop mostly times
        // the 64 KiB reads.
        data.reserve(ws.bytes);
        std::FILE* file = std::fopen(ws.page.c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("the generated page cannot be opened");
            break;
        }
        char buffer[1 << 16];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            data.append(buffer, got);
        std::fclose(file);
        if (data.size() != ws.bytes) {
            state.SkipWithError("the generated page was not read whole");
            break;
        }
        benchmark::DoNotOptimize(data.data());
    }
    report(state, ws);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state)
{
    const Workspace& ws = workspace();
    reset_peak_memory();
    for (auto _ : state) {
        // A new container each iteration, destroyed at the end of the body, so freeing 10,000
        // widgets is timed along with the load.
        CUMLEntityContainer page;
        if (!page.Load(ws.page) || page.GetSize() != kWidgets) {
            state.SkipWithError("the generated page did not load");
            break;
        }
        benchmark::DoNotOptimize(page.GetSize());
    }
    report(state, ws);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// The page text alone, as Save and the modified test build it.
void BM_GetText(benchmark::State& state)
{
    const Workspace& ws = workspace();
    CUMLEntityContainer page;
    // The load happens outside the timed loop. A skip before the loop means Google Benchmark never
    // runs the loop body.
    if (!page.Load(ws.page) || page.GetSize() != kWidgets)
        state.SkipWithError("the generated page did not load");
    // The reset comes after the load, so the peak includes the loaded page plus whatever building
    // the text adds.
    reset_peak_memory();
    for (auto _ : state) {
        std::string text;
        // A fresh string each iteration, so its growth to the full page text is timed every time.
        page.GetText(text, ws.copy);
        benchmark::DoNotOptimize(text.data());
    }
    report(state, ws);
}
BENCHMARK(BM_GetText)->Unit(benchmark::kMillisecond);

// The whole save: text, temporary file, sync to disk, rename.
void BM_Save(benchmark::State& state)
{
    const Workspace& ws = workspace();
    CUMLEntityContainer page;
    if (!page.Load(ws.page) || page.GetSize() != kWidgets)
        state.SkipWithError("the generated page did not load");
    reset_peak_memory();
    for (auto _ : state) {
        // Each save overwrites the same copy file in the workspace, which the Workspace destructor
        // removes.
        if (!page.Save(ws.copy)) {
            state.SkipWithError("the page did not save");
            break;
        }
    }
    report(state, ws);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

} // namespace
