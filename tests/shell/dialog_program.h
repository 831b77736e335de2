#pragma once
// The main program started in a test as main() makes it: its messages and
// questions are Qt dialogs, and a dialog that the case does not answer fails
// the case and is rejected, so that none holds the tests up.

#include "shell_fixture.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "support/modal_answer.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>

#include <string>

namespace shell_test {

// Whether the question is the property dialog's, about its unapplied edits.
inline bool asks_to_apply(const QMessageBox& box)
{
    return box.text().toStdString().find(lang_text(22124).substr(2)) != std::string::npos;
}

class DialogProgram : public ShellProgram {
public:
    DialogProgram() { m_noOtherDialog.ExpectNone(); }

    // Chooses the item of the main window's menu, as the user does.
    void Choose(const char* menu, unsigned command)
    {
        QMenu* shown = Frame().GetMenu(menu);
        ASSERT_NE(shown, nullptr) << menu;
        emit shown->aboutToShow();
        for (QAction* item : shown->actions()) {
            if (item->data().toUInt() == command) {
                ASSERT_TRUE(item->isEnabled()) << menu << " " << command;
                item->trigger();
                return;
            }
        }
        FAIL() << "no item " << command << " in the menu " << menu;
    }

private:
    qv::QtDialogMessages m_dialogs;
    qv::ScopedUserMessages m_useDialogs{m_dialogs};
    qv_test::ModalAnswer<QDialog> m_noOtherDialog;
};

} // namespace shell_test
