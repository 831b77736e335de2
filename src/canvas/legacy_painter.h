#pragma once
// Drawing with the pixel conventions the canvas and its objects were designed
// for, on top of QPainter: a rectangle covers its left and top edges but not
// its right and bottom ones, and a line leaves out its end point. Objects draw
// with one "current" pen and brush as set by the select_* calls below.

#include "canvas/geometry.h"

#include <cstdint>

class QPainter;

namespace qv {

// Colour 0x00BBGGRR as Qt wants it.
std::uint32_t rgb_from_colorref(std::uint32_t colorref);

// The stock drawing tools: a solid one-pixel black pen, no pen, a solid black,
// white or light-grey brush, no brush.
void select_black_pen(QPainter& painter);
void select_null_pen(QPainter& painter);
// A solid pen of the given colour (0x00BBGGRR) and width; width 0 and 1 both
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

// A line with the current pen from `from` to `to`, the end point left out.
void draw_line(QPainter& painter, Point from, Point to);

} // namespace qv
