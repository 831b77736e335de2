// A generated project of 20 devices with 2,500 symbols each (50,000 in all) and
// 50 channels per device: the time of a full (forced) project load, and channel
// bindings resolved per second. The peak resident memory of the process is
// reported as a counter (kB).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <boost/filesystem.hpp>

#include "plc/gen_item.h"
#include "plc/items/mem_item.h"
#include "plc/project_symbols.h"

namespace {

// 20 devices times 2,500 symbols gives 50,000 symbols. bindings is independent of these and sets
// how many resolutions one iteration makes.
constexpr int devices = 20;
constexpr int symbols_per_device = 2500;
constexpr int channels_per_device = 50;
constexpr int bindings = 100000;

// Masks to the low nibble and indexes the digit string.
char hex_digit(unsigned v) { return "0123456789ABCDEF"[v & 0xF]; }

// Always 8 digits after 0x, most significant first. For example, hex(16) gives 0x00000010.
std::string hex(uint32_t v)
{
    std::string s = "0x";
    for (int shift = 28; shift >= 0; shift -= 4)
        s += hex_digit(v >> shift);
    return s;
}

// Writes the project; the descriptor's path.
std::string write_project(const std::string& folder)
{
    // Layout: p.xml, m.hwm and p.prj sit at the top, with one .sym per device beside them. Each
    // .dnl goes under dev/, matching the path and file attributes the descriptor gives.
    boost::filesystem::create_directories(folder + "/dev");
    std::string descriptor = "<project hwmodel=\"m.hwm\">\n";
    for (int d = 0; d < devices; ++d) {
        const std::string tag = "d" + std::to_string(d);
        descriptor += "<device path=\"dev/\" dnl=\"" + tag + ".dnl\" type=\"LX210\" plc=\"" + std::to_string(d) +
                      "\" symbols=\"" + tag + ".sym\"/>\n";
        std::string sym = "QVSYM 1\n";
        std::string xml = "<plc addr=\"" + std::to_string(d) + "\">\n";
        uint32_t address = 0x30000000;
        int written = 0;
        // Channels: structures of 8 words, and their member symbols.
        for (int c = 0; c < channels_per_device; ++c) {
            // Each channel takes 16 bytes: a struct symbol plus 8 word members at offsets 0 to 14,
            // which makes nine symbol lines.
            const std::string name = "Ch" + std::to_string(c);
            sym += name + " struct " + hex(address) + " 16\n";
            xml += "<channel symbol=\"" + name + "\" attrib_0=\"K" + std::to_string(c) + "\"><typedef symbol=\"" +
                   name + "\" type=\"struct\" range=\"16\" address=\"" + hex(address) + "\">";
            for (int m = 0; m < 8; ++m) {
                sym += name + ".m" + std::to_string(m) + " word " + hex(address + 2u * m) + " 2\n";
                // The XML gives member addresses relative to the structure (0, 2, ... 14), while
                // the .sym lines give them as absolute addresses.
                xml += "<typedef symbol=\"m" + std::to_string(m) + "\" type=\"word\" range=\"2\" address=\"" +
                       std::to_string(2 * m) + "\"/>";
            }
            xml += "</typedef></channel>\n";
            address += 16;
            written += 9;
        }
        xml += "</plc>\n";
        // Pads the file to 2,500 symbols with 2-byte words after the channels. After 50 channels,
        // written is 450 and address is 800 bytes past the start, so V450 to V2499 follow.
        for (; written < symbols_per_device; ++written, address += 2)
            sym += "V" + std::to_string(written) + " word " + hex(address) + " 2\n";
        std::ofstream(folder + "/" + tag + ".sym") << sym;
        std::ofstream(folder + "/dev/" + tag + ".dnl")
            << "$HEADER Version 1\r\n$VIS_GEN Version 2\r\n*** Binary ***\r\n" << xml << "*** End_Of_Binary ***\r\n";
    }
    descriptor += "</project>\n";
    std::ofstream(folder + "/m.hwm") << "QVHWM 1\n";
    std::ofstream(folder + "/p.prj") << "[project]\n";
    std::ofstream(folder + "/p.xml") << descriptor;
    return folder + "/p.xml";
}

struct Project {
    std::string folder;
    std::string descriptor;
    Project()
    {
        char pattern[] = "/tmp/qv_plc_bench_XXXXXX";
        // If mkdtemp fails, a fixed folder is used instead.
        folder = ::mkdtemp(pattern) ? pattern : "/tmp/qv_plc_bench";
        descriptor = write_project(folder);
    }
    ~Project()
    {
        // The error_code overload keeps remove_all from throwing during static destruction at
        // exit.
        boost::system::error_code ec;
        boost::filesystem::remove_all(folder, ec);
    }
};

const Project& project()
{
    // Generated on the first call, before either benchmark's timed loop, and shared by both
    // benchmarks.
    static Project p;
    return p;
}

// Reads VmHWM in kB without resetting it, so the value is the process peak up to the call,
// including earlier benchmarks.
double peak_kb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    return 0;
}

void BM_LoadProject(benchmark::State& state)
{
    const std::string& descriptor = project().descriptor;
    // The same CProjectSymbols is loaded again in every iteration. An empty return counts as a
    // failed load.
    CProjectSymbols symbols;
    for (auto _ : state) {
        // This load differs from the one in BM_ResolveBindings only in its last argument: 1 here,
        // 0 there.
        const std::string loaded = symbols.LoadProject(descriptor, 0, 1);
        if (loaded.empty()) {
            state.SkipWithError("project did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["channel_trees"] = static_cast<double>(symbols.GetChannelTreeCount());
    state.counters["peak_kB"] = peak_kb();
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

void BM_ResolveBindings(benchmark::State& state)
{
    CProjectSymbols symbols;
    if (symbols.LoadProject(project().descriptor, 0, 0).empty()) {
        state.SkipWithError("project did not load");
        return;
    }
    // Members of channels spread over every device, as a page binds them.
    std::vector<MEMITEM> items(bindings);
    for (int i = 0; i < bindings; ++i) {
        // i picks the device, then the channel, then the member. For example, i = 1234 gives
        // device 14, Ch11.m1 and attribute K11. The 8,000 combinations repeat over the 100,000
        // bindings.
        const int device = i % devices;
        const int channel = (i / devices) % channels_per_device;
        const int member = (i / (devices * channels_per_device)) % 8;
        MEMITEM& m = items[static_cast<std::size_t>(i)];
        m.kind = MEMITEM::KIND_CHANNEL;
        m.symbols = &symbols;
        const std::string name = "Ch" + std::to_string(channel);
        // The attribute K<channel> matches the attrib_0 that write_project gave that channel in
        // the device XML.
        m.channel.Set(device, name + ".m" + std::to_string(member), "K" + std::to_string(channel), name);
    }
    int64_t resolved = 0;
    for (auto _ : state) {
        // A fresh CGenItem for each iteration.
        CGenItem g;
        for (const MEMITEM& m : items)
            resolved += g.Resolve(&m, 1);
        benchmark::DoNotOptimize(g);
    }
    // Every binding must add 1 to resolved in every iteration. Any shortfall over the whole run
    // marks the result as skipped.
    if (resolved != static_cast<int64_t>(state.iterations()) * bindings)
        state.SkipWithError("a binding did not resolve");
    state.SetItemsProcessed(state.iterations() * bindings);
    state.counters["peak_kB"] = peak_kb();
}
BENCHMARK(BM_ResolveBindings)->Unit(benchmark::kMillisecond);

} // namespace
