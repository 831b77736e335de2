// A text typed into a property dialog and not yet applied, in the program as
// main() builds it, with its questions as Qt dialogs on an X server of the
// test's own: every command that would take the dialog's element off the page
// (an undo, a delete, a cut) and every way its page's window closes first
// asks whether to apply it, once.
// - Cancel runs nothing: the page, its undo steps, the paste list and the
//   dialog's text stay as they were.
// - No runs the command, and the typed text is gone with it.
// - Yes never loses it: it is in the element before the command's undo step,
//   so undoing a delete or a cut brings the element back with it; a page
//   closed after Yes and the save question's Yes holds it in its file. Yes to
//   an undo makes the edit an undo step of its own and the undo stops there:
//   the element keeps the text, and the next undo takes it back.
// The table runs for a label's dialog on the widget sample page and for a
// class's dialog on the class-diagram sample page.

#include "dialog_program.h"

#include "shell/command_ids.h"

#include "canvas/entity_command.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/x_test_main.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using shell_test::asks_to_apply;
using shell_test::DialogProgram;

// The dialog whose text is typed into: the page, the element (its id) and
// the field.
struct DialogCase {
    const char* name;
    bool classDiagram;
    const char* element;
    QLineEdit* (*field)(CDiagramPropertyDlg&);
};

QLineEdit* label_text(CDiagramPropertyDlg& dialog)
{
    auto* page = dynamic_cast<CUMLEntityLabelPage*>(
        dynamic_cast<CUMLEntityPropertyDialog&>(dialog).FindItemPage(CUMLEntityLabelPage::kPageKey));
    return page != nullptr ? page->TextEdit() : nullptr;
}

QLineEdit* class_name(CDiagramPropertyDlg& dialog)
{
    return dynamic_cast<CUMLClassPropertyDialog&>(dialog).NameEdit();
}

const DialogCase kDialogs[] = {
    {"Label", false, "QvbI1", label_text},
    {"Class", true, "QvbI2", class_name},
};

enum class Kind { Undo, Removal, Close };

enum class Command { UndoKey, UndoMenu, DeleteKey, CutMenu, ObjectCut, FileClose, CloseKey, CtrlF4, SystemMenuClose };

struct CommandCase {
    const char* name;
    Command command;
    Kind kind;
    // Whether the command puts the element into the paste list.
    bool cuts = false;
};

const CommandCase kCommands[] = {
    {"UndoByKey", Command::UndoKey, Kind::Undo},
    {"UndoFromTheMenu", Command::UndoMenu, Kind::Undo},
    {"DeleteKey", Command::DeleteKey, Kind::Removal},
    {"CutFromTheMenu", Command::CutMenu, Kind::Removal, true},
    {"CutFromTheElementsMenu", Command::ObjectCut, Kind::Removal, true},
    {"FileClose", Command::FileClose, Kind::Close},
    {"CloseKey", Command::CloseKey, Kind::Close},
    {"CtrlF4", Command::CtrlF4, Kind::Close},
    {"SystemMenuClose", Command::SystemMenuClose, Kind::Close},
};

struct AnswerCase {
    const char* name;
    QMessageBox::StandardButton button;
};

const AnswerCase kAnswers[] = {{"Yes", QMessageBox::Yes}, {"No", QMessageBox::No}, {"Cancel", QMessageBox::Cancel}};

using Case = std::tuple<DialogCase, CommandCase, AnswerCase>;

// What is typed at the end of the field.
const QString kTyped = QStringLiteral("XY");


// The program started on a copy of the dialog's sample page.
class EditLossProgram : public DialogProgram {
protected:
    explicit EditLossProgram(const DialogCase& dialog) : m_dialog(dialog) {}

    void StartOnThePage()
    {
        m_path = m_dialog.classDiagram ? m_folder.write("classes.qvb", qv_test::TempFolder::read(std::string(
                                                                            QV_SOURCE_DIR) + "/samples/pages/classes.qvb"))
                                       : CopyOfSample();
        m_file = qv_test::TempFolder::read(m_path);
        ASSERT_TRUE(Start({QString::fromStdString(m_path)}));
        ASSERT_TRUE(CloseSplash());
    }

    CUMLEntity* Element() { return Page()->FindEntityByName(m_dialog.element); }

    // Opens the element's dialog from the keyboard (the element selected,
    // then Ctrl+Enter on the canvas) and types at the end of its field.
    CDiagramPropertyDlg* OpenAndType()
    {
        CUMLEntity* element = Element();
        EXPECT_NE(element, nullptr);
        if (element == nullptr)
            return nullptr;
        Page()->SelectEntity(element);
        QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
        CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::GetShownDialog();
        EXPECT_TRUE(dialog != nullptr && dialog->GetEntity() == element) << "Ctrl+Enter opens the element's dialog";
        if (dialog == nullptr || dialog->GetEntity() != element)
            return nullptr;
        EXPECT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }))
            << "waited for the dialog to be active";
        QLineEdit* field = m_dialog.field(*dialog);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        qv_test::type(field, kTyped);
        EXPECT_TRUE(dialog->IsEdited());
        return dialog;
    }

    // The user clicks the page: the keys go to the canvas.
    void BackToThePage()
    {
        Frame().activateWindow();
        Editor()->setFocus();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }))
            << "waited for the main window to be active";
    }

    // A menu's item, chosen: the menu brings its items up to date as it opens.
    void Choose(unsigned id)
    {
        Frame().UpdateCommandUI();
        Frame().GetAction(id)->trigger();
    }

    void Give(Command command)
    {
        switch (command) {
        case Command::UndoKey:
            QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case Command::UndoMenu:
            Choose(ID_EDIT_UNDO);
            break;
        case Command::DeleteKey:
            QTest::keyClick(Editor(), Qt::Key_Delete);
            break;
        case Command::CutMenu:
            Choose(ID_EDIT_CUT);
            break;
        case Command::ObjectCut:
            // The command the element's own popup menu hands to the canvas.
            Editor()->OnCommand(CommandCut);
            break;
        case Command::FileClose:
            Choose(ID_FILE_CLOSE);
            break;
        case Command::CloseKey:
            QTest::keyClick(Editor(), Qt::Key_W, Qt::ControlModifier);
            break;
        case Command::CtrlF4:
            QTest::keyClick(Editor(), Qt::Key_F4, Qt::ControlModifier);
            break;
        case Command::SystemMenuClose: {
            QAction* close = nullptr;
            for (QAction* action : Frame().GetActiveChild()->systemMenu()->actions())
                if (action->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
                    close = action;
            ASSERT_NE(close, nullptr) << "the page window's system menu has no Close";
            close->trigger();
            break;
        }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int UndoSteps() { return Page()->IsUndoPossible(); }

    const DialogCase& m_dialog;
    qv_test::TempFolder m_folder{"qv-dialog-edit-loss"};
    std::string m_path;
    std::string m_file;
};

class DialogEditBeforeItIsLost : public EditLossProgram, public ::testing::TestWithParam<Case> {
protected:
    DialogEditBeforeItIsLost() : EditLossProgram(std::get<0>(GetParam())) {}
    void SetUp() override { StartOnThePage(); }
};

TEST_P(DialogEditBeforeItIsLost, AsksOnceAndTheAnswerDecides)
{
    const auto& [dialogCase, commandCase, answerCase] = GetParam();
    const QMessageBox::StandardButton answer = answerCase.button;

    CUMLEntity* element = Element();
    ASSERT_NE(element, nullptr);
    const std::string original = element->GetTitle();
    const std::string typed = original + kTyped.toStdString();
    ASSERT_EQ(m_file.find(typed), std::string::npos);
    // An undo step to take back: the element moved by a key.
    if (commandCase.kind == Kind::Undo) {
        Page()->SelectEntity(element);
        QTest::keyClick(Editor(), Qt::Key_Right);
    }
    const qv::Rect place = element->GetRect();
    CDiagramPropertyDlg* dialog = OpenAndType();
    ASSERT_NE(dialog, nullptr);
    BackToThePage();

    const int stepsBefore = UndoSteps();
    const bool modifiedBefore = Page()->CDiagramEntityContainer::IsModified();
    const int pasteBefore = Page()->ObjectsInPaste();
    const CDiagramEntity* pastedBefore = pasteBefore > 0 ? Page()->GetPasteData()->front().get() : nullptr;

    qv_test::ModalAnswer<QMessageBox> applyQuestion([&](QMessageBox& box) {
        EXPECT_TRUE(asks_to_apply(box)) << box.text().toStdString();
        box.button(answer)->click();
    });
    // The page's save question after Yes to closing it, answered Yes.
    qv_test::ModalAnswer<QMessageBox> saveQuestion;
    if (commandCase.kind == Kind::Close && answer == QMessageBox::Yes) {
        saveQuestion.Arm([&](QMessageBox& box) {
            EXPECT_FALSE(asks_to_apply(box)) << box.text().toStdString();
            EXPECT_EQ(Element()->GetTitle(), typed) << "the save question comes before the edit is applied";
            box.button(QMessageBox::Yes)->click();
        });
    } else {
        saveQuestion.ExpectNone();
    }
    Give(commandCase.command);
    EXPECT_EQ(applyQuestion.Seen(), 1) << "the question comes once";

    if (answer == QMessageBox::Cancel) {
        // Nothing ran.
        ASSERT_EQ(Frame().GetChildren().size(), 1u) << "the page closed";
        ASSERT_EQ(Element(), element);
        EXPECT_EQ(element->GetTitle(), original);
        EXPECT_EQ(element->GetRect(), place);
        EXPECT_EQ(UndoSteps(), stepsBefore);
        EXPECT_EQ(Page()->CDiagramEntityContainer::IsModified(), modifiedBefore);
        EXPECT_EQ(Page()->ObjectsInPaste(), pasteBefore);
        if (pasteBefore > 0) {
            EXPECT_EQ(Page()->GetPasteData()->front().get(), pastedBefore);
        }
        ASSERT_EQ(CDiagramPropertyDlg::GetShownDialog(), dialog);
        EXPECT_TRUE(dialog->IsEdited());
        EXPECT_EQ(dialogCase.field(*dialog)->text().toStdString(), typed);
        // The keys are the page's again, and the next time asks again: the
        // edit is still there.
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }))
            << "waited for the keys to come back to the main window";
        qv_test::ModalAnswer<QMessageBox> again([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
        Give(commandCase.command);
        EXPECT_EQ(again.Seen(), 1);
        return;
    }
    const bool yes = answer == QMessageBox::Yes;

    switch (commandCase.kind) {
    case Kind::Undo:
        if (yes) {
            // The edit became an undo step of its own; the undo stopped there.
            ASSERT_EQ(Element(), element);
            EXPECT_EQ(element->GetTitle(), typed);
            EXPECT_EQ(element->GetRect(), place) << "the undo went on past the edit";
            EXPECT_EQ(UndoSteps(), stepsBefore + 1);
            EXPECT_FALSE(dialog->IsEdited());
            // The next undo takes the edit back, asking nothing.
            Give(commandCase.command);
            ASSERT_NE(Element(), nullptr);
            EXPECT_EQ(Element()->GetTitle(), original);
            EXPECT_EQ(Element()->GetRect(), place);
            EXPECT_EQ(UndoSteps(), stepsBefore);
        } else {
            // The undo ran: the move is taken back, and the edit went with the element.
            ASSERT_NE(Element(), nullptr);
            EXPECT_EQ(Element()->GetTitle(), original);
            EXPECT_NE(Element()->GetRect(), place);
            EXPECT_EQ(UndoSteps(), stepsBefore - 1);
            EXPECT_FALSE(CDiagramPropertyDlg::IsShownDialogValid()) << "a dialog of an element that went is shown";
        }
        break;
    case Kind::Removal:
        EXPECT_EQ(Element(), nullptr) << "the element is still on the page";
        EXPECT_FALSE(CDiagramPropertyDlg::IsShownDialogValid()) << "a dialog of an element that went is shown";
        if (commandCase.cuts) {
            ASSERT_EQ(Page()->ObjectsInPaste(), 1);
            EXPECT_EQ(Page()->GetPasteData()->front()->GetTitle(), yes ? typed : original);
        }
        // Undone, the element comes back as the command found it.
        Frame().OnCommand(ID_EDIT_UNDO);
        ASSERT_NE(Element(), nullptr);
        EXPECT_EQ(Element()->GetTitle(), yes ? typed : original);
        break;
    case Kind::Close:
        EXPECT_TRUE(Frame().GetChildren().empty()) << "the page is still open";
        EXPECT_EQ(saveQuestion.Seen(), yes ? 1 : 0);
        const std::string file = qv_test::TempFolder::read(m_path);
        if (yes) {
            EXPECT_NE(file.find(typed), std::string::npos) << "the typed text is not in the saved page";
        } else {
            EXPECT_EQ(file, m_file) << "the page file changed";
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, DialogEditBeforeItIsLost,
                         ::testing::Combine(::testing::ValuesIn(kDialogs), ::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kAnswers)),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name +
                                    std::get<2>(p.param).name;
                         });

// No to closing the page leaves the edit as an end does: when the save
// question then keeps the page, the edit is still asked about.
class ClosingRefusedAfterNo : public EditLossProgram, public ::testing::Test {
protected:
    ClosingRefusedAfterNo() : EditLossProgram(kDialogs[0]) {}
    void SetUp() override { StartOnThePage(); }
};

TEST_F(ClosingRefusedAfterNo, KeepsTheEditAskedAbout)
{
    CUMLEntity* element = Element();
    ASSERT_NE(element, nullptr);
    // The page modified: closing it asks the save question.
    Page()->SelectEntity(element);
    QTest::keyClick(Editor(), Qt::Key_Right);
    CDiagramPropertyDlg* dialog = OpenAndType();
    ASSERT_NE(dialog, nullptr);
    BackToThePage();
    {
        qv_test::ModalAnswer<QMessageBox> applyQuestion([](QMessageBox& box) {
            EXPECT_TRUE(asks_to_apply(box)) << box.text().toStdString();
            box.button(QMessageBox::No)->click();
        });
        qv_test::ModalAnswer<QMessageBox> saveQuestion([](QMessageBox& box) {
            EXPECT_FALSE(asks_to_apply(box)) << box.text().toStdString();
            box.button(QMessageBox::Cancel)->click();
        });
        Give(Command::FileClose);
    }
    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    ASSERT_EQ(CDiagramPropertyDlg::GetShownDialog(), dialog);
    EXPECT_TRUE(dialog->IsEdited());

    qv_test::ModalAnswer<QMessageBox> again([](QMessageBox& box) {
        EXPECT_TRUE(asks_to_apply(box)) << box.text().toStdString();
        box.button(QMessageBox::Cancel)->click();
    });
    Give(Command::DeleteKey);
    EXPECT_EQ(again.Seen(), 1) << "the edit went unasked";
    EXPECT_EQ(Element(), element);
}

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "shell_dialog_edit_loss_test");
}
