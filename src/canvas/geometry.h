#pragma once
// Integer points, sizes and rectangles of the canvas, with the pixel conventions
// the drawing and hit testing rely on: a rectangle holds left and top, and its
// right and bottom edges lie just outside it. Also the safe conversions from the
// objects' double coordinates to integers.

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv {

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// A size; a component of -1 means "no limit" where sizes are limits.
struct Size {
    int cx = 0;
    int cy = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Signed: an inverted rectangle has a negative width or height.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr Point TopLeft() const { return {left, top}; }
    constexpr Point BottomRight() const { return {right, bottom}; }

    // No area (width or height zero or negative).
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    // Left and top edges included, right and bottom excluded.
    constexpr bool PtInRect(Point p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    // Sides swapped where needed so that left <= right and top <= bottom.
    constexpr Rect Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    }

    // The common part of two rectangles; the empty rectangle 0,0,0,0 when they
    // do not overlap in an area.
    constexpr Rect Intersected(const Rect& o) const
    {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        return r.IsEmpty() ? Rect{} : r;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A double truncated toward zero to an int. Values beyond the int range
// saturate and a value that is not a number gives 0, so no conversion is ever
// undefined, whatever a coordinate holds.
inline int to_int_truncated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// value + 0.5, truncated toward zero (the rounding the drawing uses).
inline int to_int_rounded(double value)
{
    return to_int_truncated(value + 0.5);
}

// Largest distance from the origin a canvas coordinate may have, in page
// units. Far beyond any real page, and small enough that widths, marker
// rectangles and zoomed coordinates computed from it never overflow an int.
inline constexpr double kMaxCoordinate = 1.0e8;

// A coordinate held within +-kMaxCoordinate; a value that is not a number gives 0.
inline double clamp_coordinate(double value)
{
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, -kMaxCoordinate, kMaxCoordinate);
}

// A zoomed coordinate for drawing: value + 0.5 truncated, held within
// +-2^29 so that sizes and marker rectangles derived from it stay in range.
inline int to_screen_coordinate(double value)
{
    constexpr int limit = 1 << 29;
    return std::clamp(to_int_rounded(value), -limit, limit);
}

} // namespace qv
