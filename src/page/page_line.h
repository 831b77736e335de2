#pragma once
// Recognising the page line of a page file without reading it into a page.

#include <string_view>

namespace qv {

// True when the line is a page line a page accepts: a single "$" with "paper"
// (blanks around it ignored, letter case counting) before it, and a version
// of 0 or more as the first field after it. The version is the field as read
// (a newer version than 20 is given as it stands).
bool read_page_line_version(std::string_view line, int& version);

} // namespace qv
