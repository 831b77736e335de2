#pragma once
// The slider's property dialog: the item pages, with the slider's colour pair
// on the script page's lent controls.

#include "widgets/qt/color_pair_property_dialog.h"

class CUMLEntitySliderPropertyDialog : public CColorPairPropertyDialog {
    Q_OBJECT

public:
    explicit CUMLEntitySliderPropertyDialog(QWidget* parent = nullptr);
};
