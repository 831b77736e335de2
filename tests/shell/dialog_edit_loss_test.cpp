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
// class's dialog on the class-diagram sample page, with that page alone and
// with the other sample page open beside it.
//
// With two pages there is still one shown dialog, and only it is asked about:
// - a command on the other page (an undo, a delete, a cut, closing it) asks
//   nothing, and the dialog keeps its edit, to be asked about when its own
//   page closes;
// - an element of the other page selected (clicked, picked from its element
//   list) or its dialog opened asks about the edit first: Yes applies it, No
//   drops it, and the dialog hides for the element's own; Cancel keeps the
//   dialog with its edit, and the element's dialog does not show.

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
#include "support/widget_events.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "webexport/qt/element_list_dlg.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using shell_test::asks_to_apply;
using shell_test::DialogProgram;

// The dialog whose text is typed into: the page, the element (its id) and
// the field; and the element of the other sample page that the commands
// there work on.
struct DialogCase {
    const char* name;
    bool classDiagram;
    const char* element;
    QLineEdit* (*field)(CDiagramPropertyDlg&);
    const char* otherElement;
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
    // The other page's elements: the class Device, the sample's monitor.
    {"Label", false, "QvbI1", label_text, "QvbI1"},
    {"Class", true, "QvbI2", class_name, "QvbI2"},
};

// Whether the other sample page is open beside the dialog's.
struct PagesCase {
    const char* name;
    bool two;
};

const PagesCase kPages[] = {{"", false}, {"BesideAnotherPage", true}};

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

using Case = std::tuple<DialogCase, PagesCase, CommandCase, AnswerCase>;

// What is typed at the end of the field.
const QString kTyped = QStringLiteral("XY");


// The program started on a copy of the dialog's sample page.
class EditLossProgram : public DialogProgram {
protected:
    explicit EditLossProgram(const DialogCase& dialog) : m_dialog(dialog) {}

    void StartOnThePage()
    {
        m_path = CopyOfPage(m_dialog.classDiagram);
        m_file = qv_test::TempFolder::read(m_path);
        ASSERT_TRUE(Start({QString::fromStdString(m_path)}));
        ASSERT_TRUE(CloseSplash());
    }

    // A copy of the class-diagram sample page or of the widget one.
    std::string CopyOfPage(bool classDiagram)
    {
        return classDiagram ? m_folder.write("classes.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) +
                                                                                      "/samples/pages/classes.qvb"))
                            : CopyOfSample();
    }

    // The other sample page opened as File › Open does; it is the active one.
    void OpenTheOtherPage()
    {
        m_otherPath = CopyOfPage(!m_dialog.classDiagram);
        ASSERT_NE(App().OpenDocumentFile(m_otherPath), nullptr);
        ASSERT_EQ(Frame().GetChildren().size(), 2u);
        ASSERT_NE(Frame().FindPage(m_otherPath), nullptr);
    }

    // The page's window made the active one, as Window › 1 does, with the keys
    // on its canvas.
    void GoToPage(const std::string& path)
    {
        CChildFrame* window = Frame().FindPage(path);
        ASSERT_NE(window, nullptr) << path << " is not open";
        Frame().GetMdiArea()->setActiveSubWindow(window);
        ASSERT_EQ(Frame().GetActiveChild(), window);
        BackToThePage();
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
    std::string m_otherPath;
};

// The property dialogs on the screen, of every page.
int shown_property_dialogs()
{
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<CDiagramPropertyDlg*>(window) != nullptr && window->isVisible())
            ++shown;
    return shown;
}

class DialogEditBeforeItIsLost : public EditLossProgram, public ::testing::TestWithParam<Case> {
protected:
    DialogEditBeforeItIsLost() : EditLossProgram(std::get<0>(GetParam())) {}
    void SetUp() override
    {
        StartOnThePage();
        if (std::get<1>(GetParam()).two) {
            OpenTheOtherPage();
            GoToPage(m_path);
        }
    }
};

TEST_P(DialogEditBeforeItIsLost, AsksOnceAndTheAnswerDecides)
{
    const auto& [dialogCase, pagesCase, commandCase, answerCase] = GetParam();
    const QMessageBox::StandardButton answer = answerCase.button;
    const std::size_t pages = pagesCase.two ? 2 : 1;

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
        ASSERT_EQ(Frame().GetChildren().size(), pages) << "the page closed";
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
        EXPECT_EQ(Frame().FindPage(m_path), nullptr) << "the page is still open";
        EXPECT_EQ(Frame().GetChildren().size(), pages - 1);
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
                         ::testing::Combine(::testing::ValuesIn(kDialogs), ::testing::ValuesIn(kPages),
                                            ::testing::ValuesIn(kCommands), ::testing::ValuesIn(kAnswers)),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name +
                                    std::get<2>(p.param).name + std::get<3>(p.param).name;
                         });

// ------------------------------------------------------------------ two pages

// The dialog's page and the other sample page open; on the other page its
// element selected (and, for an undo, moved by a key first). Then the edit
// typed into the dialog, and the other page made the active one again.
class TwoPagesProgram : public EditLossProgram {
protected:
    explicit TwoPagesProgram(const DialogCase& dialog) : EditLossProgram(dialog) {}

    void StartWithTheEditBesideTheOtherPage(bool moveOtherElement)
    {
        ASSERT_NO_FATAL_FAILURE(StartOnThePage());
        ASSERT_NO_FATAL_FAILURE(OpenTheOtherPage());
        ASSERT_NE(OtherElement(), nullptr);
        Page()->SelectEntity(OtherElement());
        if (moveOtherElement)
            QTest::keyClick(Editor(), Qt::Key_Right);
        ASSERT_NO_FATAL_FAILURE(GoToPage(m_path));
        ASSERT_NE(Element(), nullptr);
        m_original = Element()->GetTitle();
        m_typed = m_original + kTyped.toStdString();
        m_dialogShown = OpenAndType();
        ASSERT_NE(m_dialogShown, nullptr);
        ASSERT_NO_FATAL_FAILURE(GoToPage(m_otherPath));
    }

    // The other page's element, found on the active page.
    CUMLEntity* OtherElement() { return Page()->FindEntityByName(m_dialog.otherElement); }

    // The dialog is shown as it was, with the typed text not yet applied.
    void ExpectTheEditKept()
    {
        EXPECT_EQ(shown_property_dialogs(), 1);
        ASSERT_EQ(CDiagramPropertyDlg::GetShownDialog(), m_dialogShown);
        EXPECT_TRUE(m_dialogShown->isVisible());
        EXPECT_TRUE(m_dialogShown->IsEdited());
        EXPECT_EQ(m_dialog.field(*m_dialogShown)->text().toStdString(), m_typed);
    }

    // Closing the dialog's page asks about the edit, once.
    void ExpectTheClosingOfItsPageToAsk()
    {
        ASSERT_NO_FATAL_FAILURE(GoToPage(m_path));
        qv_test::ModalAnswer<QMessageBox> question([](QMessageBox& box) {
            EXPECT_TRUE(asks_to_apply(box)) << box.text().toStdString();
            box.button(QMessageBox::Cancel)->click();
        });
        Give(Command::FileClose);
        EXPECT_EQ(question.Seen(), 1) << "the edit went unasked";
        EXPECT_NE(Frame().FindPage(m_path), nullptr);
    }

    CDiagramPropertyDlg* m_dialogShown = nullptr;
    std::string m_original;
    std::string m_typed;
};

using OtherPageCase = std::tuple<DialogCase, CommandCase>;

class CommandOnTheOtherPage : public TwoPagesProgram, public ::testing::TestWithParam<OtherPageCase> {
protected:
    CommandOnTheOtherPage() : TwoPagesProgram(std::get<0>(GetParam())) {}
};

TEST_P(CommandOnTheOtherPage, AsksNothingAndTheEditStaysAskedAbout)
{
    const CommandCase& commandCase = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(StartWithTheEditBesideTheOtherPage(commandCase.kind == Kind::Undo));
    CUMLEntity* other = OtherElement();
    const qv::Rect place = other->GetRect();

    qv_test::ModalAnswer<QMessageBox> noQuestion;
    noQuestion.ExpectNone();
    Give(commandCase.command);

    // The command ran on its page.
    switch (commandCase.kind) {
    case Kind::Undo:
        ASSERT_NE(OtherElement(), nullptr);
        EXPECT_NE(OtherElement()->GetRect(), place) << "the move was not undone";
        break;
    case Kind::Removal:
        EXPECT_EQ(OtherElement(), nullptr) << "the element is still on the page";
        break;
    case Kind::Close:
        EXPECT_EQ(Frame().FindPage(m_otherPath), nullptr) << "the page is still open";
        EXPECT_EQ(Frame().GetChildren().size(), 1u);
        break;
    }
    ExpectTheEditKept();
    ExpectTheClosingOfItsPageToAsk();
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandOnTheOtherPage,
                         ::testing::Combine(::testing::ValuesIn(kDialogs), ::testing::ValuesIn(kCommands)),
                         [](const ::testing::TestParamInfo<OtherPageCase>& p) {
                             return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name;
                         });

// A click on the other page's empty canvas selects nothing there: the dialog
// stays with its element and asks nothing.
class EmptyCanvasOfTheOtherPage : public TwoPagesProgram, public ::testing::TestWithParam<DialogCase> {
protected:
    EmptyCanvasOfTheOtherPage() : TwoPagesProgram(GetParam()) {}
};

TEST_P(EmptyCanvasOfTheOtherPage, ClickedLeavesTheDialogAndAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheEditBesideTheOtherPage(false));
    ASSERT_EQ(Editor()->GetSelectCount(), 1);
    qv_test::ModalAnswer<QMessageBox> noQuestion;
    noQuestion.ExpectNone();
    // Above and left of every element of both sample pages.
    qv_test::mouse_click(Editor()->viewport(), {5, 5});
    EXPECT_EQ(Editor()->GetSelectCount(), 0);
    ExpectTheEditKept();
    ExpectTheClosingOfItsPageToAsk();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EmptyCanvasOfTheOtherPage, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& p) { return std::string(p.param.name); });

// How the user comes to the other page's element.
enum class Way { Click, ElementList, OpenByKeys };

struct WayCase {
    const char* name;
    Way way;
};

const WayCase kWays[] = {
    {"ClickedOnTheCanvas", Way::Click},
    {"PickedFromTheElementList", Way::ElementList},
    // Selected before the edit; its dialog opened by Ctrl+Enter.
    {"ItsDialogOpenedByKeys", Way::OpenByKeys},
};

using SelectionCase = std::tuple<DialogCase, WayCase, AnswerCase>;

class SelectionOnTheOtherPage : public TwoPagesProgram, public ::testing::TestWithParam<SelectionCase> {
protected:
    SelectionOnTheOtherPage() : TwoPagesProgram(std::get<0>(GetParam())) {}

    void Select(Way way)
    {
        CUMLEntity* other = OtherElement();
        switch (way) {
        case Way::Click: {
            qv::Rect place = other->GetRect();
            Editor()->VirtualToScreen(place);
            qv_test::mouse_click(Editor()->viewport(),
                                 {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
            break;
        }
        case Way::ElementList: {
            Frame().OnCommand(ID_SHOW_ELEMENT_LIST);
            CSeznamDlg* list = find_element_list_window(*Page());
            ASSERT_NE(list, nullptr);
            QTableWidget& table = *list->List();
            int row = 0;
            while (row < table.rowCount() &&
                   (list->RowRecord(row) == nullptr || list->RowRecord(row)->entity != other))
                ++row;
            ASSERT_LT(row, table.rowCount()) << "the element is not in the list";
            qv_test::mouse_click(table.viewport(), table.visualItemRect(table.item(row, 0)).center());
            break;
        }
        case Way::OpenByKeys:
            QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
            break;
        }
    }
};

TEST_P(SelectionOnTheOtherPage, AsksFirstAndOneDialogStays)
{
    const auto& [dialogCase, wayCase, answerCase] = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithTheEditBesideTheOtherPage(false));
    if (wayCase.way != Way::OpenByKeys)
        Page()->UnselectAll();
    CUMLEntity* other = OtherElement();

    qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
        EXPECT_TRUE(asks_to_apply(box)) << box.text().toStdString();
        EXPECT_EQ(shown_property_dialogs(), 1) << "a second dialog shows before the answer";
        ASSERT_NE(box.button(answerCase.button), nullptr) << "the question has no " << answerCase.name;
        box.button(answerCase.button)->click();
    });
    ASSERT_NO_FATAL_FAILURE(Select(wayCase.way));
    EXPECT_EQ(question.Seen(), 1);
    EXPECT_TRUE(other->IsSelected());

    EXPECT_EQ(shown_property_dialogs(), 1);
    if (answerCase.button == QMessageBox::Cancel) {
        ExpectTheEditKept();
        ExpectTheClosingOfItsPageToAsk();
        return;
    }
    // The dialog went to the other page's element.
    ASSERT_NE(CDiagramPropertyDlg::GetShownDialog(), nullptr);
    EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog()->GetEntity(), other);
    EXPECT_FALSE(m_dialogShown->isVisible());
    CUMLEntity* element = Frame().FindPage(m_path)->GetDocument()->GetPage()->FindEntityByName(dialogCase.element);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetTitle(), answerCase.button == QMessageBox::Yes ? m_typed : m_original);
}

INSTANTIATE_TEST_SUITE_P(Ways, SelectionOnTheOtherPage,
                         ::testing::Combine(::testing::ValuesIn(kDialogs), ::testing::ValuesIn(kWays),
                                            ::testing::ValuesIn(kAnswers)),
                         [](const ::testing::TestParamInfo<SelectionCase>& p) {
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
