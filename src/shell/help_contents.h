#pragma once
// The help: the program folder's help pages, one per interface language,
// opened in the web browser.

#include <string>

namespace qv {

// The path of the help page in the language the interface speaks (the one its
// language bundle names): programFolder + "/help/" + that page.
std::string help_index_path(const std::string& programFolder);

// Opens that page in the browser; false, after telling the user which file
// could not be opened, when it cannot be shown.
bool open_help_contents(const std::string& programFolder);

} // namespace qv
