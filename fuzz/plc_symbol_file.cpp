// Fuzzes the symbol-file reader: every name read must be found again with its
// address and type, and element lookups at the ends of each array must behave.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plc/symbol_table.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    symbol_table table;
    if (!table.parse(text, error)) {
        require(!error.empty() && table.size() == 0);
        return 0;
    }
    for (const symbol_record& r : table.records()) {
        symbol_record found;
        require(table.find(r.name, static_cast<int>(size & 1), found));
        require(found.address == r.address && found.type == r.type);
        if (r.type == symbol_type_array) {
            symbol_record element;
            table.find(r.name + "[0]", 0, element);
            table.find(r.name + "[" + std::to_string(r.count - 1) + "]", 1, element);
            require(!table.find(r.name + "[" + std::to_string(uint64_t{r.count}) + "]", 0, element));
        }
    }
    return 0;
}
