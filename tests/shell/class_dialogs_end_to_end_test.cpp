// The class-diagram dialogs in the program as main() starts it: the
// class-diagram sample page opened, a class and an interface edited through
// the dialogs their double click opens (with scripted input in every dialog
// that opens on the way), the page saved, and the saved page read back with
// each change; a package name that another element bears once its blanks
// are gone is refused.

#include "shell_fixture.h"

#include "shell/program_hooks.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "page/uml_entity_container.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "support/widget_events.h"
#include "uml/member_access.h"
#include "uml/qt/class_attribute_property_dialog.h"
#include "uml/qt/class_display_property_dialog.h"
#include "uml/qt/class_operation_property_dialog.h"
#include "uml/qt/property_list_editor_dialog.h"
#include "uml/qt/getter_setter_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "uml/qt/uml_dialogs.h"
#include "uml/qt/uml_symbol_property_dialogs.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_interface.h"
#include "widgets/widget_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using qv_test::ModalAnswer;
using shell_test::ShellProgram;

class ClassDialogsInTheProgram : public ::testing::Test, public ShellProgram {
protected:
    void SetUp() override
    {
        // The sample page is copied into a temporary folder and the program started on the copy,
        // so saving changes the copy and the sample stays as it is.
        m_path = m_folder.write("classes.qvb",
                                qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
        ASSERT_TRUE(Start({QString::fromStdString(m_path)}));
    }

    qv_test::TempFolder m_folder{"qv-class-dialogs"};
    std::string m_path;
};

TEST_F(ClassDialogsInTheProgram, StartUpInstallsTheShapeDialogs)
{
    // With every shape dialog installed at start, nothing is reported as missing.
    EXPECT_EQ(missing_program_hooks(), std::vector<std::string>{});
    // A shape without its dialog is reported.
    const qv_test::ScopedSetting packageDialog([] { return qv::widget_dialog_maker("uml_package"); },
                                               [](qv::WidgetDialogMaker maker) {
                                                   qv::set_widget_dialog_maker("uml_package", std::move(maker));
                                               });
    // Clearing the package's maker makes it the one hook reported; the scoped setting above puts
    // the original maker back at the end of the case.
    qv::set_widget_dialog_maker("uml_package", {});
    EXPECT_EQ(missing_program_hooks(), std::vector<std::string>{"property dialog of uml_package"});
    // Installing the class-diagram dialogs again fills the gap.
    install_uml_dialogs();
    EXPECT_EQ(missing_program_hooks(), std::vector<std::string>{});
}

TEST_F(ClassDialogsInTheProgram, EditsThroughTheDialogsReachTheSavedPage)
{
    // The class Motor.
    auto* dialog = OpenByDoubleClick<CUMLClassPropertyDialog>("Motor");
    // The double click returns while the dialog is still shown, so the case works its controls
    // directly.
    ASSERT_NE(dialog, nullptr) << "a double click opens the class dialog";
    ASSERT_TRUE(dialog->isVisible());
    // The font and colour choosers are replaced so the buttons below answer at once with Courier
    // and 0x00C0FFEE, both checked in the reloaded page.
    dialog->SetFontChooser([](const std::string&, QWidget*) { return std::optional<std::string>("Courier"); });
    dialog->SetColorChooser(
        [](std::uint32_t, std::uint32_t*, QWidget*) { return std::optional<std::uint32_t>(0x00C0FFEE); });
    qv_test::retype(dialog->NameEdit(), "Engine");
    // The stereotype is typed with marks around the word; the reloaded class holds only "utility",
    // and as a utility class its operations come out static.
    qv_test::retype(dialog->StereotypeEdit(), "\xC2\xAB utility \xC2\xBB");
    QTest::mouseClick(dialog->FontButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->ColorButton(), Qt::LeftButton);
    {
        // ModalAnswer fills in the attribute dialog when the button below opens it and counts how
        // often it appeared; exactly one opening is required.
        ModalAnswer<CClassAttributePropertyDialog> attribute([](CClassAttributePropertyDialog& a) {
            QTest::keyClicks(a.NameEdit(), "m_torque");
            QTest::keyClicks(a.TypeEdit(), "float");
            a.accept();
        });
        QTest::mouseClick(dialog->Button(163), Qt::LeftButton);
        ASSERT_EQ(attribute.Seen(), 1);
    }
    {
        ModalAnswer<CClassOperationPropertyDialog> operation([](CClassOperationPropertyDialog& o) {
            QTest::keyClicks(o.NameEdit(), "Torque");
            QTest::keyClicks(o.ReturnTypeEdit(), "float");
            // The query box makes the operation const, which shows as the trailing const in its
            // declaration checked after reloading.
            o.QueryCheck()->click();
            o.accept();
        });
        QTest::mouseClick(dialog->Button(164), Qt::LeftButton);
        ASSERT_EQ(operation.Seen(), 1);
    }
    {
        ModalAnswer<CPropertyListEditorDialog> properties([](CPropertyListEditorDialog& p) {
            QTest::keyClicks(p.KeyEdit(), "author");
            QTest::keyClicks(p.ValueEdit(), "ops");
            QTest::mouseClick(p.AddButton(), Qt::LeftButton);
            p.accept();
        });
        QTest::mouseClick(dialog->Button(142), Qt::LeftButton);
        ASSERT_EQ(properties.Seen(), 1);
        // The sample's property persistent stays in front of the new one; the page file later
        // keeps the pair as persistent=#author=ops.
        EXPECT_EQ(dialog->PropertiesText()->text(), "{ persistent, author = ops }");
    }
    {
        // Display options change the class at once.
        ModalAnswer<CClassDisplayPropertyDialog> options([](CClassDisplayPropertyDialog& d) {
            // The first display option is toggled; the reloaded class shows public members only.
            d.Check(0)->click();
            d.accept();
        });
        QTest::mouseClick(dialog->Button(140), Qt::LeftButton);
        ASSERT_EQ(options.Seen(), 1);
    }
    {
        // Getter and setter of m_poles: the question answered Yes, the names kept.
        dialog->AttributeList()->SetCurSel(1);
        // The scripted Yes answers the question the getter/setter button asks; it is the only
        // message the whole case expects.
        messages.answers = {qv::MessageAnswer::Yes};
        ModalAnswer<CGetterSetterDialog> names([](CGetterSetterDialog& g) { g.accept(); });
        QTest::mouseClick(dialog->Button(190), Qt::LeftButton);
        ASSERT_EQ(names.Seen(), 1);
    }
    {
        // Stop dragged to the top of the operations.
        CExListBox* list = dialog->OperationList();
        // A mouse press on row 3 (Stop), a move over row 0 and a release there drag the operation,
        // after which Stop heads the list.
        const QPoint from = list->visualItemRect(list->item(3)).center();
        const QPoint to = list->visualItemRect(list->item(0)).center();
        qv_test::mouse_press(list->viewport(), from);
        qv_test::mouse_move(list->viewport(), to);
        qv_test::mouse_release(list->viewport(), to);
        ASSERT_EQ(list->GetText(0), "+Stop(  )");
    }
    // OK applies every change made in the dialog to the class and closes it.
    dialog->OnOK();
    EXPECT_FALSE(dialog->isVisible());

    // The interface IController.
    auto* symbol = OpenByDoubleClick<CUMLInterfacePropertyDialog>("IController");
    ASSERT_NE(symbol, nullptr) << "a double click opens the interface dialog";
    qv_test::retype(symbol->NameEdit(), "IDrive");
    symbol->OnOK();

    // Saving writes the page over the copy the program opened, which is then read back into a
    // separate container.
    ASSERT_TRUE(Frame().GetActiveDocument()->OnFileSave());
    EXPECT_TRUE(messages.shown.size() == 1) << "only the getter/setter question";

    CUMLEntityContainer saved;
    ASSERT_TRUE(saved.Load(m_path));
    auto* engine = dynamic_cast<CUMLEntityClass*>(saved.FindEntityByTitle("Engine"));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(saved.FindEntityByTitle("Motor"), nullptr);
    EXPECT_EQ(engine->GetStereotype(), "utility");
    EXPECT_EQ(engine->GetFontName(), "Courier");
    EXPECT_EQ(engine->GetFillColor(), 0x00C0FFEEu);
    // The sample's three attributes plus m_torque, added last.
    ASSERT_EQ(engine->GetAttributeCount(), 4);
    EXPECT_EQ(engine->GetAttribute(3)->GetString(0), "1|0|m_torque|float||||");
    std::vector<std::string> operations;
    // The operation names in saved order: Stop first after the drag, Torque after the sample's
    // operations, the accessors last.
    for (int i = 0; i < engine->GetOperationCount(); ++i)
        operations.push_back(engine->GetOperation(i)->name);
    // The getter and setter command wrote the lists (with Torque) into the
    // class and appended the accessors behind them.
    EXPECT_EQ(operations, (std::vector<std::string>{"Stop", "Motor", "~Motor", "Start", "GetSpeed", "SetSpeed",
                                                    "Torque", "GetPoles", "SetPoles"}));
    // "utility": every member static.
    EXPECT_EQ(engine->GetOperation(6)->GetString(3), "\tstatic float Torque(  ) const;");
    // The getter is static too, as a member of a utility class.
    EXPECT_NE(engine->GetOperation(7)->flags & MemberStatic, 0);
    // The setter keeps the attribute it writes, m_poles.
    EXPECT_EQ(engine->GetOperation(8)->accessedAttribute, "m_poles");
    EXPECT_EQ(engine->GetProperties()->GetString(0), "persistent=#author=ops");
    EXPECT_EQ(engine->GetDisplayOptions(), CUMLEntityClass::ShowPublicOnly);
    EXPECT_NE(saved.FindEntityByTitle("IDrive"), nullptr);
    // The renamed shape is still an interface, not only an element with that title.
    EXPECT_NE(dynamic_cast<CUMLEntityInterface*>(saved.FindEntityByTitle("IDrive")), nullptr);
}

} // namespace

namespace {

TEST_F(ClassDialogsInTheProgram, APackageNameIsCheckedAsItWillBeStored)
{
    // "Mot or" is stored as "Motor", the name of a class of the page.
    auto* dialog = OpenByDoubleClick<CUMLPackagePropertyDialog>("Drives");
    ASSERT_NE(dialog, nullptr) << "a double click opens the package dialog";
    // The blanks go before the name is compared, so "Mot or" meets the class Motor: OK is refused
    // with a message, the dialog stays open and the page keeps its package.
    qv_test::retype(dialog->NameEdit(), "Mot or");
    dialog->OnOK();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, LoadLangString(208));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Page()->FindEntityByTitle("Motor")->GetType(), "uml_class");
    EXPECT_NE(Page()->FindEntityByTitle("Drives"), nullptr);

    // A name that is unique without its blanks is accepted: no further message, the dialog closes
    // and the package is stored as Motors.
    qv_test::retype(dialog->NameEdit(), "Mot ors");
    dialog->OnOK();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Page()->FindEntityByTitle("Drives"), nullptr);
    EXPECT_EQ(Page()->FindEntityByTitle("Motors")->GetType(), "uml_package");
}

} // namespace
