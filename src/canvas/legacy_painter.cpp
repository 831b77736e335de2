#include "canvas/legacy_painter.h"

#include "foundation/color_value.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace qv {

namespace {

// Flat caps make a one-pixel line stop before its end point, as the canvas expects.
QPen cosmetic_pen(const QColor& color, int width)
{
    QPen pen(color, width <= 1 ? 0 : width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Antialiasing off for the life of the scope, as the pixel rules need.
class AliasedScope {
public:
    explicit AliasedScope(QPainter& painter)
        : m_painter(painter)
        , m_antialiasing(painter.testRenderHint(QPainter::Antialiasing))
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    ~AliasedScope() { m_painter.setRenderHint(QPainter::Antialiasing, m_antialiasing); }
    AliasedScope(const AliasedScope&) = delete;
    AliasedScope& operator=(const AliasedScope&) = delete;

private:
    QPainter& m_painter;
    bool m_antialiasing;
};

} // namespace

void select_black_pen(QPainter& painter)
{
    painter.setPen(cosmetic_pen(Qt::black, 0));
}

void select_null_pen(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
}

void select_solid_pen(QPainter& painter, std::uint32_t colorref, int width)
{
    painter.setPen(cosmetic_pen(to_qcolor(colorref), width));
}

void select_black_brush(QPainter& painter)
{
    painter.setBrush(QBrush(Qt::black));
}

void select_white_brush(QPainter& painter)
{
    painter.setBrush(QBrush(Qt::white));
}

void select_null_brush(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
}

void select_solid_brush(QPainter& painter, std::uint32_t colorref)
{
    painter.setBrush(QBrush(to_qcolor(colorref)));
}

void draw_rectangle(QPainter& painter, const Rect& rect)
{
    const Rect r = rect.Normalized();
    if (r.IsEmpty())
        return;
    const AliasedScope aliased(painter);
    if (painter.pen().style() == Qt::NoPen) {
        // Without an outline the fill covers the whole rectangle.
        painter.drawRect(QRect(r.left, r.top, r.Width(), r.Height()));
    } else if (r.Width() <= 2 || r.Height() <= 2) {
        // Nothing inside: the outline covers the rectangle.
        painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), painter.pen().color());
    } else {
        // A stroked QRect covers one pixel more than its size in each direction.
        painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    }
}

void draw_ellipse(QPainter& painter, const Rect& rect)
{
    const Rect r = rect.Normalized();
    if (r.IsEmpty())
        return;
    const AliasedScope aliased(painter);
    // A stroked ellipse covers one pixel more than its size in each direction.
    const int inset = painter.pen().style() == Qt::NoPen ? 0 : 1;
    painter.drawEllipse(QRect(r.left, r.top, r.Width() - inset, r.Height() - inset));
}

void draw_line(QPainter& painter, Point from, Point to)
{
    if (from == to)
        return;
    const AliasedScope aliased(painter);
    QPen pen = painter.pen();
    // Qt draws a one-pixel line from its lower to its higher end along the
    // longer axis, and a flat cap leaves out that higher end. Lines that run
    // the other way are drawn whole, with their end pixel clipped off.
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const bool forward = x_major ? dx > 0 : dy > 0;
    if (forward || pen.style() == Qt::NoPen || pen.widthF() > 1.0) {
        if (pen.capStyle() != Qt::FlatCap) {
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
        }
        painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    } else {
        painter.save();
        QRegion keep(QRect(QPoint(std::min(from.x, to.x) - 1, std::min(from.y, to.y) - 1),
                           QPoint(std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1)));
        keep -= QRegion(to.x, to.y, 1, 1);
        painter.setClipRegion(keep, Qt::IntersectClip);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
        painter.restore();
        // The current pen keeps the flat caps of this convention.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
    }
}

void draw_polygon(QPainter& painter, std::initializer_list<Point> points)
{
    if (points.size() < 2)
        return;
    const AliasedScope aliased(painter);
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points)
        polygon << QPoint(p.x, p.y);
    painter.drawPolygon(polygon);
}

namespace {

struct TextColorEntry {
    const QPaintDevice* device = nullptr;
    std::uint32_t color = 0;
};

std::mutex g_textColorMutex;

std::unordered_map<const QPainter*, TextColorEntry>& text_colors()
{
    static std::unordered_map<const QPainter*, TextColorEntry> colors;
    return colors;
}

} // namespace

void set_text_color(QPainter& painter, std::uint32_t color)
{
    const std::lock_guard lock(g_textColorMutex);
    text_colors()[&painter] = TextColorEntry{painter.device(), color};
}

TextColorSession::TextColorSession(const QPainter& painter) : m_painter(&painter)
{
    const std::lock_guard lock(g_textColorMutex);
    text_colors().erase(m_painter);
}

TextColorSession::~TextColorSession()
{
    const std::lock_guard lock(g_textColorMutex);
    text_colors().erase(m_painter);
}

std::uint32_t text_color(const QPainter& painter)
{
    const std::lock_guard lock(g_textColorMutex);
    const auto found = text_colors().find(&painter);
    if (found == text_colors().end() || found->second.device != painter.device())
        return 0;
    return found->second.color;
}

} // namespace qv
