// Screens of the class-diagram shapes' property dialogs, on the shapes of the
// class-diagram sample page: the class dialog on Motor, the template dialog
// on Queue, the interface and package dialogs, and the class's display
// options and getter/setter dialogs.

#include "gallery.h"

#include "page/uml_entity_container.h"
#include "uml/class_dialog_rules.h"
#include "uml/class_diagram_setup.h"
#include "uml/qt/class_display_property_dialog.h"
#include "uml/qt/getter_setter_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "uml/qt/uml_symbol_property_dialogs.h"
#include "uml/uml_entity_class.h"

#include <memory>
#include <string>

namespace {

// The class-diagram sample, kept for the life of the program: the dialogs
// show its shapes.
CUMLEntityContainer& classes_page()
{
    static CUMLEntityContainer page;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        register_class_diagrams();
        page.Load(qv_screens::source_folder() + "/samples/pages/classes.qvb");
    }
    return page;
}

template <class Dialog>
std::unique_ptr<QWidget> shape_dialog(const std::string& title)
{
    auto dialog = std::make_unique<Dialog>();
    CUMLEntity* shape = classes_page().FindEntityByTitle(title);
    if (shape == nullptr)
        return dialog;
    dialog->SetEntity(shape);
    dialog->Create(Dialog::kTemplate, nullptr);
    dialog->SetValues();
    dialog->adjustSize();
    return dialog;
}

} // namespace

QV_SCREEN(make_class_property_dialog, "class-property-dialog")
{
    return shape_dialog<CUMLClassPropertyDialog>("Motor");
}

QV_SCREEN(make_template_property_dialog, "class-template-property-dialog")
{
    return shape_dialog<CUMLTemplatePropertyDialog>("Queue");
}

QV_SCREEN(make_interface_property_dialog, "interface-property-dialog")
{
    return shape_dialog<CUMLInterfacePropertyDialog>("IController");
}

QV_SCREEN(make_package_property_dialog, "package-property-dialog")
{
    return shape_dialog<CUMLPackagePropertyDialog>("Drives");
}

QV_SCREEN(make_class_display_dialog, "class-display-dialog")
{
    auto dialog = std::make_unique<CClassDisplayPropertyDialog>();
    dialog->SetOptions(CUMLEntityClass::HideAccessSigns | CUMLEntityClass::ParameterTypesOnly);
    return dialog;
}

QV_SCREEN(make_getter_setter_dialog, "getter-setter-dialog")
{
    // m_speed of Motor: its getter exists, the setter is proposed.
    auto dialog = std::make_unique<CGetterSetterDialog>();
    const uml::AccessorNames names = uml::accessor_names("m_speed");
    dialog->SetGetter(names.getter, true);
    dialog->SetSetter(names.setter, false);
    return dialog;
}
