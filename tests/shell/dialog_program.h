#pragma once
// The main program started in a test as main() makes it: its messages and
// questions are Qt dialogs, and a dialog that the case does not answer fails
// the case and is rejected, so that none holds the tests up.

#include "shell_fixture.h"

#include "foundation/user_messages.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "support/modal_answer.h"

#include <QDialog>

namespace shell_test {

class DialogProgram : public ShellProgram {
public:
    DialogProgram() { m_noOtherDialog.ExpectNone(); }

private:
    qv::QtDialogMessages m_dialogs;
    qv::ScopedUserMessages m_useDialogs{m_dialogs};
    qv_test::ModalAnswer<QDialog> m_noOtherDialog;
};

} // namespace shell_test
