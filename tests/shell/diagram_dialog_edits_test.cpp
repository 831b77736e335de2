// A text typed into the class, template, interface, package or link dialog
// and not yet applied, in the program as main() runs it on the class-diagram
// sample page, with its questions as Qt dialogs on an X server of the test's
// own: every way of ending the program (Ctrl+Q from the dialog, SIGTERM) and
// a move of the selection to another element first ask whether to apply it.
// Yes writes it into the element as OK would (the Apply button no longer
// enabled), so that the page saved at the end holds it; No drops it, and the
// page file stays as it was.

#include "dialog_program.h"

#include "shell/command_ids.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "support/loop_deadline.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/signal_action.h"
#include "support/temp_folder.h"
#include "support/x_test_main.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "uml/qt/uml_symbol_property_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

using shell_test::DialogProgram;

// The element whose dialog is opened, its field the text is typed into, and
// the element the selection moves to.
struct DialogCase {
    const char* name;
    // The element's id on the page (DEF).
    const char* element;
    QLineEdit* (*field)(CDiagramPropertyDlg&);
    // What the element's text record holds after the typed "XYZ" was applied.
    const char* typed;
    const char* moveTo;
};

QLineEdit* class_name(CDiagramPropertyDlg& dialog)
{
    return dynamic_cast<CUMLClassPropertyDialog&>(dialog).NameEdit();
}

QLineEdit* symbol_name(CDiagramPropertyDlg& dialog)
{
    return dynamic_cast<CUMLSymbolPropertyDialog&>(dialog).NameEdit();
}

QLineEdit* link_title(CDiagramPropertyDlg& dialog)
{
    return dynamic_cast<CUMLLinkPropertyDialog&>(dialog).Page()->TitleEdit();
}

const DialogCase kDialogs[] = {
    {"Class", "QvbI1", class_name, ",DeviceXYZ;", "QvbI6"},
    {"Template", "QvbI4", class_name, ",QueueXYZ;", "QvbI6"},
    {"Interface", "QvbI3", symbol_name, "SHAPE#0,IControllerXYZ,", "QvbI6"},
    {"Package", "QvbI5", symbol_name, "SHAPE#0,DrivesXYZ,", "QvbI6"},
    {"Link", "QvbI9", link_title, ",commandsXYZ;", "QvbI6"},
};

enum class Way { CtrlQ, Signal, SelectionMove };

struct AnswerCase {
    const char* name;
    Way way;
    QMessageBox::StandardButton answer;
};

const AnswerCase kAnswers[] = {
    {"CtrlQYes", Way::CtrlQ, QMessageBox::Yes},
    {"CtrlQNo", Way::CtrlQ, QMessageBox::No},
    {"SigtermYes", Way::Signal, QMessageBox::Yes},
    {"SigtermNo", Way::Signal, QMessageBox::No},
    {"SelectionMoveYes", Way::SelectionMove, QMessageBox::Yes},
    {"SelectionMoveNo", Way::SelectionMove, QMessageBox::No},
};

using Case = std::tuple<DialogCase, AnswerCase>;

// Whether the question is the property dialog's, about its unapplied edits.
bool asks_to_apply(const QMessageBox& box)
{
    return box.text().toStdString().find(lang_text(22124).substr(2)) != std::string::npos;
}

class DialogEditAtTheEnd : public DialogProgram, public ::testing::TestWithParam<Case> {
protected:
    // The element's own record in a page file's text: its line.
    static std::string RecordOf(const std::string& file, const std::string& element)
    {
        const std::size_t id = file.find("DEF#0," + element + ",");
        if (id == std::string::npos)
            return {};
        const std::size_t start = file.rfind('\n', id) + 1;
        return file.substr(start, file.find('\n', id) - start);
    }

    CDiagramEntity* Element(const char* id)
    {
        CUMLEntityContainer* page = Page();
        for (int i = 0; CDiagramEntity* obj = page->GetAt(i); ++i)
            if (obj->GetName() == id)
                return obj;
        return nullptr;
    }

    // Opens the element's dialog as the user does from the keyboard: the
    // element selected (as the element list selects it), then Ctrl+Enter on
    // the canvas.
    CDiagramPropertyDlg* OpenDialog(const char* id)
    {
        CDiagramEntity* element = Element(id);
        if (element == nullptr)
            return nullptr;
        Page()->SelectEntity(element);
        QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
        CDiagramPropertyDlg* dialog =
            CDiagramPropertyDlg::IsShownDialogValid() ? CDiagramPropertyDlg::GetShownDialog() : nullptr;
        return dialog != nullptr && dialog->GetEntity() == element ? dialog : nullptr;
    }

    const qv_test::ScopedSetting<struct sigaction> m_term = qv_test::scoped_signal_handler(SIGTERM, SIG_DFL);
    qv_test::TempFolder m_folder{"qv-dialog-edits"};
};

TEST_P(DialogEditAtTheEnd, AsksAndYesKeepsTheTypedTextInTheSavedPage)
{
    const auto& [dialogCase, answerCase] = GetParam();
    const bool yes = answerCase.answer == QMessageBox::Yes;
    const std::string path = m_folder.write(
        "classes.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
    const std::string before = RecordOf(qv_test::TempFolder::read(path), dialogCase.element);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.find(dialogCase.typed), std::string::npos);

    std::optional<qv_test::LoopDeadline> deadline;
    const int code = RunProgram({QString::fromStdString(path)}, [&] {
        deadline.emplace();
        const auto act = [&] {
            // The splash hands the keys to the main window as it closes.
            ASSERT_TRUE(CloseSplash()) << "the splash closes";
            CDiagramPropertyDlg* dialog = OpenDialog(dialogCase.element);
            ASSERT_NE(dialog, nullptr) << "Ctrl+Enter opens the element's dialog";
            ASSERT_FALSE(Frame().GetActiveDocument()->IsModified()) << "opening the dialog changed the page";
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }))
                << "waited for the dialog to be active";
            QLineEdit* field = dialogCase.field(*dialog);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_End);
            qv_test::type(field, QStringLiteral("XYZ"));

            qv_test::ModalAnswer<QMessageBox> applyQuestion([&](QMessageBox& box) {
                EXPECT_TRUE(asks_to_apply(box)) << box.text().toStdString();
                box.button(answerCase.answer)->click();
            });
            // After Yes the page is modified: its save question, answered Yes.
            qv_test::ModalAnswer<QMessageBox> saveQuestion;
            if (yes && answerCase.way != Way::SelectionMove) {
                saveQuestion.Arm([&](QMessageBox& box) {
                    EXPECT_FALSE(asks_to_apply(box)) << box.text().toStdString();
                    EXPECT_FALSE(dialog->GetApplyButton()->isEnabled()) << "Apply still enabled once applied";
                    box.button(QMessageBox::Yes)->click();
                });
            } else {
                saveQuestion.ExpectNone();
            }
            switch (answerCase.way) {
            case Way::CtrlQ:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
                break;
            case Way::Signal:
                ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
                break;
            case Way::SelectionMove: {
                CDiagramEntity* other = Element(dialogCase.moveTo);
                ASSERT_NE(other, nullptr);
                Page()->SelectEntity(other);
                EXPECT_EQ(applyQuestion.Seen(), 1);
                if (yes) {
                    EXPECT_FALSE(dialog->GetApplyButton()->isEnabled()) << "Apply still enabled once applied";
                }
                EXPECT_FALSE(dialog->IsEdited());
                EXPECT_EQ(Frame().GetActiveDocument()->IsModified(), yes);
                EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog()->GetEntity(), other)
                    << "the dialog moves to the selected element";
                // The page saved when the edit made it modified.
                if (yes) {
                    ASSERT_TRUE(Frame().GetActiveDocument()->OnFileSave());
                }
                Frame().OnCommand(ID_APP_EXIT);
                return;
            }
            }
            EXPECT_TRUE(qv_test::wait_until([&] { return !Frame().isVisible() || ::testing::Test::HasFailure(); }))
                << "waited for the program's end";
            EXPECT_EQ(applyQuestion.Seen(), 1) << "no question about the typed text";
        };
        act();
        // A case that has failed does not wait for an end that may not come.
        if (::testing::Test::HasFailure() && Frame().isVisible())
            QCoreApplication::exit(1);
    });
    EXPECT_FALSE(deadline && deadline->Passed()) << "the program still ran long after the case began";
    EXPECT_EQ(code, 0);

    const std::string after = RecordOf(qv_test::TempFolder::read(path), dialogCase.element);
    if (yes) {
        EXPECT_NE(after.find(dialogCase.typed), std::string::npos) << "the typed text is not in the saved page: " << after;
    } else {
        EXPECT_EQ(after, before) << "the typed text reached the page file";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogEditAtTheEnd,
                         ::testing::Combine(::testing::ValuesIn(kDialogs), ::testing::ValuesIn(kAnswers)),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name;
                         });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "shell_diagram_dialog_edits_test");
}
