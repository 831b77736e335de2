#pragma once
// Colour values 0x00BBGGRR (foundation/color_value.h) as Qt draws them and back.

#include <QColor>

#include <cstdint>

namespace qv {

// The colour with the given alpha; the "no colour" flag is no part of it.
QColor to_qcolor(std::uint32_t color, int alpha = 255);

// The colour value of a Qt colour, flag clear (alpha is dropped).
std::uint32_t from_qcolor(const QColor& color);

} // namespace qv
