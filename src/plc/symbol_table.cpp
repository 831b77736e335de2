/*
 * Reads symbol files into a table of records with a case-insensitive index and resolves names,
 * array elements included, to records. parse hands each line's fields to a callback that checks
 * the field count, the name and the numbers and indexes the record by its lower-case name; any
 * error empties the whole table. find first tries the lower-cased name as it is. Otherwise it
 * walks each "[i]", checking it against the array record named by the text before it and adding
 * index times stride to a byte or bit offset. The result is the element template's record, or one
 * made from the array's stride, moved by that offset.
 */
#include "plc/symbol_table.h"

#include "plc/plain_file_lines.h"
#include "plc/plc_file_texts.h"

namespace {

struct type_name_entry {
    const char* name;
    int code;
};

// symbol_type_name returns the first entry with the code; names match after lower-casing and "_"
// turned to space, so "Safe_Word" finds "safe word".
constexpr type_name_entry type_names[] = {
    {"bit", symbol_type_bit},
    {"byte", symbol_type_byte},
    {"word", symbol_type_word},
    {"safe word", symbol_type_safe_word},
    {"int", symbol_type_int},
    {"safe int", symbol_type_safe_int},
    {"longword", symbol_type_longword},
    {"safe longword", symbol_type_safe_longword},
    {"longint", symbol_type_longint},
    {"safe longint", symbol_type_safe_longint},
    {"float", symbol_type_float},
    {"dataptr", symbol_type_dataptr},
    {"array", symbol_type_array},
    {"struct", symbol_type_struct},
};

// Only A to Z are lowered; other bytes pass unchanged, so the index ignores case only for those
// letters.
std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A name without control characters whose brackets are only the "[]" of element
// templates, so that no name can be taken for an element of an array.
bool valid_name(std::string_view name)
{
    // Space and controls below 0x21, DEL and a lone "]" fail; "[" must be followed at once by "]",
    // which the loop then skips. "a[]" passes, "a[3]" and "a b" fail.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x21 || c == 0x7F || c == ']')
            return false;
        if (c == '[') {
            if (i + 1 >= name.size() || name[i + 1] != ']')
                return false;
            ++i;
        }
    }
    return !name.empty();
}

// Index of the lowest set bit, 0 for an empty mask; 0x0C gives 2.
int lowest_bit(uint8_t mask)
{
    for (int b = 0; b < 8; ++b)
        if (mask & (1u << b))
            return b;
    return 0;
}

} // namespace

int symbol_type_from_name(std::string_view name)
{
    std::string key = lower(name);
    for (char& c : key)
        if (c == '_')
            c = ' ';
    for (const type_name_entry& e : type_names)
        if (key == e.name)
            return e.code;
    return symbol_type_other;
}

const char* symbol_type_name(int code)
{
    // An empty string for a code that no entry carries.
    for (const type_name_entry& e : type_names)
        if (e.code == code)
            return e.name;
    return "";
}

void symbol_table::clear()
{
    records_.clear();
    index_.clear();
}

bool symbol_table::parse(std::string_view text, std::string& error)
{
    clear();
    // The callback returns empty text for an accepted line, otherwise the message text.
    const auto line = [this](const std::vector<std::string_view>& f, std::string_view) -> std::string {
        // 4 fields are name, type, address and size; 6 add value and mask; 8 add count and stride.
        if (f.size() != 4 && f.size() != 6 && f.size() != 8)
            return plc_file_text("sym_fields");
        if (!valid_name(f[0]))
            return plc_file_text("sym_name");
        symbol_record r;
        r.name.assign(f[0]);
        uint64_t n = 0;
        // The type is a number up to 0xFF or a type name; "other" is accepted by name, any unknown
        // name fails.
        if (plc_files::read_number(f[1], 0xFF, n))
            r.type = static_cast<int>(n);
        else if ((r.type = symbol_type_from_name(f[1])) == symbol_type_other && lower(f[1]) != "other")
            return plc_file_text("sym_type", {f[1]});
        if (!plc_files::read_number(f[2], 0xFFFFFFFFu, n))
            return plc_file_text("bad_address");
        r.address = static_cast<uint32_t>(n);
        if (!plc_files::read_number(f[3], 0xFFFFFFFFu, n))
            return plc_file_text("bad_size");
        r.size = static_cast<uint32_t>(n);
        if (f.size() >= 6) {
            if (!plc_files::read_number(f[4], 0xFFFF, n))
                return plc_file_text("bad_value");
            r.value = static_cast<uint16_t>(n);
            if (!plc_files::read_number(f[5], 0xFF, n))
                return plc_file_text("bad_mask");
            r.mask = static_cast<uint8_t>(n);
        }
        if (f.size() == 8) {
            // A zero count is refused, and an array type needs a count, so array records need the
            // 8-field form.
            if (!plc_files::read_number(f[6], 0xFFFFFFFFu, n) || n == 0)
                return plc_file_text("bad_count");
            r.count = static_cast<uint32_t>(n);
            if (!plc_files::read_number(f[7], 0xFFFFFFFFu, n))
                return plc_file_text("bad_stride");
            r.stride = static_cast<uint32_t>(n);
        }
        if (r.type == symbol_type_array && r.count == 0)
            return plc_file_text("sym_array");
        // Positions equal records_.size() before the append, keeping index and records in step; a
        // name differing only in letter case counts as a duplicate.
        if (!index_.emplace(lower(r.name), records_.size()).second)
            return plc_file_text("sym_twice", {r.name});
        records_.push_back(std::move(r));
        return {};
    };
    // The partly built table is emptied again so no half-read file stays visible.
    if (!plc_files::read_lines(text, "QVSYM", line, error)) {
        clear();
        return false;
    }
    return true;
}

bool symbol_table::load_file(const std::string& path, std::string& error)
{
    return plc_files::load_model_file(*this, path, error);
}

const symbol_record* symbol_table::exact(std::string_view lowerName) const
{
    // Expects a lower-cased name; the lookup copies it into a std::string key.
    const auto found = index_.find(std::string(lowerName));
    return found == index_.end() ? nullptr : &records_[found->second];
}

bool symbol_table::find(std::string_view name, int bigEndian, symbol_record& out) const
{
    const std::string key = lower(name);
    // An exact hit returns a copy carrying the caller's spelling of the name.
    if (const symbol_record* r = exact(key)) {
        out = *r;
        out.name.assign(name);
        return true;
    }
    // Array elements: each "[i]" is checked against its array and replaced by "[]".
    std::string templ;
    templ.reserve(key.size());
    uint64_t byteOffset = 0;
    uint64_t bitOffset = 0;
    const symbol_record* lastArray = nullptr;
    bool indexed = false;
    bool bitElements = false; // the path ends in an element of a bit array
    // For "tab[2].val" with array "tab" of stride 4: at "[", templ is "tab", index 2 is checked
    // against its count, templ becomes "tab[]" and byteOffset 8; the rest is copied, so the record
    // of "tab[].val" is moved 8 bytes.
    for (std::size_t i = 0; i < key.size();) {
        if (key[i] != '[') {
            templ.push_back(key[i++]);
            continue;
        }
        const std::size_t close = key.find(']', i);
        if (close == std::string::npos)
            return false;
        const std::string_view digits = std::string_view(key).substr(i + 1, close - i - 1);
        uint64_t index = 0;
        if (digits.find_first_not_of("0123456789") != std::string_view::npos ||
            !plc_files::read_number(digits, 0xFFFFFFFFu, index))
            return false;
        // No array record for the text before "[", or an index not below its count, fails the
        // whole lookup.
        const symbol_record* array = exact(templ);
        if (!array || array->type != symbol_type_array || index >= array->count)
            return false;
        templ += "[]";
        const symbol_record* element = exact(templ);
        // Bit elements are those whose "[]" template is a bit record; their offset goes to the bit
        // sum, and any text after "]" clears the flag, so bit addressing applies only when the
        // name ends with the element.
        bitElements = element && element->type == symbol_type_bit;
        if (bitElements)
            bitOffset += index * array->stride;
        else
            byteOffset += index * array->stride;
        lastArray = array;
        indexed = true;
        i = close + 1;
        if (i < key.size())
            bitElements = false;
    }
    // A name without brackets that missed the exact lookup is unknown.
    if (!indexed)
        return false;
    symbol_record r;
    if (const symbol_record* t = exact(templ)) {
        r = *t;
    } else if (templ.size() >= 2 && templ.compare(templ.size() - 2, 2, "[]") == 0) {
        // An element without a template: its bytes by the array's stride.
        r.address = lastArray->address;
        // Stride 2 gives a word at the array's address, stride 3 a record of type other.
        r.size = lastArray->stride;
        r.type = r.size == 1 ? symbol_type_byte
               : r.size == 2 ? symbol_type_word
               : r.size == 4 ? symbol_type_longword
                             : symbol_type_other;
    } else {
        return false;
    }
    uint64_t address = uint64_t{r.address} + byteOffset;
    if (r.type == symbol_type_bit && bitElements) {
        // Bit elements follow each other from the template's bit, lowest bit first;
        // big-endian devices keep the two bytes of each 16-bit word the other way
        // round, counted from the template's byte.
        const uint64_t p = static_cast<uint64_t>(lowest_bit(r.mask)) + bitOffset;
        // Mask 0x04 with bitOffset 13 gives p 15, byte 1 and mask 0x80; big-endian turns byte 1
        // into 1 ^ 1 = 0.
        const uint64_t byte = bigEndian ? ((p / 8) ^ 1u) : p / 8;
        address += byte;
        r.mask = static_cast<uint8_t>(1u << (p % 8));
    }
    // An address beyond 32 bits fails rather than wrapping.
    if (address > 0xFFFFFFFFu)
        return false;
    r.address = static_cast<uint32_t>(address);
    r.name.assign(name);
    out = std::move(r);
    return true;
}
