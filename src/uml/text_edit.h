#pragma once
// Small search-and-replace helpers of the header import and the code texts.

#include <string>
#include <string_view>

namespace uml {

// Replaces every occurrence of from (not empty) by to, left to right; what a
// replacement inserts is not searched again.
void replace_all(std::string& text, std::string_view from, std::string_view to);
// Removes the first occurrence of what; false when there is none.
bool remove_first(std::string& text, std::string_view what);
// The text without blanks (space, TAB, CR, LF, VT, FF) at the left, the right or both ends.
std::string trim_left(std::string_view text);
std::string trim_right(std::string_view text);
std::string trim(std::string_view text);

} // namespace uml
