#pragma once
// The pictures of the commands on the toolbars and in the menus. Standard
// commands take the desktop's theme icon when there is one; every command
// with a picture has a drawing of ours in the program folder's "icons" (the
// one it shows when no theme icon stands in).

#include <QIcon>

#include <string>

// The command's picture; a null icon for a command without one.
QIcon command_icon(unsigned id);

// The file name of the command's own drawing ("" for none).
std::string command_icon_file(unsigned id);

// The program's icon and the icon of a page's window.
QIcon program_icon();
QIcon page_icon();
