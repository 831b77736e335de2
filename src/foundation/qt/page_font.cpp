#include "foundation/qt/page_font.h"

#include "foundation/qt/font_faces.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv {

namespace {

int cell_height(const QFont& font, const QPaintDevice* device)
{
    // ascent + descent: the cell of a line of text
    return device != nullptr ? QFontMetrics(font, device).height() : QFontMetrics(font).height();
}

// A positive height is the cell; Qt's pixel size is the smaller em height.
// Fonts do not scale their metrics exactly: start from the proportional size,
// then step to the largest one whose cell still fits.
void fit_cell(QFont& font, int height, const QPaintDevice* device)
{
    font.setPixelSize(height);
    const int full = cell_height(font, device);
    if (full <= height)
        return;
    int size = std::max(1, static_cast<int>(static_cast<long long>(height) * height / full));
    font.setPixelSize(size);
    while (size > 1 && cell_height(font, device) > height)
        font.setPixelSize(--size);
    while (size < height) {
        font.setPixelSize(size + 1);
        if (cell_height(font, device) > height) {
            font.setPixelSize(size);
            break;
        }
        ++size;
    }
}

// A length measured at the page's size, at the zoom (rounded, within int).
int scaled_length(int pageLength, double zoom)
{
    const double length = std::round(pageLength * zoom);
    return static_cast<int>(std::clamp(length, double{INT_MIN}, double{INT_MAX}));
}

} // namespace

QFont page_font(std::string_view face, int height, PageFontStyle style, const QPainter* dc)
{
    QFont font = face_font(face);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(false);
    if (height > 0)
        fit_cell(font, std::min(height, kMaximumPageFontHeight), dc != nullptr ? dc->device() : nullptr);
    else if (height < 0)
        font.setPixelSize(height < -kMaximumPageFontHeight ? kMaximumPageFontHeight : -height);
    return font;
}

ZoomedPageFont::ZoomedPageFont(std::string_view face, int height, PageFontStyle style, const QPainter* dc,
                               double zoom)
    : m_device(dc != nullptr ? dc->device() : nullptr)
    , m_zoom(zoom)
    , m_scaled(zoom != 1.0 && std::isfinite(zoom) && zoom > 0.0)
{
    if (!m_scaled) {
        m_font = page_font(face, height, style, dc);
        return;
    }
    m_pageFont = page_font(face, height, style, nullptr);
    const int pagePixels = m_pageFont.pixelSize() > 0 ? m_pageFont.pixelSize() : QFontInfo(m_pageFont).pixelSize();
    const double pixels = std::clamp(pagePixels * zoom + 0.5, 1.0, double{kMaximumPageFontHeight});
    m_font = m_pageFont;
    m_font.setPixelSize(static_cast<int>(pixels));
}

int ZoomedPageFont::TextWidth(const QString& text) const
{
    if (!m_scaled)
        return m_device != nullptr ? QFontMetrics(m_font, m_device).horizontalAdvance(text)
                                   : QFontMetrics(m_font).horizontalAdvance(text);
    return scaled_length(QFontMetrics(m_pageFont).horizontalAdvance(text), m_zoom);
}

int ZoomedPageFont::CellHeight() const
{
    if (!m_scaled)
        return cell_height(m_font, m_device);
    return scaled_length(QFontMetrics(m_pageFont).height(), m_zoom);
}

} // namespace qv
