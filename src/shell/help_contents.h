#pragma once
// The help: the program folder's help pages, opened in the web browser.

#include <string>

namespace qv {

// The path of the help's first page: programFolder + "/help/index.html".
std::string help_index_path(const std::string& programFolder);

// Opens the first page in the browser; false, after telling the user which
// file could not be opened, when it cannot be shown.
bool open_help_contents(const std::string& programFolder);

} // namespace qv
