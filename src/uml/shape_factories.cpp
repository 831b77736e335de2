/*
 * Maps each of the four class-diagram slots of CUMLControlFactory to its shape's CreateFromString,
 * so the factory can build a class, package, interface or class template from a stored line.
 */
#include "uml/shape_factories.h"

#include "page/uml_control_factory.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"
#include "uml/uml_entity_interface.h"
#include "uml/uml_entity_package.h"

void register_class_diagram_factories()
{
    using Factory = CUMLControlFactory;
    Factory::Register(Factory::SlotClass, &CUMLEntityClass::CreateFromString);
    Factory::Register(Factory::SlotPackage, &CUMLEntityPackage::CreateFromString);
    Factory::Register(Factory::SlotInterface, &CUMLEntityInterface::CreateFromString);
    Factory::Register(Factory::SlotClassTemplate, &CUMLEntityClassTemplate::CreateFromString);
}
