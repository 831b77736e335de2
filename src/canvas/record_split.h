#pragma once
// The head of a canvas record: a text cut at one separator into exactly two
// parts, each with the blanks at both ends removed. The object record splits
// "<type>$<sections>", the document header "paper:<width>,<height>;".

#include "foundation/field_splitter.h"

#include <string>

namespace qv {

// The text without the blanks (space, TAB, CR, LF, VT, FF) at both ends.
inline std::string trimmed_blanks(const std::string& text)
{
    constexpr const char* blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Splits the text at every occurrence of the separator; true when that gives
// exactly two parts, which are then stored trimmed. Otherwise false, and the
// two outputs are left as they were.
inline bool split_trimmed_pair(const std::string& text, const char* separator, std::string& head,
                               std::string& rest)
{
    CFieldSplitter parts(text, separator);
    if (parts.GetSize() != 2)
        return false;
    std::string first;
    std::string second;
    parts.GetField(0, first);
    parts.GetField(1, second);
    head = trimmed_blanks(first);
    rest = trimmed_blanks(second);
    return true;
}

} // namespace qv
