/*
 * Keeps a list of texts that callers edit by index and saves them as one STRARRAY# record: version
 * 0, the count, then each text passed through escaped_text. An index error is reported by a debug
 * assertion and the call does nothing, while GetAt outside the list gives an empty text.
 */
#include "plc/items/string_array.h"

#include "foundation/debug_assert.h"
#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

#include <algorithm>

void STRINGARRAY::SetSize(int n)
{
    // A negative size is reported and then treated as 0, which empties the list.
    if (!QV_ASSERT(n >= 0))
        n = 0;
    texts.resize(static_cast<std::size_t>(n));
}

std::string STRINGARRAY::GetAt(int i) const
{
    if (i < 0 || i >= GetSize())
        return {};
    return texts[static_cast<std::size_t>(i)];
}

void STRINGARRAY::SetAt(int i, const std::string& text)
{
    if (!QV_ASSERT(i >= 0 && i < GetSize()))
        return;
    texts[static_cast<std::size_t>(i)] = text;
}

void STRINGARRAY::RemoveAt(int i)
{
    if (!QV_ASSERT(i >= 0 && i < GetSize()))
        return;
    texts.erase(texts.begin() + i);
}

std::string STRINGARRAY::GetString() const
{
    if (texts.empty())
        return {};
    // For the texts a and b the record reads STRARRAY#0,2, then both escaped texts separated by
    // commas, then a closing semicolon.
    std::string record = "STRARRAY#0," + std::to_string(texts.size());
    for (const std::string& text : texts)
        record += "," + qv::escaped_text(text);
    return record + ";";
}

bool STRINGARRAY::FromString(const std::string& line)
{
    std::string record;
    if (!qv::find_item_record(line, "STRARRAY#", record))
        return false;
    CFieldSplitter fields(record, ",");
    if (qv::item_record_version(fields, 0) < 0)
        return false;
    // The list is cleared only after the record and its version are accepted, so a failed read
    // keeps the old texts.
    texts.clear();
    int count = 0;
    fields.GetField(1, count);
    // The count comes from the file: take no more texts than the record holds.
    const int available = static_cast<int>(fields.GetSize()) - 2;
    count = std::clamp(count, 0, std::max(available, 0));
    texts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string text;
        fields.GetField(2 + i, text);
        texts.push_back(qv::unescaped_text(std::move(text)));
    }
    return true;
}
