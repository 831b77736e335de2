/*
 * Reads and writes the colour pair through the record's second MISC text, so the object keeps no
 * copy of its own.
 */
#include "widgets/color_pair_widget.h"

namespace qv {

ColorPairWidget::ColorPairWidget(const WidgetTraits& traits, bool colorOnlyAfterDigit)
    : WidgetBase(traits)
    , m_colorOnlyAfterDigit(colorOnlyAfterDigit)
{
    SetMiscText2(WidgetColorPair::kNewWidgetText);
}

WidgetColorPair ColorPairWidget::GetColorPair() const
{
    return WidgetColorPair::Parse(GetMiscText2(), m_colorOnlyAfterDigit);
}

void ColorPairWidget::SetColorPair(unsigned flag, const std::string& color)
{
    // Any nonzero flag is stored as 1.
    SetMiscText2(WidgetColorPair{flag != 0 ? 1u : 0u, color}.ToString());
}

} // namespace qv
