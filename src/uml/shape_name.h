#pragma once
// The names of class and package shapes never hold blanks or line breaks.

#include <string>

namespace qv {

// The text trimmed at both ends, then every CR, LF and blank removed.
std::string shape_name(const std::string& text);

} // namespace qv
