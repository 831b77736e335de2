#pragma once
// Colours as records and drawing keep them: one 32-bit value 0x00BBGGRR, red
// in the lowest byte, blue in the third. Bit 31 is a flag beside the colour:
// set, it marks "no colour" (a translucent background, a colour left out of a
// web page), while the three channels still hold the colour chosen last.

#include <cstdint>
#include <string>

namespace qv {

inline constexpr std::uint32_t kNoColorFlag = 0x80000000u;

constexpr int color_red(std::uint32_t color) { return static_cast<int>(color & 0xFFu); }
constexpr int color_green(std::uint32_t color) { return static_cast<int>((color >> 8) & 0xFFu); }
constexpr int color_blue(std::uint32_t color) { return static_cast<int>((color >> 16) & 0xFFu); }

// Whether the "no colour" flag is set.
constexpr bool is_no_color(std::uint32_t color) { return (color & kNoColorFlag) != 0; }

// The value of three channels (each taken modulo 256), flag clear.
constexpr std::uint32_t make_color(int red, int green, int blue)
{
    return (static_cast<std::uint32_t>(red) & 0xFFu) | ((static_cast<std::uint32_t>(green) & 0xFFu) << 8)
        | ((static_cast<std::uint32_t>(blue) & 0xFFu) << 16);
}

// "red,green,blue" in decimal; the flag is no part of it.
std::string color_rgb_text(std::uint32_t color);

} // namespace qv
