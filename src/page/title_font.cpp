/*
 * Turns a font item's point size into a clamped page-unit height, and builds the zoomed page font
 * from the item's face and style bits.
 */
#include "page/title_font.h"

#include "page/font_points.h"
#include "plc/items/font_item.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace qv {

int title_pixel_height(const QPainter* dc, int points)
{
    const int height = font_points_to_pixels(dc, points);
    // INT_MIN cannot be negated, so it is clamped as INT_MAX.
    if (height < 0)
        return -std::clamp(height == INT_MIN ? INT_MAX : -height, 1, kMaximumTitlePixelHeight);
    return std::clamp(height, 1, kMaximumTitlePixelHeight);
}

ZoomedPageFont title_font(const FONTITEM& item, int height, const QPainter* dc, double zoom)
{
    return ZoomedPageFont(item.face, height, {.bold = (item.style & 2) != 0, .italic = (item.style & 1) != 0}, dc,
                          zoom);
}

} // namespace qv
