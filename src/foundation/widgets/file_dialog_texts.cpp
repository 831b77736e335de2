#include "foundation/widgets/file_dialog_texts.h"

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

} // namespace

void set_file_dialog_texts(QFileDialog& dialog)
{
    dialog.setLabelText(QFileDialog::LookIn, dialog_text("file dialog", "look_in"));
    dialog.setLabelText(QFileDialog::FileName, dialog_text("file dialog", "file_name"));
    dialog.setLabelText(QFileDialog::FileType, dialog_text("file dialog", "file_type"));
    dialog.setLabelText(QFileDialog::Reject, dialog_text("file dialog", "cancel"));
    link_labels(dialog);
}
