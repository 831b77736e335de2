#pragma once
// The value monitor's property dialog: the item pages alone (binding, display
// format, colours, colours by range, font, look, position, script); Cancel
// gives the focus back to the canvas.

#include "widgets/qt/canvas_focus_dialog.h"
#include "widgets/qt/uml_entity_property_dialog.h"

class CUMLEntityMonitorPropertyDialog : public CanvasFocusOnCancel<CUMLEntityPropertyDialog> {
    Q_OBJECT

public:
    explicit CUMLEntityMonitorPropertyDialog(QWidget* parent = nullptr);
};
