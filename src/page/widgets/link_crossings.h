#pragma once
// Where link segments cross. A horizontal and a vertical segment cross when
// the vertical one's x lies strictly between the horizontal one's ends and the
// horizontal one's y strictly between the vertical one's ends; segments that
// only touch at an end do not cross. Of the two, the one later in the page's
// z-order jumps over the other (the canvas draws a small arc there).

#include "canvas/geometry.h"

#include <vector>

namespace qv {

// One link segment as the crossing test sees it: its index on the page and
// its rectangle (start at left/top, end at right/bottom, not normalised).
struct AxisSegment {
    int index = 0;
    Rect rect;
    // Top equals bottom; anything else counts as vertical.
    bool horizontal = false;
};

struct LinkCrossing {
    int under = 0;  // index of the earlier segment, which is jumped over
    int jumper = 0; // index of the later segment, which jumps
    Point at;       // the crossing point, in page units
    bool jumperVertical = false;

    friend bool operator==(const LinkCrossing&, const LinkCrossing&) = default;
};

// Every crossing among the segments, ordered by the earlier segment's index,
// then the later one's (the order a pairwise walk over the page meets them).
// Sorted by position, so a page of thousands of segments is not compared pair
// by pair.
std::vector<LinkCrossing> find_link_crossings(const std::vector<AxisSegment>& segments);

} // namespace qv
