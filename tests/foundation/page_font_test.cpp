// The page font: every face the page files and the drawing rules name draws
// and measures in the family of the face table, a positive height is the
// whole character cell and a negative one the em height.

#include "foundation/qt/font_faces.h"
#include "foundation/qt/page_font.h"

#include "support/gui_application.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Makes sure a GUI application exists before each test, since QFont and QPainter need one. It also
// supplies an image device whose fixed resolution makes pixel sizes independent of the screen.
class PageFont : public ::testing::Test {
protected:
    void SetUp() override { qv_test::ensure_gui_application(); }

    static QImage device()
    {
        QImage image(10, 10, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 pixels per inch
        image.setDotsPerMeterY(3780);
        return image;
    }
};

TEST_F(PageFont, EveryFaceDrawsAndMeasuresInTheFamilyOfTheTable)
{
    // Each face name and the family the table maps it to; the capitalised 'DIALOG', the unknown
    // 'Comic Sans MS' and the empty name all land on the sans family.
    const struct {
        const char* face;
        const char* family;
    } faces[] = {
        {"Dialog", "Liberation Sans"},          {"ArialCE", "Liberation Sans"},
        {"Arial", "Liberation Sans"},           {"DIALOG", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Comic Sans MS", "Liberation Sans"},   {"", "Liberation Sans"},
    };
    // Positive cell heights, negative em heights, and 0, which keeps the default size.
    const int heights[] = {12, 16, -12, -9, 0};
    // Designated initializers set only the named flags; {} is the plain style.
    const qv::PageFontStyle styles[] = {{}, {.bold = true}, {.bold = true, .italic = true}, {.underline = true}};
    QImage image = device();
    QPainter painter(&image);
    for (const auto& [face, family] : faces) {
        // ASSERT stops the test at a wrong mapping, before the many font checks below repeat the
        // same failure.
        ASSERT_EQ(qv::face_family(face).toStdString(), family) << face;
        for (const int height : heights) {
            for (const qv::PageFontStyle& style : styles) {
                const QFont font = qv::page_font(face, height, style, &painter);
                const std::string what = std::string(face) + " " + std::to_string(height);
                // Drawn: the family the painter resolves; measured: the same
                // family on the screen.
                painter.setFont(font);
                EXPECT_EQ(painter.fontInfo().family().toStdString(), family) << what;
                // The overload without a painter is resolved through QFontInfo against the fonts
                // the system has, so a family that fails to resolve shows here.
                EXPECT_EQ(QFontInfo(qv::page_font(face, height, style)).family().toStdString(), family) << what;
                EXPECT_EQ(font.bold(), style.bold) << what;
                EXPECT_EQ(font.italic(), style.italic) << what;
                EXPECT_EQ(font.underline(), style.underline) << what;
                // No style in the table asks for strike-out, so every font must come back without
                // it.
                EXPECT_FALSE(font.strikeOut()) << what;
            }
        }
    }
}

// Bold 16-pixel text is compared pixel for pixel. The two alias names must match Arial's image,
// while the serif and mono faces must differ, which shows the comparison can tell faces apart.
TEST_F(PageFont, DialogAndArialCeDrawExactlyAsArial)
{
    const auto draw = [](const char* face) {
        // Each face draws on a fresh white image, so two images differ only where the text does.
        QImage image(120, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(qv::page_font(face, 16, {.bold = true}, &painter));
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 120, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Boiler 1 (°C)"));
        return image;
    };
    const QImage arial = draw("Arial");
    EXPECT_EQ(draw("Dialog"), arial);
    EXPECT_EQ(draw("ArialCE"), arial);
    EXPECT_NE(draw("Times New Roman"), arial);
    EXPECT_NE(draw("Courier New"), arial);
}

TEST_F(PageFont, APositiveHeightIsTheWholeCellANegativeOneTheEm)
{
    QImage image = device();
    QPainter painter(&image);
    for (const char* face : {"Dialog", "Times New Roman", "Courier New"}) {
        for (const int height : {8, 12, 16, 26, 64, 300}) {
            const std::string what = std::string(face) + " " + std::to_string(height);
            const QFont font = qv::page_font(face, height, {}, &painter);
            // A positive height bounds the whole cell as QFontMetrics::height measures it on the
            // fixed-resolution image.
            EXPECT_LE(QFontMetrics(font, &image).height(), height) << what;
            // The largest font whose cell fits: one pixel more would not.
            QFont larger = font;
            larger.setPixelSize(font.pixelSize() + 1);
            EXPECT_GT(QFontMetrics(larger, &image).height(), height) << what;
            EXPECT_LT(font.pixelSize(), height) << "the em is smaller than the cell: " << what;

            // A negative height sets the em directly: -12 gives pixel size 12 with no fitting.
            EXPECT_EQ(qv::page_font(face, -height, {}, &painter).pixelSize(), height) << what;
        }
    }
    // 12 pixels of cell in the sans face: a cell of exactly 12.
    EXPECT_EQ(QFontMetrics(qv::page_font("Dialog", 12, {}, &painter), &image).height(), 12);
    // Height 0 keeps the default size.
    EXPECT_EQ(qv::page_font("Arial", 0).pixelSize(), qv::face_font("Arial").pixelSize());
}

// Extreme requests are clamped. INT_MIN, the one int whose negation overflows, and -100000 both
// give exactly kMaximumPageFontHeight as em heights. INT_MAX gives a cell under the bound but a
// size above half of it, so the clamp does not collapse to a tiny font.
TEST_F(PageFont, HeightsBeyondAnyScreenAreHeldAtTheBound)
{
    QImage image = device();
    QPainter painter(&image);
    EXPECT_EQ(qv::page_font("Arial", INT_MIN, {}, &painter).pixelSize(), qv::kMaximumPageFontHeight);
    EXPECT_EQ(qv::page_font("Arial", -100000, {}, &painter).pixelSize(), qv::kMaximumPageFontHeight);
    const QFont huge = qv::page_font("Arial", INT_MAX, {}, &painter);
    EXPECT_LE(QFontMetrics(huge, &image).height(), qv::kMaximumPageFontHeight);
    EXPECT_GT(huge.pixelSize(), qv::kMaximumPageFontHeight / 2);
}

} // namespace
