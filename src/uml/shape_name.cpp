/*
 * Shape names are trimmed, then every space, CR and LF inside is erased: "my class" becomes
 * "myclass".
 */
#include "uml/shape_name.h"

#include "canvas/record_split.h"

#include <algorithm>

namespace qv {

std::string shape_name(const std::string& text)
{
    std::string name = trimmed_blanks(text);
    std::erase_if(name, [](char c) { return c == '\r' || c == '\n' || c == ' '; });
    return name;
}

} // namespace qv
