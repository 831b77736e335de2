// Splits and unescapes a realistic object record: a label with its canvas
// sections, free texts holding escaped separators and a two-line caption,
// about 300 bytes and 40 comma-separated fields in all.

#include "foundation/field_splitter.h"
#include "foundation/record_text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// About 300 bytes in four sections. The backslash words in the free texts are escaped separators
// that unescape_record_text turns back.
std::string make_record()
{
    std::string record =
        "uml_label$VERSION#3,1;POSITION#120.000000,48.000000,320.000000,84.000000;"
        "STRARRAY#4,Motor 1 \\comma pump,Stav: \\dolarRUN\\semicolon OK,\\hash12 \\bar A,Line one\\newlineLine two;"
        "DEF#Label1,uml_label,1,0,-1,-1,0;"
        "MISC#0,Arial,9,0,400,0,0,16777215,-2147483648,0,1,2,Teplota v\\commanádrži,0.5,1.25,100,0,3,0,0,1;";
    return record;
}

// The reader's work: the sections at ";", then each section's fields at ",",
// every field unescaped as a free text would be.
std::size_t read_record(const std::string& record, std::vector<std::string>& out)
{
    // out is cleared at the start, so the count returned is this record's fields only.
    out.clear();
    CFieldSplitter head(record, "$");
    std::string body;
    // Field 1 after "$" is the body following the type name; field 0 is never read.
    head.GetField(1, body);
    CFieldSplitter sections(body, ";");
    std::string section;
    std::string field;
    for (int s = 0; s < sections.GetSize(); ++s) {
        sections.GetField(s, section);
        // Only the part after the first "#" is split into fields; a section without one is split
        // whole.
        const std::size_t hash = section.find('#');
        CFieldSplitter fields(hash == std::string::npos ? section : section.substr(hash + 1), ",");
        for (int f = 0; f < fields.GetSize(); ++f) {
            fields.GetField(f, field);
            // Every field is unescaped, numeric ones included, as a free text would be.
            unescape_record_text(field);
            out.push_back(field);
        }
    }
    return out.size();
}

void BM_SplitRecord(benchmark::State& state)
{
    const std::string record = make_record();
    // A record that does not split marks the run failed, and the library then skips the loop.
    if (CFieldSplitter(record, ",").GetSize() < 2)
        state.SkipWithError("the record did not split into fields");
    for (auto _ : state) {
        // Only the split at commas is timed, without sections or unescaping, as the reference for
        // BM_SplitAndUnescapeRecord.
        CFieldSplitter fields(record, ",");
        benchmark::DoNotOptimize(fields.GetSize());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * record.size()));
}
BENCHMARK(BM_SplitRecord);

void BM_SplitAndUnescapeRecord(benchmark::State& state)
{
    const std::string record = make_record();
    std::vector<std::string> out;
    std::size_t fields = 0;
    for (auto _ : state) {
        fields = read_record(record, out);
        if (fields < 2) {
            state.SkipWithError("the record did not split into fields");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Reports the field count from the last iteration beside the record's size.
    state.counters["fields"] = static_cast<double>(fields);
    state.counters["bytes"] = static_cast<double>(record.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * record.size()));
}
BENCHMARK(BM_SplitAndUnescapeRecord);

void BM_ReadNumbers(benchmark::State& state)
{
    const std::string misc = "0,9,0,400,0,0,16777215,-2147483648,0,1,2,0.5,1.25,100,0,3";
    for (auto _ : state) {
        CFieldSplitter fields(misc, ",");
        std::int32_t sum = 0;
        double dsum = 0;
        for (int i = 0; i < fields.GetSize(); ++i) {
            std::int32_t v = 0;
            double d = 0;
            // Each field is read both as a 32-bit integer and as a double, so both parses are
            // timed; the XOR and the sum keep the results live.
            fields.GetField(i, v);
            fields.GetField(i, d);
            sum ^= v;
            dsum += d;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(dsum);
    }
}
BENCHMARK(BM_ReadNumbers);

void BM_EscapeFreeTexts(benchmark::State& state)
{
    const std::vector<std::string> texts = {"Motor 1, pump", "Stav: $RUN; OK", "#12 | A", "Line one\r\nLine two",
                                            "Teplota v,nádrži", "plain caption"};
    for (auto _ : state) {
        std::string record;
        for (const std::string& t : texts) {
            // Escaping works in place, so each text is copied first and the originals stay
            // unchanged for the next iteration.
            std::string e = t;
            escape_record_text(e);
            // The texts hold the separators themselves, so each must be escaped before it joins
            // the comma-separated record.
            record += e;
            record += ',';
        }
        benchmark::DoNotOptimize(record.data());
    }
}
BENCHMARK(BM_EscapeFreeTexts);

} // namespace
