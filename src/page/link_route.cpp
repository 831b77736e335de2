/*
 * Computes a one- or two-leg axis-parallel route between two rectangles from how they lie apart.
 * Where they share rows or columns it is one straight leg; otherwise it is an L through the
 * first's middle height and the second's middle column.
 */
#include "page/link_route.h"

#include "page/uml_entity.h"

#include <algorithm>

namespace qv {

std::optional<LinkRoute> link_route(const Rect& fromRect, const Rect& toRect)
{
    // Normalizing lets the comparisons below assume left <= right and top <= bottom.
    const Rect a = fromRect.Normalized();
    const Rect b = toRect.Normalized();
    const bool toRight = b.left > a.right;
    const bool toLeft = b.right < a.left;
    const bool below = b.top > a.bottom;
    const bool above = b.bottom < a.top;
    LinkRoute route;
    const int overlapTop = std::max(a.top, b.top);
    const int overlapBottom = std::min(a.bottom, b.bottom);
    const int overlapLeft = std::max(a.left, b.left);
    const int overlapRight = std::min(a.right, b.right);
    // For a = (0,0,10,10) and b = (20,5,30,30), b lies to the right and the shared rows are 5..10,
    // so y = 7 and the one leg runs from (10,7) to (20,7).
    if ((toRight || toLeft) && overlapTop <= overlapBottom) {
        // Side by side: one horizontal leg through the middle of the rows they share.
        const int y = overlapTop + (overlapBottom - overlapTop) / 2;
        route.startSide = toRight ? LinkRight : LinkLeft;
        route.endSide = toRight ? LinkLeft : LinkRight;
        route.legs.push_back({toRight ? a.right : a.left, y, toRight ? b.left : b.right, y});
        return route;
    }
    if ((below || above) && overlapLeft <= overlapRight) {
        const int x = overlapLeft + (overlapRight - overlapLeft) / 2;
        route.startSide = below ? LinkBottom : LinkTop;
        route.endSide = below ? LinkTop : LinkBottom;
        route.legs.push_back({x, below ? a.bottom : a.top, x, below ? b.top : b.bottom});
        return route;
    }
    // At this point, rectangles apart in only one direction would have shared rows or columns, so
    // this catches only rectangles that overlap or touch.
    if (!(toRight || toLeft) || !(below || above))
        return std::nullopt;
    // Diagonally apart: across at the first's middle height to above (or
    // below) the second's middle, then into it.
    const int y = a.top + (a.bottom - a.top) / 2;
    const int x = b.left + (b.right - b.left) / 2;
    route.startSide = toRight ? LinkRight : LinkLeft;
    route.endSide = below ? LinkTop : LinkBottom;
    route.legs.push_back({toRight ? a.right : a.left, y, x, y});
    route.legs.push_back({x, y, x, below ? b.top : b.bottom});
    return route;
}

} // namespace qv
