#pragma once
// Colours are kept as 32-bit values 0x00BBGGRR (bit 31 set: no colour); these
// turn them into Qt's colours and back.

#include <QColor>

#include <cstdint>

inline QColor colorref_to_qcolor(std::uint32_t colorref)
{
    return QColor(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                  static_cast<int>((colorref >> 16) & 0xFF));
}

inline std::uint32_t qcolor_to_colorref(const QColor& colour)
{
    return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8
        | static_cast<std::uint32_t>(colour.blue()) << 16;
}
