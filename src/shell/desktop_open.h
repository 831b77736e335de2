#pragma once
// Opening a file or folder with the desktop's own program for it (the web
// browser for a page, the file manager for a folder).

#include <functional>
#include <string>

namespace qv {

// False when the desktop could not open it.
bool open_on_desktop(const std::string& path);
// The same, and when it fails the user is told which file or folder could
// not be opened (also when it does not exist).
bool open_on_desktop_or_tell(const std::string& path);

// Replaces what open_on_desktop does (tests record the paths); an empty
// function restores the desktop.
using DesktopOpener = std::function<bool(const std::string& path)>;
void set_desktop_opener(DesktopOpener opener);

} // namespace qv
