// Fuzzes the memory-item parser (long and short form, values, formatting) and the
// value-list parser. The first byte picks the mode and the options; a
// successful parse must give an address inside its area.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "plc/mem_item_parser.h"
#include "plc/value_list_parser.h"
#include "fuzz_require.h"

namespace {

// Output length: mostly the size the formatter's rule of thumb asks for plus a little
// (floats may still not fit), sometimes a small one that must fail cleanly.
unsigned output_length(const CMemItemParser& p, uint8_t pick)
{
    if (pick & 0x80)
        return pick & 0x7Fu;
    const uint64_t count = static_cast<uint64_t>(p.GetCount());
    const uint64_t size = static_cast<uint64_t>(memitem_type_size(p.GetType()) ? memitem_type_size(p.GetType()) : 1);
    return static_cast<unsigned>(3 * size * count + (count > 1 ? count + 3 : 0) + (pick & 7u));
}

void check_parsed(const CMemItemParser& p, uint8_t pick)
{
    const unsigned outLength = output_length(p, pick);
    const mem_area_row* area = p.GetArea();
    require(area != nullptr);
    const uint32_t a = p.GetAddress();
    require(a >= area->lowest && a <= area->highest);
    require(p.GetCount() >= 1);
    require(p.GetBit() < 8);

    // Raw data for the values: what a write parsed, or zeros large enough for a read.
    const int size = memitem_type_size(p.GetType());
    std::vector<uint8_t> data(static_cast<std::size_t>(p.GetCount()) * static_cast<std::size_t>(size ? size : 1) + 1, 0);
    const void* values = data.data();
    if (p.GetAccess() == 2 && p.GetValueCount() == p.GetCount())
        values = p.GetValueData();
    std::vector<char> out(outLength + 1, '\x5A');
    const int n = p.FormatValues(values, out.data(), outLength);
    require(out[outLength] == '\x5A'); // never past the given length
    if (n > 0)
        require(static_cast<unsigned>(n) < outLength && out[static_cast<std::size_t>(n)] == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    const uint8_t pick = data[1];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    switch (mode & 3) {
    case 0:
    case 1: {
        CMemItemParser p;
        p.SetBigEndian((mode >> 2) & 1);
        const std::string item = (mode & 8) ? "mem;" + text : text;
        int err = (mode & 1) ? p.ParseShort(item.c_str()) : p.Parse((mode >> 4) & 1, item.c_str());
        if (err == 0)
            check_parsed(p, pick);
        // A reused parser must give the same answer as a fresh one.
        const int again = (mode & 1) ? p.ParseShort(item.c_str()) : p.Parse((mode >> 4) & 1, item.c_str());
        require(again == err);
        break;
    }
    case 2: {
        // Header and value list, split at the first 0 byte.
        const std::size_t cut = text.find('\0');
        const std::string header = text.substr(0, cut);
        const std::string values = cut == std::string::npos ? std::string() : text.substr(cut + 1);
        CValueSpecParser p;
        const int* err = p.Parse(values.c_str(), (mode & 4) ? nullptr : header.c_str());
        require(err != nullptr);
        for (int i = 0; i < p.GetCount(); ++i)
            (void)p.GetItem(i).text.size();
        break;
    }
    default: {
        // Every token of the text.
        CValueSpecParser p;
        const char* at = text.c_str();
        const char* end = at + std::strlen(at);
        while (at) {
            const char* next = p.NextToken(at);
            require(next == nullptr || (next > at && next <= end));
            at = next;
        }
        break;
    }
    }
    return 0;
}
