/*
 * Cuts one text into owned fields at a separator and reads each back as text or a number, with
 * fixed defaults for an index outside the fields. Split rebuilds the vector, and every getter
 * reads it only through the bounds-checked field lookup; the narrower integer getters go through
 * the int32 one, so they share its parsing and its 0 default.
 */
#include "foundation/field_splitter.h"

#include "foundation/c_number_scan.h"
#include "foundation/debug_assert.h"

#include <string_view>

CFieldSplitter::CFieldSplitter(std::string text, const std::string& separator)
{
    Split(std::move(text), separator);
}

void CFieldSplitter::Split(std::string text, const std::string& separator)
{
    m_fields.clear();
    // Keeping the whole text as one field holds GetSize at least 1; an empty separator would be
    // found at the search start every time without ever advancing.
    if (!QV_ASSERT(!separator.empty())) {
        m_fields.push_back(std::move(text));
        return;
    }
    const std::string_view rest(text);
    std::size_t start = 0;
    // Each match ends a field and the search resumes past the whole separator, so "a,,b" at ","
    // gives "a", "", "b", and "a," gives "a", "".
    for (;;) {
        const std::size_t pos = rest.find(separator, start);
        if (pos == std::string_view::npos)
            break;
        m_fields.emplace_back(rest.substr(start, pos - start));
        start = pos + separator.size();
    }
    m_fields.emplace_back(rest.substr(start));
}

const std::string* CFieldSplitter::field(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return &m_fields[static_cast<std::size_t>(index)];
}

void CFieldSplitter::GetField(int index, std::string& value) const
{
    const std::string* f = field(index);
    value = f ? *f : std::string();
}

void CFieldSplitter::GetField(int index, std::int32_t& value) const
{
    const std::string* f = field(index);
    value = f ? c_scan_int32(*f) : 0;
}

void CFieldSplitter::GetField(int index, std::uint32_t& value) const
{
    std::int32_t v = 0;
    GetField(index, v);
    value = static_cast<std::uint32_t>(v);
}

void CFieldSplitter::GetField(int index, std::int16_t& value) const
{
    std::int32_t v = 0;
    GetField(index, v);
    // The mask keeps the low 16 bits and the signed cast reads them as two's complement: "40000"
    // gives -25536.
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFFu));
}

void CFieldSplitter::GetField(int index, long& value) const
{
    std::int32_t v = 0;
    GetField(index, v);
    value = v;
}

void CFieldSplitter::GetField(int index, double& value) const
{
    const std::string* f = field(index);
    value = f ? c_scan_double(*f) : 0.0;
}

void CFieldSplitter::JoinFrom(int first, std::string& value) const
{
    value.clear();
    // A negative start counts as 0; the fields are joined with "," whatever separator split them.
    if (first < 0)
        first = 0;
    for (int i = first; i < GetSize(); ++i) {
        if (i > first)
            value += ',';
        value += m_fields[static_cast<std::size_t>(i)];
    }
}
