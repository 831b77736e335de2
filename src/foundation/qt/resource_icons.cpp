#include "foundation/qt/resource_icons.h"

#include "foundation/lang_strings.h"
#include "foundation/record_text.h"

#include <QFileInfo>

#include <filesystem>

namespace {

struct IconFile {
    int id;
    const char* file;
};

// Resource id -> file in the icons folder. Add new icons here.
constexpr IconFile kIconFiles[] = {
    {101, "tab_mark_warning.svg"}, // tab image 2: the tab's page has check messages
    {102, "tab_mark_ok.svg"},      // tab image 1
    {113, "package_up.svg"},       // page canvas: back to the enclosing package
    {231, "splash_picture.svg"},   // the splash screen's picture
    {238, "picture_folder.svg"},   // go to the picture folder
    {239, "thumbnail_view.svg"},   // switch between list and thumbnail view
    {240, "list_entry_add.svg"},   // add a list entry
    {241, "list_entry_edit.svg"},  // edit the selected list entry
    {242, "list_entry_remove.svg"}, // remove the selected list entry
    {243, "browse_folder.svg"},    // browse for a folder (settings dialog)
    {248, "ok_tick.svg"},          // OK
    {249, "cancel_cross.svg"},     // Cancel
    {251, "apply_changes.svg"},    // Apply
    {252, "check_messages.svg"},   // check-message window
    {253, "element_list.svg"},     // element list and export summary windows
    {254, "blink_element.svg"},    // show the element on the page (blink)
};

std::string& icon_folder_override()
{
    static std::string folder;
    return folder;
}

} // namespace

void set_resource_icon_folder(const std::string& folder)
{
    icon_folder_override() = folder;
}

std::string chosen_resource_icon_folder()
{
    return icon_folder_override();
}

std::string resource_icon_folder()
{
    if (!icon_folder_override().empty())
        return icon_folder_override();
    std::error_code ec;
    const std::string program_folder = get_program_folder();
    if (!program_folder.empty()) {
        const std::filesystem::path beside_program = std::filesystem::path(program_folder) / "icons";
        if (std::filesystem::is_directory(beside_program, ec))
            return beside_program.string();
    }
    const std::string bundle = lang_bundle_folder();
    if (!bundle.empty())
        return (std::filesystem::path(bundle).parent_path() / "icons").string();
    return program_folder.empty() ? std::string() : (std::filesystem::path(program_folder) / "icons").string();
}

std::vector<int> resource_icon_ids()
{
    std::vector<int> ids;
    for (const IconFile& icon : kIconFiles)
        ids.push_back(icon.id);
    return ids;
}

std::string resource_icon_file(int id)
{
    for (const IconFile& icon : kIconFiles) {
        if (icon.id == id)
            return (std::filesystem::path(resource_icon_folder()) / icon.file).string();
    }
    return {};
}

QIcon resource_icon(int id)
{
    const std::string file = resource_icon_file(id);
    if (file.empty())
        return {};
    const QString path = QString::fromStdString(file);
    if (!QFileInfo(path).isFile())
        return {};
    return QIcon(path);
}
