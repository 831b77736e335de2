/*
 * Grows a rectangle to hold another as well, where empty rectangles add nothing and an empty
 * receiver takes the other whole.
 */
#include "foundation/html_atom.h"

#include <algorithm>

void HtmlRect::Unite(const HtmlRect& other)
{
    if (other.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}
