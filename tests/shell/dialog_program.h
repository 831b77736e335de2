#pragma once
// The main program started in a test as main() makes it: its messages and
// questions are Qt dialogs, and a dialog that the case does not answer fails
// the case and is rejected, so that none holds the tests up.

#include "shell_fixture.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "support/modal_answer.h"

#include <QDialog>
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

private:
    qv::QtDialogMessages m_dialogs;
    qv::ScopedUserMessages m_useDialogs{m_dialogs};
    qv_test::ModalAnswer<QDialog> m_noOtherDialog;
};

} // namespace shell_test
