#pragma once
// The member dialogs as the class dialog runs them: a new member on OK (null
// otherwise), or a given member edited in place (true on OK; untouched on
// Cancel), and the property list editor on a working copy of properties.

#include "uml/class_attribute.h"
#include "uml/class_operation.h"
#include "uml/class_property.h"

#include <memory>

class QWidget;

std::unique_ptr<CAttribute> run_new_attribute_dialog(QWidget* parent);
bool run_attribute_dialog(CAttribute& attribute, QWidget* parent);
std::unique_ptr<COperation> run_new_operation_dialog(QWidget* parent);
bool run_operation_dialog(COperation& operation, QWidget* parent);
// The editor on a copy of the properties; on OK the copy replaces them.
bool run_property_list_editor(CPropertyContainer& properties, QWidget* parent);
