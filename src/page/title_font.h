#pragma once
// The font a widget's title is drawn in: the font item's face (through the
// face table, foundation/qt/font_faces.h), weight and slant at the pixel
// height its point size gives on the painter's device.

#include <QFont>

class FONTITEM;
class QPainter;

namespace qv {

// Pixel heights beyond this are drawn at it: no screen needs more, and a size
// read from a file must not make the font engine render giant glyphs.
inline constexpr int kMaximumTitlePixelHeight = 4096;

// The font height of a size in points: the point rule on the painter's
// device (font_points_to_pixels), times the zoom, rounded. Positive, it is
// the height of the whole cell; the rule turns negative for sizes of some
// hundred points, and a negative height is the em height (set_font_height).
// Its magnitude is kept between 1 and kMaximumTitlePixelHeight.
int title_pixel_height(const QPainter* dc, int points, double zoom);

// Face, weight (bold for style bit 2) and italic (style bit 1) of the item,
// no underline or strike-out, sized by the height (set_font_height) on the
// painter's device.
QFont title_font(const FONTITEM& item, int height, const QPainter* dc);

} // namespace qv
