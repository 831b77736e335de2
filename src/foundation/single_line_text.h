#pragma once
// A text made one line for a line-based settings file: every line break (CR
// LF, a lone LF or a lone CR) becomes one blank, so a value can never start
// a line of its own.

#include <string>
#include <string_view>

namespace qv {

std::string single_line_text(std::string_view text);

} // namespace qv
