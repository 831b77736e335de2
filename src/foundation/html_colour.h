#pragma once
// Colour values of formatted text: the named colours and "#rrggbb" values that
// the font tag's colour attribute takes.

#include <cstdint>
#include <string_view>
#include <vector>

struct HtmlNamedColour {
    std::string_view name; // lower case
    std::uint32_t rgb;     // 0xRRGGBB as written after "#"
};

// The 140 colour names known: the extended colour keywords of CSS (the X11
// colour names) without the seven spelt with "grey".
const std::vector<HtmlNamedColour>& html_colour_names();

// A value of the colour attribute as a colour 0x00BBGGRR.
// - A colour name (any case) stands for its "#rrggbb" text.
// - "#" and up to six hexadecimal digits: fewer than six are padded with "0"
//   on the left ("#F00" is 0x000F00), characters after the sixth are ignored;
//   each byte is read from its two characters with blanks at either end
//   trimmed, and a character that is no hexadecimal digit counts 0.
// Anything else is no colour: false, and colour is left alone.
bool html_parse_colour(std::string_view value, std::uint32_t& colour);
