#include "page/font_points.h"

#include "canvas/page_resolution.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int kDefaultDpi = 96;

// a * b / c rounded to the nearest integer, halves away from zero.
std::int64_t mul_div_rounded(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t product = a * b;
    const std::int64_t half = c / 2;
    return product >= 0 ? (product + half) / c : (product - half) / c;
}

} // namespace

int font_points_to_pixels(int dpiY, int points)
{
    if (dpiY <= 0)
        return 0;
    // Both factors fit in 32 bits, so their product fits in 64.
    const std::int64_t h = mul_div_rounded(points, dpiY, 72);
    // Far beyond any font the correction outweighs the height and the result
    // lies below the int range; squaring such a height would overflow.
    if (h > 2'000'000 || h < -2'000'000)
        return INT_MIN;
    const std::int64_t result = h - h * h * 20 / 10000;
    return static_cast<int>(std::clamp<std::int64_t>(result, INT_MIN, INT_MAX));
}

int font_points_to_pixels(const QPaintDevice* device, int points)
{
    const int dpi = device != nullptr ? device->logicalDpiY() : kDefaultDpi;
    return font_points_to_pixels(dpi, points);
}

int font_points_to_pixels(const QPainter* painter, int points)
{
    return font_points_to_pixels(qv::page_resolution(painter), points);
}
