/*
 * Gives the colour-pair dialog the slider's two label texts, colour first, then text.
 */
#include "widgets/qt/uml_entity_slider_property_dialog.h"

namespace {

constexpr int kColourLabelId = 22208;
constexpr int kTextLabelId = 22207;

} // namespace

CUMLEntitySliderPropertyDialog::CUMLEntitySliderPropertyDialog(QWidget* parent)
    : CColorPairPropertyDialog(kColourLabelId, kTextLabelId, parent)
{
}
