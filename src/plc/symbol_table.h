#pragma once
// A table of PLC symbols read from a symbol file (format in src/plc/README.md):
// name, type code, address, size, a 16-bit value and a bit mask per symbol, and
// arrays with element count and stride. Lookups ignore letter case and resolve
// array elements ("tab[3].x") from the element template ("tab[].x").

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Type codes of the symbol library.
enum symbol_type_code : int {
    symbol_type_bit = 0,
    symbol_type_byte = 1,
    symbol_type_word = 3,
    symbol_type_safe_word = 4,
    symbol_type_int = 5,
    symbol_type_safe_int = 6,
    symbol_type_longword = 8,
    symbol_type_safe_longword = 9,
    symbol_type_longint = 10,
    symbol_type_safe_longint = 11,
    symbol_type_float = 12,
    symbol_type_dataptr = 13,
    symbol_type_array = 18,
    symbol_type_struct = 20,
    symbol_type_other = 22,
};

// The type code of a type name ("word", "safe word" or "safe_word", "array" ...);
// symbol_type_other for an unknown name.
int symbol_type_from_name(std::string_view name);
// The type name of a code ("safe word"), or "" for a code without a name.
const char* symbol_type_name(int code);

struct symbol_record {
    std::string name;       // as written in the file
    int type = symbol_type_other;
    uint32_t address = 0;
    uint32_t size = 0;
    uint16_t value = 0;     // reported to the caller, not interpreted
    uint8_t mask = 0;       // bit mask inside the byte at address (bits)
    uint32_t count = 0;     // arrays: number of elements
    uint32_t stride = 0;    // arrays: bytes between elements (bits for bit elements)
};

class symbol_table {
public:
    // Reads a symbol file's text. False with a message "line N: reason" for the first
    // line that cannot be read; the table then holds nothing.
    bool parse(std::string_view text, std::string& error);
    // Reads a file; false with a message when it cannot be read or parsed.
    bool load_file(const std::string& path, std::string& error);

    // The symbol of that name, array elements resolved; false when there is none.
    // bigEndian counts the bytes of a bit array's 16-bit words from the other end.
    bool find(std::string_view name, int bigEndian, symbol_record& out) const;

    const std::vector<symbol_record>& records() const { return records_; }
    std::size_t size() const { return records_.size(); }
    void clear();

private:
    const symbol_record* exact(std::string_view lowerName) const;

    std::vector<symbol_record> records_;
    std::unordered_map<std::string, std::size_t> index_; // lower-case name -> record
};
