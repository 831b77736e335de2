#include "foundation/qt/page_font.h"

#include "foundation/qt/font_faces.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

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

} // namespace qv
