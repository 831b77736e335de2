// Parses one million memory-item texts as bindings write them ("mem;read;" and the
// binding's text): a mix of areas, element indexes, bit selections, counts and blanks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plc/mem_item_parser.h"

namespace {

// The size of the text set. Items are counted per text, so the reported rate is texts per second.
constexpr std::size_t text_count = 1000000;

// A small fixed generator, so every run parses the same texts.
struct Lcg {
    // A fixed seed gives the same million texts on every run.
    uint32_t state = 12345;
    uint32_t next(uint32_t bound)
    {
        // The arithmetic wraps modulo 2^32, which unsigned types define. Shifting away the low 8
        // bits before the modulo avoids the short cycles that the low bits of a power-of-two LCG
        // have.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

const std::vector<std::string>& texts()
{
    // Built once, on the first call. That call comes before the timed loop, and both benchmarks
    // share the result.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        v.reserve(text_count);
        Lcg r;
        for (std::size_t i = 0; i < text_count; ++i) {
            std::string t = "mem;read;";
            // Each of the eight forms is drawn with equal chance, so each makes up about an eighth
            // of the texts.
            switch (r.next(8)) {
            case 0:
                t += "user;word[" + std::to_string(r.next(4000)) + "];" + std::to_string(r.next(32)) +
                     ";0x" + std::to_string(r.next(9000));
                break;
            case 1:
                t += "user;longword?" + std::to_string(r.next(32)) + ";" + std::to_string(r.next(32)) +
                     ";" + std::to_string(r.next(60000));
                break;
            case 2:
                // The count runs from 1 to 16, because next(16) gives 0 to 15.
                t += "stack;int[" + std::to_string(r.next(2000)) + "];" + std::to_string(r.next(32)) +
                     ";count:" + std::to_string(1 + r.next(16));
                break;
            case 3:
                t += "sys_x;bit[" + std::to_string(r.next(32)) + "];" + std::to_string(r.next(32));
                break;
            case 4:
                t += "sys_w;word[" + std::to_string(r.next(128)) + "];" + std::to_string(r.next(32));
                break;
            case 5:
                t += "sys_ebio;byte[" + std::to_string(r.next(10000)) + "];" + std::to_string(r.next(32)) +
                     ";0";
                break;
            case 6:
                t += "sys_l;float[" + std::to_string(r.next(256)) + "];" + std::to_string(r.next(32));
                break;
            // Only draw 7 reaches this case.
            default:
                // Typed by hand: capitals and blanks around the separators.
                t += " USER ; Word[" + std::to_string(r.next(100)) + "]?" + std::to_string(r.next(16)) +
                     " ; 543 ; X100 ";
                break;
            }
            v.push_back(std::move(t));
        }
        return v;
    }();
    return all;
}

// A fresh parser per text, as a binding builds one for each resolution.
void BM_ParseMillionMemItems(benchmark::State& state)
{
    const auto& all = texts();
    for (auto _ : state) {
        uint64_t sum = 0;
        int failures = 0;
        for (const std::string& t : all) {
            CMemItemParser p;
            p.SetBigEndian(1);
            // A return of 0 counts as parsed. Summing the addresses gives DoNotOptimize a value
            // that depends on every parse.
            if (p.Parse(1, t.c_str()) == 0)
                sum += p.GetAddress();
            else
                ++failures;
        }
        benchmark::DoNotOptimize(sum);
        // Any failure skips the benchmark and reports how many texts failed, so a set that did not
        // fully parse never yields a timing.
        if (failures != 0) {
            state.SkipWithError((std::to_string(failures) + " texts did not parse").c_str());
            break;
        }
    }
    // Items are texts: iterations times 1,000,000.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_ParseMillionMemItems)->Unit(benchmark::kMillisecond);

// One parser reused for all texts.
void BM_ParseMillionMemItemsReused(benchmark::State& state)
{
    const auto& all = texts();
    // Built and configured once, so the loop times Parse alone on the same object, text after
    // text.
    CMemItemParser p;
    p.SetBigEndian(1);
    for (auto _ : state) {
        uint64_t sum = 0;
        int failures = 0;
        for (const std::string& t : all) {
            if (p.Parse(1, t.c_str()) == 0)
                sum += p.GetAddress();
            else
                ++failures;
        }
        benchmark::DoNotOptimize(sum);
        if (failures != 0) {
            state.SkipWithError((std::to_string(failures) + " texts did not parse").c_str());
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_ParseMillionMemItemsReused)->Unit(benchmark::kMillisecond);

} // namespace
