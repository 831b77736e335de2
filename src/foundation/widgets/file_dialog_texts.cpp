#include "foundation/widgets/file_dialog_texts.h"

#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/dialog_text.h"

#include <QFileDialog>
#include <QLabel>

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
void name_lists(QFileDialog& dialog)
{
    const char* const lists[][2] = {{"sidebar", "places"}, {"listView", "listing"}, {"treeView", "listing"}};
    for (const auto& [list_name, key] : lists)
        if (auto* list = dialog.findChild<QWidget*>(QString::fromLatin1(list_name)); list != nullptr
                                                                                      && !qv::named_by_its_code(*list))
            list->setAccessibleName(dialog_text("file dialog", key));
}

} // namespace

void set_file_dialog_texts(QFileDialog& dialog)
{
    dialog.setLabelText(QFileDialog::LookIn, dialog_text("file dialog", "look_in"));
    dialog.setLabelText(QFileDialog::FileName, dialog_text("file dialog", "file_name"));
    dialog.setLabelText(QFileDialog::FileType, dialog_text("file dialog", "file_type"));
    dialog.setLabelText(QFileDialog::Reject, dialog_text("file dialog", "cancel"));
    link_labels(dialog);
    name_lists(dialog);
}
