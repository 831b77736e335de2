#include "foundation/widgets/file_dialog_texts.h"

#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/dialog_text.h"

#include <QFileDialog>
#include <QLabel>

#include <utility>

namespace {

// Qt's widget form names its parts; a label without a buddy is linked to its field.
void link_labels(QFileDialog& dialog)
{
    const char* const pairs[][2] = {
        {"lookInLabel", "lookInCombo"}, {"fileNameLabel", "fileNameEdit"}, {"fileTypeLabel", "fileTypeCombo"}};
    for (const auto& [label_name, field_name] : pairs) {
        auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(label_name));
        auto* field = dialog.findChild<QWidget*>(QString::fromLatin1(field_name));
        if (label != nullptr && field != nullptr && label->buddy() == nullptr)
            label->setBuddy(field);
    }
}

// The list of places and the listing (as a list or as a table) show no
// label; as a window's lists both would be called by its title.
void name_lists(QFileDialog& dialog, const FileDialogTexts& texts)
{
    const std::pair<const char*, const QString*> lists[] = {
        {"sidebar", &texts.places}, {"listView", &texts.listing}, {"treeView", &texts.listing}};
    for (const auto& [list_name, name] : lists)
        if (auto* list = dialog.findChild<QWidget*>(QString::fromLatin1(list_name)); list != nullptr
                                                                                      && !qv::named_by_its_code(*list))
            list->setAccessibleName(*name);
}

} // namespace

FileDialogTexts bundle_file_dialog_texts()
{
    const auto text = [](const char* key) { return dialog_text("file dialog", key); };
    return {text("look_in"), text("file_name"), text("file_type"), text("cancel"), text("places"), text("listing")};
}

void set_file_dialog_texts(QFileDialog& dialog, const FileDialogTexts& texts)
{
    dialog.setLabelText(QFileDialog::LookIn, texts.look_in);
    dialog.setLabelText(QFileDialog::FileName, texts.file_name);
    dialog.setLabelText(QFileDialog::FileType, texts.file_type);
    dialog.setLabelText(QFileDialog::Reject, texts.cancel);
    link_labels(dialog);
    name_lists(dialog, texts);
}

void set_file_dialog_texts(QFileDialog& dialog)
{
    set_file_dialog_texts(dialog, bundle_file_dialog_texts());
}
