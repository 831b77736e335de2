/*
 * Parses and formats the CSS colour texts, converting to and from 0x00BBGGRR values with red in
 * the low byte.
 */
#include "widgets/css_colour_text.h"

#include <cstdio>

namespace {

constexpr std::size_t kHexLength = 7;
constexpr std::size_t kRgbMinimumLength = 10;
constexpr unsigned kMaxComponent = 255;
constexpr unsigned kMaxHex = 0xFFFFFF;

std::uint32_t from_rgb(unsigned red, unsigned green, unsigned blue)
{
    return red | (green << 8) | (blue << 16);
}

} // namespace

std::optional<std::uint32_t> parse_css_colour(const std::string& text)
{
    if (text.empty())
        return kDefaultCssColour;
    // The readers below stop at a NUL; a text holding one is no colour.
    if (text.find('\0') != std::string::npos)
        return std::nullopt;
    // %n records how far the hex read got, and a return of 1 means %c found nothing after it. For
    // example, "#ff8000" gives red 0xFF, green 0x80 and blue 0, that is 0x0080FF.
    if (text.size() == kHexLength) {
        unsigned value = 0;
        int used = 0;
        char after = 0;
        if (std::sscanf(text.c_str(), "#%06x%n%c", &value, &used, &after) == 1 &&
            used == static_cast<int>(kHexLength) && value <= kMaxHex)
            return from_rgb((value >> 16) & 0xFFu, (value >> 8) & 0xFFu, value & 0xFFu);
        return std::nullopt;
    }
    // Ten characters is the shortest rgb form, "rgb(0,0,0)".
    if (text.size() < kRgbMinimumLength)
        return std::nullopt;
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    char close = 0;
    char after = 0;
    // A count of 4 means the closing character was read and nothing followed. A count of 5 means
    // more text came after it.
    if (std::sscanf(text.c_str(), "rgb(%03u,%03u,%03u%c%c", &red, &green, &blue, &close, &after) != 4 ||
        close != ')')
        return std::nullopt;
    if (red > kMaxComponent || green > kMaxComponent || blue > kMaxComponent)
        return std::nullopt;
    return from_rgb(red, green, blue);
}

std::string css_colour_text(std::uint32_t colour)
{
    // Room for seven characters and the terminator.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour & 0xFFu, (colour >> 8) & 0xFFu,
                  (colour >> 16) & 0xFFu);
    return buffer;
}
