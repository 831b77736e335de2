/*
 * Builds the progress bar's dialog by passing the colour and text label ids to the colour-pair
 * base.
 */
#include "widgets/qt/uml_entity_progress_bar_property_dialog.h"

namespace {

constexpr int kColourLabelId = 22211;
constexpr int kTextLabelId = 22210;

} // namespace

CUMLEntityProgressBarPropertyDialog::CUMLEntityProgressBarPropertyDialog(QWidget* parent)
    : CanvasFocusOnCancel<CColorPairPropertyDialog>(kColourLabelId, kTextLabelId, parent)
{
}
