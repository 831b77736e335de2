/*
 * Holds the fixed tables of which commands the menu bar and the two toolbars carry, plus each
 * command's shortcut and where that shortcut works. Each table is a function-local static built on
 * its first call and returned by reference, so every caller shares one copy that lasts for the
 * program's life. all_menu_commands merges the tables into one list without separators or repeats.
 */
#include "shell/menu_layout.h"

#include "shell/command_ids.h"

#include <algorithm>

namespace qv {

const std::vector<MenuLayout>& main_menu_layout()
{
    // Built once, on the first call; C++ makes that first initialisation thread-safe, and the
    // reference returned stays valid until the program ends.
    static const std::vector<MenuLayout> menus = {
        {"file",
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, 0, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, ID_FILE_PRINT,
          ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0, ID_FILE_MRU_FILE1, 0, ID_APP_EXIT}},
        {"edit",
         {ID_EDIT_UNDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_DELETE_SELECTION, 0, ID_EDIT_GROUP,
          ID_EDIT_UNGROUP, 0, ID_PROPERTIES, ID_OBJECT_PROPERTIES}},
        {"insert",
         {ID_INSERT_LABEL, ID_INSERT_LABELMULTY, ID_INSERT_MONITOR, ID_INSERT_INPUTBOX, ID_INSERT_BUTTON,
          ID_INSERT_BUTTONURL, ID_INSERT_BITARRAY, ID_INSERT_SPIN, ID_INSERT_SLIDER, ID_INSERT_RADIOBUTTON,
          ID_INSERT_NSTATE, ID_INSERT_PROGRESSBAR, ID_INSERT_KALENDAR, ID_INSERT_DSTRING, ID_INSERT_RTC, 0,
          ID_INSERT_LINK, 0, ID_INSERT_CLASS, ID_INSERT_CLASS_TEMPLATE, ID_INSERT_INTERFACE, ID_INSERT_PACKAGE,
          ID_IMPORT_CLASS_HEADER}},
        {"layout",
         {ID_TO_FRONT, ID_ONE_UP, ID_ONE_DOWN, ID_TO_BACK, 0, ID_ALIGN_LEFT, ID_ALIGN_RIGHT, ID_ALIGN_TOP,
          ID_ALIGN_BOTTOM, 0, ID_SAME_SIZE, ID_SAME_WIDTH, ID_SAME_HEIGHT, 0, ID_FLIP_LINK}},
        {"view",
         {ID_VIEW_TOOLBAR, ID_VIEW_SECOND_TOOLBAR, ID_VIEW_STATUS_BAR, 0, ID_SHOW_GRID, ID_SNAP_TO_GRID, 0,
          ID_ZOOM_25, ID_ZOOM_50, ID_ZOOM_100, ID_ZOOM_150, ID_ZOOM_200, 0, ID_PACKAGE_UP}},
        {"page",
         {ID_PAGE_PROPERTIES, ID_PAGE_BACKGROUND, ID_VARIABLES_MANAGER, 0, ID_EXPORT_SETTINGS, ID_GENERATE_PAGE,
          ID_PREVIEW_BROWSER, ID_PREVIEW_APPLET, ID_OPEN_IN_TEXT_EDITOR, ID_OPEN_EXPORT_FOLDER,
          ID_SHOW_ELEMENT_LIST, 0, ID_COPY_PROJECT}},
        {"tools", {ID_EXPORT_PACKER, ID_EXPORT_PACKER_VERIFY, 0, ID_SETTINGS}},
        {"window", {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT, ID_WINDOW_ARRANGE}},
        {"help", {ID_HELP_CONTENTS, 0, ID_APP_ABOUT}},
    };
    return menus;
}

const std::vector<unsigned>& main_toolbar_layout()
{
    static const std::vector<unsigned> bar = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO,
        ID_DELETE_SELECTION, 0, ID_FILE_PRINT, 0, ID_PROPERTIES, ID_PAGE_PROPERTIES, ID_SHOW_GRID,
        ID_SNAP_TO_GRID, 0, ID_TO_FRONT, ID_TO_BACK, ID_ALIGN_LEFT, ID_ALIGN_RIGHT, ID_ALIGN_TOP,
        ID_ALIGN_BOTTOM, ID_SAME_SIZE, 0, ID_VARIABLES_MANAGER, ID_GENERATE_PAGE, ID_PREVIEW_BROWSER,
        ID_EXPORT_PACKER, 0, ID_HELP_CONTENTS, ID_APP_ABOUT,
    };
    return bar;
}

const std::vector<unsigned>& second_toolbar_layout()
{
    static const std::vector<unsigned> bar = {
        ID_INSERT_LABEL, ID_INSERT_LABELMULTY, ID_INSERT_MONITOR, ID_INSERT_INPUTBOX, ID_INSERT_BUTTON,
        ID_INSERT_BUTTONURL, ID_INSERT_BITARRAY, ID_INSERT_SPIN, ID_INSERT_SLIDER, ID_INSERT_RADIOBUTTON,
        ID_INSERT_NSTATE, ID_INSERT_PROGRESSBAR, ID_INSERT_KALENDAR, ID_INSERT_DSTRING, ID_INSERT_RTC, 0,
        ID_INSERT_LINK,
    };
    return bar;
}

QKeySequence command_shortcut(unsigned id)
{
    switch (id) {
    // The standard keys follow the platform, so for example New is Ctrl+N on most desktops and
    // Cmd+N on macOS.
    case ID_FILE_NEW: return QKeySequence::New;
    case ID_FILE_OPEN: return QKeySequence::Open;
    case ID_FILE_SAVE: return QKeySequence::Save;
    // The page window's own Close (its system menu) takes Ctrl+W; Ctrl+F4
    // closes the page as on the desktops where multi-page programs began.
    case ID_FILE_CLOSE: return QKeySequence(Qt::CTRL | Qt::Key_F4);
    case ID_FILE_PRINT: return QKeySequence::Print;
    case ID_EDIT_UNDO: return QKeySequence::Undo;
    case ID_EDIT_CUT: return QKeySequence::Cut;
    case ID_EDIT_COPY: return QKeySequence::Copy;
    case ID_EDIT_PASTE: return QKeySequence::Paste;
    case ID_DELETE_SELECTION: return QKeySequence::Delete;
    case ID_HELP_CONTENTS: return QKeySequence::HelpContents;
    case ID_APP_EXIT: return QKeySequence::Quit;
    // Properties, Close and Package up have no standard key, so they get fixed combinations.
    case ID_PROPERTIES: return QKeySequence(Qt::ALT | Qt::Key_Return);
    case ID_PACKAGE_UP: return QKeySequence(Qt::Key_Backspace);
    default: return {};
    }
}

Qt::ShortcutContext command_shortcut_context(unsigned id)
{
    // Only these six commands reach across the program's windows. Every other id falls to
    // WindowShortcut, including the ones with no shortcut at all, where the context then has no
    // effect. For example, ID_EDIT_CUT gives WindowShortcut.
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_PRINT:
    case ID_HELP_CONTENTS:
    case ID_APP_EXIT:
        return Qt::ApplicationShortcut;
    default:
        return Qt::WindowShortcut;
    }
}

// The order is that of first appearance: the menus from left to right, then the main toolbar, then
// the second. For example, ID_FILE_NEW is in both the file menu and the main toolbar, so it is
// kept once, at its place in the file menu. With these tables every toolbar command is already in
// some menu, so the two toolbar passes add nothing now. They only matter for a command that a
// toolbar carries and no menu does.
std::vector<unsigned> all_menu_commands()
{
    std::vector<unsigned> ids;
    auto add = [&ids](const std::vector<unsigned>& list) {
        for (const unsigned id : list) {
            // A 0 is a separator, not a command. The linear search makes the merge quadratic,
            // which is fine for lists this short.
            if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    };
    for (const MenuLayout& menu : main_menu_layout())
        add(menu.commands);
    add(main_toolbar_layout());
    add(second_toolbar_layout());
    return ids;
}

} // namespace qv
