#pragma once
// The way a link drawn by keys takes from one element to another: straight
// across from the side of one to the facing side of the other where the two
// lie side by side or one above the other, else out of the side of the first
// that faces the second and down (or up) into the second's near side. The
// legs are axis-parallel and never cross either element.

#include "canvas/geometry.h"

#include <optional>
#include <vector>

namespace qv {

struct LinkRoute {
    // Each leg from its start (left, top) to its end (right, bottom), as a
    // link segment holds it: the first starts on `from`, the last ends on `to`.
    std::vector<Rect> legs;
    // The sides (LinkLeft, LinkRight, LinkTop, LinkBottom) the link leaves
    // `from` by and enters `to` by.
    int startSide = 0;
    int endSide = 0;
};

// None when the elements overlap or touch: no side of one faces the other.
std::optional<LinkRoute> link_route(const Rect& from, const Rect& to);

} // namespace qv
