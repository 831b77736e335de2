#include "canvas/legacy_painter.h"

#include "foundation/color_value.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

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

// Whether the painter sets the pixels of a raster, as on the screen and in an
// image, rather than recording shapes (a PDF, a print preview, an SVG).
bool draws_pixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr)
        return true;
    switch (engine->type()) {
    case QPaintEngine::Pdf:
    case QPaintEngine::Picture:
    case QPaintEngine::SVG:
    case QPaintEngine::MacPrinter:
        return false;
    default:
        return true;
    }
}

// The page's pixel on the painter's device: 1 on the canvas, the print
// scale on paper.
double pixel_size(const QPainter& painter)
{
    const double size = page_pixel_sizes().Get(painter).value_or(1.0);
    return size > 0.0 ? size : 1.0;
}

// For its life the painter strokes with its pen as the page's pixels are
// drawn at that pixel size: a band as wide as the pixel (times the pen's own
// width when that is wider than one), scaled with whatever shows the drawing
// later, so that a print preview shrinks it with the page. The pen comes
// back afterwards. The band keeps the pen's caps unless given others.
class PixelBand {
public:
    PixelBand(QPainter& painter, double pixel, std::optional<Qt::PenCapStyle> cap = std::nullopt)
        : m_painter(painter)
        , m_pen(painter.pen())
    {
        QPen band = m_pen;
        band.setWidthF(std::max(1.0, m_pen.widthF()) * pixel);
        band.setCosmetic(false);
        band.setJoinStyle(Qt::MiterJoin);
        if (cap.has_value())
            band.setCapStyle(*cap);
        m_width = band.widthF();
        painter.setPen(band);
    }
    ~PixelBand() { m_painter.setPen(m_pen); }
    PixelBand(const PixelBand&) = delete;
    PixelBand& operator=(const PixelBand&) = delete;

    double Width() const { return m_width; }
    double Half() const { return m_width / 2.0; }

private:
    QPainter& m_painter;
    QPen m_pen;
    double m_width = 1.0;
};

} // namespace

PainterSetting<double>& page_pixel_sizes()
{
    static PainterSetting<double> sizes;
    return sizes;
}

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
    const double pixel = pixel_size(painter);
    if (painter.pen().style() == Qt::NoPen) {
        // Without an outline the fill covers the whole rectangle.
        painter.drawRect(QRect(r.left, r.top, r.Width(), r.Height()));
    } else if (pixel != 1.0) {
        // The outline's pixels are bands of the page pixel's width along the
        // inside of the rectangle; the fill lies under them.
        const QColor colour = painter.pen().color();
        const PixelBand band(painter, pixel);
        const QRectF outer(r.left, r.top, r.Width(), r.Height());
        if (outer.width() <= 2.0 * band.Width() || outer.height() <= 2.0 * band.Width())
            painter.fillRect(outer, colour);
        else
            painter.drawRect(outer.adjusted(band.Half(), band.Half(), -band.Half(), -band.Half()));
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
    const double pixel = pixel_size(painter);
    if (pixel != 1.0 && painter.pen().style() != Qt::NoPen) {
        // The outline is a band of the page pixel's width inside the box.
        const PixelBand band(painter, pixel);
        const double half = band.Half();
        painter.drawEllipse(QRectF(r.left, r.top, r.Width(), r.Height()).adjusted(half, half, -half, -half));
        return;
    }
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
    const double pixel = pixel_size(painter);
    if (pixel != 1.0 && pen.style() != Qt::NoPen) {
        // The page's pixels of the line are cells of the page pixel's size,
        // each from its point to the point plus one pixel: a band through
        // their middles across, from the start's cell to the end's along the
        // longer axis, the end's left out as on the canvas.
        const PixelBand band(painter, pixel, Qt::FlatCap);
        const double along = forward ? 0.0 : band.Width();
        const QPointF shift = x_major ? QPointF(along, band.Half()) : QPointF(band.Half(), along);
        painter.drawLine(QPointF(from.x, from.y) + shift, QPointF(to.x, to.y) + shift);
        return;
    }
    // On paper and in a picture there are no pixels to leave out: the line
    // runs from point to point. (A clip one device pixel around the line
    // would keep nothing once the page is shown at another resolution.)
    if (forward || pen.style() == Qt::NoPen || pen.widthF() > 1.0 || !draws_pixels(painter)) {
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
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points)
        polygon << QPoint(p.x, p.y);
    draw_polygon(painter, polygon);
}

void draw_polygon(QPainter& painter, const QPolygon& polygon)
{
    if (polygon.size() < 2)
        return;
    const AliasedScope aliased(painter);
    const double pixel = pixel_size(painter);
    if (pixel != 1.0 && painter.pen().style() != Qt::NoPen) {
        // The outline runs through the middles of its corners' cells, a band
        // of the page pixel's width; the fill lies under it.
        const PixelBand band(painter, pixel);
        painter.drawPolygon(QPolygonF(polygon).translated(band.Half(), band.Half()));
        return;
    }
    painter.drawPolygon(polygon);
}

void draw_picture(QPainter& painter, Point topLeft, const QImage& picture, double zoom)
{
    if (picture.isNull())
        return;
    const QSize size(to_int_rounded(picture.width() * zoom), to_int_rounded(picture.height() * zoom));
    if (size == picture.size())
        painter.drawImage(QPoint(topLeft.x, topLeft.y), picture);
    else if (!size.isEmpty())
        painter.drawImage(QRect(QPoint(topLeft.x, topLeft.y), size), picture);
}

namespace {

PainterSetting<std::uint32_t>& text_colors()
{
    static PainterSetting<std::uint32_t> colors;
    return colors;
}

} // namespace

void set_text_color(QPainter& painter, std::uint32_t color)
{
    text_colors().Set(painter, color);
}

TextColorSession::TextColorSession(const QPainter& painter) : m_painter(&painter)
{
    text_colors().Remove(painter);
}

TextColorSession::~TextColorSession()
{
    text_colors().Remove(*m_painter);
}

std::uint32_t text_color(const QPainter& painter)
{
    return text_colors().Get(painter).value_or(0u);
}

} // namespace qv
