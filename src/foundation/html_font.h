#pragma once
// The font description of one run of formatted text: face, size, weight,
// slant, underline and colour, with the HTML font size (1 to 7 in ordinary
// use) from which the point size was scaled.

#include <cstdint>
#include <string>

// The point-size factor of an HTML font size: 0.625, 0.8, 1.0, 1.125, 1.5, 2.0
// and 3.0 for the sizes 1 to 7, size * 3 / 7 above 7, and 1.0 for 0 and below.
double html_size_factor(int html_size);

class CHTMLFont {
public:
    std::string m_face = "MS Sans Serif";
    double m_pointSize = 8.0;
    bool m_bold = false;      // weight 700 when set, 400 otherwise
    bool m_italic = false;
    bool m_underline = false;
    std::uint8_t m_charset = 0;
    std::uint32_t m_colour = 0; // 0x00BBGGRR
    int m_htmlSize = 3;

    // Stores a new HTML size and rescales the point size by the ratio of the
    // two sizes' factors, so stepping up and back down returns to the start.
    void SetHTMLSize(int html_size);

    // The font weight on the 100-900 scale.
    int Weight() const { return m_bold ? 700 : 400; }

    // The character height in pixels for a device with this many pixels per
    // logical inch: the point size scaled and truncated toward zero.
    double PixelHeight(int pixels_per_inch) const;

    bool operator==(const CHTMLFont&) const = default;
};
