#pragma once
// The progress bar's property dialog: the item pages, with the bar's colour
// pair on the script page's lent controls.

#include "widgets/qt/canvas_focus_dialog.h"
#include "widgets/qt/color_pair_property_dialog.h"

// Cancel gives the focus back to the canvas.
class CUMLEntityProgressBarPropertyDialog : public CanvasFocusOnCancel<CColorPairPropertyDialog> {
    Q_OBJECT

public:
    explicit CUMLEntityProgressBarPropertyDialog(QWidget* parent = nullptr);
};
