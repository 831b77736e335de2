#pragma once
// The rule by which a font size in points becomes a pixel height for drawing:
// h = points * dpi / 72 (rounded to nearest), then h - h * h * 20 / 10000
// (integer arithmetic, truncating). At 96 dots per inch 12 points give 16,
// 20 points 26 and 56 points 64; at 120 dots per inch 20, 31 and 76.

class QPaintDevice;
class QPainter;

// With the vertical resolution of a device in dots per inch. A resolution of
// 0 or less gives 0; sizes far beyond any font do not overflow.
int font_points_to_pixels(int dpiY, int points);

// In page units of a painter drawing a page: with the page's resolution
// (canvas/page_resolution.h), which is its device's unless a print names the
// screen's; 96 without a painter.
int font_points_to_pixels(const QPainter* painter, int points);
// With the vertical logical resolution of the device (96 without one).
int font_points_to_pixels(const QPaintDevice* device, int points);
