// A text typed into the class, template, interface, package or link dialog
// and not yet applied, in the program as main() runs it on the class-diagram
// sample page, with its questions as Qt dialogs on an X server of the test's
// own: every way of ending the program (Ctrl+Q from the dialog, SIGTERM) and
// a move of the selection to another element first ask whether to apply it.
// Yes writes it into the element as OK would (the Apply button no longer
// enabled), so that the page saved at the end holds it; No drops it, and the
// page file stays as it was. A Cancel to the save question after Yes keeps
// the dialog open on what it showed, so that its OK writes the same again.

#include "class_page_program.h"

#include "shell/command_ids.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/x_test_main.h"
#include "uml/qt/ex_list_box.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "uml/qt/uml_symbol_property_dialogs.h"
#include "uml/uml_entity_class.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using shell_test::asks_to_apply;
using shell_test::ClassPageProgram;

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

class DialogEditAtTheEnd : public ClassPageProgram, public ::testing::TestWithParam<Case> {};

TEST_P(DialogEditAtTheEnd, AsksAndYesKeepsTheTypedTextInTheSavedPage)
{
    const auto& [dialogCase, answerCase] = GetParam();
    const bool yes = answerCase.answer == QMessageBox::Yes;
    const std::string before = SampleRecord(dialogCase.element);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.find(dialogCase.typed), std::string::npos);

    const int code = RunOnClassPage([&] {
        CDiagramPropertyDlg* dialog = OpenActiveDialog(dialogCase.element);
        ASSERT_NE(dialog, nullptr);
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
        WaitForTheEnd();
        EXPECT_EQ(applyQuestion.Seen(), 1) << "no question about the typed text";
    });
    EXPECT_EQ(code, 0);

    const std::string after = SavedRecord(dialogCase.element);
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

// ------------------------------------------------------------------ Yes, then Cancel

// The names of the class's members, in order.
std::vector<std::string> member_names(const CUMLEntityClass& cls)
{
    std::vector<std::string> names;
    for (int i = 0; i < cls.GetAttributeCount(); ++i)
        names.push_back(cls.GetAttribute(i)->name);
    for (int i = 0; i < cls.GetOperationCount(); ++i)
        names.push_back(cls.GetOperation(i)->name);
    return names;
}

// The names of the members the class dialog's lists show, in order.
std::vector<std::string> listed_members(const CUMLClassPropertyDialog& dialog)
{
    std::vector<std::string> lines;
    for (const CExListBox* list : {dialog.AttributeList(), dialog.OperationList()})
        for (int i = 0; i < list->GetCount(); ++i)
            lines.push_back(list->GetText(i).toStdString());
    return lines;
}

struct EndCase {
    const char* name;
    Way way;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class ApplyThenCancelTheEnd : public ClassPageProgram, public ::testing::TestWithParam<EndCase> {};

// An end asks about the name typed into Device's dialog: Yes writes it into
// the class, and the page's save question follows; Cancel there keeps the
// program running with the dialog open, and OK in the dialog then writes the
// dialog again. Device keeps its attribute and its operations, with the
// typed name, on the page and in the file saved at the end.
TEST_P(ApplyThenCancelTheEnd, OkAfterwardsKeepsTheClassMembers)
{
    const EndCase& c = GetParam();
    std::vector<std::string> members;
    const int code = RunOnClassPage([&] {
        CDiagramPropertyDlg* shown = OpenActiveDialog("QvbI1");
        ASSERT_NE(shown, nullptr);
        auto* dialog = dynamic_cast<CUMLClassPropertyDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        auto* device = dynamic_cast<CUMLEntityClass*>(dialog->GetEntity());
        ASSERT_NE(device, nullptr);
        members = member_names(*device);
        ASSERT_EQ(members.size(), 4u);
        const std::vector<std::string> lines = listed_members(*dialog);
        dialog->NameEdit()->setFocus();
        QTest::keyClick(dialog->NameEdit(), Qt::Key_End);
        qv_test::type(dialog->NameEdit(), QStringLiteral("XYZ"));

        {
            qv_test::ModalAnswer<QMessageBox> applyQuestion([&](QMessageBox& box) {
                EXPECT_TRUE(asks_to_apply(box)) << box.text().toStdString();
                box.button(QMessageBox::Yes)->click();
            });
            qv_test::ModalAnswer<QMessageBox> saveQuestion([&](QMessageBox& box) {
                EXPECT_FALSE(asks_to_apply(box)) << box.text().toStdString();
                box.button(QMessageBox::Cancel)->click();
            });
            if (c.way == Way::Signal) {
                ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
            }
            ASSERT_TRUE(qv_test::wait_until([&] {
                return (saveQuestion.Seen() == 1 && qv_test::open_modal_widget() == nullptr) ||
                       ::testing::Test::HasFailure();
            })) << "waited for the save question";
        }
        ASSERT_TRUE(Frame().isVisible()) << "Cancel ended the program";
        ASSERT_TRUE(dialog->isVisible()) << "the dialog closed";
        EXPECT_EQ(device->GetStoredTitle(), "DeviceXYZ") << "Yes did not apply the typed name";
        EXPECT_EQ(member_names(*device), members) << "Yes changed the members";
        EXPECT_EQ(listed_members(*dialog), lines) << "the dialog's lists changed";

        QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible()) << "OK left the dialog open";
        EXPECT_EQ(device->GetStoredTitle(), "DeviceXYZ");
        EXPECT_EQ(member_names(*device), members) << "OK wrote other members";

        const qv_test::ModalAnswer<QMessageBox> save([](QMessageBox& box) {
            EXPECT_FALSE(asks_to_apply(box)) << box.text().toStdString();
            box.button(QMessageBox::Yes)->click();
        });
        Frame().OnCommand(ID_APP_EXIT);
        WaitForTheEnd();
    });
    EXPECT_EQ(code, 0);

    const std::string after = SavedRecord("QvbI1");
    EXPECT_NE(after.find(",DeviceXYZ;"), std::string::npos) << after;
    for (const std::string& name : members)
        EXPECT_NE(after.find("|" + name + "|"), std::string::npos) << name << " is not in the saved page: " << after;
}

INSTANTIATE_TEST_SUITE_P(Ends, ApplyThenCancelTheEnd,
                         ::testing::Values(EndCase{"CtrlQ", Way::CtrlQ}, EndCase{"Sigterm", Way::Signal}),
                         [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "shell_diagram_dialog_edits_test");
}
