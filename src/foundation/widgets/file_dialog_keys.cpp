#include "foundation/widgets/file_dialog_keys.h"

#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/tab_chain.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>

void qv::take_file_dialog_keys(QFileDialog& dialog)
{
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        // Enter presses the focused button, else the file dialog's own accepting button.
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                take_enter_as_ok(&dialog, button);
        // The box hands its focus to its first button; left behind its buttons
        // in the Tab chain, it would take Tab from the last control back to that
        // button instead of on to the first control.
        buttons->setFocusProxy(nullptr);
    }
    order_tab_chain(&dialog);
}
