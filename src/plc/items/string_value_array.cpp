/*
 * Holds the text and value pairs of a state list, with a selected index and a flag, and saves them
 * as one indexed FILEARRAY record. Accessors give null, a placeholder text or 0 for an index
 * outside the list, while SetAt and InsertAt grow the list to reach the index. The record is
 * version 1: count, selected index, each pair with its text escaped and a NaN value written as
 * NAN, then the flag. FromString also reads version-0 records, which carry no flag.
 */
#include "plc/items/string_value_array.h"

#include "foundation/debug_assert.h"
#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

// A float with all bits set is a NaN, so the std::isnan test in GetString writes these states back
// as NAN.
float STRINGVALUEARRAY::NoValue() { return std::bit_cast<float>(std::uint32_t{0xFFFFFFFFu}); }

STRINGVALUEARRAY::STATE_ITEM* STRINGVALUEARRAY::GetAt(int i)
{
    return HasIndex(i) ? &entries[static_cast<std::size_t>(i)] : nullptr;
}

const STRINGVALUEARRAY::STATE_ITEM* STRINGVALUEARRAY::GetAt(int i) const
{
    return HasIndex(i) ? &entries[static_cast<std::size_t>(i)] : nullptr;
}

std::string STRINGVALUEARRAY::GetText(int i) const
{
    return HasIndex(i) ? entries[static_cast<std::size_t>(i)].text : std::string("no init!");
}

float STRINGVALUEARRAY::GetValue(int i) const
{
    return HasIndex(i) ? entries[static_cast<std::size_t>(i)].value : 0.0f;
}

void STRINGVALUEARRAY::Add(const std::string& text, float value)
{
    entries.push_back({text, value});
}

void STRINGVALUEARRAY::InsertAt(int i, const std::string& text, float value)
{
    if (!QV_ASSERT(i >= 0))
        return;
    // Inserting at 5 into a list of 3 first adds entries 3 and 4 with empty text and value 0, then
    // puts the new entry at 5; unlike EnsureSize, this growth leaves size_field unchanged.
    if (i > GetSize())
        entries.resize(static_cast<std::size_t>(i));
    entries.insert(entries.begin() + i, STATE_ITEM{text, value});
}

void STRINGVALUEARRAY::SetAt(int i, const std::string& text, float value)
{
    // The top index is refused too: the list would need i + 1 entries.
    if (!QV_ASSERT(i >= 0 && i < INT_MAX))
        return;
    // Only growth goes through EnsureSize and so updates size_field; a write inside the list
    // leaves it alone.
    if (i >= GetSize())
        EnsureSize(i + 1);
    entries[static_cast<std::size_t>(i)] = STATE_ITEM{text, value};
}

void STRINGVALUEARRAY::RemoveAt(int i)
{
    if (!QV_ASSERT(HasIndex(i)))
        return;
    entries.erase(entries.begin() + i);
}

void STRINGVALUEARRAY::EnsureSize(int n)
{
    // Never shrinks; a request at or below the current size also leaves size_field as it was.
    if (GetSize() >= n)
        return;
    entries.resize(static_cast<std::size_t>(n));
    size_field = n;
}

std::string STRINGVALUEARRAY::GetString(int index) const
{
    // The count written is entries.size(), not size_field, and the selected index follows it.
    std::string record = qv::indexed_item_key("FILEARRAY", index) + "1,\t\t\t\t\t" +
                         std::to_string(entries.size()) + ",\t\t\t\t\t" + std::to_string(selected);
    for (const STATE_ITEM& entry : entries) {
        record += "," + qv::escaped_text(entry.text) + ",";
        record += std::isnan(entry.value) ? std::string("NAN") : qv::format_g(entry.value);
    }
    return record + "," + std::to_string(flag) + ";";
}

bool STRINGVALUEARRAY::FromString(const std::string& line, int index)
{
    // Cleared before the search, so a missing record or a rejected version leaves an empty list
    // but keeps selected and flag.
    entries.clear();
    std::string record;
    if (!qv::find_indexed_item_record(line, "FILEARRAY", index, record))
        return false;
    CFieldSplitter fields(record, ",");
    const int version = qv::item_record_version(fields, 1);
    if (version < 0)
        return false;

    std::uint32_t count = 0;
    fields.GetField(1, count);
    fields.GetField(2, selected);
    // The count comes from the file: read no more pairs than the record holds both
    // fields of (a record that lacks its flag still gives every whole pair).
    const int pair_fields = fields.GetSize() - 3;
    // With 10 fields, 7 follow the version, the count and the selection, which gives 3 whole
    // pairs; the seventh of them, field 9, is then read as the flag.
    const std::uint32_t available = pair_fields > 0 ? static_cast<std::uint32_t>(pair_fields / 2) : 0;
    if (count > available)
        count = available;
    entries.reserve(count);
    int field = 3;
    for (std::uint32_t i = 0; i < count; ++i, field += 2) {
        STATE_ITEM entry;
        std::string value_text;
        fields.GetField(field, entry.text);
        entry.text = qv::unescaped_text(std::move(entry.text));
        fields.GetField(field + 1, value_text);
        // The NAN token maps back to NoValue, the all-ones NaN.
        entry.value = value_text == "NAN" ? NoValue() : qv::parse_float(value_text);
        entries.push_back(std::move(entry));
    }
    // field now points just past the last pair read, which is where a version-1 record keeps its
    // flag.
    if (version >= 1)
        fields.GetField(field, flag);
    return true;
}
