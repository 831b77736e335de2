#pragma once
// Texts of the main window, its menus and the page document that are no
// language texts: they come from the bundle's sections "menu 128" (menu and
// command captions by command id) and "shell" (messages and names).

#include <string>

// The text of a key in the section "shell"; "???" when the bundle lacks it.
std::string shell_text(const std::string& key);

// The caption of a command or of a menu ("file", "edit" ...) in the section
// "menu 128"; "???" when the bundle lacks it.
std::string menu_text(const std::string& key);
std::string command_caption(unsigned id);
