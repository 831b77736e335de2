/*
 * Splits a rectangle along one axis into n equal cells or into two spin halves. All coordinate
 * arithmetic is done in long long and each resulting side is clamped back into int.
 */
#include "widgets/widget_cells.h"

#include <algorithm>
#include <climits>

namespace qv {

namespace {

// Coordinates are computed in 64 bits and put back within the int range, so a
// rectangle from a file with extreme sides cannot overflow.
int clamped(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

std::vector<Rect> equal_cells(const Rect& rect, int n, bool vertical, int gap)
{
    std::vector<Rect> cells;
    if (n <= 0)
        return cells;
    const long long low = vertical ? rect.top : rect.left;
    const long long high = vertical ? rect.bottom : rect.right;
    // The cell length comes from integer division, so the remainder goes to the last cell. For
    // left 0, right 100, n 3 and gap 2: c is 33, and the cells run 0..31, 33..64 and 66..100.
    const long long c = (high - low) / n;
    cells.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // i is promoted to long long by c, so the product cannot overflow int even for many cells.
        const long long start = low + i * c;
        // Only the last cell ends at the far side without a gap, so the cells always reach the
        // rectangle's edge.
        const long long end = i + 1 == n ? high : start + c - gap;
        Rect cell = rect;
        if (vertical) {
            cell.top = clamped(start);
            cell.bottom = clamped(end);
        } else {
            cell.left = clamped(start);
            cell.right = clamped(end);
        }
        cells.push_back(cell);
    }
    return cells;
}

std::pair<Rect, Rect> spin_halves(const Rect& rect, bool vertical, int gap)
{
    Rect plus = rect;
    Rect minus = rect;
    if (vertical) {
        // Turned, the split rounds toward the top. With top 0, bottom 11 and gap 2, the split is
        // 5: plus runs 0..5 and minus runs 7..11.
        const long long split = static_cast<long long>(rect.top) + (static_cast<long long>(rect.bottom) - rect.top) / 2;
        plus.bottom = clamped(split);
        minus.top = clamped(split + gap);
    } else {
        // Across, the split is taken from the right side, so an odd width rounds the other way.
        // With left 0, right 11 and gap 2, the split is 6: plus runs 0..6 and minus runs 8..11.
        const long long split = static_cast<long long>(rect.right) - (static_cast<long long>(rect.right) - rect.left) / 2;
        plus.right = clamped(split);
        minus.left = clamped(split + gap);
    }
    return {plus, minus};
}

} // namespace qv
