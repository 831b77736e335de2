/*
 * Checks the Qt back end of the HTML drawer. html_qfont maps a CHTMLFont to a QFont, qv::to_qcolor
 * and from_qcolor convert colour values, HtmlQtMeasurer supplies the metrics CHTMLDrawer::Layout
 * uses, and HtmlQtPainter renders runs through a QPainter. Drawing tests paint into a white QImage
 * and count mostly red pixels, to show that each run stays inside its rectangle. Every fixture
 * makes sure a GUI application exists in SetUp, because Qt fonts and painting need one.
 */
#include "foundation/html_drawer.h"
#include "foundation/qt/html_qt_device.h"
#include "foundation/qt/qcolor_value.h"

#include "support/gui_application.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class HtmlQtDevice : public ::testing::Test {
protected:
    void SetUp() override { qv_test::ensure_gui_application(); }
};

struct PixelSizeCase {
    double points;
    int pixels_per_inch;
    int pixel_size;
};

class HtmlQtFontSize : public ::testing::TestWithParam<PixelSizeCase> {
protected:
    void SetUp() override { qv_test::ensure_gui_application(); }
};

TEST_P(HtmlQtFontSize, ScalesPointsToPixelsTruncating)
{
    CHTMLFont font;
    font.m_pointSize = GetParam().points;
    EXPECT_EQ(html_qfont(font, GetParam().pixels_per_inch).pixelSize(), GetParam().pixel_size)
        << GetParam().points << " at " << GetParam().pixels_per_inch;
}

// Pixel size is points times dpi over 72, truncated. For example 8 at 96 is 10.67, giving 10, and
// 5 at 96 gives 6. A tiny size rounds up to 1 pixel, a negative size uses its magnitude, and a
// huge one is capped at kHtmlMaxPixelSize.
INSTANTIATE_TEST_SUITE_P(Sizes, HtmlQtFontSize, ::testing::Values(
    PixelSizeCase{8.0, 96, 10},
    PixelSizeCase{8.0, 90, 10},
    PixelSizeCase{12.0, 96, 16},
    PixelSizeCase{5.0, 96, 6},
    PixelSizeCase{24.0, 72, 24},
    PixelSizeCase{0.1, 96, 1},
    PixelSizeCase{-12.0, 96, 16},
    PixelSizeCase{1e12, 96, kHtmlMaxPixelSize}));

TEST_F(HtmlQtDevice, FontAndColourFollowTheDescription)
{
    CHTMLFont font;
    font.m_face = "DejaVu Sans";
    font.m_bold = true;
    font.m_italic = true;
    font.m_underline = true;
    const QFont qfont = html_qfont(font, 96);
    EXPECT_EQ(qfont.family(), "DejaVu Sans");
    EXPECT_EQ(qfont.weight(), QFont::Bold);
    EXPECT_TRUE(qfont.italic());
    EXPECT_TRUE(qfont.underline());
    EXPECT_EQ(html_qfont(CHTMLFont(), 96).weight(), QFont::Normal);

    // Colour values hold red in the low byte, then green, then blue; the top byte does not change
    // the colour, as 0xFF00FF00 shows. An alpha can be passed separately.
    EXPECT_EQ(qv::to_qcolor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(qv::to_qcolor(0x00563412), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(qv::to_qcolor(0xFF00FF00), QColor(0, 255, 0));
    EXPECT_EQ(qv::to_qcolor(0x00563412, 128).alpha(), 128);
    EXPECT_EQ(qv::from_qcolor(QColor(0x12, 0x34, 0x56, 7)), 0x00563412u) << "alpha dropped, flag clear";
}

TEST_F(HtmlQtDevice, MeasuresWithTheFontsMetrics)
{
    CHTMLFont font;
    font.m_pointSize = 12.0;
    HtmlQtMeasurer measurer(96);
    measurer.SelectFont(font);
    const QFontMetrics metrics(html_qfont(font, 96));
    // The measurer must agree with QFontMetrics for the same font and dpi. Text is taken as UTF-8,
    // so the accented word measures as its decoded characters.
    EXPECT_EQ(measurer.Ascent(), metrics.ascent());
    EXPECT_EQ(measurer.Descent(), metrics.descent());
    EXPECT_EQ(measurer.TextWidth("Quillvane"), metrics.horizontalAdvance("Quillvane"));
    EXPECT_EQ(measurer.TextWidth("Žluťoučký"), metrics.horizontalAdvance(QString::fromUtf8("Žluťoučký")));
    // Control characters measure as the blanks they are drawn as.
    EXPECT_EQ(measurer.TextWidth("a\tb\nc"), measurer.TextWidth("a b c"));
    EXPECT_EQ(measurer.TextWidth(""), 0);

    font.m_bold = true;
    font.m_pointSize = 24.0;
    measurer.SelectFont(font);
    // SelectFont changes the font for every later measurement, so the larger bold font gives a
    // taller ascent.
    EXPECT_GT(measurer.Ascent(), metrics.ascent());
}

// Pixels of the image inside and outside rect that are mostly of one colour.
struct ColourCount {
    int inside = 0;
    int outside = 0;
};

// Counts pixels with red above 150 and green and blue below 100. An empty QRect contains no pixel,
// so every red pixel then counts as outside.
ColourCount count_reddish(const QImage& image, const QRect& rect)
{
    ColourCount count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                (rect.contains(x, y) ? count.inside : count.outside) += 1;
        }
    return count;
}

TEST_F(HtmlQtDevice, DrawsEachRunInItsRectangleAndColour)
{
    QImage image(240, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    CHTMLFont base;
    base.m_pointSize = 12.0;
    CHTMLDrawer drawer;
    HtmlQtMeasurer measurer(96);
    drawer.Layout(measurer, "plain <font color=red>RED TEXT</font> plain", base, HtmlRect{0, 0, 240, 60},
                  kHtmlAlignLeft);
    ASSERT_EQ(drawer.Atoms().size(), 3u);
    {
        // The painter lives in its own block so that painting ends before the image is read.
        QPainter painter(&image);
        HtmlQtPainter html_painter(painter, 96);
        drawer.Draw(html_painter, 0x00FF0000, true);
    }
    const HtmlRect& red = drawer.Atoms()[1].m_rect;
    // HtmlRect right and bottom are exclusive, so the inclusive QRect corner is one pixel less.
    const QRect run(QPoint(int(red.left), int(red.top)), QPoint(int(red.right) - 1, int(red.bottom) - 1));
    const ColourCount count = count_reddish(image, run);
    EXPECT_GT(count.inside, 20);
    EXPECT_EQ(count.outside, 0);

    // The run is centred vertically: ink above and below the middle line.
    EXPECT_GT(red.top, 10);
    EXPECT_LT(red.bottom, 50);
}

struct ClipCase {
    double points;
    HtmlRect rect;
    bool ink; // whether anything shows inside the rectangle
};

class HtmlQtRunClip : public ::testing::TestWithParam<ClipCase> {
protected:
    void SetUp() override { qv_test::ensure_gui_application(); }
};

// A red run in a 100 x 40 image leaves no ink outside its rectangle, and one
// whose rectangle lies beyond device coordinates is not drawn at all.
TEST_P(HtmlQtRunClip, KeepsToItsRectangle)
{
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    CHTMLFont font;
    font.m_pointSize = GetParam().points;
    font.m_colour = 0x000000FF;
    {
        QPainter painter(&image);
        HtmlQtPainter html_painter(painter, 96);
        html_painter.DrawRun(font, GetParam().rect, "WWWW");
    }
    const HtmlRect& r = GetParam().rect;
    // A rectangle reaching past x 1000 lies off the image, so an empty QRect is used and any red
    // ink counts as outside.
    const QRect inside = r.right < 1000
        ? QRect(QPoint(int(r.left), int(r.top)), QPoint(int(r.right) - 1, int(r.bottom) - 1))
        : QRect();
    const ColourCount count = count_reddish(image, inside);
    EXPECT_EQ(count.inside > 0, GetParam().ink);
    EXPECT_EQ(count.outside, 0);
}

// A 20-point "WWWW" is wider than the 10-pixel box, so its ink must be clipped to the box. A
// rectangle ending at 2^40 lies beyond device coordinates and must leave no ink.
INSTANTIATE_TEST_SUITE_P(Rects, HtmlQtRunClip, ::testing::Values(
    ClipCase{20.0, HtmlRect{10, 5, 20, 35}, true},
    ClipCase{8.0, HtmlRect{0, 0, std::int64_t{1} << 40, 20}, false}));

} // namespace
