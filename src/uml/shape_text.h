#pragma once
// Texts of the class-diagram shapes: every text is drawn in black in a page
// font (foundation/qt/page_font.h) of the shape's face with a character (em)
// height in device pixels, clipped to the rectangle it is drawn into; the
// minimum sizes measure the names in the unzoomed bold font on the screen.

#include "canvas/geometry.h"
#include "foundation/qt/page_font.h"

#include <QFont>

#include <optional>
#include <string>

class QPainter;

namespace qv {

// The font of that face and style whose em is `height` pixels high on the
// painter's device (the screen without a painter).
QFont shape_font(const std::string& face, int height, PageFontStyle style = {}, const QPainter* dc = nullptr);

// How a text is placed in its rectangle.
enum class ShapeTextAlign {
    Left,          // single line, left, top
    Centre,        // single line, centred across, top
    CentreMiddle,  // single line, centred both ways
    CentreWrapped, // word-wrapped, each line centred, from the top
};

// Draws the text in the font, in black, clipped to the rectangle. The
// painter's pen, brush and font are left as they were. With keyMarks an "&"
// underlines the next character ("&&" draws one "&"); otherwise "&" is text.
void draw_shape_text(QPainter* dc, const Rect& rect, const std::string& text, const QFont& font,
                     ShapeTextAlign align, bool keyMarks = false);

// The width of a text in the font, measured on the screen, "&" taken as text.
int shape_text_width(const QFont& font, const std::string& text, const QPainter* dc = nullptr);

// The size a text needs drawn word-wrapped into a box of that width: as wide
// as its widest line (or its widest word, when that is wider than the box).
Size shape_wrapped_text_size(const QFont& font, const std::string& text, int width);

// The width of a name in the bold font of height 12 of that face, as the
// minimum sizes measure it; nothing without a running GUI application.
std::optional<int> shape_name_width(const std::string& face, const std::string& name);

// The bold font of height 12 of that face on the screen.
QFont shape_measuring_font(const std::string& face);

// Whether the screen's fonts can be measured (a GUI application runs).
bool shape_fonts_available();

} // namespace qv
