// The members of the class Motor on the class-diagram sample are edited
// through the member dialogs with scripted input; the saved page carries each
// change and reads back with it.

#include "uml/qt/add_parameter_dialog.h"
#include "uml/qt/class_attribute_property_dialog.h"
#include "uml/qt/class_operation_property_dialog.h"
#include "uml/qt/ex_list_box.h"
#include "uml/qt/property_list_editor_dialog.h"

#include "page/uml_entity_container.h"
#include "uml/class_diagram_setup.h"
#include "uml/member_access.h"
#include "uml/uml_entity_class.h"
#include "widgets/widget_factories.h"

#include "member_dialog_support.h"
#include "support/file_bytes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <string>

namespace {


class MotorMembers : public member_dialogs::DialogTest {
protected:
    // The factories and class diagrams are registered before Load, so the loader can build the
    // class entity looked up below.
    void SetUp() override
    {
        register_widget_factories();
        register_class_diagrams();
        ASSERT_TRUE(page.Load(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
        // The dynamic_cast gives null when no entity has this title or when that entity is not a
        // class; both cases stop the test at the next line.
        motor = dynamic_cast<CUMLEntityClass*>(page.FindEntityByTitle("Motor"));
        ASSERT_NE(motor, nullptr);
    }

    // Finds the first operation of Motor whose name matches, or returns null. The result points
    // into motor, so editing it changes the loaded page.
    COperation* Operation(const std::string& name) const
    {
        for (int i = 0; i < motor->GetOperationCount(); ++i) {
            if (motor->GetOperation(i)->name == name)
                return motor->GetOperation(i);
        }
        return nullptr;
    }

    CUMLEntityContainer page;
    CUMLEntityClass* motor = nullptr;
};

TEST_F(MotorMembers, EditedMembersReachTheSavedPage)
{
    // m_poles: a multiplicity, a default typed with "=", a property.
    CClassAttributePropertyDialog attributeDialog;
    // Index 1 is the attribute that the saved record below names m_poles. The dialog edits it in
    // place through this pointer.
    attributeDialog.SetAttribute(motor->GetAttribute(1));
    // The answer is set up before exec, and its lambda acts on the dialog once it is open. The
    // nested editor answer is created before OnProperties, which opens the property editor
    // modally.
    qv_test::ModalAnswer<CClassAttributePropertyDialog> attributeAnswer([](CClassAttributePropertyDialog& open) {
        // The padding and the "=" are deliberate: the saved record below holds just "2" and "6".
        open.MultiplicityEdit()->setText(" 2 ");
        open.DefaultEdit()->setText("= 6");
        qv_test::ModalAnswer<CPropertyListEditorDialog> editorAnswer([](CPropertyListEditorDialog& editor) {
            editor.KeyEdit()->setText("unit");
            editor.ValueEdit()->setText("pairs");
            editor.OnAddAndClose();
        });
        // The editor is answered while OnProperties runs. accept then stores the property together
        // with the other edits.
        open.OnProperties();
        open.accept();
    });
    ASSERT_EQ(attributeDialog.exec(), QDialog::Accepted);

    // SetSpeed: a second parameter, and the query check.
    CClassOperationPropertyDialog operationDialog;
    operationDialog.SetOperation(Operation("SetSpeed"));
    qv_test::ModalAnswer<CClassOperationPropertyDialog> operationAnswer([](CClassOperationPropertyDialog& open) {
        qv_test::ModalAnswer<CAddParameterDialog> parameterAnswer([](CAddParameterDialog& parameter) {
            parameter.NameEdit()->setText("ramp");
            parameter.TypeEdit()->setText("int");
            parameter.DefaultEdit()->setText("10");
            parameter.InCheck()->setChecked(true);
            parameter.accept();
        });
        open.OnAddParameter();
        // setChecked does not emit clicked, so OnQuery is called by hand to put the query property
        // into the dialog's list; the saved record shows it as "query=".
        open.QueryCheck()->setChecked(true);
        open.OnQuery();
        open.accept();
    });
    ASSERT_EQ(operationDialog.exec(), QDialog::Accepted);

    // A new attribute.
    CClassAttributePropertyDialog newDialog;
    qv_test::ModalAnswer<CClassAttributePropertyDialog> newAttribute([](CClassAttributePropertyDialog& open) {
        open.NameEdit()->setText("m_load");
        open.TypeEdit()->setText("float");
        open.accept();
    });
    ASSERT_EQ(newDialog.exec(), QDialog::Accepted);
    // TakeAttribute passes the new attribute from the dialog to motor. Without this call, the
    // saved page would not contain m_load.
    motor->AddAttribute(newDialog.TakeAttribute());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string saved = dir.filePath("classes.qvb").toStdString();
    ASSERT_TRUE(page.Save(saved));
    const std::string text = qv_test::read_bytes(saved);
    // The m_poles record holds the trimmed multiplicity, the default without its "=", and the
    // property stored as key=value.
    EXPECT_NE(text.find(",0|0|m_poles|int|2|6|unit=pairs|,"), std::string::npos) << text;
    // In the saved file, each "#" between parameter fields appears as \hash, while "@" still
    // separates speed from the new ramp parameter.
    EXPECT_NE(text.find(",0|2|SetSpeed||query=||0|0||speed\\hashdouble\\hash\\hash0\\hash1\\hash0"
                        "@ramp\\hashint\\hash10\\hash0\\hash1\\hash0,"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(",0|0|m_load|float||||,"), std::string::npos) << text;

    CUMLEntityContainer reread;
    ASSERT_TRUE(reread.Load(saved));
    auto* again = dynamic_cast<CUMLEntityClass*>(reread.FindEntityByTitle("Motor"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetAttribute(1)->GetDisplayString(false), "-m_poles:int[ 2 ] = 6{ unit = pairs }");
    // The count is one more than the sample held, which shows the new attribute was read back as a
    // separate member.
    EXPECT_EQ(again->GetAttributeCount(), 4);
    bool found = false;
    for (int i = 0; i < again->GetOperationCount(); ++i) {
        const COperation* operation = again->GetOperation(i);
        if (operation->name != "SetSpeed")
            continue;
        found = true;
        // GetString(3) gives the C++ declaration. The query check turns into a trailing const, and
        // the ramp parameter keeps its default of 10.
        EXPECT_EQ(operation->GetString(3), "\tvoid SetSpeed( double speed, int ramp = 10 ) const;");
    }
    EXPECT_TRUE(found);
}

// A parameter typed with the separators of its records ("#" and "@") in its
// name, type and default reaches the saved page and reads back as typed.
TEST_F(MotorMembers, ParameterWithRecordSeparatorsReadsBackFromTheSavedPage)
{
    const std::string name = "tag#1";
    const std::string type = "Tag<'@'>";
    const std::string defaultValue = "Tag<'#'>(\"a@b\")";
    CClassOperationPropertyDialog operationDialog;
    operationDialog.SetOperation(Operation("SetSpeed"));
    qv_test::ModalAnswer<CClassOperationPropertyDialog> operationAnswer([&](CClassOperationPropertyDialog& open) {
        qv_test::ModalAnswer<CAddParameterDialog> parameterAnswer([&](CAddParameterDialog& parameter) {
            parameter.NameEdit()->setText(QString::fromStdString(name));
            parameter.TypeEdit()->setText(QString::fromStdString(type));
            parameter.DefaultEdit()->setText(QString::fromStdString(defaultValue));
            parameter.InCheck()->setChecked(true);
            // When OK is refused, the dialog stays visible. reject then closes it so that exec
            // returns, and the refusal message would then show up in Shown().
            parameter.accept();
            if (parameter.isVisible())
                parameter.reject();
        });
        open.OnAddParameter();
        open.accept();
    });
    ASSERT_EQ(operationDialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(Shown().empty());
    // The operation now holds speed from the sample and the new parameter, in that order.
    ASSERT_EQ(Operation("SetSpeed")->parameters.GetSize(), 2);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string saved = dir.filePath("classes.qvb").toStdString();
    ASSERT_TRUE(page.Save(saved));
    const std::string text = qv_test::read_bytes(saved);
    // Within the fields, a typed "#" is saved as \numbersign and a typed "@" as \atsign, while the
    // field separators are saved as \hash. A typed character can therefore never be read as a
    // separator.
    EXPECT_NE(text.find("@tag\\numbersign1\\hashTag<'\\atsign'>\\hashTag<'\\numbersign'>"
                        "(\"a\\atsignb\")\\hash0\\hash1\\hash0,"),
              std::string::npos)
        << text;

    CUMLEntityContainer reread;
    ASSERT_TRUE(reread.Load(saved));
    auto* again = dynamic_cast<CUMLEntityClass*>(reread.FindEntityByTitle("Motor"));
    ASSERT_NE(again, nullptr);
    const COperation* setSpeed = nullptr;
    for (int i = 0; i < again->GetOperationCount(); ++i) {
        if (again->GetOperation(i)->name == "SetSpeed")
            setSpeed = again->GetOperation(i);
    }
    ASSERT_NE(setSpeed, nullptr);
    ASSERT_EQ(setSpeed->parameters.GetSize(), 2);
    // Index 1 is the parameter added by the dialog, after the speed parameter from the sample.
    const CParameter* back = setSpeed->parameters.GetAt(1);
    EXPECT_EQ(back->name, name);
    EXPECT_EQ(back->type, type);
    EXPECT_EQ(back->defaultValue, defaultValue);
    EXPECT_EQ(back->in, 1);
    // The declaration shows the texts with their separators as typed, with no escapes left in
    // them.
    EXPECT_EQ(setSpeed->GetString(3), "\tvoid SetSpeed( double speed, Tag<'@'> tag#1 = Tag<'#'>(\"a@b\") );");

    // Saved again from what was read, the page is the same file.
    const std::string second = dir.filePath("again.qvb").toStdString();
    // A page saved from one that was read back must match the first save byte for byte, which
    // shows that escaping and reading back cancel each other exactly.
    ASSERT_TRUE(reread.Save(second));
    EXPECT_EQ(qv_test::read_bytes(second), text);
}

} // namespace
