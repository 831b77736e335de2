/*
 * Holds the helpers shared by item readers and writers. Keys are found through
 * extract_tagged_value. Versions are capped, warning through the current load context. Number
 * texts are fixed to the C locale, so records read the same under any user locale.
 */
#include "plc/items/item_records.h"

#include "foundation/debug_assert.h"
#include "foundation/field_splitter.h"
#include "foundation/record_text.h"
#include "plc/items/item_load_context.h"

#include <charconv>
#include <cstdlib>
#include <locale.h>

namespace qv {

bool find_item_record(const std::string& line, const char* key, std::string& record)
{
    // Works on a copy, so the caller's line stays intact and record changes only when the key is
    // found.
    std::string text = line;
    if (!extract_tagged_value(key, text))
        return false;
    record = std::move(text);
    return true;
}

std::string indexed_item_key(const char* name, int index)
{
    return std::string(name) + "[" + std::to_string(index) + "]#";
}

bool find_indexed_item_record(const std::string& line, const char* name, int index,
                              std::string& record)
{
    // For index 0, "MEMITEM#" is tried and then "MEMITEM[0]#". For index 3, only "MEMITEM[3]#" is
    // tried.
    if (index == 0 && find_item_record(line, (std::string(name) + "#").c_str(), record))
        return true;
    return find_item_record(line, indexed_item_key(name, index).c_str(), record);
}

int item_record_version(const CFieldSplitter& fields, int newest)
{
    int version = 0;
    fields.GetField(0, version);
    if (!QV_ASSERT(version >= 0))
        return -1;
    // With newest 2, a field 0 of 5 warns and gives 2, so a reader only takes the fields it knows.
    if (version > newest) {
        WarnNewerItemVersion();
        version = newest;
    }
    return version;
}

std::string format_g(double value)
{
    // to_chars with a precision formats exactly as printf("%.*g") does in the C locale.
    char buffer[64];
    // Sixty-four bytes hold any six-digit "%g" form, such as "-1.23457e+308".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

float parse_float(const std::string& text)
{
    // The C locale object is created once and kept. If creating it fails, the call falls back to
    // strtof in the process's current locale.
    static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    if (!c_locale)
        return std::strtof(text.c_str(), nullptr);
    return strtof_l(text.c_str(), nullptr, c_locale);
}

std::string escaped_text(std::string text)
{
    escape_record_text(text);
    return text;
}

std::string unescaped_text(std::string text)
{
    unescape_record_text(text);
    return text;
}

} // namespace qv
