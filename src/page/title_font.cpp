#include "page/title_font.h"

#include "canvas/geometry.h"
#include "page/font_points.h"
#include "plc/items/font_item.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace qv {

int title_pixel_height(const QPainter* dc, int points, double zoom)
{
    const int height = to_int_truncated(font_points_to_pixels(dc, points) * zoom + 0.5);
    if (height < 0)
        return -std::clamp(height == INT_MIN ? INT_MAX : -height, 1, kMaximumTitlePixelHeight);
    return std::clamp(height, 1, kMaximumTitlePixelHeight);
}

QFont title_font(const FONTITEM& item, int height, const QPainter* dc)
{
    return page_font(item.face, height, {.bold = (item.style & 2) != 0, .italic = (item.style & 1) != 0}, dc);
}

} // namespace qv
