#include "canvas/line_dda.h"

#include <algorithm>
#include <cstdlib>

namespace qv {

namespace {

// floor(a / b) for b > 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

// round(num / den) with halves rounded up, den > 0.
std::int64_t round_div(std::int64_t num, std::int64_t den)
{
    return floor_div(2 * num + den, 2 * den);
}

// Keeps every product of the walk within 64 bits.
std::int64_t clamp_end(int v)
{
    constexpr int limit = 1 << 29;
    return std::clamp(v, -limit, limit);
}

} // namespace

LineDda::LineDda(Point from, Point to)
    : x0_(clamp_end(from.x)), y0_(clamp_end(from.y)), dx_(clamp_end(to.x) - x0_),
      dy_(clamp_end(to.y) - y0_)
{
    x_major_ = std::llabs(dx_) >= std::llabs(dy_);
    steps_ = x_major_ ? std::llabs(dx_) : std::llabs(dy_);
}

Point LineDda::At(std::int64_t i) const
{
    if (steps_ == 0)
        return {static_cast<int>(x0_), static_cast<int>(y0_)};
    return {static_cast<int>(x0_ + round_div(i * dx_, steps_)),
            static_cast<int>(y0_ + round_div(i * dy_, steps_))};
}

bool LineDda::MajorRange(std::int64_t lo, std::int64_t hi, std::int64_t& first,
                         std::int64_t& last) const
{
    if (steps_ == 0 || lo > hi)
        return false;
    // Along the longer axis every step moves exactly one unit, so the point
    // with index i lies at start + i * direction there.
    const std::int64_t start = x_major_ ? x0_ : y0_;
    const std::int64_t dir = (x_major_ ? dx_ : dy_) > 0 ? 1 : -1;
    std::int64_t a = (lo - start) * dir;
    std::int64_t b = (hi - start) * dir;
    if (a > b)
        std::swap(a, b);
    first = std::max<std::int64_t>(a, 0);
    last = std::min<std::int64_t>(b, steps_ - 1);
    return first <= last;
}

bool LineDda::PassesNear(Point p, int tolerance) const
{
    const std::int64_t major = x_major_ ? p.x : p.y;
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!MajorRange(major - tolerance, major + tolerance, first, last))
        return false;
    for (std::int64_t i = first; i <= last; ++i) {
        const Point q = At(i);
        if (std::llabs(std::int64_t{q.x} - p.x) <= tolerance &&
            std::llabs(std::int64_t{q.y} - p.y) <= tolerance)
            return true;
    }
    return false;
}

bool LineDda::PassesThrough(const Rect& rect) const
{
    std::int64_t first = 0;
    std::int64_t last = 0;
    const std::int64_t lo = x_major_ ? rect.left : rect.top;
    const std::int64_t hi = (x_major_ ? std::int64_t{rect.right} : std::int64_t{rect.bottom}) - 1;
    if (!MajorRange(lo, hi, first, last))
        return false;
    // Along the shorter axis the points move monotonically by at most one unit
    // per step, so they meet the rectangle's span there exactly when the span
    // overlaps the range between the first and the last candidate.
    const Point a = At(first);
    const Point b = At(last);
    const std::int64_t minor_a = x_major_ ? a.y : a.x;
    const std::int64_t minor_b = x_major_ ? b.y : b.x;
    const std::int64_t minor_lo = x_major_ ? rect.top : rect.left;
    const std::int64_t minor_hi = (x_major_ ? std::int64_t{rect.bottom} : std::int64_t{rect.right}) - 1;
    return std::max(std::min(minor_a, minor_b), minor_lo) <= std::min(std::max(minor_a, minor_b), minor_hi);
}

} // namespace qv
