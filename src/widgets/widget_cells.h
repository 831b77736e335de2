#pragma once
// How the bit array, the radio button and the spin divide their rectangle.
//
// Equal cells (bit array, radio button): with n entries the cell length is
// c = length / n (integer division); cell i runs from i * c to i * c + c - gap,
// so the gap (two units of the page, times the zoom) shows between cells, and
// the last cell ends at the rectangle's far side. Horizontal cells have the
// full height, vertical ones the full width.
//
// Spin halves: across, the plus half runs from the left side to
// right - width / 2 and the minus half from the gap after that to the right
// side; turned, the plus half runs from the top to top + height / 2 and the
// minus half from the gap after that to the bottom.

#include "canvas/geometry.h"

#include <utility>
#include <vector>

namespace qv {

// The gap at zoom 1.
inline constexpr int kCellGap = 2;

// None for n <= 0.
std::vector<Rect> equal_cells(const Rect& rect, int n, bool vertical, int gap = kCellGap);

// {plus half, minus half}.
std::pair<Rect, Rect> spin_halves(const Rect& rect, bool vertical, int gap = kCellGap);

} // namespace qv
