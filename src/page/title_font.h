#pragma once
// The font a widget's title is drawn in: the font item's face, weight and
// slant as a page font (foundation/qt/page_font.h) at the pixel height its
// point size gives on the painter's device.

#include "foundation/qt/page_font.h"

#include <QFont>

class FONTITEM;
class QPainter;

namespace qv {

inline constexpr int kMaximumTitlePixelHeight = kMaximumPageFontHeight;

// The font height of a size in points: the point rule on the painter's
// device (font_points_to_pixels), times the zoom, rounded. Positive, it is
// the height of the whole cell; the rule turns negative for sizes of some
// hundred points, and a negative height is the em height (page_font).
// Its magnitude is kept between 1 and kMaximumTitlePixelHeight.
int title_pixel_height(const QPainter* dc, int points, double zoom);

// The item's face, bold for style bit 2 and italic for style bit 1, at that
// height (page_font) on the painter's device.
QFont title_font(const FONTITEM& item, int height, const QPainter* dc);

} // namespace qv
