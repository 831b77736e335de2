// The widget base's drawing helpers: background and border, 3D edges, aligned
// and fitted title text, and the problem marker.

#include "page/uml_entity.h"

#include "canvas/legacy_painter.h"
#include "foundation/color_value.h"
#include "foundation/qt/page_font.h"
#include "page/title_font.h"
#include "page/uml_entity_container.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Alphas of the background fill.
constexpr int kAlphaOpaque = 255;
constexpr int kAlphaTranslucent = 60;
constexpr int kAlphaDisabled = 20;
// MEMITEM[2]'s active-user value that shows the element as disabled.
constexpr int kActiveUserDisabled = 3;

// Smallest size in points a fitted title takes, and the largest one tried.
constexpr int kFittedMinimumPoints = 12;
constexpr int kFittedMaximumPoints = 1000;

// The height DrawBoldText gives its font at zoom 1: the whole cell.
constexpr int kBoldTextHeight = 12;

QString to_qstring(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The byte offset after the first `count` characters of a UTF-8 text.
std::size_t utf8_offset(const std::string& text, std::size_t count)
{
    std::size_t offset = 0;
    while (offset < text.size() && count > 0) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0u) == 0x80u)
            ++offset;
        --count;
    }
    return offset;
}

std::size_t utf8_length(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

// The text as it is measured when "&" marks the next character as an
// underlined key: each "&" is dropped and the character after it kept as it
// is (so "&&" leaves one "&"); a "&" at the end is dropped.
QString without_key_marks(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (++i >= text.size())
                break;
        }
        shown += text[i];
    }
    return shown;
}

// Where a text of `extent` starts along one side of a box running from `low`
// to `high`: at `low`; centred with the centre bit; at `high` - extent with
// the end bit (the end bit wins when both are set).
int aligned_start(int low, int high, int extent, unsigned align, unsigned centreBit, unsigned endBit)
{
    int start = low;
    if ((align & centreBit) != 0)
        start = (high - low) / 2 + low - extent / 2;
    if ((align & endBit) != 0)
        start = high - extent;
    return start;
}

} // namespace

void CUMLEntity::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    CUMLEntityContainer* page = GetUMLContainer();
    if (page == nullptr || !page->HasCheckMessages())
        return;
    if (GetExportData().kind != CExportData::Information)
        DrawProblemMarker(dc, rect);
}

void CUMLEntity::DrawBackground(QPainter* dc, const qv::Rect& rect, const std::uint32_t* color)
{
    if (dc == nullptr)
        return;
    std::uint32_t c = m_fillColor;
    if (color != nullptr)
        c = *color;
    else if (m_colorItem.back_set != 0)
        c = m_colorItem.back_color;

    int alpha = kAlphaOpaque;
    if (m_memItem[2].active_user == kActiveUserDisabled)
        alpha = kAlphaDisabled;
    else if (qv::is_no_color(c) && AllowsTranslucentFill())
        alpha = kAlphaTranslucent;

    const bool antialiasing = dc->testRenderHint(QPainter::Antialiasing);
    dc->setRenderHint(QPainter::Antialiasing, false);
    const QRect box(rect.left, rect.top, rect.Width(), rect.Height());
    dc->fillRect(box, qv::to_qcolor(c, alpha));

    // The border: always in black when the look does not offer it; otherwise
    // only when shown, in the foreground colour when one is set.
    const int borderAlpha = alpha == kAlphaTranslucent ? kAlphaTranslucent : kAlphaOpaque;
    const LOOKITEM& look = GetLookItem();
    bool drawBorder = true;
    std::uint32_t borderColor = 0;
    bool selectBlackPen = false;
    if (look.border_offered != 0) {
        if (look.border_shown != 0) {
            if (m_colorItem.fore_set != 0)
                borderColor = m_colorItem.fore_color;
            else
                selectBlackPen = true;
        } else {
            drawBorder = false;
        }
    }
    if (drawBorder) {
        const QPen previous = dc->pen();
        QPen pen(qv::to_qcolor(borderColor, borderAlpha), 0);
        pen.setJoinStyle(Qt::MiterJoin);
        const QBrush previousBrush = dc->brush();
        dc->setPen(pen);
        dc->setBrush(Qt::NoBrush);
        // Along the inside of the rectangle, as every rectangle of the canvas.
        qv::draw_rectangle(*dc, rect);
        dc->setBrush(previousBrush);
        dc->setPen(previous);
        if (selectBlackPen)
            qv::select_black_pen(*dc);
    } else {
        qv::select_null_pen(*dc);
    }
    dc->setRenderHint(QPainter::Antialiasing, antialiasing);
    qv::select_white_brush(*dc);
}

void CUMLEntity::DrawTopLeftEdge(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    const int one = ZoomedLength(1);
    const int two = ZoomedLength(2);
    const qv::Point a{rect.left + one, rect.bottom - two};
    const qv::Point b{rect.left + one, rect.top + one};
    const qv::Point c{rect.right - two, rect.top + one};
    qv::draw_line(*dc, a, b);
    qv::draw_line(*dc, b, c);
}

void CUMLEntity::DrawBottomRightEdge(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    const int one = ZoomedLength(1);
    const int two = ZoomedLength(2);
    const qv::Point a{rect.left + two, rect.bottom - one};
    const qv::Point b{rect.right - one, rect.bottom - one};
    const qv::Point c{rect.right - one, rect.top + one};
    qv::draw_line(*dc, a, b);
    qv::draw_line(*dc, b, c);
}

void CUMLEntity::DrawAlignedText(QPainter* dc, const qv::Rect& rect, const std::string& text, bool vertical,
                                 unsigned align)
{
    if (dc == nullptr || text.empty())
        return;
    const QString qtext = to_qstring(text);
    // Measured with "&" read as a key mark, drawn as it stands.
    const QFontMetrics metrics(dc->font(), dc->device());
    const int tw = metrics.horizontalAdvance(without_key_marks(qtext));
    const int th = metrics.height();

    int x = 0;
    int y = 0;
    if (!vertical) {
        x = aligned_start(rect.left, rect.right, tw, align, 1u, 2u);
        y = aligned_start(rect.top, rect.bottom, th, align, 4u, 8u);
    } else {
        // Turned text reads downwards: its length runs along y, its height
        // across x from the right edge leftwards.
        y = aligned_start(rect.top, rect.bottom, tw, align, 1u, 2u);
        x = rect.right;
        if ((align & 4u) != 0)
            x = rect.Width() / 2 + rect.left + th / 2;
        if ((align & 8u) != 0)
            x = rect.left + th;
    }

    const qv::Rect clip = rect.Normalized();
    dc->save();
    dc->setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()), Qt::IntersectClip);
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->setPen(qv::to_qcolor(qv::text_color(*dc)));
    // (x, y) is the top-left corner of the text cell; turned text reads
    // downwards with the cell's top towards the right.
    dc->translate(x, y);
    if (vertical)
        dc->rotate(90.0);
    dc->drawText(QPoint(0, metrics.ascent()), qtext);
    dc->restore();
}

void CUMLEntity::DrawBoldText(QPainter* dc, const qv::Rect& rect, const std::string& text)
{
    if (dc == nullptr)
        return;
    const QFont previous = dc->font();
    dc->setFont(qv::ZoomedPageFont("Arial", kBoldTextHeight, {.bold = true}, dc, GetZoom()).Font());
    dc->setBackgroundMode(Qt::TransparentMode);
    DrawAlignedText(dc, rect, text, false, 2);
    dc->setFont(previous);
}

void CUMLEntity::DrawProblemMarker(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    // Offsets in page units from the top-left corner.
    const auto at = [&](int x, int y) { return qv::Point{rect.left + ZoomedLength(x), rect.top + ZoomedLength(y)}; };
    const bool antialiasing = dc->testRenderHint(QPainter::Antialiasing);
    dc->setRenderHint(QPainter::Antialiasing, false);
    const QBrush previousBrush = dc->brush();
    qv::select_solid_brush(*dc, qv::make_color(255, 0, 0));
    QPolygon square;
    for (const qv::Point& p : {at(3, 3), at(17, 3), at(17, 17), at(3, 17)})
        square << QPoint(p.x, p.y);
    qv::draw_polygon(*dc, square);
    dc->setBrush(previousBrush);
    QPen white(Qt::white, 0);
    white.setCapStyle(Qt::FlatCap);
    dc->setPen(white);
    qv::draw_line(*dc, at(6, 6), at(15, 15));
    qv::draw_line(*dc, at(14, 6), at(5, 15));
    dc->setRenderHint(QPainter::Antialiasing, antialiasing);
}

int CUMLEntity::GetFittedFontSize(QPainter* dc, const qv::Rect& rect, const std::string& text, bool vertical) const
{
    qv::Rect box = rect;
    if (vertical)
        box = {rect.left, rect.top, rect.left + rect.Height(), rect.top + rect.Width()};
    box.right -= box.Width() / 10;
    box.bottom -= box.Height() / 10;
    const int boxWidth = box.Width();
    const int boxHeight = box.Height();
    const QString qtext = to_qstring(text);

    for (int size = kFittedMinimumPoints; size < kFittedMaximumPoints; ++size) {
        const qv::ZoomedPageFont font = qv::title_font(m_fontItem, qv::title_pixel_height(dc, size), dc, GetZoom());
        if (font.TextWidth(qtext) >= boxWidth || font.CellHeight() >= boxHeight)
            return size;
    }
    return kFittedMaximumPoints;
}

void CUMLEntity::DrawTitleText(QPainter* dc, const qv::Rect& rect, const std::optional<std::string>& text,
                               bool split, bool vertical)
{
    if (dc == nullptr)
        return;
    const std::string title = text.has_value() ? *text : GetTitle();
    if (title.empty())
        return;

    const int points = m_fontItem.default_size != 0 ? GetFittedFontSize(dc, rect, title, vertical)
                                                     : m_fontItem.size;
    const QFont previousFont = dc->font();
    dc->setFont(qv::title_font(m_fontItem, qv::title_pixel_height(dc, points), dc, GetZoom()).Font());
    dc->setBackgroundMode(Qt::TransparentMode);

    // The text colour is the painter's own setting and stays as the last
    // half left it, as the old drawing's did.
    const std::uint32_t textColor = m_colorItem.fore_set != 0 ? m_colorItem.fore_color : 0u;
    const std::uint32_t secondColor = m_colorItem.back_set != 0 ? m_colorItem.back_color : m_fillColor;
    const unsigned alignment = m_fontItem.align_enabled != 0 ? static_cast<unsigned>(m_fontItem.alignment) : 1u;

    if (!split) {
        qv::set_text_color(*dc, textColor);
        DrawAlignedText(dc, rect, title, vertical, alignment | 4u);
    } else {
        const std::size_t cut = utf8_offset(title, utf8_length(title) / 2);
        const std::string first = title.substr(0, cut);
        const std::string rest = title.substr(cut);
        // Across, the first part takes the left half in the second colour;
        // turned, the top half in the text colour.
        qv::Rect firstHalf = rect;
        qv::Rect secondHalf = rect;
        std::uint32_t firstColor = textColor;
        std::uint32_t restColor = secondColor;
        if (!vertical) {
            firstHalf.right -= rect.Width() / 2;
            secondHalf.left += rect.Width() / 2;
            std::swap(firstColor, restColor);
        } else {
            firstHalf.bottom -= rect.Height() / 2;
            secondHalf.top += rect.Height() / 2;
        }
        qv::set_text_color(*dc, firstColor);
        DrawAlignedText(dc, firstHalf, first, vertical, 6);
        qv::set_text_color(*dc, restColor);
        DrawAlignedText(dc, secondHalf, rest, vertical, 4);
    }
    dc->setFont(previousFont);
}
