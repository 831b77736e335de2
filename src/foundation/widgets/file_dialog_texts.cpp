#include "foundation/widgets/file_dialog_texts.h"

#include "foundation/widgets/dialog_text.h"

#include <QFileDialog>

void set_file_dialog_texts(QFileDialog& dialog)
{
    dialog.setLabelText(QFileDialog::LookIn, dialog_text("file dialog", "look_in"));
    dialog.setLabelText(QFileDialog::FileName, dialog_text("file dialog", "file_name"));
    dialog.setLabelText(QFileDialog::FileType, dialog_text("file dialog", "file_type"));
    dialog.setLabelText(QFileDialog::Reject, dialog_text("file dialog", "cancel"));
}
