// Screens of the class-diagram member dialogs, filled from the members of the
// class Motor on the class-diagram sample page: the attribute, operation and
// parameter dialogs and the property list editor.

#include "gallery.h"

#include "page/uml_entity_container.h"
#include "uml/class_diagram_setup.h"
#include "uml/qt/add_parameter_dialog.h"
#include "uml/qt/class_attribute_property_dialog.h"
#include "uml/qt/class_operation_property_dialog.h"
#include "uml/qt/ex_list_box.h"
#include "uml/qt/property_list_editor_dialog.h"
#include "uml/uml_entity_class.h"
#include "widgets/widget_factories.h"

#include <QLineEdit>

#include <memory>
#include <string>

namespace {

// The sample's class Motor (loaded once; the page outlives the screens).
CUMLEntityClass& sample_motor()
{
    static CUMLEntityContainer page;
    static CUMLEntityClass* motor = [] {
        register_widget_factories();
        register_class_diagrams();
        page.Load(qv_screens::source_folder() + "/samples/pages/classes.qvb");
        return dynamic_cast<CUMLEntityClass*>(page.FindEntityByTitle("Motor"));
    }();
    static CUMLEntityClass empty;
    return motor != nullptr ? *motor : empty;
}

COperation* motor_operation(const std::string& name)
{
    CUMLEntityClass& motor = sample_motor();
    for (int i = 0; i < motor.GetOperationCount(); ++i) {
        if (motor.GetOperation(i)->name == name)
            return motor.GetOperation(i);
    }
    return nullptr;
}

// The dialogs work on copies, so the sample stays as it was read.
template <class Member>
Member* kept_copy(const Member* member)
{
    static std::unique_ptr<Member> copy;
    copy = member != nullptr ? std::make_unique<Member>(*member) : std::make_unique<Member>();
    return copy.get();
}

} // namespace

QV_SCREEN(make_class_attribute_dialog, "class-attribute-dialog")
{
    auto dialog = std::make_unique<CClassAttributePropertyDialog>();
    dialog->SetAttribute(kept_copy(sample_motor().GetAttribute(1)));
    dialog->OnInitDialog();
    return dialog;
}

QV_SCREEN(make_class_operation_dialog, "class-operation-dialog")
{
    auto dialog = std::make_unique<CClassOperationPropertyDialog>();
    COperation* setter = kept_copy(motor_operation("SetSpeed"));
    // A second parameter shows the list with more than one line.
    auto ramp = CParameter::FromString("ramp#int#10#0#1#0");
    setter->parameters.Add(std::move(ramp));
    dialog->SetOperation(setter);
    dialog->OnInitDialog();
    dialog->ParameterList()->SetCurSel(0);
    return dialog;
}

QV_SCREEN(make_class_operation_query_dialog, "class-operation-query-dialog")
{
    auto dialog = std::make_unique<CClassOperationPropertyDialog>();
    dialog->SetOperation(kept_copy(motor_operation("GetSpeed")));
    dialog->OnInitDialog();
    return dialog;
}

QV_SCREEN(make_add_parameter_dialog, "add-parameter-dialog")
{
    auto dialog = std::make_unique<CAddParameterDialog>();
    const COperation* setter = motor_operation("SetSpeed");
    dialog->SetParameter(kept_copy(setter != nullptr ? setter->parameters.GetAt(0) : nullptr));
    dialog->OnInitDialog();
    return dialog;
}

QV_SCREEN(make_property_list_editor, "property-list-editor")
{
    auto dialog = std::make_unique<CPropertyListEditorDialog>();
    dialog->SetProperties(*sample_motor().GetProperties());
    dialog->OnInitDialog();
    // A pair with a value, added as the user would, shows the value column.
    dialog->KeyEdit()->setText("table");
    dialog->ValueEdit()->setText("motors");
    dialog->OnAdd();
    dialog->List()->SetCurSel(1);
    dialog->KeyEdit()->setText("table");
    dialog->ValueEdit()->setText("motors");
    return dialog;
}
