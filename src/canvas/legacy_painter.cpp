#include "canvas/legacy_painter.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

namespace qv {

std::uint32_t rgb_from_colorref(std::uint32_t colorref)
{
    const std::uint32_t r = colorref & 0xFFu;
    const std::uint32_t g = (colorref >> 8) & 0xFFu;
    const std::uint32_t b = (colorref >> 16) & 0xFFu;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

namespace {

// Flat caps make a one-pixel line stop before its end point, as the canvas expects.
QPen cosmetic_pen(const QColor& color, int width)
{
    QPen pen(color, width <= 1 ? 0 : width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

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
    painter.setPen(cosmetic_pen(QColor::fromRgb(rgb_from_colorref(colorref)), width));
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
    painter.setBrush(QBrush(QColor::fromRgb(rgb_from_colorref(colorref))));
}

void draw_rectangle(QPainter& painter, const Rect& rect)
{
    const Rect r = rect.Normalized();
    if (r.IsEmpty())
        return;
    const bool antialiasing = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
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
    painter.setRenderHint(QPainter::Antialiasing, antialiasing);
}

void draw_line(QPainter& painter, Point from, Point to)
{
    if (from == to)
        return;
    const bool antialiasing = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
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
    painter.setRenderHint(QPainter::Antialiasing, antialiasing);
}

} // namespace qv
