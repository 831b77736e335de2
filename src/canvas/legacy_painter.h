#pragma once
// Drawing with the pixel conventions the canvas and its objects were designed
// for, on top of QPainter: a rectangle covers its left and top edges but not
// its right and bottom ones, and a line leaves out its end point. Objects draw
// with one "current" pen and brush as set by the select_* calls below.

#include "canvas/geometry.h"
#include "canvas/painter_setting.h"
#include "foundation/qt/qcolor_value.h"

#include <cstdint>
#include <initializer_list>

class QColor;
class QImage;
class QPainter;
class QPolygon;

namespace qv {

// The stock drawing tools: a solid one-pixel black pen, no pen, a solid black,
// white or light-grey brush, no brush.
void select_black_pen(QPainter& painter);
void select_null_pen(QPainter& painter);
// A solid pen of the given colour and width; width 0 and 1 both
// draw one device pixel.
void select_solid_pen(QPainter& painter, std::uint32_t colorref, int width);
void select_black_brush(QPainter& painter);
void select_white_brush(QPainter& painter);
void select_null_brush(QPainter& painter);
void select_solid_brush(QPainter& painter, std::uint32_t colorref);

// Outline with the current pen along the inside of the rectangle (pixels left
// to right - 1, top to bottom - 1) and the inside filled with the current
// brush. The rectangle is normalised first; an empty one draws nothing.
void draw_rectangle(QPainter& painter, const Rect& rect);

// The ellipse inside the rectangle, outlined with the current pen and filled
// with the current brush; like a rectangle it stays off the right and bottom
// edges, so a 16 x 16 box gives a circle 16 pixels across. (Qt's aliased fill
// of a much flatter ellipse reaches a pixel or two past its ends; the canvas
// draws circles only.) Normalised first; an empty one draws nothing.
void draw_ellipse(QPainter& painter, const Rect& rect);

// A line with the current pen from `from` to `to`, the end point left out.
void draw_line(QPainter& painter, Point from, Point to);

// A closed polygon through the points, filled with the current brush and
// outlined with the current pen along every edge, its corners included: the
// corners (l, t), (r, t), (r, b), (l, b) cover the pixels l to r and t to b.
// Without a pen the fill covers l to r - 1 and t to b - 1. Fewer than two
// points draw nothing.
void draw_polygon(QPainter& painter, std::initializer_list<Point> points);
void draw_polygon(QPainter& painter, const QPolygon& polygon);

// While one lives, the helpers above draw the page's pixels at that size: a
// print draws the page scaled, and a line one pixel wide on the canvas is one
// page pixel wide on paper, its pixels where the canvas has them (a line's
// end left out, a rectangle's outline inside it); what shows the print later
// shrinks or grows the lines with the page. On the canvas the size is 1.
PainterSetting<double>& page_pixel_sizes();

class PagePixelScope {
public:
    PagePixelScope(const QPainter& painter, double size) : m_scope(page_pixel_sizes(), painter, size) {}

private:
    PainterSettingScope<double> m_scope;
};

// A picture with its top-left corner at the point, at its own width and
// height times the zoom (rounded), so that on paper it covers the same part
// of the page as on the canvas at zoom 1.
void draw_picture(QPainter& painter, Point topLeft, const QImage& picture, double zoom);

// The colour text is drawn in: a setting of the painter of its own, apart from
// its pen, kept until set again. Black on a painter that has none yet. It
// belongs to the painter object and the device it paints on; a painter that
// starts on another device starts with black again.
void set_text_color(QPainter& painter, std::uint32_t color);
std::uint32_t text_color(const QPainter& painter);

// One painting's text colour: black when it begins, and gone when it ends, so
// that a later painter that happens to get the same address and device (the
// next paint of the same window) starts with black too. Whoever begins a
// painting that draws text holds one for its painter.
class TextColorSession {
public:
    explicit TextColorSession(const QPainter& painter);
    ~TextColorSession();
    TextColorSession(const TextColorSession&) = delete;
    TextColorSession& operator=(const TextColorSession&) = delete;

private:
    const QPainter* m_painter;
};

} // namespace qv
