#pragma once
// Icons by resource id. The pictures are our own drawings in resources/icons/,
// copied by the build into the program folder's "icons" folder; one table in
// resource_icons.cpp maps each id to its file.

#include <QIcon>

#include <string>
#include <vector>

// The icon with this resource id; a null icon when the id is not in the table
// or its file is missing (a missing picture is not reported).
QIcon resource_icon(int id);

// Every resource id of the table.
std::vector<int> resource_icon_ids();

// The full path of the icon's file, or "" when the id is not in the table.
// The file need not exist.
std::string resource_icon_file(int id);

// The folder the icons are read from: the one set here when not empty;
// otherwise the program folder's "icons" when it exists, else the "icons"
// folder beside the language bundle in use (programs started from another
// folder, such as the tests and the screen gallery).
std::string resource_icon_folder();
void set_resource_icon_folder(const std::string& folder);
// The folder set here ("" when none).
std::string chosen_resource_icon_folder();
