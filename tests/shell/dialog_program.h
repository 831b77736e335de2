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
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

#include <functional>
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

    // Save As over a page file that exists in the test's folder: the replace
    // question (over the file dialog) answered by `replace`; once it is gone, `afterwards` with the
    // file dialog, which is then cancelled.
    void SaveAsOverAnExistingPage(const std::function<void(QMessageBox&, QFileDialog&)>& replace,
                                  const std::function<void(QFileDialog&)>& afterwards)
    {
        const std::string existing = Files().write("existing.qvb", "page");
        qv::FileChoice choice;
        choice.caption = "Save As";
        choice.start = Files().path();
        choice.filter = "Pages (*.qvb)";
        choice.for_saving = true;
        qv_test::ModalAnswer<QFileDialog> saving([&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(existing));
            qv_test::ModalAnswer<QMessageBox> replaced([&](QMessageBox& box) { replace(box, dialog); });
            // As its Save button does (QFileDialog's own is not public).
            static_cast<QDialog&>(dialog).accept();
            EXPECT_EQ(replaced.Seen(), 1);
            afterwards(dialog);
            dialog.reject();
        });
        EXPECT_FALSE(qv::user_messages().choose_file(choice).has_value());
        EXPECT_EQ(saving.Seen(), 1);
    }

private:
    qv::QtDialogMessages m_dialogs;
    qv::ScopedUserMessages m_useDialogs{m_dialogs};
    qv_test::ModalAnswer<QDialog> m_noOtherDialog;
};

} // namespace shell_test
