#pragma once
// Headers of the picture formats the image header query knows besides PNG and
// GIF, each of a 2 x 2 picture, padded with zero bytes to 40 bytes so that
// every one passes the smallest picture size.

#include <string>
#include <utility>
#include <vector>

namespace fixture {

inline std::string padded(std::string header)
{
    header.resize(header.size() < 40 ? 40 : header.size(), '\0');
    return header;
}

// (format, file content) for JPEG, BMP, PSD, TGA, PNM (grey and colour) and
// Radiance HDR.
inline std::vector<std::pair<const char*, std::string>> other_picture_headers()
{
    using namespace std::string_literals;
    return {
        {"JPEG", padded("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x02\x00\x02\x03"
                        "\x01\x11\x00\x02\x11\x01\x03\x11\x01"s)},
        {"BMP", padded("BM\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00"
                       "\x28\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x01\x00\x18\x00"
                       "\x00\x00\x00\x00\x10\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                       "\x00\x00\x00\x00\x00\x00\x00\x00"s)},
        {"PSD", padded("8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03"
                       "\x00\x00\x00\x02\x00\x00\x00\x02\x00\x08\x00\x03"s)},
        {"TGA", padded("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                       "\x02\x00\x02\x00\x18\x00"s)},
        {"PGM", padded("P5\n2 2\n255\n"s)},
        {"PPM", padded("P6\n2 2\n255\n"s)},
        {"HDR", padded("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n"s)},
    };
}

} // namespace fixture
