// Drawing with the canvas's pixel conventions, and canvas objects drawn with
// their selection markers, rendered offscreen and checked pixel for pixel.

#include "canvas/diagram_entity.h"
#include "canvas/diagram_line.h"
#include "canvas/legacy_painter.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "support/gui_application.h"
#include "support/image_ink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

namespace {

// Mid grey, neither black nor white, so untouched pixels can be told apart from both frame and
// fill.
constexpr QRgb kBackground = 0xff808080;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

class Drawing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QPainter with fonts needs a GUI application; it is made once for the whole suite.
        qv_test::ensure_gui_application();
    }

    QImage canvas(int w = 120, int h = 120) const
    {
        // Format_RGB32 makes pixel() return opaque values with a 0xff top byte, matching the
        // constants above.
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(kBackground);
        return image;
    }

    // The expected picture, pixel by pixel, against the drawn one; reports the
    // first few differences.
    static ::testing::AssertionResult same(const QImage& drawn, const std::function<QRgb(int, int)>& expected)
    {
        std::ostringstream diff;
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb want = expected(x, y);
                const QRgb got = drawn.pixel(x, y);
                // Every difference is counted, but only the first eight are written, so a wholly
                // wrong picture gives a short message that still has the total.
                if (got != want && ++count <= 8)
                    diff << " (" << x << "," << y << ") got " << std::hex << got << " want " << want << std::dec;
            }
        }
        if (count == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << count << " pixels differ:" << diff.str();
    }

    // The expectations built on this treat right and bottom as outside, as box_pixel's frame on
    // right - 1 shows.
    static bool in(int x, int y, const qv::Rect& r) { return r.PtInRect({x, y}); }

    // A box drawn the canvas way: black frame on its inner edge, white inside.
    static QRgb box_pixel(int x, int y, const qv::Rect& r, QRgb outside)
    {
        if (!in(x, y, r))
            return outside;
        // For 10, 10, 30, 20 the black frame runs along x = 10 and 29 and along y = 10 and 19,
        // with white on 11..28 across and 11..18 down.
        const bool edge = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
        return edge ? kBlack : kWhite;
    }

    // Whether a pixel lies on one of the 8 x 8 markers around the given points.
    static bool on_marker(int x, int y, std::initializer_list<qv::Point> points)
    {
        for (const qv::Point& p : points) {
            // From p.x - 4 up to but not p.x + 4 gives eight pixels, p.x - 4 to p.x + 3, so a
            // marker covers its point off centre by half a pixel.
            if (in(x, y, {p.x - 4, p.y - 4, p.x + 4, p.y + 4}))
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(Drawing, RectangleCoversItsLeftAndTopEdgesOnly)
{
    // The reversed case is checked against its normalised box; 5, 5, 7, 9 is all frame at 2 by 4,
    // and 5, 5, 6, 6 is a single black pixel.
    const qv::Rect cases[] = {{10, 10, 30, 20}, {30, 20, 10, 10} /* normalised */, {5, 5, 7, 9}, {5, 5, 6, 6}};
    for (const qv::Rect& r : cases) {
        QImage image = canvas(40, 30);
        {
            QPainter p(&image);
            qv::select_black_pen(p);
            qv::select_white_brush(p);
            qv::draw_rectangle(p, r);
        }
        const qv::Rect n = r.Normalized();
        EXPECT_TRUE(same(image, [&](int x, int y) { return box_pixel(x, y, n, kBackground); }))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(Drawing, RectangleWithoutPenIsFilledWholeAndAnEmptyOneDrawsNothing)
{
    QImage image = canvas(40, 30);
    {
        QPainter p(&image);
        qv::select_null_pen(p);
        qv::select_solid_brush(p, 0x0000FF); // red as 0x00BBGGRR
        // With the null pen the fill covers the whole rectangle, 3..12 across and 4..8 down; the
        // zero-width and zero-height rectangles after it add no pixels even with a pen.
        qv::draw_rectangle(p, {3, 4, 13, 9});
        qv::select_black_pen(p);
        qv::draw_rectangle(p, {20, 20, 20, 25});
        qv::draw_rectangle(p, {20, 20, 25, 20});
    }
    EXPECT_TRUE(same(image, [](int x, int y) { return in(x, y, {3, 4, 13, 9}) ? 0xffff0000 : kBackground; }));
}

TEST_F(Drawing, LineLeavesOutItsEndPoint)
{
    struct Case {
        qv::Point from, to;
    };
    const Case cases[] = {
        {{2, 5}, {20, 5}}, {{20, 5}, {2, 5}}, {{7, 1}, {7, 25}}, {{7, 25}, {7, 1}}, {{3, 3}, {23, 23}}, {{23, 23}, {3, 3}},
        {{3, 23}, {23, 3}},
    };
    for (const Case& c : cases) {
        QImage image = canvas(30, 30);
        {
            QPainter p(&image);
            qv::select_black_pen(p);
            qv::draw_line(p, c.from, c.to);
        }
        // dx and dy are each axis' direction, -1, 0 or 1, and steps is the longer run; the
        // expected pixels are from + i times (dx, dy) for i below steps, so the end is left out.
        // For 20, 5 to 2, 5 this gives dx = -1 and steps = 18, black from x = 20 down to 3. This
        // only fits the level, upright and 45-degree cases listed.
        const int dx = (c.to.x > c.from.x) - (c.to.x < c.from.x);
        const int dy = (c.to.y > c.from.y) - (c.to.y < c.from.y);
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        EXPECT_TRUE(same(image, [&](int x, int y) {
            for (int i = 0; i < steps; ++i) {
                if (x == c.from.x + i * dx && y == c.from.y + i * dy)
                    return kBlack;
            }
            return kBackground;
        })) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
    // Other slopes, either way: the start is drawn, the end is not, one pixel per step.
    const Case slopes[] = {{{2, 4}, {20, 10}}, {{20, 10}, {2, 4}}, {{5, 2}, {9, 27}}, {{9, 27}, {5, 2}}, {{25, 3}, {4, 9}}};
    for (const Case& c : slopes) {
        QImage image = canvas(30, 30);
        {
            QPainter p(&image);
            qv::select_black_pen(p);
            qv::draw_line(p, c.from, c.to);
        }
        // The exact pixels of other slopes aren't fixed here, so only their count is checked: 2, 4
        // to 20, 10 gives max(18, 6) = 18 black pixels.
        int black = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                black += image.pixel(x, y) == kBlack;
        EXPECT_EQ(image.pixel(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(image.pixel(c.to.x, c.to.y), kBackground);
        EXPECT_EQ(black, std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y)));
    }
    QImage image = canvas(10, 10);
    {
        QPainter p(&image);
        qv::select_black_pen(p);
        qv::draw_line(p, {4, 4}, {4, 4});
    }
    EXPECT_TRUE(same(image, [](int, int) { return kBackground; })) << "a point-long line draws nothing";
}

TEST_F(Drawing, ColourValuesAreRedFirst)
{
    // to_qcolor reads 0x00BBGGRR: 0x00FF8040 has red 0x40, green 0x80 and blue 0xFF, giving ARGB
    // 0xff4080ff. A second argument becomes the alpha, 60 being 0x3c.
    EXPECT_EQ(qv::to_qcolor(0x00FF8040).rgba(), 0xff4080ffu);
    EXPECT_EQ(qv::to_qcolor(0x80123456).rgba(), 0xff563412u) << "the no-colour bit is not a colour";
    EXPECT_EQ(qv::to_qcolor(0x00FF8040, 60).rgba(), 0x3c4080ffu);
}

TEST_F(Drawing, EllipseStaysOffTheRightAndBottomEdges)
{
    // Circles with a pen and a brush, normalised and larger, with the brush
    // only, and an empty box.
    struct Case {
        qv::Rect rect;
        bool pen;
        QRect ink;
    };
    // Ink stops one short of right and bottom: 10, 10, 26, 26 gives QRect(10, 10, 16, 16), which
    // is pixels 10 to 25; the zero-width box gives an empty QRect.
    const Case cases[] = {
        {{10, 10, 26, 26}, true, QRect(10, 10, 16, 16)},
        {{26, 26, 10, 10}, true, QRect(10, 10, 16, 16)},
        {{5, 8, 37, 40}, true, QRect(5, 8, 32, 32)},
        {{10, 10, 26, 26}, false, QRect(10, 10, 16, 16)},
        {{10, 10, 10, 26}, true, QRect()},
    };
    for (const Case& c : cases) {
        QImage image = canvas(48, 48);
        {
            QPainter p(&image);
            if (c.pen)
                qv::select_black_pen(p);
            else
                qv::select_null_pen(p);
            qv::select_white_brush(p);
            qv::draw_ellipse(p, c.rect);
        }
        const QRect ink = qv_test::ink_box(image, kBackground);
        const std::string what = std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + ","
            + std::to_string(c.rect.right) + "," + std::to_string(c.rect.bottom) + (c.pen ? " with pen" : " brush only");
        // With an outline the ink reaches every side of the box; a fill alone
        // only has to stay inside it.
        if (c.pen)
            EXPECT_EQ(ink, c.ink) << what;
        else
            EXPECT_TRUE(c.ink.contains(ink) && !ink.isEmpty()) << what;
    }
}

TEST_F(Drawing, TextColourBelongsToThePainterApartFromItsPen)
{
    QImage image = canvas(10, 10);
    QImage other = canvas(10, 10);
    {
        QPainter p(&image);
        // The session spans this painting; colours are 0x00BBGGRR, so 0x000000FF is red and
        // 0x00FF0000 is blue.
        const qv::TextColorSession session(p);
        EXPECT_EQ(qv::text_color(p), 0u) << "black until set";
        p.setPen(Qt::green);
        qv::set_text_color(p, 0x000000FF);
        qv::select_black_pen(p);
        EXPECT_EQ(qv::text_color(p), 0x000000FFu) << "selecting a pen leaves it";
        qv::set_text_color(p, 0x00FF0000);
        EXPECT_EQ(qv::text_color(p), 0x00FF0000u);
        QPainter q(&other);
        EXPECT_EQ(qv::text_color(q), 0u) << "another painter has its own";
    }
    // Opened after the session and the painter q have ended.
    QPainter again(&other);
    EXPECT_EQ(qv::text_color(again), 0u) << "a painter on another device starts with black";
}

TEST_F(Drawing, EachPaintingStartsWithBlackAlsoAtTheSameAddressAndDevice)
{
    // The next paint of one window: a painter at the same place on the same
    // device, as a paint event's painter on the stack gets.
    QImage image = canvas(10, 10);
    // One QPainter object is begun and ended twice on one image, so its address and device repeat;
    // the second pass must still read black though the first set red.
    QPainter p;
    for (std::uint32_t colour : {0x000000FFu, 0x0000FF00u}) {
        ASSERT_TRUE(p.begin(&image));
        {
            const qv::TextColorSession session(p);
            EXPECT_EQ(qv::text_color(p), 0u) << "a painting starts with black";
            qv::set_text_color(p, colour);
            EXPECT_EQ(qv::text_color(p), colour);
        }
        p.end();
    }
}

// A print draws the page scaled and its pixels as large as the scale: each
// shape drawn at scale 4 under the page pixel size 4 covers exactly the 4 x 4
// blocks of the pixels it covers at scale 1, lines drawn either way and the
// outlines of rectangles and polygons alike.
TEST_F(Drawing, AtAPagePixelSizeShapesCoverTheCanvasPixelsScaled)
{
    constexpr int kScale = 4;
    struct Shape {
        const char* name;
        std::function<void(QPainter&, int)> draw; // at a scale
    };
    const auto line = [](qv::Point a, qv::Point b) {
        // Both end points are multiplied by the scale, so the print must also leave out the whole
        // 4 x 4 block of the canvas line's left-out end pixel.
        return [a, b](QPainter& p, int k) { qv::draw_line(p, {a.x * k, a.y * k}, {b.x * k, b.y * k}); };
    };
    const Shape shapes[] = {
        {"line left to right", line({3, 5}, {20, 5})},
        {"line right to left", line({20, 7}, {3, 7})},
        {"line top to bottom", line({6, 2}, {6, 22})},
        {"line bottom to top", line({9, 22}, {9, 2})},
        {"outlined rectangle",
         [](QPainter& p, int k) {
             qv::select_white_brush(p);
             qv::draw_rectangle(p, {2 * k, 3 * k, 20 * k, 15 * k});
         }},
        {"thin rectangle",
         [](QPainter& p, int k) { qv::draw_rectangle(p, {2 * k, 3 * k, 20 * k, 5 * k}); }},
        {"outlined polygon",
         [](QPainter& p, int k) {
             qv::select_white_brush(p);
             qv::draw_polygon(p, {{2 * k, 2 * k}, {18 * k, 2 * k}, {18 * k, 12 * k}, {2 * k, 12 * k}});
         }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        QImage canvasPicture = canvas(24, 24);
        {
            QPainter p(&canvasPicture);
            qv::select_black_pen(p);
            shape.draw(p, 1);
        }
        QImage printed = canvas(24 * kScale, 24 * kScale);
        {
            QPainter p(&printed);
            // Sets the page pixel size 4 for this painter; the comparison below shows shapes then
            // cover whole 4 x 4 blocks.
            const qv::PagePixelScope pixel(p, kScale);
            qv::select_black_pen(p);
            shape.draw(p, kScale);
        }
        // Print pixel (x, y) must equal canvas pixel (x / 4, y / 4): for the first line, print
        // pixels 12..15 by 20..23 copy canvas pixel 3, 5, which is black.
        EXPECT_TRUE(same(printed, [&](int x, int y) { return canvasPicture.pixel(x / kScale, y / kScale); }));
    }
}

TEST_F(Drawing, UnselectedObjectIsABoxInItsRoundedRectangle)
{
    CDiagramEntity e;
    // Fractional corners are rounded to whole pixels, halves going up: 10.5 to 11, 20.4 to 20,
    // 60.49 to 60 and 41.5 to 42.
    e.SetRect(10.5, 20.4, 60.49, 41.5);
    QImage image = canvas();
    {
        QPainter p(&image);
        e.DrawObject(&p, 1.0);
    }
    // DrawObject keeps the zoom it last drew at.
    EXPECT_DOUBLE_EQ(e.GetZoom(), 1.0);
    const qv::Rect drawn{11, 20, 60, 42};
    EXPECT_TRUE(same(image, [&](int x, int y) { return box_pixel(x, y, drawn, kBackground); }));
}

TEST_F(Drawing, SelectedObjectShowsItsEightMarkers)
{
    CDiagramEntity e;
    e.SetRect(20, 30, 81, 71);
    e.Select(true);
    QImage image = canvas();
    {
        QPainter p(&image);
        e.DrawObject(&p, 1.0);
    }
    const qv::Rect r{20, 30, 81, 71};
    // Middle points use the width and height halved by integer division: 61 / 2 = 30, 41 / 2 = 20.
    EXPECT_TRUE(same(image, [&](int x, int y) {
        // Marker pixels are checked before the box because the markers are drawn over the frame
        // and the white inside.
        if (on_marker(x, y, {{20, 30}, {50, 30}, {81, 30}, {20, 71}, {50, 71}, {81, 71}, {20, 50}, {81, 50}}))
            return kBlack;
        return box_pixel(x, y, r, kBackground);
    }));
}

TEST_F(Drawing, ZoomScalesTheRectangleAndTheMarkersKeepTheirSize)
{
    CDiagramEntity e;
    e.SetRect(10, 10, 30, 25);
    e.Select(true);
    // Markers of 4 by 6 keep that size at zoom 2.5, reaching 2 pixels across and 3 down on either
    // side of each point.
    e.SetMarkerSize({4, 6});
    QImage image = canvas();
    {
        QPainter p(&image);
        e.DrawObject(&p, 2.5);
    }
    EXPECT_DOUBLE_EQ(e.GetZoom(), 2.5);
    const qv::Rect r{25, 25, 75, 63}; // 62.5 + 0.5 truncated
    EXPECT_TRUE(same(image, [&](int x, int y) {
        // The middles use the zoomed size halved: 25 + 50 / 2 = 50 across and 25 + 38 / 2 = 44
        // down.
        const qv::Point points[] = {{25, 25}, {50, 25}, {75, 25}, {25, 63}, {50, 63}, {75, 63}, {25, 44}, {75, 44}};
        for (const qv::Point& m : points) {
            if (in(x, y, {m.x - 2, m.y - 3, m.x + 2, m.y + 3}))
                return kBlack;
        }
        return box_pixel(x, y, r, kBackground);
    }));
}

TEST_F(Drawing, LineDrawsFromItsFirstCornerWithEndMarkersOnly)
{
    CDiagramLine l;
    // The line runs from 100, 100 to 10, 10; drawing starts at the first corner, so 100, 100 is
    // black and 10, 10 is the left-out end, which on_line states as 10 < x <= 100 on the diagonal.
    l.SetRect(qv::Rect{100, 100, 10, 10});
    QImage image = canvas();
    {
        QPainter p(&image);
        l.DrawObject(&p, 1.0);
    }
    auto on_line = [](int x, int y) { return x == y && x > 10 && x <= 100; };
    EXPECT_TRUE(same(image, [&](int x, int y) { return on_line(x, y) ? kBlack : kBackground; }));

    l.Select(true);
    QImage selected = canvas();
    {
        QPainter p(&selected);
        l.DrawObject(&p, 1.0);
    }
    EXPECT_TRUE(same(selected, [&](int x, int y) {
        // When selected, the line gets only two markers, one on each corner, drawn over the line.
        return on_line(x, y) || on_marker(x, y, {{100, 100}, {10, 10}}) ? kBlack : kBackground;
    }));
}

TEST_F(Drawing, ZoomedFontFollowsTheZoom)
{
    CDiagramEntity e;
    const QFont base = e.GetZoomedGuiFont();
    // A positive pixelSize means the font is sized in pixels; after drawing at zoom 3 it should be
    // about three times the base, within 2 for rounding.
    ASSERT_GT(base.pixelSize(), 0);
    QImage image = canvas(10, 10);
    {
        QPainter p(&image);
        e.DrawObject(&p, 3.0);
    }
    EXPECT_NEAR(e.GetZoomedGuiFont().pixelSize(), base.pixelSize() * 3, 2);
}
