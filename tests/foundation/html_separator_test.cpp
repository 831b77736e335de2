/*
 * Renders CSeparator with grab() and compares pixels with the palette's Dark and Light colours. A
 * wide control gets an etched line at mid height, a dark row with a light row under it. A tall
 * control gets only a vertical line. A centred caption clears the line beneath it and the blanks
 * beside it.
 */
#include "foundation/widgets/html_separator.h"

#include "support/widget_application.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class SeparatorTest : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    QImage Picture(int width, int height)
    {
        // The shared separator is resized before each grab, so captions and alignment must be set
        // before calling Picture.
        m_separator.resize(width, height);
        return m_separator.grab().toImage();
    }

    QRgb Shadow() const { return m_separator.palette().color(QPalette::Dark).rgb(); }
    QRgb Light() const { return m_separator.palette().color(QPalette::Light).rgb(); }

    CSeparator m_separator;
};

TEST_F(SeparatorTest, WideControlDrawsAnEtchedLineAcrossItsMiddle)
{
    const QImage image = Picture(100, 8);
    // With a height of 8 the dark row is y 4, whose last pixel is light, and the light row y 5
    // runs the full width.
    for (int x = 0; x < 99; ++x)
        ASSERT_EQ(image.pixel(x, 4), Shadow()) << x;
    EXPECT_EQ(image.pixel(99, 4), Light());
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(image.pixel(x, 5), Light()) << x;
    for (int y : {0, 3, 6, 7})
        EXPECT_NE(image.pixel(50, y), Shadow()) << y;
}

TEST_F(SeparatorTest, TallControlDrawsAVerticalLineOnly)
{
    m_separator.SetCaption("Options");
    // At 9 by 40 the control is taller than wide, so even with a caption only the dark column x 4
    // and the light column x 5 are drawn.
    const QImage image = Picture(9, 40);
    for (int y = 0; y < 39; ++y)
        ASSERT_EQ(image.pixel(4, y), Shadow()) << y;
    for (int y = 0; y < 40; ++y)
        ASSERT_EQ(image.pixel(5, y), Light()) << y;
    EXPECT_NE(image.pixel(3, 20), Shadow());
}

TEST_F(SeparatorTest, CentredCaptionCoversTheLineInTheMiddleOnly)
{
    m_separator.SetCaption("Options");
    m_separator.SetCaptionAlign(CSeparator::CaptionAlign::Center);
    const int height = m_separator.fontMetrics().height();
    const QImage image = Picture(300, height);
    const int line = height / 2;
    EXPECT_EQ(image.pixel(2, line), Shadow());
    EXPECT_EQ(image.pixel(297, line), Shadow());
    // The two blanks on either side of the caption are cleared too.
    const int half = m_separator.fontMetrics().horizontalAdvance("  Options  ") / 2;
    // A margin of 2 pixels on each side allows for rounding at the caption's edges.
    for (int x = 150 - half + 2; x < 150 + half - 2; ++x)
        ASSERT_NE(image.pixel(x, line), Shadow()) << x;
}

} // namespace
