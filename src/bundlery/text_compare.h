#pragma once
// Comparisons of file names without regard to letter case, through the
// user's preferred locale (never made the process's global locale).

#include <locale>
#include <string>
#include <string_view>

namespace qv::packer {

// The user's preferred locale, or the classic one when it cannot be built;
// built once per process on first use.
const std::locale& preferred_locale();

// True when the two UTF-8 texts are equal without regard to letter case.
bool icase_equal(std::string_view a, std::string_view b);

// True when the text ends with the suffix (letter case ignored).
bool icase_ends_with(std::string_view text, std::string_view suffix);

// ASCII letters turned to lower case; other bytes unchanged.
std::string ascii_lower(std::string_view text);

} // namespace qv::packer
