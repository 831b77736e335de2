// The class, class-template, interface and package dialogs on the shapes of
// the class-diagram sample page: what OK writes, what Cancel keeps (the
// commands that change the class at once) and drops, the accessors and the
// constructor pair, the stereotype's member rules, dragging members into
// another order, and the refusals (empty class name, package name taken).

#include "uml/qt/class_display_property_dialog.h"
#include "uml/qt/ex_list_box.h"
#include "uml/qt/getter_setter_dialog.h"
#include "uml/qt/class_attribute_property_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "uml/qt/uml_symbol_property_dialogs.h"
#include "uml/class_diagram_setup.h"
#include "uml/member_access.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"
#include "uml/uml_entity_interface.h"
#include "uml/uml_entity_package.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "page/uml_entity_container.h"
#include "support/english_texts.h"
#include "support/modal_answer.h"
#include "support/wait_until.h"
#include "support/widget_application.h"
#include "support/widget_events.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using qv_test::ModalAnswer;

// The text in the field as the user's typing leaves it: an edit OK writes.
void enter(QLineEdit* field, const QString& text)
{
    // QLineEdit::setText raises textChanged but not textEdited, so the signal is raised by hand to
    // look like typing. The Cancel cases below use setText alone.
    field->setText(text);
    emit field->textEdited(text);
}

std::string sample_page()
{
    // QV_SOURCE_DIR comes from the build. Every test loads this same page afresh in SetUp, so
    // edits made by one test never reach another.
    return std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb";
}

std::vector<std::string> operation_names(const CUMLEntityClass& cls)
{
    // Names are collected in the class's own order, so comparing with a vector also checks the
    // order that OK or a command leaves.
    std::vector<std::string> names;
    for (int i = 0; i < cls.GetOperationCount(); ++i)
        names.push_back(cls.GetOperation(i)->name);
    return names;
}

std::vector<std::string> attribute_names(const CUMLEntityClass& cls)
{
    std::vector<std::string> names;
    for (int i = 0; i < cls.GetAttributeCount(); ++i)
        names.push_back(cls.GetAttribute(i)->name);
    return names;
}

// Each test gets a new container loaded from the sample page. m_motor is set only by OpenMotor, so
// it stays nullptr in the template, interface and package tests.
class ShapeDialogs : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    static void SetUpTestSuite()
    {
        // This runs once for the suite, before any SetUp loads the page. The English texts make
        // LoadLangString give the same strings the dialogs show.
        qv_test::ensure_english_texts();
        register_class_diagrams();
    }

    // ASSERT in SetUp ends the test before its body when the page cannot be read.
    void SetUp() override { ASSERT_TRUE(m_page.Load(sample_page())); }

    template <class Shape>
    Shape* Find(const std::string& title)
    {
        // dynamic_cast turns a shape of another type into nullptr, which is why callers check the
        // result before use.
        return dynamic_cast<Shape*>(m_page.FindEntityByTitle(title));
    }

    // The dialog made, shown and filled as the canvas does it.
    template <class Dialog>
    std::unique_ptr<Dialog> Open(CDiagramEntity* shape)
    {
        // Order matters here: the entity is given before Create, and Create runs before
        // ShowWindow. EXPECT is used instead of ASSERT because ASSERT cannot return from a
        // function that returns a value.
        auto dialog = std::make_unique<Dialog>();
        dialog->SetEntity(shape);
        EXPECT_TRUE(dialog->Create(Dialog::kTemplate, nullptr));
        dialog->ShowWindow(true);
        return dialog;
    }

    std::unique_ptr<CUMLClassPropertyDialog> OpenMotor()
    {
        // The class is kept in the fixture so that checks after OK or Cancel read the very object
        // the dialog edited.
        m_motor = Find<CUMLEntityClass>("Motor");
        EXPECT_NE(m_motor, nullptr);
        return Open<CUMLClassPropertyDialog>(m_motor);
    }

    // The line of the list that reads the text; -1 when none does.
    static int Line(const CExListBox* list, const QString& text)
    {
        // The first matching line wins, so a text found on several lines gives the lowest index.
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetText(i) == text)
                return i;
        return -1;
    }

    CUMLEntityContainer m_page;
    CUMLEntityClass* m_motor = nullptr;
    // m_scope is declared after m_messages. It is therefore built after the script it points to
    // and destroyed before it. The dialogs' messages go to m_messages, where answers are queued
    // and shown texts recorded.
    qv::ScriptedUserMessages m_messages;
    qv::ScopedUserMessages m_scope{m_messages};
};

// ------------------------------------------------------------------ class dialog

TEST_F(ShapeDialogs, ClassDialogShowsTheClass)
{
    auto dialog = OpenMotor();
    EXPECT_EQ(dialog->NameEdit()->text(), "Motor");
    EXPECT_EQ(dialog->StereotypeEdit()->text(), "");
    // Motor's properties text and its three attributes and six operations come from the sample
    // page. Later tests index into these lists.
    EXPECT_EQ(dialog->PropertiesText()->text(), "{ persistent }");
    ASSERT_EQ(dialog->AttributeList()->GetCount(), 3);
    EXPECT_EQ(dialog->AttributeList()->GetText(2), "-s_count:int");
    ASSERT_EQ(dialog->OperationList()->GetCount(), 6);
    EXPECT_EQ(dialog->OperationList()->GetText(5), "+SetSpeed( speed:double )");
    EXPECT_EQ(dialog->FontLabel()->text(), "ArialCE");
    // The colour box is filled from the class, not from a default.
    EXPECT_EQ(dialog->ColorBox()->GetColor(), m_motor->GetFillColor());
    // Cancel closes the dialog without writing, so the page is left as loaded.
    dialog->OnCancel();
}

TEST_F(ShapeDialogs, OkWritesNameStereotypeFontAndColour)
{
    auto dialog = OpenMotor();
    // Both choosers stand in for the pickers and answer as if the user picked Courier and
    // 0x123456.
    dialog->SetFontChooser([](const std::string&, QWidget*) { return std::optional<std::string>("Courier"); });
    dialog->SetColorChooser(
        [](std::uint32_t, std::uint32_t*, QWidget*) { return std::optional<std::uint32_t>(0x123456); });
    // The blanks around the name are not stored: the title after OK is "Engine".
    enter(dialog->NameEdit(), " Engine ");
    enter(dialog->StereotypeEdit(), "\xC2\xAB utility \xC2\xBB");
    dialog->OnFont();
    dialog->OnColor();
    // Pending until OK.
    EXPECT_EQ(m_motor->GetFontName(), "ArialCE");
    EXPECT_NE(m_motor->GetFillColor(), 0x123456u);
    dialog->OnOK();
    // A successful OK hides the dialog.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m_motor->GetStoredTitle(), "Engine");
    EXPECT_EQ(m_motor->GetStereotype(), "utility");
    EXPECT_EQ(m_motor->GetFontName(), "Courier");
    EXPECT_EQ(m_motor->GetFillColor(), 0x123456u);
    // "utility" makes every member static.
    for (int i = 0; i < m_motor->GetAttributeCount(); ++i)
        EXPECT_NE(m_motor->GetAttribute(i)->flags & MemberStatic, 0) << i;
    // Operations get the static flag just as attributes do; `<< i` names the member that failed.
    for (int i = 0; i < m_motor->GetOperationCount(); ++i)
        EXPECT_NE(m_motor->GetOperation(i)->flags & MemberStatic, 0) << i;
    // OK marks the page modified and shows no message.
    EXPECT_TRUE(m_page.IsModified());
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(ShapeDialogs, InterfaceStereotypeMakesEveryMemberAbstract)
{
    auto dialog = OpenMotor();
    enter(dialog->StereotypeEdit(), "interface");
    dialog->OnOK();
    EXPECT_EQ(m_motor->GetStereotype(), "interface");
    for (int i = 0; i < m_motor->GetOperationCount(); ++i)
        EXPECT_NE(m_motor->GetOperation(i)->flags & MemberAbstract, 0) << i;
    // Only the first attribute is checked for the abstract flag; every operation is checked.
    EXPECT_NE(m_motor->GetAttribute(0)->flags & MemberAbstract, 0);
}

// Each value of the table below runs the whole test once.
class EmptyClassNames : public ShapeDialogs, public ::testing::WithParamInterface<const char*> {};

TEST_P(EmptyClassNames, AreRefusedAndTheDialogStaysOpen)
{
    auto dialog = OpenMotor();
    enter(dialog->NameEdit(), GetParam());
    // The stereotype is changed too, so the check after the refusal shows that nothing at all was
    // written.
    enter(dialog->StereotypeEdit(), "entity");
    dialog->OnOK();
    // Exactly one message is shown, and the dialog is neither hidden nor applied.
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0].text, LoadLangString(130));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_motor->GetStoredTitle(), "Motor");
    EXPECT_EQ(m_motor->GetStereotype(), "");
    dialog->OnCancel();
}

// Blanks alone would be stored as an empty name.
INSTANTIATE_TEST_SUITE_P(Table, EmptyClassNames, ::testing::Values("", "   ", " \t "));

// What Cancel drops (edits that wait for OK) and keeps (commands that wrote
// to the class at once).
struct CancelCase {
    // The parameter's name. GoogleTest requires it to be letters, digits and underscores, since
    // the last argument of INSTANTIATE_TEST_SUITE_P uses it as the test name.
    const char* what;
    // The edit gets the messages object so it can queue answers before a command asks.
    std::function<void(ShapeDialogs&, CUMLClassPropertyDialog&, qv::ScriptedUserMessages&)> edit;
    std::function<void(const CUMLEntityClass&)> check;
};

class CancelKeepsAndDrops : public ShapeDialogs, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelKeepsAndDrops, Edit)
{
    auto dialog = OpenMotor();
    // The edit runs on the open dialog, Cancel follows, and then the class is checked.
    GetParam().edit(*this, *dialog, m_messages);
    dialog->OnCancel();
    EXPECT_FALSE(dialog->isVisible());
    GetParam().check(*m_motor);
    // Shown again: the dialog holds what the class holds.
    dialog->ShowWindow(true);
    EXPECT_EQ(dialog->AttributeList()->GetCount(), m_motor->GetAttributeCount());
    EXPECT_EQ(dialog->OperationList()->GetCount(), m_motor->GetOperationCount());
    dialog->OnCancel();
}

// Motor's operations in page order, the base that the kept-command cases extend.
const std::vector<std::string> kMotorOperations{"Motor", "~Motor", "Start", "Stop", "GetSpeed", "SetSpeed"};

INSTANTIATE_TEST_SUITE_P(
    Table, CancelKeepsAndDrops,
    ::testing::Values(
        CancelCase{"NameAndStereotypeDropped",
                   [](ShapeDialogs&, CUMLClassPropertyDialog& d, qv::ScriptedUserMessages&) {
                       // No textEdited is raised here. Whatever the dialog makes of the text,
                       // Cancel must leave the name and stereotype as loaded.
                       d.NameEdit()->setText("Engine");
                       d.StereotypeEdit()->setText("utility");
                   },
                   [](const CUMLEntityClass& c) {
                       EXPECT_EQ(c.GetStoredTitle(), "Motor");
                       EXPECT_EQ(c.GetStereotype(), "");
                       // Flags of 0 show that "utility" did not make the first attribute static.
                       EXPECT_EQ(c.GetAttribute(0)->flags, 0);
                   }},
        CancelCase{"FontAndColourDropped",
                   [](ShapeDialogs&, CUMLClassPropertyDialog& d, qv::ScriptedUserMessages&) {
                       d.SetFontChooser(
                           [](const std::string&, QWidget*) { return std::optional<std::string>("Courier"); });
                       d.SetColorChooser([](std::uint32_t, std::uint32_t*, QWidget*) {
                           return std::optional<std::uint32_t>(0x123456);
                       });
                       d.OnFont();
                       d.OnColor();
                   },
                   [](const CUMLEntityClass& c) {
                       EXPECT_EQ(c.GetFontName(), "ArialCE");
                       // Motor's fill on the sample page is the class default.
                       EXPECT_EQ(c.GetFillColor(), CUMLEntityClass::kDefaultFill);
                   }},
        CancelCase{"DeletedAttributeComesBack",
                   [](ShapeDialogs&, CUMLClassPropertyDialog& d, qv::ScriptedUserMessages& m) {
                       d.AttributeList()->SetCurSel(0);
                       // The queued Yes answers the question that deleting a line asks first.
                       m.answers = {qv::MessageAnswer::Yes};
                       d.OnListDelete(d.AttributeList());
                       // The line leaves the list at once, yet after Cancel the class still has
                       // all three attributes.
                       EXPECT_EQ(d.AttributeList()->GetCount(), 2);
                   },
                   [](const CUMLEntityClass& c) {
                       EXPECT_EQ(attribute_names(c), (std::vector<std::string>{"m_speed", "m_poles", "s_count"}));
                   }},
        CancelCase{"ConstructorAndDestructorKept",
                   [](ShapeDialogs&, CUMLClassPropertyDialog& d, qv::ScriptedUserMessages& m) {
                       m.answers = {qv::MessageAnswer::Yes};
                       // The pair is appended even though Motor already has a constructor and a
                       // destructor, so the names occur twice.
                       d.OnAddConstructorDestructor();
                   },
                   [](const CUMLEntityClass& c) {
                       std::vector<std::string> expected = kMotorOperations;
                       expected.emplace_back("Motor");
                       expected.emplace_back("~Motor");
                       EXPECT_EQ(operation_names(c), expected);
                   }},
        CancelCase{"GetterAndSetterKept",
                   [](ShapeDialogs&, CUMLClassPropertyDialog& d, qv::ScriptedUserMessages& m) {
                       d.AttributeList()->SetCurSel(1);
                       m.answers = {qv::MessageAnswer::Yes};
                       // The lambda plays the user's part in the accessor-name dialog; Seen()
                       // checks that it ran exactly once.
                       ModalAnswer<CGetterSetterDialog> names([](CGetterSetterDialog& g) { g.accept(); });
                       d.OnGetterSetter();
                       EXPECT_EQ(names.Seen(), 1);
                   },
                   [](const CUMLEntityClass& c) {
                       std::vector<std::string> expected = kMotorOperations;
                       expected.emplace_back("GetPoles");
                       expected.emplace_back("SetPoles");
                       EXPECT_EQ(operation_names(c), expected);
                   }},
        CancelCase{"DisplayOptionsKept",
                   [](ShapeDialogs&, CUMLClassPropertyDialog& d, qv::ScriptedUserMessages&) {
                       ModalAnswer<CClassDisplayPropertyDialog> options([](CClassDisplayPropertyDialog& o) {
                           // Boxes 1 and 4, once accepted, give HideAccessSigns together with
                           // ParameterTypesOnly, and Cancel of the class dialog does not undo
                           // them.
                           o.Check(1)->setChecked(true);
                           o.Check(4)->setChecked(true);
                           o.accept();
                       });
                       d.OnDisplayOptions();
                       EXPECT_EQ(options.Seen(), 1);
                   },
                   [](const CUMLEntityClass& c) {
                       EXPECT_EQ(c.GetDisplayOptions(),
                                 CUMLEntityClass::HideAccessSigns | CUMLEntityClass::ParameterTypesOnly);
                   }}),
    [](const ::testing::TestParamInfo<CancelCase>& param) { return std::string(param.param.what); });

TEST_F(ShapeDialogs, GetterThatExistsIsReadOnlyAndOnlyTheSetterIsMade)
{
    auto dialog = OpenMotor();
    // Because GetSpeed already exists, the getter field is read-only and empty, and only SetSpeed
    // is offered.
    dialog->AttributeList()->SetCurSel(0); // m_speed has its getter GetSpeed
    m_messages.answers = {qv::MessageAnswer::Yes};
    bool readOnly = false;
    QString getter;
    QString setter;
    ModalAnswer<CGetterSetterDialog> names([&](CGetterSetterDialog& g) {
        readOnly = g.GetterEdit()->isReadOnly();
        getter = g.GetterEdit()->text();
        setter = g.SetterEdit()->text();
        g.accept();
    });
    dialog->OnGetterSetter();
    ASSERT_EQ(names.Seen(), 1);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(getter, "");
    EXPECT_EQ(setter, "SetSpeed");
    // The new setter is appended as the seventh operation, at index 6.
    ASSERT_EQ(m_motor->GetOperationCount(), 7);
    const COperation& made = *m_motor->GetOperation(6);
    EXPECT_EQ(made.GetString(0), "0|2|SetSpeed||||0|1|m_speed|value\\hashdouble\\hash\\hash0\\hash1\\hash0");
    EXPECT_EQ(dialog->OperationList()->GetCount(), 7);
    // The attribute selection survives the command, and the operation list gains the new line at
    // once.
    EXPECT_EQ(dialog->AttributeList()->GetCurSel(), 0);
    dialog->OnCancel();
}

TEST_F(ShapeDialogs, ClearedSetterNameMakesOnlyTheGetter)
{
    auto dialog = OpenMotor();
    dialog->AttributeList()->SetCurSel(1); // m_poles
    m_messages.answers = {qv::MessageAnswer::Yes};
    ModalAnswer<CGetterSetterDialog> names([](CGetterSetterDialog& g) {
        EXPECT_EQ(g.GetterEdit()->text(), "GetPoles");
        // An empty setter name makes the command build the getter alone.
        g.SetterEdit()->clear();
        g.accept();
    });
    dialog->OnGetterSetter();
    ASSERT_EQ(m_motor->GetOperationCount(), 7);
    // GetString(3) gives the getter's declaration text: an int return and a const method.
    EXPECT_EQ(m_motor->GetOperation(6)->GetString(3), "\tint GetPoles(  ) const;");
    dialog->OnCancel();
}

TEST_F(ShapeDialogs, AccessorRefusals)
{
    auto dialog = OpenMotor();
    // No attribute selected.
    dialog->AttributeList()->SetCurSel(-1);
    dialog->OnGetterSetter();
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0].text, LoadLangString(218));
    // Both accessors exist.
    dialog->AttributeList()->SetCurSel(0);
    m_messages.answers = {qv::MessageAnswer::Yes};
    // This first run adds SetSpeed. After it, m_speed has both accessors.
    ModalAnswer<CGetterSetterDialog> names([](CGetterSetterDialog& g) { g.accept(); });
    dialog->OnGetterSetter();
    ASSERT_EQ(names.Seen(), 1);
    m_messages.answers = {qv::MessageAnswer::Yes};
    dialog->OnGetterSetter();
    // The last message shown is the refusal, because m_speed now has both accessors.
    ASSERT_EQ(m_messages.shown.size(), 4u);
    EXPECT_EQ(m_messages.shown[3].text, LoadLangString(217));
    // Answered No: nothing made.
    m_messages.answers = {qv::MessageAnswer::No};
    // s_count has no accessors, but the answer No stops the command, so the count stays at the
    // seven left above.
    dialog->AttributeList()->SetCurSel(2);
    dialog->OnGetterSetter();
    EXPECT_EQ(m_motor->GetOperationCount(), 7);
    dialog->OnCancel();
}

TEST_F(ShapeDialogs, DraggedOperationBecomesTheFirstOnOk)
{
    auto dialog = OpenMotor();
    CExListBox* list = dialog->OperationList();
    // Events are handled first so the rows have their geometry before visualItemRect is read.
    qv_test::handle_due_events(); // the shown dialog laid out
    // Row 3 is Stop, dropped on row 0.
    const QPoint from = list->visualItemRect(list->item(3)).center(); // Stop
    const QPoint to = list->visualItemRect(list->item(0)).center();
    qv_test::mouse_press(list->viewport(), from);
    qv_test::mouse_move(list->viewport(), to);
    qv_test::mouse_release(list->viewport(), to);
    // The list is reordered at once; the class order changes only on OK.
    EXPECT_EQ(list->GetText(0), "+Stop(  )");
    dialog->OnOK();
    EXPECT_EQ(operation_names(*m_motor),
              (std::vector<std::string>{"Stop", "Motor", "~Motor", "Start", "GetSpeed", "SetSpeed"}));
}

TEST_F(ShapeDialogs, DeletingAMemberAsksFirst)
{
    auto dialog = OpenMotor();
    dialog->OperationList()->SetCurSel(2);
    m_messages.answers = {qv::MessageAnswer::No};
    QTest::keyClick(dialog->OperationList(), Qt::Key_Delete);
    EXPECT_EQ(dialog->OperationList()->GetCount(), 6);
    m_messages.answers = {qv::MessageAnswer::Yes};
    QTest::keyClick(dialog->OperationList(), Qt::Key_Delete);
    // One question is shown for each key press, so two in all.
    ASSERT_EQ(m_messages.shown.size(), 2u);
    EXPECT_EQ(m_messages.shown[1].text, LoadLangString(127));
    // The selection stays at index 2, which now holds Stop.
    EXPECT_EQ(dialog->OperationList()->GetCurSel(), 2);
    dialog->OnOK();
    EXPECT_EQ(operation_names(*m_motor),
              (std::vector<std::string>{"Motor", "~Motor", "Stop", "GetSpeed", "SetSpeed"}));
}

TEST_F(ShapeDialogs, AddedAndEditedAttributesReachTheClassOnOk)
{
    auto dialog = OpenMotor();
    ModalAnswer<CClassAttributePropertyDialog> added([](CClassAttributePropertyDialog& a) {
        a.NameEdit()->setText("m_torque");
        a.TypeEdit()->setText("float");
        a.accept();
    });
    // The button with this id opens the attribute dialog answered by `added`. The new attribute is
    // appended and selected, and is shown with a leading minus.
    QTest::mouseClick(dialog->Button(163), Qt::LeftButton);
    ASSERT_EQ(added.Seen(), 1);
    EXPECT_EQ(dialog->AttributeList()->GetCurSel(), 3);
    EXPECT_EQ(dialog->AttributeList()->GetText(3), "-m_torque:float");
    // Edited in its line by a double click: the line is rewritten.
    dialog->AttributeList()->SetCurSel(1);
    ModalAnswer<CClassAttributePropertyDialog> edited([](CClassAttributePropertyDialog& a) {
        a.NameEdit()->setText("m_pairs");
        a.accept();
    });
    dialog->OnListDblClk(dialog->AttributeList());
    ASSERT_EQ(edited.Seen(), 1);
    // Only the name was changed, so the type and the default of 4 are kept in the rewritten line.
    EXPECT_EQ(dialog->AttributeList()->GetText(1), "-m_pairs:int = 4");
    // Adding and editing have not yet touched the class.
    EXPECT_EQ(attribute_names(*m_motor), (std::vector<std::string>{"m_speed", "m_poles", "s_count"}));
    dialog->OnOK();
    // The edited attribute keeps its place and the added one comes last.
    EXPECT_EQ(attribute_names(*m_motor),
              (std::vector<std::string>{"m_speed", "m_pairs", "s_count", "m_torque"}));
}

// ------------------------------------------------------------------ template dialog

TEST_F(ShapeDialogs, TemplateDialogEditsTheParameterTypeWithoutStereotypeRules)
{
    auto* queue = Find<CUMLEntityClassTemplate>("Queue");
    ASSERT_NE(queue, nullptr);
    auto dialog = Open<CUMLTemplatePropertyDialog>(queue);
    // The template dialog shows the parameter type in the stereotype field.
    EXPECT_EQ(dialog->StereotypeEdit()->text(), "class T");
    // The blanks here are trimmed: the parameter type is stored as "utility".
    enter(dialog->StereotypeEdit(), "  utility  ");
    enter(dialog->NameEdit(), "");
    dialog->OnOK();
    ASSERT_EQ(m_messages.shown.size(), 1u);
    // An empty name is refused for templates with the same text as for classes, and nothing is
    // written.
    EXPECT_EQ(m_messages.shown[0].text, LoadLangString(130));
    EXPECT_EQ(queue->GetParameterType(), "class T");
    enter(dialog->NameEdit(), "Stack");
    dialog->OnOK();
    EXPECT_EQ(queue->GetStoredTitle(), "Stack");
    EXPECT_EQ(queue->GetParameterType(), "utility");
    // Here "utility" becomes the parameter type, not the stereotype, so no member is made static.
    EXPECT_EQ(queue->GetStereotype(), "");
    EXPECT_EQ(queue->GetOperation(0)->flags, 0);
}

// ------------------------------------------------------------------ interface and package

TEST_F(ShapeDialogs, InterfaceTakesAnEmptyNameAndCancelKeepsItsColour)
{
    auto* controller = Find<CUMLEntityInterface>("IController");
    ASSERT_NE(controller, nullptr);
    // The colour is saved so the check after Cancel can compare against it.
    const std::uint32_t colour = controller->GetFillColor();
    auto dialog = Open<CUMLInterfacePropertyDialog>(controller);
    EXPECT_EQ(dialog->NameEdit()->text(), "IController");
    dialog->SetColorChooser(
        [](std::uint32_t, std::uint32_t*, QWidget*) { return std::optional<std::uint32_t>(0x00FF00); });
    dialog->OnColor();
    dialog->OnCancel();
    // Cancel drops the green chosen before it.
    EXPECT_EQ(controller->GetFillColor(), colour);

    dialog->ShowWindow(true);
    enter(dialog->NameEdit(), "");
    // An empty name is accepted here, unlike for a class. The colour picked before Cancel is not
    // carried into the dialog shown again.
    dialog->OnOK();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(controller->GetStoredTitle(), "");
    EXPECT_EQ(controller->GetFillColor(), colour);
}

TEST_F(ShapeDialogs, SecondFontChoiceStartsFromTheShapesFace)
{
    auto* controller = Find<CUMLEntityInterface>("IController");
    auto dialog = Open<CUMLInterfacePropertyDialog>(controller);
    std::vector<std::string> startedFrom;
    // The chooser records the face that each call starts from.
    dialog->SetFontChooser([&](const std::string& face, QWidget*) {
        startedFrom.push_back(face);
        return std::optional<std::string>("Courier");
    });
    dialog->OnFont();
    dialog->OnFont();
    // Both calls start from the shape's stored face, not from the Courier the first call picked.
    // The label, though, shows the pending choice.
    EXPECT_EQ(startedFrom, (std::vector<std::string>{"ArialCE", "ArialCE"}));
    EXPECT_EQ(dialog->FontLabel()->text(), "Courier");
    dialog->OnOK();
    EXPECT_EQ(controller->GetFontName(), "Courier");
}

TEST_F(ShapeDialogs, EnterInTheNameRunsNoCommand)
{
    auto* controller = Find<CUMLEntityInterface>("IController");
    auto dialog = Open<CUMLInterfacePropertyDialog>(controller);
    int asked = 0;
    dialog->SetFontChooser([&](const std::string&, QWidget*) {
        ++asked;
        // An empty optional is a choice the user dropped; only the count matters here.
        return std::optional<std::string>();
    });
    dialog->SetColorChooser([&](std::uint32_t, std::uint32_t*, QWidget*) {
        ++asked;
        return std::optional<std::uint32_t>();
    });
    // Return in the name field must not reach the font or colour commands.
    QTest::keyClick(dialog->NameEdit(), Qt::Key_Return);
    EXPECT_EQ(asked, 0);
    dialog->OnCancel();
}

TEST_F(ShapeDialogs, PackageRenamedToATakenNameIsRefusedAndStaysOpen)
{
    auto* drives = Find<CUMLEntityPackage>("Drives");
    ASSERT_NE(drives, nullptr);
    const std::uint32_t colour = drives->GetFillColor();
    auto dialog = Open<CUMLPackagePropertyDialog>(drives);
    dialog->SetColorChooser(
        [](std::uint32_t, std::uint32_t*, QWidget*) { return std::optional<std::uint32_t>(0x00FF00); });
    // The colour is chosen before the refused OK, to show that the refusal writes none of it.
    dialog->OnColor();
    // A class in another package of the page.
    enter(dialog->NameEdit(), "Servo");
    dialog->OnOK();
    ASSERT_EQ(m_messages.shown.size(), 1u);
    // Servo, a class elsewhere on the page, already holds the name. The package stays unchanged
    // and the dialog stays open.
    EXPECT_EQ(m_messages.shown[0].text, LoadLangString(208));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(drives->GetStoredTitle(), "Drives");
    EXPECT_EQ(drives->GetFillColor(), colour);

    enter(dialog->NameEdit(), "Motion control");
    dialog->OnOK();
    EXPECT_FALSE(dialog->isVisible());
    // The blank inside the name is removed on storing. The colour chosen before the refusal is
    // written by this OK.
    EXPECT_EQ(drives->GetStoredTitle(), "Motioncontrol");
    EXPECT_EQ(drives->GetFillColor(), 0x00FF00u);
}

} // namespace
