/*
 * Registers the four shape factories and hands the page canvas its three class-code steps in
 * order: the refusal check, the preparing passes and the code writing.
 */
#include "uml/class_diagram_setup.h"

#include "page/class_code_steps.h"
#include "page/uml_control_factory.h"
#include "uml/class_code_files.h"
#include "uml/class_diagram.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"
#include "uml/uml_entity_interface.h"
#include "uml/uml_entity_package.h"

namespace {

// Gives true when any pass reported a change. The results are kept in separate constants so that
// no pass is skipped by short-circuiting.
bool prepare_classes(CUMLEntityContainer& page)
{
    CClassDiagram diagram(page);
    // Each pass runs, whatever the one before it gave.
    const bool bases = diagram.SetBaseClassProperties();
    const bool inherited = diagram.AddInheritedAbstractOperations();
    const bool marked = diagram.MarkVirtualOperations();
    return bases || inherited || marked;
}

} // namespace

void register_class_diagrams()
{
    using Factory = CUMLControlFactory;
    Factory::Register(Factory::SlotClass, &CUMLEntityClass::CreateFromString);
    Factory::Register(Factory::SlotPackage, &CUMLEntityPackage::CreateFromString);
    Factory::Register(Factory::SlotInterface, &CUMLEntityInterface::CreateFromString);
    Factory::Register(Factory::SlotClassTemplate, &CUMLEntityClassTemplate::CreateFromString);
    qv::set_class_code_steps({class_code_refusal, prepare_classes, write_class_code});
}
