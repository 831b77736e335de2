#pragma once
// The font a widget's title is drawn in: the font item's face, weight and
// slant as a page font (foundation/qt/page_font.h) at the height its point
// size gives in the page's units, drawn at the zoom.

#include "foundation/qt/page_font.h"

#include <QFont>

class FONTITEM;
class QPainter;

namespace qv {

inline constexpr int kMaximumTitlePixelHeight = kMaximumPageFontHeight;

// The font height of a size in points, in page units: the point rule at the
// page's resolution (font_points_to_pixels of the painter). Positive, it is
// the height of the whole cell; the rule turns negative for sizes of some
// hundred points, and a negative height is the em height (page_font).
// Its magnitude is kept between 1 and kMaximumTitlePixelHeight.
int title_pixel_height(const QPainter* dc, int points);

// The item's face, bold for style bit 2 and italic for style bit 1, at that
// page height, drawn at the zoom on the painter's device.
ZoomedPageFont title_font(const FONTITEM& item, int height, const QPainter* dc, double zoom = 1.0);

} // namespace qv
