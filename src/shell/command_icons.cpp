/*
 * Maps command ids to pictures through one fixed table, where each entry names a drawing file in
 * the icon folder and, for standard commands, a freedesktop theme name. Lookups scan the table in
 * order and stop at the first matching id. command_icon prefers the theme icon and falls back to
 * the own drawing. A drawing whose file is missing gives a null icon, and so does an id that is
 * not in the table.
 */
#include "shell/command_icons.h"

#include "shell/command_ids.h"

#include "foundation/qt/resource_icons.h"

#include <QFileInfo>
#include <QString>

#include <filesystem>

namespace {

struct CommandPicture {
    unsigned id;
    const char* file;  // our drawing in the icons folder
    const char* theme; // freedesktop name, or null
};

// An entry with a null theme always shows its own drawing; a command absent here has no picture at
// all.
constexpr CommandPicture kPictures[] = {
    {ID_FILE_NEW, "page_new.svg", "document-new"},
    {ID_FILE_OPEN, "page_open.svg", "document-open"},
    {ID_FILE_SAVE, "page_save.svg", "document-save"},
    {ID_FILE_PRINT, "page_print.svg", "document-print"},
    {ID_EDIT_CUT, "edit_cut.svg", "edit-cut"},
    {ID_EDIT_COPY, "edit_copy.svg", "edit-copy"},
    {ID_EDIT_PASTE, "edit_paste.svg", "edit-paste"},
    {ID_EDIT_UNDO, "edit_undo.svg", "edit-undo"},
    {ID_DELETE_SELECTION, "edit_delete.svg", "edit-delete"},
    {ID_HELP_CONTENTS, "help_contents.svg", "help-contents"},
    {ID_APP_ABOUT, "about_program.svg", "help-about"},
    {ID_PROPERTIES, "element_properties.svg", nullptr},
    {ID_PAGE_PROPERTIES, "page_properties.svg", nullptr},
    {ID_SHOW_GRID, "grid_shown.svg", nullptr},
    {ID_SNAP_TO_GRID, "snap_to_grid.svg", nullptr},
    {ID_TO_FRONT, "to_front.svg", nullptr},
    {ID_TO_BACK, "to_back.svg", nullptr},
    {ID_ALIGN_LEFT, "align_left.svg", nullptr},
    {ID_ALIGN_RIGHT, "align_right.svg", nullptr},
    {ID_ALIGN_TOP, "align_top.svg", nullptr},
    {ID_ALIGN_BOTTOM, "align_bottom.svg", nullptr},
    {ID_SAME_SIZE, "same_size.svg", nullptr},
    {ID_VARIABLES_MANAGER, "variables_manager.svg", nullptr},
    {ID_GENERATE_PAGE, "generate_page.svg", nullptr},
    {ID_PREVIEW_BROWSER, "preview_browser.svg", nullptr},
    {ID_EXPORT_PACKER, "export_packer.svg", nullptr},
    {ID_EXPORT_PACKER_VERIFY, "export_packer_verify.svg", nullptr},
    {ID_INSERT_LABEL, "insert_label.svg", nullptr},
    {ID_INSERT_LABELMULTY, "insert_multi_label.svg", nullptr},
    {ID_INSERT_MONITOR, "insert_monitor.svg", nullptr},
    {ID_INSERT_INPUTBOX, "insert_input_box.svg", nullptr},
    {ID_INSERT_BUTTON, "insert_button.svg", nullptr},
    {ID_INSERT_BUTTONURL, "insert_link_button.svg", nullptr},
    {ID_INSERT_BITARRAY, "insert_bit_array.svg", nullptr},
    {ID_INSERT_SPIN, "insert_spin.svg", nullptr},
    {ID_INSERT_SLIDER, "insert_slider.svg", nullptr},
    {ID_INSERT_RADIOBUTTON, "insert_radio_button.svg", nullptr},
    {ID_INSERT_NSTATE, "insert_state_image.svg", nullptr},
    {ID_INSERT_PROGRESSBAR, "insert_progress_bar.svg", nullptr},
    {ID_INSERT_KALENDAR, "insert_calendar.svg", nullptr},
    {ID_INSERT_DSTRING, "insert_dynamic_text.svg", nullptr},
    {ID_INSERT_RTC, "insert_clock.svg", nullptr},
    {ID_INSERT_LINK, "insert_link_line.svg", nullptr},
};

// The path is built under resource_icon_folder, and isFile is checked first so a missing drawing
// yields a null QIcon.
QIcon own_icon(const char* file)
{
    const QString path = QString::fromStdString((std::filesystem::path(resource_icon_folder()) / file).string());
    return QFileInfo(path).isFile() ? QIcon(path) : QIcon();
}

// Returns a pointer into the static table, so it stays valid for the program's life; null means
// the id has no entry.
const CommandPicture* find_picture(unsigned id)
{
    for (const CommandPicture& picture : kPictures) {
        if (picture.id == id)
            return &picture;
    }
    return nullptr;
}

} // namespace

// Gives the table's name whether or not the file exists: ID_EDIT_CUT gives "edit_cut.svg", while
// ID_ZOOM_25 gives "".
std::string command_icon_file(unsigned id)
{
    const CommandPicture* picture = find_picture(id);
    return picture != nullptr ? picture->file : std::string();
}

QIcon command_icon(unsigned id)
{
    const CommandPicture* picture = find_picture(id);
    if (picture == nullptr)
        return {};
    const QIcon own = own_icon(picture->file);
    // fromTheme returns the own drawing, even a null one, when the theme lacks the name:
    // ID_FILE_SAVE tries "document-save", then page_save.svg.
    if (picture->theme != nullptr)
        return QIcon::fromTheme(QString::fromLatin1(picture->theme), own);
    return own;
}

// These two are not commands, so they bypass the table and load their drawings by name.
QIcon program_icon()
{
    return own_icon("quillvane_program.svg");
}

QIcon page_icon()
{
    return own_icon("page_document.svg");
}
