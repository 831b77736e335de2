/*
 * Joins the set background and foreground colours into the applet's text, background first.
 */
#include "page/applet_color_params.h"

#include "plc/items/color_item.h"

namespace qv {

std::string applet_color_params(const COLORITEM& color)
{
    std::string text;
    if (color.back_set != 0)
        text += "b:" + color.GetBackRgbText() + ";";
    if (color.fore_set != 0)
        text += "f:" + color.GetForeRgbText() + ";";
    return text;
}

} // namespace qv
