#pragma once
// The fields of one text cut at a separator, read as text or numbers with a
// defined value for a field that is not there.

#include <cstdint>
#include <string>
#include <vector>

class CFieldSplitter {
public:
    // Splits the text at every occurrence of the separator.
    CFieldSplitter(std::string text, const std::string& separator);

    // Empties the fields and fills them anew from another text. n separators
    // give n + 1 fields; an empty text gives one empty field; a separator of
    // several characters is matched only as a whole; there is no quoting.
    // An empty separator does not split (the whole text is one field).
    void Split(std::string text, const std::string& separator);

    // Number of fields, at least 1.
    int GetSize() const { return static_cast<int>(m_fields.size()); }

    // Field i as text; empty past the end.
    void GetField(int index, std::string& value) const;
    // Field i as a decimal integer, read like the C library's strtol on a
    // 32-bit long: leading blanks and a sign allowed, trailing characters
    // ignored, no number gives 0, saturating at the signed 32-bit range.
    // 0 past the end.
    void GetField(int index, std::int32_t& value) const;
    // The same signed 32-bit value stored into the unsigned variable ("-5" gives
    // 4294967291); an unsigned value above 2147483647 therefore reads back only
    // when it was written as a signed number.
    void GetField(int index, std::uint32_t& value) const;
    // The signed 32-bit value cut to its low 16 bits ("70000" gives 4464).
    void GetField(int index, std::int16_t& value) const;
    // The signed 32-bit value (the same range as the int32 overload, so records
    // read the same on every platform).
    void GetField(int index, long& value) const;
    // Field i as a floating-point number with "." as the decimal point whatever
    // the process locale; trailing characters ignored; 0.0 without a number or past the end.
    void GetField(int index, double& value) const;

    // Fields from the first index to the last joined with ","; empty when the
    // first index is past the end.
    void JoinFrom(int first, std::string& value) const;

private:
    const std::string* field(int index) const;

    std::vector<std::string> m_fields;
};
