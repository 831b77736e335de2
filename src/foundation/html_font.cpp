/*
 * Maps HTML font sizes to point-size factors and applies them to a font's size.
 */
#include "foundation/html_font.h"

#include <cmath>

double html_size_factor(int html_size)
{
    switch (html_size) {
    case 1: return 0.625;
    case 2: return 0.8;
    case 3: return 1.0;
    case 4: return 1.125;
    case 5: return 1.5;
    case 6: return 2.0;
    case 7: return 3.0;
    default: break;
    }
    if (html_size > 7)
        return static_cast<double>(html_size) * 3.0 / 7.0;
    return 1.0;
}

void CHTMLFont::SetHTMLSize(int html_size)
{
    // Dividing out the old factor first makes the steps reversible: 8 points at size 3 set to size
    // 5 gives 12, and going back to 3 gives 8.
    m_pointSize = m_pointSize / html_size_factor(m_htmlSize) * html_size_factor(html_size);
    m_htmlSize = html_size;
}

double CHTMLFont::PixelHeight(int pixels_per_inch) const
{
    return std::trunc(m_pointSize * pixels_per_inch / 72.0);
}
