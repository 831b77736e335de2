/*
 * Builds the value monitor's dialog from the item pages alone, on its own dialog template.
 */
#include "widgets/qt/uml_entity_monitor_property_dialog.h"

namespace {

constexpr unsigned kPropertyDialogTemplate = 245;

} // namespace

CUMLEntityMonitorPropertyDialog::CUMLEntityMonitorPropertyDialog(QWidget* parent)
    : CanvasFocusOnCancel<CUMLEntityPropertyDialog>(kPropertyDialogTemplate, parent)
{
}
