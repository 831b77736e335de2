/*
 * Joins the decimal channels with commas: 0x00FF8000 gives "0,128,255"; bit 31 is ignored.
 */
#include "foundation/color_value.h"

namespace qv {

std::string color_rgb_text(std::uint32_t color)
{
    return std::to_string(color_red(color)) + "," + std::to_string(color_green(color)) + "," +
           std::to_string(color_blue(color));
}

} // namespace qv
