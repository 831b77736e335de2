// How the progress bar, slider, input box, monitor, calendar and multi-state
// image draw: geometry as pixels of rendered pictures, the slider's scale as
// label tables, the monitor's text as string cases, the multi-state image's
// size rule, its picture cache and refused pictures, and the colour texts of
// the colour pair.

#include "widget_test_support.h"

#include "support/image_ink.h"
#include "support/temp_folder.h"

#include "foundation/qt/image_cache.h"
#include "widgets/css_colour_text.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;

// Unpacks a colour stored with red in the low byte, green in the next and blue in the third. For
// example, 0x0000FF becomes qRgb(255, 0, 0), as the progress bar colour check below relies on.
QRgb rgb_of(std::uint32_t colorref)
{
    return qRgb(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                static_cast<int>((colorref >> 16) & 0xFF));
}

// The widget drawn at its own rectangle on white paper.
QImage render(CUMLEntity& widget, int width = 200, int height = 120)
{
    // Paints onto white paper, so any pixel the widget leaves alone reads back as kPaper. The
    // widget is drawn at its own rectangle in image coordinates, so parts outside the image size
    // are clipped.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    widget.Draw(&painter, widget.GetRect());
    painter.end();
    return image;
}

// A PNG of a single colour.
std::string png_bytes(int width, int height, QRgb colour = qRgb(200, 40, 40))
{
    // Encodes a solid picture to PNG in memory, so each test can write real picture files of a
    // known size and colour.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A PNG whose header claims a picture far beyond the loader's allocation
// limit; its header alone reads as a valid size.
std::string oversized_png()
{
    // Starts from a valid 4 x 4 PNG and overwrites only the two size fields.
    std::string bytes = png_bytes(4, 4);
    // IHDR width and height (big-endian) at offsets 16 and 20.
    const auto put = [&bytes](std::size_t at, std::uint32_t value) {
        // Writes the most significant byte first (shift 24, 16, 8, 0), so 40000 lands as a
        // big-endian 32-bit field.
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    };
    put(16, 40000);
    put(20, 40000);
    return bytes;
}

class ValueWidgetDrawing : public ::testing::Test {
protected:
    // Runs once before the suite's tests: texts are loaded and a GUI application exists before any
    // widget draws with a QPainter.
    static void SetUpTestSuite()
    {
        widget_test::load_english_texts();
        qv_test::ensure_gui_application();
    }
};

// ------------------------------------------------------------ progress bar

struct BarCase {
    // Each case gives a layout and two probe pixels. Filled must show the default bar colour and
    // empty the default background. The probes sit just either side of the half-way split, so an
    // off-by-one in the split fails a case.
    const char* name;
    int orientation;
    int border;
    qv::Rect rect;
    QPoint filled;  // a pixel of the bar
    QPoint empty;   // a pixel of the background beside it
};

TEST_F(ValueWidgetDrawing, ProgressBarFillsItsLeftOrLowerHalf)
{
    // With width 72 the split is at 36. With a border, x = 36 is outline (checked in the next
    // test), so the empty probe moves to 38. Without a border, 36 already shows background. The
    // vertical cases mirror this on y, with the lower half filled.
    const std::vector<BarCase> cases = {
        {"horizontal with border", 0, 1, {0, 0, 72, 24}, {35, 12}, {38, 12}},
        {"horizontal, outline on the middle", 0, 1, {0, 0, 72, 24}, {1, 12}, {37, 12}},
        {"horizontal without border", 0, 0, {0, 0, 72, 24}, {35, 12}, {36, 12}},
        {"vertical 24 x 72 fills 36 to 72", 1, 1, {0, 0, 24, 72}, {12, 37}, {12, 35}},
        {"vertical without border", 1, 0, {0, 0, 24, 72}, {12, 36}, {12, 35}},
        {"odd width", 0, 0, {10, 10, 81, 30}, {10 + 35, 20}, {10 + 36, 20}},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        CUMLEntityProgressBar bar;
        bar.SetRect(c.rect);
        LOOKITEM look = bar.GetLookItem();
        look.orientation = c.orientation;
        look.border_shown = c.border;
        // Hides the value text so no glyph ink lands on a probe pixel.
        look.value_shown = 0;
        bar.SetLookItem(look);
        const QImage image = render(bar);
        EXPECT_EQ(image.pixel(c.filled), rgb_of(0xD9D99D));
        EXPECT_EQ(image.pixel(c.empty), rgb_of(0xF6F6D8));
    }
}

TEST_F(ValueWidgetDrawing, ProgressBarOutlineAndColours)
{
    CUMLEntityProgressBar bar;
    bar.SetRect(qv::Rect{0, 0, 72, 24});
    LOOKITEM look = bar.GetLookItem();
    look.value_shown = 0;
    bar.SetLookItem(look);
    QImage image = render(bar);
    // With the border, the bar's right edge at x = 36 is outlined in black.
    EXPECT_EQ(image.pixel(36, 12), qRgb(0, 0, 0));

    // fore_set must be 1 for fore_color to take effect.
    COLORITEM colours = *bar.GetColorItem();
    colours.fore_color = 0x0000FF;
    colours.fore_set = 1;
    bar.SetColorItem(colours);
    image = render(bar);
    EXPECT_EQ(image.pixel(20, 12), qRgb(255, 0, 0));

    // The value shown: the title's ink lies on the bar.
    look.value_shown = 1;
    bar.SetLookItem(look);
    // Turns the custom colour off again, so the ink search below compares against the default
    // background colour.
    colours.fore_set = 0;
    bar.SetColorItem(colours);
    image = render(bar);
    // The search box covers only the unfilled right part, so the result depends on the text
    // reaching past the bar.
    const QRect ink = qv_test::ink_box(image, rgb_of(0xF6F6D8), QRect(38, 2, 32, 20));
    EXPECT_FALSE(ink.isEmpty()) << "the second half of \"1234\" is drawn";
}

// ------------------------------------------------------------ slider

int seven_per_character(const std::string& text)
{
    // A fixed 7 pixels per character makes label counts independent of the installed fonts.
    return static_cast<int>(text.size()) * 7;
}

// Keeps only the label texts, so the scale cases compare whole sequences in order.
std::vector<std::string> texts_of(const std::vector<qv::SliderLabel>& labels)
{
    std::vector<std::string> texts;
    for (const auto& label : labels)
        texts.push_back(label.text);
    return texts;
}

struct ScaleCase {
    const char* name;
    bool vertical;
    bool reversed;
    double minimum, maximum;
    std::vector<std::string> texts;
};

TEST_F(ValueWidgetDrawing, SliderScaleLabelsRunFromEndToEnd)
{
    // Scale area of a 104 x 48 slider: 6 to 98 wide; "100" is 21 wide, so
    // n = 920 / 252 = 3.
    const qv::Rect scale{6, 31, 98, 44};
    // The counts are consistent with 920 over 12 times the widest text. "-100" is 28 wide, giving
    // 920 / 336 = 2 labels. "5" is 7 wide, giving 920 / 84 = 10. "10" is 14 wide, giving 5 labels;
    // the step of 2 would end at 8, but the last label is replaced by the maximum.
    const std::vector<ScaleCase> cases = {
        {"0 to 100", false, false, 0, 100, {"0", "50", "100"}},
        {"reversed", false, true, 0, 100, {"100", "50", "0"}},
        {"ends cut toward zero, step 5 / 9 = 0", false, false, 0.9, 5.7,
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "5"}},
        {"uneven step, last is the end", false, false, 0, 10, {"0", "2", "4", "6", "10"}},
        {"negative", false, false, -100, 100, {"-100", "100"}},
        {"beyond the int range", false, false, -1e12, 1e12, {"-2147483648"}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each label's text is an integer: ends are truncated toward zero, and values past the int
        // range are clamped. "-2147483648" is 77 wide, so 924 exceeds 920 and the count falls to
        // the minimum of one.
        EXPECT_EQ(texts_of(qv::slider_scale_labels(scale, c.vertical, c.reversed, c.minimum, c.maximum,
                                                    seven_per_character)),
                  c.texts);
    }
}

TEST_F(ValueWidgetDrawing, SliderScaleLabelPositions)
{
    const qv::Rect scale{6, 31, 98, 44};
    // Horizontal labels sit on the scale's top edge at left + i * p, so they begin exactly at x =
    // 6.
    auto labels = qv::slider_scale_labels(scale, false, false, 0, 100, seven_per_character);
    ASSERT_EQ(labels.size(), 3u);
    // p = 92 / 3 = 30
    EXPECT_EQ(labels[0].at, (qv::Point{6, 31}));
    EXPECT_EQ(labels[1].at, (qv::Point{36, 31}));
    EXPECT_EQ(labels[2].at, (qv::Point{66, 31}));

    // Vertical: from the bottom up, label i at bottom - (i + 1) * p.
    const qv::Rect tall{10, 6, 40, 106};
    // A vertical scale uses its height in place of its width, so 100 tall gives the count 3. The
    // positions count upward from the bottom edge.
    labels = qv::slider_scale_labels(tall, true, false, 0, 100, seven_per_character);
    ASSERT_EQ(labels.size(), 3u); // 1000 / 252, p = 100 / 3 = 33
    EXPECT_EQ(labels[0].at, (qv::Point{10, 106 - 33}));
    EXPECT_EQ(labels[2].at, (qv::Point{10, 106 - 99}));
    EXPECT_EQ(labels[2].text, "100");
}

TEST_F(ValueWidgetDrawing, SliderScaleWithTextsOfNoWidthHasOneLabel)
{
    // Texts of zero width must not divide by zero; the count falls back to a single label holding
    // the minimum.
    const auto labels = qv::slider_scale_labels({0, 0, 10, 10}, false, false, 0, 100,
                                                [](const std::string&) { return 0; });
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "0");
    // A scale narrower than nothing still gives its one label.
    EXPECT_EQ(qv::slider_scale_labels({50, 0, 10, 10}, false, true, 0, 100, seven_per_character).size(), 1u);
}

TEST_F(ValueWidgetDrawing, SliderDrawsTrackThumbAndScaleArea)
{
    CUMLEntitySlider slider;
    slider.SetRect(qv::Rect{0, 0, 104, 48});
    const QImage image = render(slider);
    // The slider's own background is 0xF0F0F0, not the white paper, so ink is searched against
    // that colour.
    const QRgb back = rgb_of(0xF0F0F0);
    // Track: from y = 24 - 5 = 19 to 24, x 3 to 101 (outlined).
    EXPECT_EQ(image.pixel(60, 21), rgb_of(0xD9D99D));
    EXPECT_EQ(image.pixel(60, 19), qRgb(0, 0, 0));
    // Thumb at x = 104 / 5 = 20, from y = 14; its point at (25, 29).
    EXPECT_EQ(image.pixel(25, 28), rgb_of(0xD9D99D));
    // The labels in black inside the scale area, starting at its left edge.
    const QRect ink = qv_test::ink_box(image, back, QRect(1, 31, 102, 16));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 6);
    EXPECT_LE(ink.right(), 98);

    // Values hidden: nothing below the thumb.
    LOOKITEM look = slider.GetLookItem();
    look.value_shown = 0;
    slider.SetLookItem(look);
    // With value_shown off, the scale area must hold no ink at all, so no labels are drawn.
    EXPECT_TRUE(qv_test::ink_box(render(slider), back, QRect(1, 31, 102, 16)).isEmpty());
}

// ------------------------------------------------------------ input box

TEST_F(ValueWidgetDrawing, InputBoxSampleOnTheLeftTextFromTwoUnitsPastTheMiddle)
{
    CUMLEntityInputBox box;
    // The rectangle is set again after SetText, so the probed layout follows the final rectangle
    // with the text in place.
    box.SetRect(qv::Rect{0, 0, 80, 24});
    box.SetText("Set");
    box.SetRect(qv::Rect{0, 0, 80, 24});
    const QImage image = render(box);
    // The sample field 0 to 40 (its outline on 40), the gap at 41, the field
    // from 42 with its black border.
    EXPECT_EQ(image.pixel(40, 12), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(41, 12), kPaper);
    EXPECT_EQ(image.pixel(42, 12), qRgb(0, 0, 0));
    // The sample uses the default background and the field is filled grey; both are probed below
    // the text line at y = 20.
    EXPECT_EQ(image.pixel(3, 20), rgb_of(0xF6F6D8));
    EXPECT_EQ(image.pixel(44, 20), rgb_of(0xB2B2B2));
    // "1234" inside the sample, the text inside the field.
    const QRect sampleInk = qv_test::ink_box(image, rgb_of(0xF6F6D8), QRect(3, 3, 36, 18));
    const QRect fieldInk = qv_test::ink_box(image, rgb_of(0xB2B2B2), QRect(43, 1, 34, 21));
    EXPECT_FALSE(sampleInk.isEmpty());
    EXPECT_FALSE(fieldInk.isEmpty());
    // The field's text must start inside the border, not on or left of it.
    EXPECT_GE(fieldInk.left(), 43);
}

// ------------------------------------------------------------ monitor

TEST_F(ValueWidgetDrawing, MonitorShowsPrefixValueSuffix)
{
    struct Case {
        const char* prefix;
        const char* suffix;
        const char* shown;
    };
    // The value part reads "1234" in every case. Prefix and suffix are joined without trimming, so
    // spaces and non-ASCII text survive as given.
    const std::vector<Case> cases = {
        {"", "", "1234"}, {"T=", "", "T=1234"}, {"", " °C", "1234 °C"}, {"[", "]", "[1234]"}, {" ", " ", " 1234 "},
    };
    for (const Case& c : cases) {
        CUMLEntityMonitor monitor;
        SHOWFORMAT format = *monitor.GetShowFormat0();
        format.prefix = c.prefix;
        format.suffix = c.suffix;
        monitor.SetShowFormat0(format);
        // Checks the composed title text rather than pixels, so the cases do not depend on fonts.
        EXPECT_EQ(monitor.GetTitle(), c.shown);
    }
}

TEST_F(ValueWidgetDrawing, MonitorWithoutBorderStillShowsItsValue)
{
    CUMLEntityMonitor monitor;
    monitor.SetRect(qv::Rect{0, 0, 80, 20});
    LOOKITEM look = monitor.GetLookItem();
    look.border_shown = 0;
    look.value_shown = 0; // not offered: does not count
    monitor.SetLookItem(look);
    const QImage image = render(monitor);
    // Without a border the fill reaches x = 0, where an outline would otherwise be.
    EXPECT_EQ(image.pixel(0, 10), rgb_of(0xF6F6D8));
    EXPECT_FALSE(qv_test::ink_box(image, rgb_of(0xF6F6D8), QRect(0, 0, 80, 20)).isEmpty());
}

// ------------------------------------------------------------ calendar

TEST_F(ValueWidgetDrawing, CalendarDrawsItsTextOrThePlaceholder)
{
    CUMLEntityKalendar calendar;
    calendar.SetRect(qv::Rect{0, 0, 300, 150});
    // The image is larger than the 300 x 150 widget so the outline at the widget's edges is not
    // clipped.
    const QImage withText = render(calendar, 320, 170);
    EXPECT_EQ(withText.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(withText.pixel(5, 5), rgb_of(0xB79777));
    EXPECT_FALSE(qv_test::ink_box(withText, rgb_of(0xB79777), QRect(1, 1, 298, 148)).isEmpty());

    calendar.SetText("");
    const QImage placeholder = render(calendar, 320, 170);
    // The default text is replaced by an empty one, yet ink still appears and the picture differs,
    // so a placeholder is drawn in its place.
    EXPECT_FALSE(qv_test::ink_box(placeholder, rgb_of(0xB79777), QRect(1, 1, 298, 148)).isEmpty());
    EXPECT_NE(withText, placeholder);
}

TEST_F(ValueWidgetDrawing, CalendarInModeBGrowsWhenDrawn)
{
    CUMLEntityKalendar calendar;
    calendar.SetRect(qv::Rect{0, 0, 300, 150});
    calendar.SetMode(1);
    // Drawing, not SetMode, applies the growth, so the size is read after a render.
    render(calendar, 600, 400);
    EXPECT_EQ(calendar.GetRect().Width(), 550);
    EXPECT_EQ(calendar.GetRect().Height(), 320);
    calendar.SetMode(0);
    render(calendar, 600, 400);
    EXPECT_EQ(calendar.GetRect().Width(), 550) << "back to mode A keeps the size";
    // Leaving mode 1 does not shrink the rectangle; only the minimum size reflects the smaller
    // layout.
    EXPECT_EQ(calendar.GetMinimumSize(), (qv::Size{250, 75}));
}

// ------------------------------------------------------------ multi-state image

class NStatePictures : public ValueWidgetDrawing {
protected:
    // Clears the picture cache before each test, so decode counts and cached pictures from earlier
    // tests cannot carry over.
    void SetUp() override { clear_image_cache(); }

    // Each test gets its own folder, so file names can repeat across tests without clashing.
    qv_test::TempFolder folder{"qv-nstate"};
};

TEST_F(NStatePictures, SizeIsTheLargestLoadedPictureInEachDirection)
{
    CUMLEntityNState image;
    image.SetRect(qv::Rect{10, 10, 110, 110});
    image.GetStateList()->Add(folder.write("a.png", png_bytes(32, 48)), 0);
    image.GetStateList()->Add(folder.write("b.png", png_bytes(64, 16)), 1);
    // The size is recomputed only on this call; adding states alone does not change the rectangle.
    image.UpdateMinimumSize();
    // 64 is the widest of 32 and 64, and 48 the tallest of 48 and 16. The rectangle keeps its
    // top-left corner and takes that size, so right = 74 and bottom = 58.
    EXPECT_EQ(image.GetRect(), (qv::Rect{10, 10, 74, 58}));
    EXPECT_EQ(image.GetMinimumSize(), (qv::Size{64, 48}));
    // Minimum and maximum are both pinned to the picture size, which is why the resize below is
    // held back.
    EXPECT_EQ(image.GetMaximumSize(), (qv::Size{64, 48}));
    // Resizing has no effect.
    image.SetRect(qv::Rect{10, 10, 200, 200});
    EXPECT_EQ(image.GetRect(), (qv::Rect{10, 10, 74, 58}));
}

TEST_F(NStatePictures, RefusedPicturesCountAsNotLoaded)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"beyond the allocation limit", oversized_png()},
        {"not a picture", "just text"},
        {"truncated", png_bytes(300, 300).substr(0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUMLEntityNState image;
        image.SetRect(qv::Rect{0, 0, 100, 100});
        image.GetStateList()->Add(folder.write("small.png", png_bytes(20, 30)), 0);
        // Each case gets its own file name, so a cached result from another case cannot stand in
        // for it.
        image.GetStateList()->Add(folder.write(std::string(c.name) + ".png", c.bytes), 1);
        // Selects the refused picture, so the shown image must come back null rather than falling
        // back to the good one.
        image.GetStateList()->selected = 1;
        image.UpdateMinimumSize();
        // Only the 20 x 30 picture counts toward the size; the refused one adds nothing even when
        // its header claims a huge size.
        EXPECT_EQ(image.GetRect(), (qv::Rect{0, 0, 20, 30}));
        EXPECT_TRUE(image.GetShownImage().isNull()) << "the selected picture did not load";
    }
    // Nothing loads: the default size.
    CUMLEntityNState none;
    none.SetRect(qv::Rect{0, 0, 40, 40});
    none.GetStateList()->Add(folder / "missing.png", 0);
    none.UpdateMinimumSize();
    // With no picture loaded, the rectangle becomes 100 x 100 even though it was set to 40 x 40.
    EXPECT_EQ(none.GetRect(), (qv::Rect{0, 0, 100, 100}));
}

TEST_F(NStatePictures, SelectedIndexPastTheEndShowsTheFirstPicture)
{
    CUMLEntityNState image;
    for (int i = 0; i < 3; ++i)
        image.GetStateList()->Add(folder.write("p" + std::to_string(i) + ".png", png_bytes(10 + i, 10)), 0);
    image.GetStateList()->selected = 7;
    image.UpdateMinimumSize();
    // An out-of-range selection is reset to 0 by UpdateMinimumSize, not merely treated as 0 when
    // drawing.
    EXPECT_EQ(image.GetStateList()->selected, 0);
    EXPECT_EQ(image.GetShownImage().width(), 10);
}

TEST_F(NStatePictures, DrawsThePictureWithoutFrameAndNeverDecodesOnRedraw)
{
    CUMLEntityNState image;
    image.SetRect(qv::Rect{0, 0, 100, 100});
    image.GetStateList()->Add(folder.write("red.png", png_bytes(30, 20, qRgb(255, 0, 0))), 0);
    image.UpdateMinimumSize();
    // The count is taken after the load, so only decodes caused by drawing are measured.
    const long long decodes = image_cache_decode_count();
    QImage picture;
    for (int i = 0; i < 20; ++i)
        picture = render(image, 60, 40);
    EXPECT_EQ(image_cache_decode_count(), decodes);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0)) << "no frame with the outline option off";
    // The picture is drawn at its natural 30 x 20 size from the corner: (29, 19) is its last pixel
    // and x = 30 is paper, not a stretch to the 100 x 100 rectangle.
    EXPECT_EQ(picture.pixel(29, 19), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(30, 19), kPaper);

    // A second widget on the same picture decodes nothing either.
    CUMLEntityNState twin;
    // The same path is added without rewriting the file, so the cached decode is reused across
    // widgets.
    twin.GetStateList()->Add(folder / "red.png", 0);
    twin.UpdateMinimumSize();
    EXPECT_EQ(image_cache_decode_count(), decodes);
}

TEST_F(NStatePictures, AChangedFileIsDecodedAgain)
{
    const std::string path = folder.write("p.png", png_bytes(10, 10));
    EXPECT_EQ(cached_image_file(path).width(), 10);
    const long long decodes = image_cache_decode_count();
    // Rewrites the same path with a different width and 16 trailing zero bytes, so the file
    // differs in both content and length. The cache must notice this and decode exactly once more.
    folder.write("p.png", png_bytes(12, 10, qRgb(1, 2, 3)) + std::string(16, '\0'));
    EXPECT_EQ(cached_image_file(path).width(), 12);
    EXPECT_EQ(image_cache_decode_count(), decodes + 1);
}

TEST_F(NStatePictures, WithoutPictureDrawsFrameFillAndTitle)
{
    CUMLEntityNState image;
    image.SetRect(qv::Rect{0, 0, 100, 100});
    const QImage picture = render(image, 120, 120);
    // With no picture, a black frame, the default fill and the title are drawn instead. The
    // title's ink is centred within a few pixels of (50, 50).
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(100, 100), qRgb(0, 0, 0)) << "the frame is a polygon through the corners";
    EXPECT_EQ(picture.pixel(5, 5), rgb_of(0xF6F6D8));
    const QRect ink = qv_test::ink_box(picture, rgb_of(0xF6F6D8), QRect(1, 1, 98, 98));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 50, 3);
    EXPECT_NEAR(ink.center().y(), 50, 4);
}

// ------------------------------------------------------------ clones

TEST_F(ValueWidgetDrawing, AClonedWidgetDrawsTheSame)
{
    qv_test::TempFolder folder("qv-clone");
    const std::string picture = folder.write("p.png", png_bytes(40, 30, qRgb(0, 128, 255)));
    // Every widget kind goes through the same steps: a custom foreground colour, a picture for the
    // multi-state image, and a colour pair where the kind supports one.
    for (const widget_test::Kind& kind : widget_test::kinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<CUMLEntity> widget = kind.make();
        widget->SetRect(qv::Rect{10, 10, 160, 90});
        COLORITEM colours = *widget->GetColorItem();
        colours.fore_color = 0x2040C0;
        colours.fore_set = 1;
        widget->SetColorItem(colours);
        if (auto* image = dynamic_cast<CUMLEntityNState*>(widget.get())) {
            image->GetStateList()->Add(picture, 0);
            image->UpdateMinimumSize();
        }
        if (auto* paired = dynamic_cast<qv::ColorPairWidget*>(widget.get()))
            paired->SetColorPair(1, "#102030");
        // Clone returns the base diagram type, so the result is cast back before comparing.
        const std::unique_ptr<CDiagramEntity> clone = widget->Clone();
        auto* copy = dynamic_cast<CUMLEntity*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetMiscText2(), widget->GetMiscText2());
        // Comparing whole renders checks every drawn setting at once, not just the copied text.
        EXPECT_EQ(render(*copy), render(*widget));
    }
}

// ------------------------------------------------------------ colour texts

TEST(CssColourText, RecognisedForms)
{
    struct Case {
        const char* text;
        std::optional<std::uint32_t> colour;
    };
    // Results use the red-in-low-byte layout, so "#ff0000" gives 0x0000FF. The empty text gives
    // the same value as "#5078a0". Components above 255, any trailing or missing character, colour
    // names and digit counts other than six are refused.
    const std::vector<Case> cases = {
        {"", 0xA07850},
        {"#ff0000", 0x0000FF},
        {"#0000FF", 0xFF0000},
        {"#5078a0", 0xA07850},
        {"rgb(10,20,30)", 0x1E140A},
        {"rgb(0,0,255)", 0xFF0000},
        {"rgb(255,255,255)", 0xFFFFFF},
        {"rgb(256,0,0)", std::nullopt},
        {"rgb(0,999,0)", std::nullopt},
        {"rgb(1000,0,0)", std::nullopt},
        {"rgb(10,20,30) ", std::nullopt},
        {"rgb(10,20,30", std::nullopt},
        {"red", std::nullopt},
        {"#ff00", std::nullopt},
        {"#ff00000", std::nullopt},
        {"#ff00zz", std::nullopt},
        {"rgb(1,2,3)", 0x030201},
    };
    // The string holds 12 bytes with a NUL after a valid colour. It is refused, so parsing checks
    // the whole string length, not only up to the first NUL.
    EXPECT_EQ(parse_css_colour(std::string("rgb(1,2,3)\0x", 12)), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_css_colour(c.text), c.colour);
    }
}

TEST(CssColourText, WrittenAsSixDigitsRedFirst)
{
    // Writing mirrors parsing: 0xA07850 turns into "#5078a0", which parses back to 0xA07850.
    // Digits are always two per channel and in lower case, as 0x0A shows.
    EXPECT_EQ(css_colour_text(0xA07850), "#5078a0");
    EXPECT_EQ(css_colour_text(0x1E140A), "#0a141e");
    EXPECT_EQ(css_colour_text(0xFF0000), "#0000ff");
}

} // namespace
