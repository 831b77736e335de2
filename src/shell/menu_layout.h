#pragma once
// Which commands the main window's menus and its two toolbars carry, in
// which order, and the commands' shortcuts. A 0 in a list is a separator.

#include <QKeySequence>

#include <string>
#include <vector>

namespace qv {

struct MenuLayout {
    // Key of the menu's caption in the bundle section "menu 128".
    std::string key;
    std::vector<unsigned> commands;
};

// The menu bar from left to right. The file menu's ID_FILE_MRU_FILE1 stands
// for the submenu of recently opened pages; the window menu lists the open
// pages after its commands.
const std::vector<MenuLayout>& main_menu_layout();

// The main toolbar (resource 109) and the second, the widget toolbar (254).
const std::vector<unsigned>& main_toolbar_layout();
const std::vector<unsigned>& second_toolbar_layout();

// The command's shortcut; empty for none.
QKeySequence command_shortcut(unsigned id);

// Where the shortcut works. The program's own commands (new, open, save,
// print, help, exit) answer it in every window of the program that no modal
// dialog covers, the small windows of the pages included; the commands that
// edit the page (undo, the clipboard, delete, properties) only in the main
// window, so that a key meant for a small window's controls never edits the
// page behind it.
Qt::ShortcutContext command_shortcut_context(unsigned id);

// Every command the menus and toolbars carry, once each.
std::vector<unsigned> all_menu_commands();

} // namespace qv
