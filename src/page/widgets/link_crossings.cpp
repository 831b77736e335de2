/*
 * Finds where horizontal and vertical link segments cross. It sorts the verticals by x, then
 * scans, for each horizontal, only the verticals whose x lies strictly between its ends. Each hit
 * records both indices, the crossing point and which segment jumps. The results are sorted by the
 * lower index, then the higher.
 */
#include "page/widgets/link_crossings.h"

#include <algorithm>

namespace qv {

std::vector<LinkCrossing> find_link_crossings(const std::vector<AxisSegment>& segments)
{
    struct Vertical {
        int x;
        int top;
        int bottom;
        int index;
    };
    std::vector<Vertical> verticals;
    std::vector<const AxisSegment*> horizontals;
    // A segment flagged horizontal but of zero width goes in neither list. So does an unflagged
    // one that is not a zero-width line with positive height.
    for (const AxisSegment& s : segments) {
        const Rect r = s.rect.Normalized();
        if (s.horizontal) {
            if (r.left < r.right)
                horizontals.push_back(&s);
        } else if (r.left == r.right && r.top < r.bottom) {
            verticals.push_back({r.left, r.top, r.bottom, s.index});
        }
        // A slanted rectangle is neither: nothing on the page crosses it.
    }
    std::sort(verticals.begin(), verticals.end(),
              [](const Vertical& a, const Vertical& b) { return a.x < b.x; });

    std::vector<LinkCrossing> found;
    for (const AxisSegment* h : horizontals) {
        const Rect r = h->rect.Normalized();
        const int y = r.top;
        // Verticals with left < x < right.
        auto it = std::upper_bound(verticals.begin(), verticals.end(), r.left,
                                   [](int x, const Vertical& v) { return x < v.x; });
        for (; it != verticals.end() && it->x < r.right; ++it) {
            if (it->top < y && y < it->bottom && it->index != h->index) {
                // The higher index jumps. For example, horizontal 3 from (0,5) to (10,5) and
                // vertical 7 at x 4 from y 0 to 9 give under 3, jumper 7, point (4,5) and
                // jumperVertical true.
                const bool verticalJumps = it->index > h->index;
                found.push_back({verticalJumps ? h->index : it->index, verticalJumps ? it->index : h->index,
                                 {it->x, y}, verticalJumps});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const LinkCrossing& a, const LinkCrossing& b) {
        return a.under != b.under ? a.under < b.under : a.jumper < b.jumper;
    });
    return found;
}

} // namespace qv
