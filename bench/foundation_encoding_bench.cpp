// Conversion of 1 MiB of Czech text between windows-1250 and UTF-8 (both
// directions) and between UTF-8 and wide text.

#include "foundation/encoding.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// About 1 MiB of windows-1250 text: Czech words with the usual share of
// accented letters, record punctuation and line ends.
const std::string& legacy_text()
{
    // Built once: the sentence is repeated until at least 1 MiB, then cut to exactly 1,048,576
    // bytes, which may split the last sentence.
    static const std::string text = [] {
        const std::string sentence =
            "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1" "belsk\xE9 \xF3" "dy; "
            "teplota n\xE1\x9Ene 1, tlak v\xE1lce 2 $ ventil \x8Atoly #3 | \xC8\x65rpadlo \xD8\xEDzen\xED\r\n";
        std::string s;
        while (s.size() < (1u << 20))
            s += sentence;
        s.resize(1u << 20);
        return s;
    }();
    return text;
}

const std::string& utf8_text()
{
    static const std::string text = [] {
        std::string s;
        // Made once from the legacy text. On failure it stays empty, and the benchmarks that read
        // it are marked failed.
        if (!qv::legacy_to_utf8(legacy_text(), s))
            s.clear(); // the benchmarks over it then fail
        return s;
    }();
    return text;
}

void LegacyToUtf8(benchmark::State& state)
{
    // out is declared outside the loop, so one string serves every iteration.
    std::string out;
    for (auto _ : state) {
        if (!ansi_to_utf8(legacy_text(), out)) {
            state.SkipWithError("the text did not convert");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Throughput counts the 1 MiB of input text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * legacy_text().size()));
}
BENCHMARK(LegacyToUtf8)->Unit(benchmark::kMicrosecond);

void Utf8ToLegacy(benchmark::State& state)
{
    // An empty UTF-8 text means its conversion failed; the run is marked failed and the loop is
    // skipped.
    if (utf8_text().empty())
        state.SkipWithError("the text did not convert to UTF-8");
    std::string out;
    for (auto _ : state) {
        if (!utf8_to_ansi(utf8_text(), out)) {
            state.SkipWithError("the text did not convert");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Accented letters take two bytes in UTF-8, so this count is larger than LegacyToUtf8's for
    // the same text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8_text().size()));
}
BENCHMARK(Utf8ToLegacy)->Unit(benchmark::kMicrosecond);

void Utf8ToWide(benchmark::State& state)
{
    if (utf8_text().empty())
        state.SkipWithError("the text did not convert to UTF-8");
    std::wstring out;
    for (auto _ : state) {
        if (!utf8_to_wide(utf8_text(), out)) {
            state.SkipWithError("the text did not convert");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8_text().size()));
}
BENCHMARK(Utf8ToWide)->Unit(benchmark::kMicrosecond);

void WideToUtf8(benchmark::State& state)
{
    // The wide text is made once outside the loop, so only the conversion back is timed.
    const std::wstring wide = utf8_to_wide(utf8_text());
    if (wide.empty())
        state.SkipWithError("the text did not convert to wide text");
    std::string out;
    for (auto _ : state) {
        if (!wide_to_utf8(wide, out)) {
            state.SkipWithError("the text did not convert");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Bytes are counted as the UTF-8 size, as in Utf8ToWide, so the two throughputs compare.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8_text().size()));
}
BENCHMARK(WideToUtf8)->Unit(benchmark::kMicrosecond);

} // namespace
