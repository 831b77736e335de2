// The edits made through the buttons and lists of the class-diagram dialogs,
// in the program as main() runs it on the class-diagram sample page (part of
// the program of diagram_dialog_edits_test.cpp): a member added, edited,
// deleted or dragged to another place, the class's properties, a shape's or
// a link's font and a shape's colour, each through the dialog's own controls
// and the dialogs they open, answered as the user answers them. Each counts
// as an edit not yet applied (Apply enabled), so Ctrl+Q asks whether to apply
// it: Yes writes it into the page saved at the end (where the page file holds
// it), No leaves the page file as it was.

#include "class_page_program.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/qt/qcolor_value.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "uml/qt/class_attribute_property_dialog.h"
#include "uml/qt/class_operation_property_dialog.h"
#include "uml/qt/ex_list_box.h"
#include "uml/qt/property_list_editor_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "uml/qt/uml_shape_property_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using shell_test::asks_to_apply;
using shell_test::ClassPageProgram;

// Whether an element's record in a page file shows the edit.
using Shows = std::function<bool(const std::string& record)>;

Shows holds(const std::string& text)
{
    return [text](const std::string& record) { return record.find(text) != std::string::npos; };
}

Shows lacks(const std::string& text)
{
    return [text](const std::string& record) { return record.find(text) == std::string::npos; };
}

// The first text comes before the second.
Shows in_order(const std::string& first, const std::string& second)
{
    return [first, second](const std::string& record) {
        const std::size_t a = record.find(first);
        const std::size_t b = record.find(second);
        return a != std::string::npos && b != std::string::npos && a < b;
    };
}

CUMLClassPropertyDialog& class_dialog(CDiagramPropertyDlg& dialog)
{
    return dynamic_cast<CUMLClassPropertyDialog&>(dialog);
}

// The class dialog's buttons by their command.
constexpr int kPropertiesButton = 142;
constexpr int kAddAttributeButton = 163;
constexpr int kAddOperationButton = 164;

void click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// The centre of a list's line, in its viewport.
QPoint line_centre(CExListBox* list, int line)
{
    return list->visualItemRect(list->item(line)).center();
}

// The dialog's OK button of its button box.
void press_ok(QDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

// Types the name and the type of a member into its dialog, then Enter (OK).
template <class MemberDialog>
void fill_in(MemberDialog& member, QLineEdit* type, const QString& name, const QString& typeText)
{
    qv_test::retype(member.NameEdit(), name);
    qv_test::retype(type, typeText);
    QTest::keyClick(type, Qt::Key_Return);
}

// ------------------------------------------------------------------ the edits

// Add attribute…: a new attribute m_added of type int.
Shows add_attribute(CDiagramPropertyDlg& dialog)
{
    const qv_test::ModalAnswer<CClassAttributePropertyDialog> member([](CClassAttributePropertyDialog& d) {
        fill_in(d, d.TypeEdit(), QStringLiteral("m_added"), QStringLiteral("int"));
    });
    click(class_dialog(dialog).Button(kAddAttributeButton));
    EXPECT_EQ(member.Seen(), 1);
    return holds("|m_added|int|");
}

// Add operation…: a new operation Reset returning bool.
Shows add_operation(CDiagramPropertyDlg& dialog)
{
    const qv_test::ModalAnswer<CClassOperationPropertyDialog> member([](CClassOperationPropertyDialog& d) {
        fill_in(d, d.ReturnTypeEdit(), QStringLiteral("Reset"), QStringLiteral("bool"));
    });
    click(class_dialog(dialog).Button(kAddOperationButton));
    EXPECT_EQ(member.Seen(), 1);
    return holds("|Reset|bool|");
}

// A double click on the attribute m_name, renamed m_label in its dialog.
Shows edit_member(CDiagramPropertyDlg& dialog)
{
    CExListBox* list = class_dialog(dialog).AttributeList();
    EXPECT_EQ(list->GetText(0).toStdString(), "#m_name:std::string");
    const qv_test::ModalAnswer<CClassAttributePropertyDialog> member([](CClassAttributePropertyDialog& d) {
        EXPECT_EQ(d.NameEdit()->text().toStdString(), "m_name");
        qv_test::retype(d.NameEdit(), QStringLiteral("m_label"));
        QTest::keyClick(d.NameEdit(), Qt::Key_Return);
    });
    qv_test::mouse_double_click(list->viewport(), line_centre(list, 0));
    EXPECT_EQ(member.Seen(), 1);
    return holds("|m_label|std::string|");
}

// The operation Stop clicked, Delete, and Yes to the question.
Shows delete_member(CDiagramPropertyDlg& dialog)
{
    CExListBox* list = class_dialog(dialog).OperationList();
    EXPECT_EQ(list->GetText(2).toStdString(), "+Stop(  )");
    qv_test::mouse_click(list->viewport(), line_centre(list, 2));
    EXPECT_EQ(list->GetCurSel(), 2);
    const qv_test::ModalAnswer<QMessageBox> question([](QMessageBox& box) {
        EXPECT_FALSE(asks_to_apply(box)) << box.text().toStdString();
        box.button(QMessageBox::Yes)->click();
    });
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(question.Seen(), 1);
    EXPECT_EQ(list->GetCount(), 2);
    return lacks("|Stop|");
}

// Properties…: the property author=ann typed in and Enter (Add and close).
Shows edit_properties(CDiagramPropertyDlg& dialog)
{
    const qv_test::ModalAnswer<CPropertyListEditorDialog> editor([](CPropertyListEditorDialog& d) {
        qv_test::retype(d.KeyEdit(), QStringLiteral("author"));
        qv_test::retype(d.ValueEdit(), QStringLiteral("ann"));
        QTest::keyClick(d.ValueEdit(), Qt::Key_Return);
    });
    click(class_dialog(dialog).Button(kPropertiesButton));
    EXPECT_EQ(editor.Seen(), 1);
    return holds("author=ann");
}

// The operation Stop dragged above ~Device.
Shows drag_member(CDiagramPropertyDlg& dialog)
{
    CExListBox* list = class_dialog(dialog).OperationList();
    EXPECT_EQ(list->GetText(0).toStdString(), "+~Device(  )");
    EXPECT_EQ(list->GetText(2).toStdString(), "+Stop(  )");
    qv_test::mouse_drag(list->viewport(), line_centre(list, 2), line_centre(list, 0));
    EXPECT_EQ(list->GetText(0).toStdString(), "+Stop(  )") << "the line did not move";
    return in_order("|Stop|", "|~Device|");
}

// A font face other than the element's own, chosen in the font dialog that
// the button opens; what the element's record holds once it is written.
Shows choose_font(QAbstractButton* fontButton, const std::string& current)
{
    std::string chosen;
    const qv_test::ModalAnswer<QFontDialog> fonts([&](QFontDialog& d) {
        for (const QString& family : QFontDatabase::families()) {
            if (family.toStdString() != current && !family.contains(QLatin1Char(',')) &&
                !family.contains(QLatin1Char(';'))) {
                d.setCurrentFont(QFont(family, 12));
                break;
            }
        }
        chosen = d.currentFont().family().toStdString();
        press_ok(d);
    });
    click(fontButton);
    EXPECT_EQ(fonts.Seen(), 1);
    EXPECT_FALSE(chosen.empty() || chosen == current) << "no other font to choose than " << current;
    return holds("," + chosen + ",");
}

Shows shape_font(CDiagramPropertyDlg& dialog)
{
    auto& shape = dynamic_cast<CUMLShapePropertyDialog&>(dialog);
    return choose_font(shape.FontButton(), shape.FontLabel()->text().toStdString());
}

Shows link_font(CDiagramPropertyDlg& dialog)
{
    auto& link = dynamic_cast<CUMLLinkPropertyDialog&>(dialog);
    return choose_font(link.Page()->FontButton(), link.Page()->FontLabel()->text().toStdString());
}

// Colour…: a dark blue chosen in the colour dialog.
Shows shape_colour(CDiagramPropertyDlg& dialog)
{
    const QColor blue(0x12, 0x34, 0x56);
    const qv_test::ModalAnswer<QColorDialog> colours([&](QColorDialog& d) {
        d.setCurrentColor(blue);
        press_ok(d);
    });
    click(dynamic_cast<CUMLShapePropertyDialog&>(dialog).ColorButton());
    EXPECT_EQ(colours.Seen(), 1);
    return holds("," + std::to_string(qv::from_qcolor(blue)) + ",");
}

struct EditCase {
    const char* name;
    // The element whose dialog is opened (its id on the page).
    const char* element;
    // Makes the edit through the dialog's controls; whether a record shows it.
    Shows (*edit)(CDiagramPropertyDlg&);
    // Whether the page file holds what the edit changes: it holds no font
    // and no fill colour of an interface or a package (their element line is
    // the widgets' one), so the page stays unmodified when Yes applies them
    // and the end asks nothing more.
    bool inFile = true;
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

// Device (QvbI1): m_name; ~Device, Start, Stop. Queue (QvbI4) a template,
// IController (QvbI3) an interface, Drives (QvbI5) a package, QvbI9 a link.
const EditCase kEdits[] = {
    {"AddAttribute", "QvbI1", add_attribute},
    {"AddOperation", "QvbI1", add_operation},
    {"EditMemberByDoubleClick", "QvbI1", edit_member},
    {"DeleteMember", "QvbI1", delete_member},
    {"Properties", "QvbI1", edit_properties},
    {"DragMember", "QvbI1", drag_member},
    {"ClassFont", "QvbI1", shape_font},
    {"ClassColour", "QvbI1", shape_colour},
    {"TemplateFont", "QvbI4", shape_font},
    {"TemplateColour", "QvbI4", shape_colour},
    {"InterfaceFont", "QvbI3", shape_font, false},
    {"InterfaceColour", "QvbI3", shape_colour, false},
    {"PackageFont", "QvbI5", shape_font, false},
    {"PackageColour", "QvbI5", shape_colour, false},
    {"LinkFont", "QvbI9", link_font},
};

using Case = std::tuple<EditCase, QMessageBox::StandardButton>;

class DialogEditReport : public ClassPageProgram, public ::testing::TestWithParam<Case> {};

TEST_P(DialogEditReport, CountsAsAnEditThatTheEndAsksAbout)
{
    const auto& [c, answer] = GetParam();
    const bool yes = answer == QMessageBox::Yes;
    const bool saved = yes && c.inFile;
    const std::string before = SampleRecord(c.element);
    ASSERT_FALSE(before.empty());
    Shows shows;
    const int code = RunOnClassPage([&] {
        CDiagramPropertyDlg* dialog = OpenActiveDialog(c.element);
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(dialog->IsEdited());
        ASSERT_FALSE(dialog->GetApplyButton()->isEnabled());

        shows = c.edit(*dialog);
        ASSERT_FALSE(::testing::Test::HasFailure());
        EXPECT_FALSE(Frame().GetActiveDocument()->IsModified()) << "the edit reached the page before OK";
        EXPECT_TRUE(dialog->IsEdited()) << "the dialog does not count the edit";
        EXPECT_TRUE(dialog->GetApplyButton()->isEnabled()) << "the edit did not enable Apply";

        const qv_test::ModalAnswer<QMessageBox> applyQuestion([&](QMessageBox& box) {
            EXPECT_TRUE(asks_to_apply(box)) << box.text().toStdString();
            box.button(answer)->click();
        });
        // After Yes the page is modified: its save question, answered Yes.
        qv_test::ModalAnswer<QMessageBox> saveQuestion;
        if (saved) {
            saveQuestion.Arm([](QMessageBox& box) {
                EXPECT_FALSE(asks_to_apply(box)) << box.text().toStdString();
                box.button(QMessageBox::Yes)->click();
            });
        } else {
            saveQuestion.ExpectNone();
        }
        // The keys are the property dialog's again once the dialog the edit opened has closed.
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }))
            << "waited for the property dialog to be active";
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : dialog, Qt::Key_Q, Qt::ControlModifier);
        WaitForTheEnd();
        EXPECT_EQ(applyQuestion.Seen(), 1) << "no question about the edit";
    });
    EXPECT_EQ(code, 0);

    ASSERT_TRUE(shows);
    EXPECT_FALSE(shows(before)) << "the sample page shows the edit already: " << before;
    const std::string after = SavedRecord(c.element);
    if (saved) {
        EXPECT_TRUE(shows(after)) << "the edit is not in the saved page: " << after;
    } else {
        EXPECT_EQ(qv_test::TempFolder::read(PagePath()), SamplePage()) << "the edit reached the page file";
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, DialogEditReport,
                         ::testing::Combine(::testing::ValuesIn(kEdits),
                                            ::testing::Values(QMessageBox::Yes, QMessageBox::No)),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(std::get<0>(p.param).name) +
                                    (std::get<1>(p.param) == QMessageBox::Yes ? "Yes" : "No");
                         });

} // namespace
