#pragma once
// Opening a file or folder with the desktop's own program for it (the web
// browser for a page, the file manager for a folder).

#include <functional>
#include <string>

namespace qv {

// Hands the file or folder to the desktop's opener (xdg-open on Linux, as a
// watched outside program); false when that could not be done. The opener
// tells later, by its exit code, whether a program took it: when none did,
// `failed` is called (it may be empty).
bool open_on_desktop(const std::string& path, std::function<void()> failed = {});
// The same, and when it fails, at once or later, the user is told which file
// or folder could not be opened (also when it does not exist).
bool open_on_desktop_or_tell(const std::string& path);

// Replaces what open_on_desktop does (tests record the paths; nothing fails
// later then); an empty function restores the desktop.
using DesktopOpener = std::function<bool(const std::string& path)>;
void set_desktop_opener(DesktopOpener opener);
// The one set (empty: the desktop's own).
DesktopOpener desktop_opener();

} // namespace qv
