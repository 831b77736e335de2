/*
 * Converts between packed colour values and QColor through the color_value.h channel helpers;
 * alpha exists only on the Qt side.
 */
#include "foundation/qt/qcolor_value.h"

#include "foundation/color_value.h"

namespace qv {

QColor to_qcolor(std::uint32_t color, int alpha)
{
    return QColor(color_red(color), color_green(color), color_blue(color), alpha);
}

std::uint32_t from_qcolor(const QColor& color)
{
    return make_color(color.red(), color.green(), color.blue());
}

} // namespace qv
