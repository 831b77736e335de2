// The attribute, operation and parameter dialogs: what they load, what OK
// stores (trimming, flags, query), what they refuse, and what Cancel keeps.

#include "uml/qt/add_parameter_dialog.h"
#include "uml/qt/class_attribute_property_dialog.h"
#include "uml/qt/class_operation_property_dialog.h"
#include "uml/qt/property_list_editor_dialog.h"

#include "uml/member_access.h"
#include "uml/qt/access_radio_group.h"
#include "uml/qt/ex_list_box.h"

#include "member_dialog_support.h"
#include "support/widget_events.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

using member_dialogs::string_text;
using qv_test::ModalAnswer;

// Parses a "|"-separated attribute record. If parsing fails, EXPECT_NE reports the record and the
// null result is still returned to the caller.
std::unique_ptr<CAttribute> attribute_of(const char* record)
{
    auto attribute = CAttribute::FromString(record);
    EXPECT_NE(attribute, nullptr) << record;
    return attribute;
}

std::unique_ptr<COperation> operation_of(const char* record)
{
    auto operation = COperation::FromString(record);
    EXPECT_NE(operation, nullptr) << record;
    return operation;
}

// Collects the list box texts in row order, so a whole list can be compared with a single expected
// vector.
std::vector<std::string> list_lines(const CExListBox* list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetCount(); ++i)
        lines.push_back(list->GetText(i).toStdString());
    return lines;
}

// ---------------------------------------------------------------- attribute

class AttributeDialog : public member_dialogs::DialogTest {};

TEST_F(AttributeDialog, LoadsTheAttribute)
{
    // As the expectations below read this record, the first field sets the static check, the
    // second the access, and the following fields hold name, type, multiplicity, default and
    // properties.
    auto attribute = attribute_of("1|1|s_count|int|4|0|readonly=|id");
    CClassAttributePropertyDialog dialog;
    dialog.SetAttribute(attribute.get());
    // OnInitDialog is called directly, without exec, to fill the widgets from the attribute.
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.NameEdit()->text(), "s_count");
    EXPECT_EQ(dialog.TypeEdit()->text(), "int");
    EXPECT_TRUE(dialog.StaticCheck()->isChecked());
    EXPECT_EQ(dialog.AccessGroup()->GetAccess(), AccessProtected);
    EXPECT_EQ(dialog.MultiplicityEdit()->text(), "4");
    EXPECT_EQ(dialog.DefaultEdit()->text(), "0");
    // A property with an empty value, "readonly=", is shown as its key alone inside the braces.
    EXPECT_EQ(dialog.PropertiesText()->text(), "{ readonly }");
    // The dialog was given an existing attribute, so GetAttribute returns that same pointer and
    // TakeAttribute hands nothing over.
    EXPECT_EQ(dialog.GetAttribute(), attribute.get());
    EXPECT_EQ(dialog.TakeAttribute(), nullptr);
}

TEST_F(AttributeDialog, OkStoresTheTextsTrimmedAndTheFlags)
{
    struct Case {
        const char* name;
        const char* record;
        bool isStatic;
        int access;
        const char* multiplicity;
        const char* defaultValue;
        int flags;
        const char* multiplicityAfter;
        const char* defaultAfter;
    };
    // Each "=" in the default is removed, not just a leading one, and the rest is then trimmed.
    // For example, "a == b" becomes "a  b" with its inner spaces kept, " = " becomes empty, and
    // "=x=" becomes "x". The stored flags come only from the static check, so flags 3 with static
    // checked become MemberStatic.
    const Case cases[] = {
        {"trimmed", "0|0|a|int||||", false, AccessPublic, "  3 ", "= 5", 0, "3", "5"},
        {"every = removed", "0|0|a|int||||", true, AccessPrivate, "0..*", "a == b", MemberStatic, "0..*", "a  b"},
        {"abstract flag dropped", "3|2|a|int||||", true, AccessProtected, "", " = ", MemberStatic, "", ""},
        {"static cleared", "1|2|a|int||||", false, AccessPublic, "1..8", "=x=", 0, "1..8", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto attribute = attribute_of(c.record);
        CClassAttributePropertyDialog dialog;
        dialog.SetAttribute(attribute.get());
        dialog.OnInitDialog();
        dialog.StaticCheck()->setChecked(c.isStatic);
        // The radio button is looked up by the access value itself, so the same value both selects
        // the button and is expected back in attribute->access.
        dialog.AccessGroup()->Button(c.access)->setChecked(true);
        dialog.MultiplicityEdit()->setText(c.multiplicity);
        dialog.DefaultEdit()->setText(c.defaultValue);
        // accept is called directly to run the dialog's checks and storing. result() then tells
        // whether OK was taken.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The flags are compared exactly, so any bit left over from the record would fail the
        // test.
        EXPECT_EQ(attribute->flags, c.flags);
        EXPECT_EQ(attribute->access, c.access);
        EXPECT_EQ(attribute->multiplicity, c.multiplicityAfter);
        EXPECT_EQ(attribute->defaultValue, c.defaultAfter);
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AttributeDialog, EmptyNameOrTypeKeepsTheDialogOpen)
{
    struct Case {
        const char* name;
        const char* type;
        int message;
        bool nameFocused;
    };
    // The name is checked first: when both name and type are empty, the name's message is shown
    // and the name edit takes focus.
    for (const Case& c : {Case{"", "int", 131, true}, Case{"", "", 131, true}, Case{"a", "", 133, false}}) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.type);
        messages.shown.clear();
        auto attribute = attribute_of("0|0|old|long||||");
        CClassAttributePropertyDialog dialog;
        dialog.SetAttribute(attribute.get());
        dialog.OnInitDialog();
        // The dialog is shown and activated so that focusWidget reports where the refusal put the
        // focus.
        dialog.show();
        dialog.activateWindow();
        dialog.NameEdit()->setText(c.name);
        dialog.TypeEdit()->setText(c.type);
        dialog.accept();
        // Exactly one message is expected each time; messages.shown is cleared at the start of
        // every case.
        EXPECT_EQ(Shown(), (std::vector<std::string>{string_text(c.message)}));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), c.nameFocused ? dialog.NameEdit() : dialog.TypeEdit());
        // A refused OK writes nothing, so the attribute keeps its old name and type.
        EXPECT_EQ(attribute->name, "old");
        EXPECT_EQ(attribute->type, "long");
    }
}

TEST_F(AttributeDialog, NewAttributeIsHandedOverOnOk)
{
    CClassAttributePropertyDialog dialog;
    // keyClicks and mouseClick drive the widgets through real input events, where setText and
    // setChecked would bypass the signals.
    ModalAnswer<CClassAttributePropertyDialog> attributeAnswer([](CClassAttributePropertyDialog& open) {
        QTest::keyClicks(open.NameEdit(), "m_count");
        open.TypeEdit()->setText("int");
        open.DefaultEdit()->setText("= 0 ");
        QTest::mouseClick(open.AccessGroup()->Button(AccessPublic), Qt::LeftButton);
        open.accept();
    });
    // Without SetAttribute, the dialog works on an attribute of its own, which TakeAttribute hands
    // out after OK.
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    std::unique_ptr<CAttribute> attribute = dialog.TakeAttribute();
    ASSERT_NE(attribute, nullptr);
    // The default "= 0 " is stored as "0", and public access is shown as "+".
    EXPECT_EQ(attribute->GetDisplayString(false), "+m_count:int = 0");
    // Ownership is handed over only once, so a second TakeAttribute call returns null.
    EXPECT_EQ(dialog.TakeAttribute(), nullptr);
}

TEST_F(AttributeDialog, PropertiesReachTheAttributeOnlyOnOk)
{
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        auto attribute = attribute_of("0|0|a|int||||");
        CClassAttributePropertyDialog dialog;
        dialog.SetAttribute(attribute.get());
        ModalAnswer<CClassAttributePropertyDialog> attributeAnswer([confirm](CClassAttributePropertyDialog& open) {
            ModalAnswer<CPropertyListEditorDialog> editorAnswer([](CPropertyListEditorDialog& editor) {
                editor.KeyEdit()->setText("readonly");
                editor.OnAdd();
                editor.accept();
            });
            // Clicking the button opens the editor, which the nested answer handles. The
            // properties label is updated at once, before OK.
            QTest::mouseClick(open.PropertiesButton(), Qt::LeftButton);
            EXPECT_EQ(open.PropertiesText()->text(), "{ readonly }");
            open.NameEdit()->setText("b");
            if (confirm)
                open.accept();
            else
                open.reject();
        });
        dialog.exec();
        // On Cancel, the property added in the editor never reaches the attribute, and neither
        // does the renamed name.
        EXPECT_EQ(attribute->properties.GetString(0), confirm ? "readonly=" : "");
        EXPECT_EQ(attribute->name, confirm ? "b" : "a");
    }
}

TEST_F(AttributeDialog, CancelledPropertyEditorChangesNothing)
{
    auto attribute = attribute_of("0|0|a|int|||k=v|");
    CClassAttributePropertyDialog dialog;
    dialog.SetAttribute(attribute.get());
    dialog.OnInitDialog();
    ModalAnswer<CPropertyListEditorDialog> editorAnswer([](CPropertyListEditorDialog& editor) {
        // Row 0 is the only property, k=v, so OnDelete removes it from the editor's list before
        // reject throws that change away.
        editor.List()->SetCurSel(0);
        editor.OnDelete();
        editor.reject();
    });
    dialog.OnProperties();
    // After a rejected editor, both the label and the dialog's own copy of the properties still
    // hold k=v.
    EXPECT_EQ(dialog.PropertiesText()->text(), "{ k = v }");
    EXPECT_EQ(dialog.Properties().GetString(0), "k=v");
}

// ---------------------------------------------------------------- parameter

class ParameterDialog : public member_dialogs::DialogTest {};

TEST_F(ParameterDialog, NewParameterStartsWithEveryCheckCleared)
{
    // No SetParameter call is made, so the dialog works on a new parameter of its own.
    CAddParameterDialog dialog;
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.InCheck()->isChecked());
    EXPECT_FALSE(dialog.OutCheck()->isChecked());
    EXPECT_FALSE(dialog.ReferenceCheck()->isChecked());
    dialog.NameEdit()->setText("speed");
    dialog.TypeEdit()->setText("double");
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    std::unique_ptr<CParameter> parameter = dialog.TakeParameter();
    ASSERT_NE(parameter, nullptr);
    // Stored with in = 0, although a default parameter has in = 1.
    EXPECT_EQ(parameter->GetString(0), "speed#double##0#0#0");
}

TEST_F(ParameterDialog, EditsAGivenParameterInPlace)
{
    struct Case {
        bool in, out, reference;
        const char* record;
        const char* uml;
    };
    // Traced from these cases, the last three record fields are reference, in and out. For
    // example, in=true, out=true, reference=true gives "1#1#1", and out alone gives "0#0#1". The
    // UML text shows "inout" when both in and out are set and "out" for out alone; the reference
    // flag never shows in it.
    const Case cases[] = {
        {true, true, true, "a#int#5#1#1#1", "inout a:int = 5"},
        {false, true, false, "a#int#5#0#0#1", "out a:int = 5"},
        {true, false, false, "a#int#5#0#1#0", "a:int = 5"},
        {false, false, true, "a#int#5#1#0#0", "a:int = 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The start record has in set, which is why the in check is expected to be on after
        // loading.
        auto parameter = CParameter::FromString("x#long##0#1#0");
        CAddParameterDialog dialog;
        dialog.SetParameter(parameter.get());
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.NameEdit()->text(), "x");
        EXPECT_TRUE(dialog.InCheck()->isChecked());
        dialog.NameEdit()->setText("a");
        dialog.TypeEdit()->setText("int");
        dialog.DefaultEdit()->setText("5");
        dialog.InCheck()->setChecked(c.in);
        dialog.OutCheck()->setChecked(c.out);
        dialog.ReferenceCheck()->setChecked(c.reference);
        dialog.accept();
        EXPECT_EQ(parameter->GetString(0), c.record);
        EXPECT_EQ(parameter->GetString(2), c.uml);
        // The parameter belongs to the caller, so the dialog has nothing to hand over.
        EXPECT_EQ(dialog.TakeParameter(), nullptr);
    }
}

TEST_F(ParameterDialog, RefusesOnlyAnEmptyNameOrType)
{
    struct Case {
        const char* name;
        const char* type;
        int message;
        int focused; // 0 name, 1 type
    };
    // The name is checked before the type, so with both empty the name message shows and the name
    // edit gets focus.
    const Case cases[] = {
        {"", "int", 207, 0},
        {"", "", 207, 0},
        {"a", "", 135, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.type);
        messages.shown.clear();
        auto parameter = CParameter::FromString("x#long##0#1#0");
        CAddParameterDialog dialog;
        dialog.SetParameter(parameter.get());
        dialog.OnInitDialog();
        dialog.show();
        dialog.activateWindow();
        dialog.NameEdit()->setText(c.name);
        dialog.TypeEdit()->setText(c.type);
        dialog.accept();
        EXPECT_EQ(Shown(), std::vector<std::string>{string_text(c.message)});
        EXPECT_TRUE(dialog.isVisible());
        // The edits are indexed by the focused field of the case: 0 for the name and 1 for the
        // type.
        QLineEdit* edits[] = {dialog.NameEdit(), dialog.TypeEdit()};
        EXPECT_EQ(dialog.focusWidget(), edits[c.focused]);
        // A refused OK leaves the record exactly as it was parsed.
        EXPECT_EQ(parameter->GetString(0), "x#long##0#1#0");
    }
}

// The separators of the parameter records ("#" between fields, "@" between
// parameters) are ordinary characters in the dialog: OK takes them, and the
// record keeps them as its own words, so the parameter reads back the same.
TEST_F(ParameterDialog, OkTakesTheSeparatorsOfTheParameterRecords)
{
    struct Case {
        const char* start; // the parameter the dialog opens on
        const char* name;
        const char* type;
        const char* defaultValue;
        const char* record;
    };
    // The start record of the first case already holds \numbersign. The dialog shows it as "#",
    // and confirming without changes writes the same record back.
    const Case cases[] = {
        // Imported from "char c = '#'" and confirmed unchanged.
        {"c#char#'\\numbersign'#0#1#0", "c", "char", "'#'", "c#char#'\\numbersign'#0#1#0"},
        {"x#long##0#1#0", "a#b", "int", "", "a\\numbersignb#int##0#1#0"},
        {"x#long##0#1#0", "key", "Tag<'@'>", "Tag<'#'>()", "key#Tag<'\\atsign'>#Tag<'\\numbersign'>()#0#1#0"},
        {"x#long##0#1#0", "mail", "std::string", "\"a@b#c\"", "mail#std::string#\"a\\atsignb\\numbersignc\"#0#1#0"},
        {"x#long##0#1#0", "@", "#", "@#", "\\atsign#\\numbersign#\\atsign\\numbersign#0#1#0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        messages.shown.clear();
        auto parameter = CParameter::FromString(c.start);
        ASSERT_NE(parameter, nullptr);
        CAddParameterDialog dialog;
        dialog.SetParameter(parameter.get());
        ModalAnswer<CAddParameterDialog> answer([&c](CAddParameterDialog& open) {
            open.NameEdit()->setText(c.name);
            open.TypeEdit()->setText(c.type);
            open.DefaultEdit()->setText(c.defaultValue);
            // OK is pressed through the button box, so the real button's signal path is tested
            // rather than a direct call to accept.
            auto* buttons = open.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            // If OK was refused, the dialog is rejected so that exec returns; the ASSERT_EQ below
            // then fails instead of the test hanging.
            if (open.isVisible())
                open.reject();
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(parameter->name, c.name);
        EXPECT_EQ(parameter->type, c.type);
        EXPECT_EQ(parameter->defaultValue, c.defaultValue);
        EXPECT_EQ(parameter->GetString(0), c.record);

        // Parsing the stored record must give back the typed texts, with the escapes removed.
        const auto back = CParameter::FromString(parameter->GetString(0));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->name, c.name);
        EXPECT_EQ(back->type, c.type);
        EXPECT_EQ(back->defaultValue, c.defaultValue);

        // Opened again on what it stored, the dialog shows the texts as typed.
        CAddParameterDialog again;
        again.SetParameter(back.get());
        again.OnInitDialog();
        EXPECT_EQ(again.NameEdit()->text().toStdString(), c.name);
        EXPECT_EQ(again.TypeEdit()->text().toStdString(), c.type);
        EXPECT_EQ(again.DefaultEdit()->text().toStdString(), c.defaultValue);
    }
}

// ---------------------------------------------------------------- operation

class OperationDialog : public member_dialogs::DialogTest {
protected:
    // GetSpeed of the sample's Motor, and SetSpeed with its parameter.
    static constexpr const char* kGetSpeed = "0|2|GetSpeed|double|query=||1|0|m_speed|";
    // The last field of this record holds the parameter records joined by "@", using the same "#"
    // field layout as the parameter tests.
    static constexpr const char* kSetSpeed = "0|2|SetSpeed||||0|0||speed#double##0#1#0@ramp#int#10#0#1#0";
};

TEST_F(OperationDialog, LoadsTheOperation)
{
    auto operation = operation_of(kGetSpeed);
    CClassOperationPropertyDialog dialog;
    dialog.SetOperation(operation.get());
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.NameEdit()->text(), "GetSpeed");
    EXPECT_EQ(dialog.ReturnTypeEdit()->text(), "double");
    EXPECT_TRUE(dialog.QueryCheck()->isChecked()) << "a query property with an empty value checks it";
    EXPECT_FALSE(dialog.AbstractCheck()->isChecked());
    EXPECT_FALSE(dialog.StaticCheck()->isChecked());
    EXPECT_EQ(dialog.AccessGroup()->GetAccess(), AccessPublic);
    EXPECT_EQ(dialog.PropertiesText()->text(), "{ query }");

    auto setter = operation_of(kSetSpeed);
    CClassOperationPropertyDialog second;
    second.SetOperation(setter.get());
    second.OnInitDialog();
    // A parameter without a default is shown with no "= " part.
    EXPECT_EQ(list_lines(second.ParameterList()), (std::vector<std::string>{"speed:double", "ramp:int = 10"}));
    // Each row carries a pointer to the dialog's own copy of the parameter at the same index, not
    // to the operation's parameter. The operation receives its parameters only on OK.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(second.ParameterList()->GetItemDataPtr(i), second.Parameters().GetAt(i));
    EXPECT_FALSE(second.QueryCheck()->isChecked());
}

TEST_F(OperationDialog, FlagsAndQueryGiveTheDeclaration)
{
    struct Case {
        const char* name;
        const char* record;
        bool isAbstract;
        bool isStatic;
        bool query;
        int flags;
        const char* declaration;
        const char* properties;
    };
    // Checking the query box makes the property the bare "query=", which also replaces
    // "query=true". Unchecking it removes the query property but keeps the others, such as k=v.
    // Abstract adds "virtual" and "= 0". Flag 4 is not kept by OK.
    const Case cases[] = {
        {"query gives const", "0|2|Run||||0|0||", false, false, true, 0, "\tvoid Run(  ) const;", "query="},
        {"abstract query", "0|2|Run||||0|0||", true, false, true, MemberAbstract, "\tvirtual void Run(  ) const = 0;",
         "query="},
        {"query cleared", "0|2|Run||query=true#k=v||0|0||", false, false, false, 0, "\tvoid Run(  );", "k=v"},
        {"static", "0|2|Count|int|||0|0||", false, true, false, MemberStatic, "\tstatic int Count(  );", ""},
        {"destructor flag dropped", "4|2|~Motor||||0|0||", false, false, false, 0, "\tvoid ~Motor(  );", ""},
        {"query=true becomes empty", "0|2|Get|int|query=true||0|0||", false, false, true, 0, "\tint Get(  ) const;",
         "query="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto operation = operation_of(c.record);
        CClassOperationPropertyDialog dialog;
        dialog.SetOperation(operation.get());
        dialog.OnInitDialog();
        // The dialog is shown and events are processed so the check box has a size before the
        // click below.
        dialog.show();
        QApplication::processEvents();
        dialog.AbstractCheck()->setChecked(c.isAbstract);
        dialog.StaticCheck()->setChecked(c.isStatic);
        // A real click is used because setChecked does not emit clicked. The point x=4 at half
        // height lies on the box's left side.
        if (dialog.QueryCheck()->isChecked() != c.query)
            QTest::mouseClick(dialog.QueryCheck(), Qt::LeftButton, {}, QPoint(4, dialog.QueryCheck()->height() / 2));
        EXPECT_EQ(dialog.QueryCheck()->isChecked(), c.query);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(operation->flags, c.flags);
        EXPECT_EQ(operation->GetString(3), c.declaration);
        // After OK, the properties hold exactly the query state chosen in the dialog.
        EXPECT_EQ(operation->properties.GetString(0), c.properties);
    }
}

TEST_F(OperationDialog, QueryCheckShowsInThePropertiesAtOnce)
{
    auto operation = operation_of("0|2|Run||k=v||0|0||");
    CClassOperationPropertyDialog dialog;
    dialog.SetOperation(operation.get());
    dialog.OnInitDialog();
    dialog.QueryCheck()->setChecked(true);
    // OnQuery is called after each setChecked, because setChecked alone sends no click to the
    // dialog.
    dialog.OnQuery();
    // The query property is added after the existing ones and shown without a value.
    EXPECT_EQ(dialog.PropertiesText()->text(), "{ k = v, query }");
    dialog.QueryCheck()->setChecked(false);
    dialog.OnQuery();
    EXPECT_EQ(dialog.PropertiesText()->text(), "{ k = v }");
    EXPECT_EQ(operation->properties.GetString(0), "k=v") << "nothing reaches the operation before OK";
}

TEST_F(OperationDialog, PropertyEditorSetsTheQueryCheck)
{
    auto operation = operation_of("0|2|Run||||0|0||");
    CClassOperationPropertyDialog dialog;
    dialog.SetOperation(operation.get());
    dialog.OnInitDialog();
    ModalAnswer<CPropertyListEditorDialog> editorAnswer([](CPropertyListEditorDialog& editor) {
        // A query key entered through the editor must turn on the query check when the editor
        // closes. Its value "true" still shows in the label.
        editor.KeyEdit()->setText("query");
        editor.ValueEdit()->setText("true");
        editor.OnAddAndClose();
    });
    QTest::mouseClick(dialog.PropertiesButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.QueryCheck()->isChecked());
    EXPECT_EQ(dialog.PropertiesText()->text(), "{ query = true }");
}

TEST_F(OperationDialog, EmptyNameIsRefusedAndAnEmptyReturnTypeAllowed)
{
    auto operation = operation_of(kGetSpeed);
    CClassOperationPropertyDialog dialog;
    dialog.SetOperation(operation.get());
    dialog.OnInitDialog();
    dialog.show();
    dialog.activateWindow();
    // Both edits are cleared, but only the empty name is refused; the single expected message and
    // the focus on the name edit show this.
    dialog.NameEdit()->clear();
    dialog.ReturnTypeEdit()->clear();
    dialog.accept();
    EXPECT_EQ(Shown(), (std::vector<std::string>{string_text(132)}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.NameEdit());
    EXPECT_EQ(operation->name, "GetSpeed");
    dialog.NameEdit()->setText("Speed");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After the rename is accepted, the empty return type is stored as it is.
    EXPECT_EQ(operation->returnType, "");
    // What the dialog does not show stays as it was.
    EXPECT_EQ(operation->getter, 1);
    EXPECT_EQ(operation->accessedAttribute, "m_speed");
}

TEST_F(OperationDialog, AddingAParameter)
{
    auto operation = operation_of(kSetSpeed);
    CClassOperationPropertyDialog dialog;
    dialog.SetOperation(operation.get());
    dialog.OnInitDialog();
    // Cancelled: nothing is added.
    ModalAnswer<CAddParameterDialog> cancelled([](CAddParameterDialog& open) {
        open.NameEdit()->setText("x");
        open.reject();
    });
    // The cancelled answer handles the dialog that this click opens, so the parameter count stays
    // at 2.
    QTest::mouseClick(dialog.AddParameterButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Parameters().GetSize(), 2);
    // Confirmed: a line and a working parameter.
    ModalAnswer<CAddParameterDialog> confirmed([](CAddParameterDialog& open) {
        open.NameEdit()->setText("limit");
        open.TypeEdit()->setText("double");
        open.OutCheck()->setChecked(true);
        open.accept();
    });
    dialog.OnAddParameter();
    EXPECT_EQ(list_lines(dialog.ParameterList()),
              (std::vector<std::string>{"speed:double", "ramp:int = 10", "out limit:double"}));
    // The added row points to the dialog's new parameter, at the same index 2.
    EXPECT_EQ(dialog.ParameterList()->GetItemDataPtr(2), dialog.Parameters().GetAt(2));
    EXPECT_EQ(operation->parameters.GetSize(), 2) << "the operation gets the parameters on OK";
    dialog.accept();
    // The new record is appended after "@". Its flags "0#0#1" mean reference 0, in 0 and out 1.
    EXPECT_EQ(operation->parameters.GetString(0), "speed#double##0#1#0@ramp#int#10#0#1#0@limit#double##0#0#1");
}

TEST_F(OperationDialog, DoubleClickEditsAParameterAndRebuildsTheList)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        auto operation = operation_of(kSetSpeed);
        CClassOperationPropertyDialog dialog;
        dialog.SetOperation(operation.get());
        dialog.OnInitDialog();
        // The list must be shown and laid out before visualItemRect gives a usable point for the
        // double click.
        dialog.show();
        QApplication::processEvents();
        CExListBox* list = dialog.ParameterList();
        QListWidgetItem* before = list->item(1);
        ModalAnswer<CAddParameterDialog> parameterAnswer([confirm](CAddParameterDialog& open) {
            EXPECT_EQ(open.NameEdit()->text(), "ramp");
            open.DefaultEdit()->setText("20");
            if (confirm)
                open.accept();
            else
                open.reject();
        });
        // A double click on the centre of row 1, ramp, opens the parameter dialog on that
        // parameter.
        qv_test::mouse_double_click(list->viewport(), list->visualItemRect(before).center());
        EXPECT_EQ(list_lines(list),
                  (std::vector<std::string>{"speed:double", confirm ? "ramp:int = 20" : "ramp:int = 10"}));
        // After the rebuild, the edited row is still the selected one.
        EXPECT_EQ(list->GetCurSel(), 1);
        dialog.accept();
        EXPECT_EQ(operation->parameters.GetAt(1)->defaultValue, confirm ? "20" : "10");
    }
}

TEST_F(OperationDialog, DeleteKeyRemovesTheSelectedParameterWithoutAsking)
{
    struct Case {
        int selected;
        std::vector<std::string> lines;
        int selectedAfter;
    };
    // Deleting row 0 moves ramp up and keeps the selection at 0. Deleting the last row leaves
    // nothing selected, shown as -1. With no selection, nothing is deleted.
    const Case cases[] = {
        {0, {"ramp:int = 10"}, 0},
        {1, {"speed:double"}, -1},
        {-1, {"speed:double", "ramp:int = 10"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        auto operation = operation_of(kSetSpeed);
        CClassOperationPropertyDialog dialog;
        dialog.SetOperation(operation.get());
        dialog.OnInitDialog();
        dialog.ParameterList()->SetCurSel(c.selected);
        QTest::keyClick(dialog.ParameterList(), Qt::Key_Delete);
        EXPECT_EQ(list_lines(dialog.ParameterList()), c.lines);
        EXPECT_EQ(dialog.ParameterList()->GetCurSel(), c.selectedAfter);
        EXPECT_EQ(dialog.Parameters().GetSize(), static_cast<int>(c.lines.size()));
        // No confirmation or other message is shown before a parameter is removed.
        EXPECT_TRUE(Shown().empty());
        dialog.accept();
        // The parameters are joined by ", " in the display string. With one parameter left, it
        // equals that single list line.
        EXPECT_EQ(operation->parameters.GetDisplayString(false), c.lines.size() == 2 ? "speed:double, ramp:int = 10"
                                                                  : c.lines[0]);
    }
}

TEST_F(OperationDialog, DraggedParameterOrderReachesTheOperation)
{
    auto operation = operation_of(kSetSpeed);
    CClassOperationPropertyDialog dialog;
    dialog.SetOperation(operation.get());
    dialog.OnInitDialog();
    dialog.show();
    QApplication::processEvents();
    CExListBox* list = dialog.ParameterList();
    // Row 1, ramp, is dragged onto the centre of row 0, which must move it to the top.
    qv_test::mouse_drag(list->viewport(), list->visualItemRect(list->item(1)).center(),
                        list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(list_lines(list), (std::vector<std::string>{"ramp:int = 10", "speed:double"}));
    EXPECT_EQ(dialog.Parameters().GetAt(0)->name, "ramp");
    // After the drag, the rows and the dialog's own parameter array are in the same order, and the
    // moved row stays selected.
    EXPECT_EQ(list->GetItemDataPtr(0), dialog.Parameters().GetAt(0));
    EXPECT_EQ(list->GetCurSel(), 0);
    dialog.accept();
    EXPECT_EQ(operation->parameters.GetString(0), "ramp#int#10#0#1#0@speed#double##0#1#0");
}

TEST_F(OperationDialog, CancelLeavesTheOperationUntouched)
{
    auto operation = operation_of(kSetSpeed);
    // The whole record is captured, so any change to flags, name, properties or parameters would
    // show up in the comparison.
    const std::string before = operation->GetString(0);
    CClassOperationPropertyDialog dialog;
    dialog.SetOperation(operation.get());
    ModalAnswer<CClassOperationPropertyDialog> operationAnswer([](CClassOperationPropertyDialog& open) {
        ModalAnswer<CAddParameterDialog> parameterAnswer([](CAddParameterDialog& parameter) {
            parameter.NameEdit()->setText("extra");
            parameter.TypeEdit()->setText("bool");
            parameter.accept();
        });
        // A parameter is added and one deleted, the query, name and static states are changed, and
        // then the dialog is rejected. None of this may reach the operation.
        open.OnAddParameter();
        open.ParameterList()->SetCurSel(0);
        open.OnListDelete();
        open.QueryCheck()->setChecked(true);
        open.OnQuery();
        open.NameEdit()->setText("Other");
        open.StaticCheck()->setChecked(true);
        open.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(operation->GetString(0), before);
}

TEST_F(OperationDialog, NewOperationIsHandedOverOnOk)
{
    CClassOperationPropertyDialog dialog;
    ModalAnswer<CClassOperationPropertyDialog> operationAnswer([](CClassOperationPropertyDialog& open) {
        open.NameEdit()->setText("Reset");
        open.ReturnTypeEdit()->setText("bool");
        // SetAccess sets the group in code, without a click on a radio button.
        open.AccessGroup()->SetAccess(AccessProtected);
        open.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    std::unique_ptr<COperation> operation = dialog.TakeOperation();
    ASSERT_NE(operation, nullptr);
    // Protected access is shown as "#", and an operation without parameters is shown with the two
    // spaces inside the parentheses.
    EXPECT_EQ(operation->GetDisplayString(false, false), "#Reset(  ):bool");
}

} // namespace
