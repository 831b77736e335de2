#include "foundation/html_fixed_measurer.h"

#include "foundation/html_text.h"

#include <cmath>

void HtmlFixedMeasurer::SelectFont(const CHTMLFont& font)
{
    ++m_selects;
    // Sizes far beyond any screen are held at 2^40 pixels so that sums of
    // widths stay within 64 bits.
    const double size = std::round(font.m_pointSize);
    if (!(size >= 1.0))
        m_cell = 1;
    else if (size > 1099511627776.0)
        m_cell = 1099511627776;
    else
        m_cell = static_cast<std::int64_t>(size);
}

std::int64_t HtmlFixedMeasurer::TextWidth(std::string_view text)
{
    std::int64_t characters = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += html_char_length(text, pos))
        ++characters;
    return characters * m_cell;
}
