/*
 * Registers a dialog maker for each class-diagram shape's type name, so each shape type opens its
 * own property dialog.
 */
#include "uml/qt/uml_dialogs.h"

#include "uml/qt/uml_class_property_dialog.h"
#include "uml/qt/uml_symbol_property_dialogs.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"
#include "uml/uml_entity_interface.h"
#include "uml/uml_entity_package.h"
#include "widgets/widget_dialog.h"

void install_uml_dialogs()
{
    qv::set_widget_dialog_maker(CUMLEntityClass::kTypeName, qv::dialog_maker<CUMLClassPropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityClassTemplate::kTypeName, qv::dialog_maker<CUMLTemplatePropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityInterface::kTypeName, qv::dialog_maker<CUMLInterfacePropertyDialog>());
    qv::set_widget_dialog_maker(CUMLEntityPackage::kTypeName, qv::dialog_maker<CUMLPackagePropertyDialog>());
}

std::vector<std::string> uml_dialog_types()
{
    // Returns the same four types registered in install_uml_dialogs; a type added there belongs
    // here as well.
    return {CUMLEntityClass::kTypeName, CUMLEntityClassTemplate::kTypeName, CUMLEntityInterface::kTypeName,
            CUMLEntityPackage::kTypeName};
}
