/*
 * Builds dialog buttons whose captions come from the dialog's bundle section by numeric id, and
 * whose object names are that id. For example, dialog_section(251) gives "dialog 251", and id 1
 * there captions OK.
 */
#include "shell/dialog_buttons.h"

#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"

#include <QDialog>
#include <QPushButton>

std::string dialog_section(int dialog_id)
{
    return "dialog " + std::to_string(dialog_id);
}

QPushButton* add_dialog_button(QDialogButtonBox* box, const std::string& section, int id,
                               QDialogButtonBox::ButtonRole role)
{
    QPushButton* button = box->addButton(dialog_text(section, std::to_string(id)), role);
    button->setObjectName(QString::number(id));
    return button;
}

QDialogButtonBox* make_ok_cancel_box(QDialog* dialog, const std::string& section, bool cancel)
{
    auto* box = new QDialogButtonBox(dialog);
    // OK takes id 1 and Cancel id 2. The box's accepted and rejected signals end the dialog, so
    // callers need not connect them.
    qv::take_enter_as_ok(dialog, add_dialog_button(box, section, 1, QDialogButtonBox::AcceptRole));
    if (cancel)
        add_dialog_button(box, section, 2, QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}
