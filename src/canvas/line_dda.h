#pragma once
// The points of a straight line as the canvas walks them for hit testing: from
// the start point towards the end point, one step per unit along the longer
// axis, the end point itself left out. A line whose ends coincide has no points.

#include "canvas/geometry.h"

#include <cstdint>

namespace qv {

class LineDda {
public:
    LineDda(Point from, Point to);

    // Number of points (the longer axis's length; 0 for a single point).
    std::int64_t Count() const { return steps_; }

    // Point i, 0 <= i < Count(): the exact position on the line rounded to the
    // nearest integers (halves rounded up). Ends beyond +-2^29 are clamped.
    Point At(std::int64_t i) const;

    // Calls fn(x, y) for every point in order.
    template <class Fn>
    void ForEach(Fn&& fn) const
    {
        for (std::int64_t i = 0; i < steps_; ++i) {
            const Point p = At(i);
            fn(p.x, p.y);
        }
    }

    // True when some point lies within +-tolerance of p on both axes. Looks only
    // at the few points near p, so long lines cost no more than short ones.
    bool PassesNear(Point p, int tolerance) const;

    // True when some point lies in the rectangle (left and top included, right
    // and bottom excluded; the rectangle is taken as it is, not normalised).
    bool PassesThrough(const Rect& rect) const;

private:
    // Indexes whose coordinate along the longer axis lies within [lo, hi].
    bool MajorRange(std::int64_t lo, std::int64_t hi, std::int64_t& first, std::int64_t& last) const;

    std::int64_t x0_, y0_, dx_, dy_, steps_;
    bool x_major_;
};

} // namespace qv
