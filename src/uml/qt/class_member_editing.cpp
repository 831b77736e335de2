/*
 * Wraps each member dialog in one call. The new-member calls give no member, so the dialog creates
 * one, and they hand it over only on OK. The edit calls pass the caller's member, which the dialog
 * changes in place.
 */
#include "uml/qt/class_member_editing.h"

#include "uml/qt/class_attribute_property_dialog.h"
#include "uml/qt/class_operation_property_dialog.h"
#include "uml/qt/property_list_editor_dialog.h"

// On Cancel the dialog goes out of scope and its unclaimed new attribute is deleted with it.
std::unique_ptr<CAttribute> run_new_attribute_dialog(QWidget* parent)
{
    CClassAttributePropertyDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.TakeAttribute();
}

bool run_attribute_dialog(CAttribute& attribute, QWidget* parent)
{
    CClassAttributePropertyDialog dialog(parent);
    dialog.SetAttribute(&attribute);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<COperation> run_new_operation_dialog(QWidget* parent)
{
    CClassOperationPropertyDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.TakeOperation();
}

bool run_operation_dialog(COperation& operation, QWidget* parent)
{
    CClassOperationPropertyDialog dialog(parent);
    dialog.SetOperation(&operation);
    return dialog.exec() == QDialog::Accepted;
}

// The caller's properties are replaced, by Copy, only after OK. On any other result they are left
// as they were.
bool run_property_list_editor(CPropertyContainer& properties, QWidget* parent)
{
    CPropertyListEditorDialog dialog(parent);
    dialog.SetProperties(properties);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    properties.Copy(dialog.GetProperties());
    return true;
}
