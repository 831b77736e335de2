#pragma once
// The CSS colour texts the progress bar and the slider keep in their colour
// pair: empty (the default colour), "#" and six hexadecimal digits, or
// "rgb(r,g,b)". Colours are 0x00BBGGRR values.

#include <cstdint>
#include <optional>
#include <string>

// The colour an empty text stands for (red 0x50, green 0x78, blue 0xA0).
inline constexpr std::uint32_t kDefaultCssColour = 0xA07850;

// The colour of a text, or nothing when it is not recognised: an empty text
// is the default colour; a text of exactly seven characters that reads whole
// as "#" and one hexadecimal value (its digits red, green, blue); a text of
// ten characters or more that reads as "rgb(" and three numbers of up to
// three digits separated by commas and closed by ")" with nothing after it.
// A number above 255 is not a colour: such a text is not recognised (and so
// is kept as it is written).
std::optional<std::uint32_t> parse_css_colour(const std::string& text);

// "#" and the colour's six hexadecimal digits, red first, in lower case.
std::string css_colour_text(std::uint32_t colour);
