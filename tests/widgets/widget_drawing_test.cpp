// How the label, multi-text label, buttons, bit array, radio button, spin,
// dynamic string and clock draw: their cells and halves as pixels of a
// rendered picture, the texts they show, and the font faces drawn alike on
// every machine.

#include "widget_test_support.h"

#include "canvas/legacy_painter.h"
#include "foundation/qt/qcolor_value.h"
#include "support/image_ink.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The page behind the widget: a colour no widget draws.
constexpr QRgb kPage = 0xFFFF00FF;

using Runs = std::vector<std::pair<int, int>>;

QImage render(CUMLEntity& widget, const qv::Rect& rect, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Every pixel starts as kPage, so after Draw any pixel that differs from kPage was painted by
    // the widget; the tests read that as ink.
    image.fill(kPage);
    QPainter painter(&image);
    widget.Draw(&painter, rect);
    return image;
}

// The spans [from, to) of a row (or a column) where the widget drew.
Runs drawn_runs(const QImage& image, int line, bool column)
{
    // A run opens at the first drawn pixel and closes at the next undrawn one, so each pair is
    // half-open: [from, to).
    Runs runs;
    const int length = column ? image.height() : image.width();
    int start = -1;
    // The loop runs one step past the end (i == length counts as undrawn), so a run that reaches
    // the far edge still closes; a row of 5 with pixels 2..4 drawn gives [2,5).
    for (int i = 0; i <= length; ++i) {
        const bool drawn = i < length && (column ? image.pixel(line, i) : image.pixel(i, line)) != kPage;
        if (drawn && start < 0)
            start = i;
        if (!drawn && start >= 0) {
            runs.emplace_back(start, i);
            start = -1;
        }
    }
    return runs;
}

// The runs are turned into text such as "[0,64)[66,130)" so that a failed EXPECT_EQ prints both
// layouts in a readable form.
std::string shown(const Runs& runs)
{
    std::string text;
    for (const auto& [from, to] : runs)
        text += "[" + std::to_string(from) + "," + std::to_string(to) + ")";
    return text;
}

void set_vertical(CUMLEntity& widget, bool vertical)
{
    // In these tests 1 turns the widget so its cells run down a column, and 0 lays them out along
    // a row.
    widget.GetLookItem().orientation = vertical ? 1 : 0;
}

void set_list(CUMLEntity& widget, const std::vector<std::string>& texts)
{
    // The whole list 0 is copied first, so its mode and flags stay as they are and only the
    // entries are replaced.
    STRINGVALUEARRAY list = *widget.GetStringValueArray0();
    list.entries.clear();
    float value = 0.0f;
    // Each text gets the value of its position (0, 1, 2, ...); the list is written back through
    // the setter.
    for (const std::string& text : texts)
        list.Add(text, value++);
    widget.SetStringValueArray0(list);
}

class WidgetDrawing : public ::testing::Test {
protected:
    // This runs once for the suite, before any widget draws: the GUI application is needed for the
    // painter's text drawing, and the English texts fix the captions that are drawn.
    static void SetUpTestSuite()
    {
        widget_test::ensure_gui_application();
        widget_test::load_english_texts();
    }
};

// ------------------------------------------------------------------ cells

TEST_F(WidgetDrawing, CellsOfTheBitArrayAndTheRadioButtonLeaveTwoPixelsBetween)
{
    struct Case {
        const char* what;
        bool radio;
        bool vertical;
        qv::Rect rect;
        int entries;
        Runs cells; // along the layout direction
    };
    // The expected runs use a step of width / entries, rounded down, with each cell two pixels
    // shorter than the step and the last cell reaching the far edge: for 200 wide and 3 entries
    // the step is 66, the cells are 64 wide, and the last runs from 132 to 200.
    const Case cases[] = {
        {"bit array 200 wide, three entries", false, false, {0, 0, 200, 20}, 3, {{0, 64}, {66, 130}, {132, 200}}},
        {"bit array turned, three entries", false, true, {0, 0, 40, 90}, 3, {{0, 28}, {30, 58}, {60, 90}}},
        {"bit array, one entry fills it", false, false, {10, 0, 110, 20}, 1, {{10, 110}}},
        {"radio button 20 x 60 turned", true, true, {0, 0, 20, 60}, 3, {{0, 18}, {20, 38}, {40, 60}}},
        {"radio button 150 wide, the last cell takes the rest", true, false, {0, 0, 151, 20}, 3,
         {{0, 48}, {50, 98}, {100, 151}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CUMLEntity> widget;
        if (c.radio)
            widget = std::make_unique<CUMLEntityRadioButton>();
        else
            widget = std::make_unique<CUMLEntityBitArray>();
        std::vector<std::string> texts;
        for (int i = 0; i < c.entries; ++i)
            texts.push_back(std::to_string(i));
        set_list(*widget, texts);
        set_vertical(*widget, c.vertical);
        // The image is 10 pixels wider and taller than the rectangle, so any ink past its right or
        // bottom edge would show.
        const QImage image = render(*widget, c.rect, c.rect.right + 10, c.rect.bottom + 10);
        // The border row at the cells' start shows each cell and the gaps.
        const int line = c.vertical ? c.rect.left : c.rect.top;
        EXPECT_EQ(shown(drawn_runs(image, line, c.vertical)), shown(c.cells));
        // Nothing beyond the rectangle.
        EXPECT_EQ(image.pixel(c.rect.right, c.rect.top), kPage);
        EXPECT_EQ(image.pixel(c.rect.left, c.rect.bottom), kPage);
    }
}

TEST_F(WidgetDrawing, BitLabelsCountFromTheFarEndWithTheScaleOnTheRight)
{
    CUMLEntityBitArray bits;
    // By default bit i is labelled "b" + i; fourth_option = 1 reverses the order over the three
    // default entries, so index 0 reads "b2".
    EXPECT_EQ(bits.GetBitLabel(0), "b0");
    EXPECT_EQ(bits.GetBitLabel(2), "b2");
    bits.GetLookItem().fourth_option = 1;
    EXPECT_EQ(bits.GetBitLabel(0), "b2");
    EXPECT_EQ(bits.GetBitLabel(1), "b1");
    EXPECT_EQ(bits.GetBitLabel(2), "b0");

    // The label sits in the first 20 pixels of its cell; the reversed order
    // puts the same texts in the other cells, so the pictures differ.
    CUMLEntityBitArray plain;
    const QImage before = render(plain, {0, 0, 200, 20}, 210, 30);
    const QImage reversed = render(bits, {0, 0, 200, 20}, 210, 30);
    // The whole images are compared, so this only shows that the reversed labels land in different
    // places.
    EXPECT_NE(before, reversed);
}

TEST_F(WidgetDrawing, EmptyListsDrawNoCellsAndDoNotFail)
{
    CUMLEntityRadioButton radio;
    set_list(radio, {});
    // With no entries nothing is drawn, not even a frame: pixel (5, 5) inside the rectangle stays
    // page.
    EXPECT_EQ(render(radio, {0, 0, 150, 20}, 160, 30).pixel(5, 5), kPage);
    CUMLEntityBitArray bits;
    set_list(bits, {});
    EXPECT_EQ(render(bits, {0, 0, 200, 20}, 210, 30).pixel(5, 5), kPage);

    // More entries than pixels: cells without an inside are left out, the
    // last one still reaches the far side.
    std::vector<std::string> many(500, "x");
    set_list(radio, many);
    const QImage image = render(radio, {0, 0, 100, 20}, 110, 30);
    // With 500 entries in 100 pixels the step rounds down to 0, yet ink still reaches x = 99 and
    // stops at the exclusive right edge of 100.
    EXPECT_NE(image.pixel(99, 10), kPage);
    EXPECT_EQ(image.pixel(100, 10), kPage);
}

TEST_F(WidgetDrawing, RadioOptionTextsSplitAtTheLinkMark)
{
    // The split is made only where "#" is followed by "href="; the link part keeps "href=".
    // "a#hre" stays whole, and a text that starts with the mark leaves the word empty.
    const std::pair<std::string, std::pair<std::string, std::string>> cases[] = {
        {"Auto#href=page2.html", {"Auto", "href=page2.html"}},
        {"Manual", {"Manual", ""}},
        {"#href=x", {"", "href=x"}},
        {"a#href=", {"a", "href="}},
        {"a#hre", {"a#hre", ""}},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_EQ(CUMLEntityRadioButton::SplitOption(text), parts) << text;

    // The link part is drawn in bold at the cell's top right, beside the word.
    CUMLEntityRadioButton radio;
    set_list(radio, {"Auto"});
    const QImage plain = render(radio, {0, 0, 150, 40}, 160, 50);
    set_list(radio, {"Auto#href=page2.html"});
    const QImage linked = render(radio, {0, 0, 150, 40}, 160, 50);
    // This is the strip from x = 100 to 145, two pixels below the top of the 150-wide cell, where
    // the bold link text would appear.
    const QRect topRight(100, 2, 46, 14);
    EXPECT_NE(plain.copy(topRight), linked.copy(topRight));
}

TEST_F(WidgetDrawing, SpinHalves)
{
    struct Case {
        const char* what;
        bool vertical;
        qv::Rect rect;
        Runs halves;
    };
    // Laid flat, the first half is width / 2 rounded up and the second half starts two pixels
    // later (81 gives [0,41) and [43,81)). Turned, the first half is height / 2 rounded down (17
    // gives [0,8) and [10,17)).
    const Case cases[] = {
        {"80 wide", false, {0, 0, 80, 16}, {{0, 40}, {42, 80}}},
        {"81 wide: the plus half takes the odd pixel", false, {0, 0, 81, 16}, {{0, 41}, {43, 81}}},
        {"turned, 16 high", true, {0, 0, 30, 16}, {{0, 8}, {10, 16}}},
        {"turned, 17 high: the minus half takes the odd pixel", true, {0, 0, 30, 17}, {{0, 8}, {10, 17}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntitySpin spin;
        set_vertical(spin, c.vertical);
        const QImage image = render(spin, c.rect, c.rect.right + 10, c.rect.bottom + 10);
        const int line = c.vertical ? c.rect.left : c.rect.top;
        EXPECT_EQ(shown(drawn_runs(image, line, c.vertical)), shown(c.halves));
    }
}

TEST_F(WidgetDrawing, ASpinWithoutItsMinusStepShowsItsTitleThere)
{
    CUMLEntitySpin spin;
    // Step 0 is the "+" entry and step 1 the "-" entry of the default list 0.
    EXPECT_EQ(spin.GetStepText(0), "+");
    EXPECT_EQ(spin.GetStepText(1), "-");
    STRINGVALUEARRAY steps = *spin.GetStringValueArray0();
    // Only the "+" entry is kept, so step 1 no longer has an entry of its own.
    steps.entries.resize(1);
    spin.SetStringValueArray0(steps);
    // The missing step takes the spin's title "+/-" as its text, and 0 as its value.
    EXPECT_EQ(spin.GetStepText(1), "+/-");
    EXPECT_EQ(spin.GetStepValue(1), 0.0f);
}

// ------------------------------------------------------------------ texts

TEST_F(WidgetDrawing, LabelShowsItsTextWithTheSampleDateAndTime)
{
    struct Case {
        std::vector<std::string> strings;
        std::string shown;
    };
    // String 0 is the text, string 1 the date flag and string 2 the time flag. The date and time
    // are fixed sample values, each added after a space. No strings at all gives the default
    // "Text". As the last row shows, "yes" does not show the date while "2" shows the time.
    const Case cases[] = {
        {{}, "Text"},
        {{"", "1", "1"}, " 18.11.2012 15:30:25"},
        {{"Boiler"}, "Boiler"},
        {{"Boiler", "1"}, "Boiler 18.11.2012"},
        {{"Boiler", "0", "1"}, "Boiler 15:30:25"},
        {{"Boiler", "1", "1"}, "Boiler 18.11.2012 15:30:25"},
        {{"Boiler", "yes", "2"}, "Boiler 15:30:25"},
    };
    for (const Case& c : cases) {
        CUMLEntityLabel label;
        STRINGARRAY strings;
        strings.texts = c.strings;
        label.SetStringArray(strings);
        EXPECT_EQ(label.GetShownText(), c.shown);
    }
    // The flags' setters write an empty text before them: the label then
    // shows only the date and time.
    CUMLEntityLabel label;
    label.SetShowDate(true);
    label.SetShowTime(true);
    EXPECT_EQ(label.GetShownText(), " 18.11.2012 15:30:25");
}

TEST_F(WidgetDrawing, ClockPreviews)
{
    struct Case {
        int mode, format, first, last;
        const char* preview;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "07.09.2018 11:03:42"},
        {0, 1, 3, 0, "07.09.2018"},
        {0, 2, 0, 0, "11:03:42"},
        {0, 3, 0, 0, "???"},
        {0, -1, 0, 0, "???"},
        {1, 0, 0, 3, "1234d 17h 8m 41s"},
        {1, 0, 1, 2, "1234h 8m"},
        {1, 0, 0, 0, "1234d"},
        {1, 0, 2, 3, "1234m 41s"},
        {1, 0, 3, 3, "1234s"},
        {1, 0, 3, 0, "???"},
        {1, 0, 2, 1, "???"},
        {1, 0, 0, 1, "1234d 17h"},
        {2, 0, 0, 0, "???"},
        {-1, 0, 0, 0, "???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUMLEntityRTC::Preview(c.mode, c.format, c.first, c.last), c.preview)
            << c.mode << " " << c.format << " " << c.first << " " << c.last;
}

// ------------------------------------------------------------------ pictures

TEST_F(WidgetDrawing, EachKindDrawsWithinItsRectangle)
{
    // Each maker builds a fresh widget, so no kind is drawn with state left behind by another.
    const std::vector<std::function<std::unique_ptr<CUMLEntity>()>> makers = {
        [] { return std::make_unique<CUMLEntityLabel>(); },
        [] { return std::make_unique<CUMLEntityLabelMulty>(); },
        [] { return std::make_unique<CUMLEntityButton>(); },
        [] { return std::make_unique<CUMLEntityButtonURL>(); },
        [] { return std::make_unique<CUMLEntityBitArray>(); },
        [] { return std::make_unique<CUMLEntityRadioButton>(); },
        [] { return std::make_unique<CUMLEntitySpin>(); },
        [] { return std::make_unique<CUMLEntityDString>(); },
        [] { return std::make_unique<CUMLEntityRTC>(); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<CUMLEntity> widget = make();
        SCOPED_TRACE(widget->GetType());
        // Given as left, top, right, bottom; the 160 x 40 box expected below shows that right and
        // bottom are exclusive.
        const qv::Rect rect{10, 10, 170, 50};
        const QImage image = render(*widget, rect, 180, 60);
        // A default QRect is empty; joining it with each 1 x 1 pixel rect leaves the bounding box
        // of all ink.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kPage)
                    ink |= QRect(x, y, 1, 1);
        // The ink must fill the rectangle exactly: drawn up to every edge and never past one.
        EXPECT_EQ(ink, QRect(10, 10, 160, 40));
    }
}

TEST_F(WidgetDrawing, ClonesAndLinesReadBackDrawTheSamePixels)
{
    const std::vector<std::function<std::unique_ptr<CUMLEntity>()>> makers = {
        [] {
            auto label = std::make_unique<CUMLEntityLabel>();
            label->SetText("Boiler");
            label->SetShowTime(true);
            return label;
        },
        [] {
            auto bits = std::make_unique<CUMLEntityBitArray>();
            bits->GetLookItem().orientation = 1;
            bits->GetLookItem().fourth_option = 1;
            return bits;
        },
        [] {
            auto radio = std::make_unique<CUMLEntityRadioButton>();
            radio->SetValueItem(1, "Manual#href=manual.html", 2.0f);
            return radio;
        },
        [] {
            auto spin = std::make_unique<CUMLEntitySpin>();
            spin->SetStep(1, "down", -2.0f);
            return spin;
        },
        [] {
            auto button = std::make_unique<CUMLEntityButton>();
            button->SetOnState("Start", 1.0f);
            return button;
        },
        [] { return std::make_unique<CUMLEntityButtonURL>(); },
        [] { return std::make_unique<CUMLEntityLabelMulty>(); },
        [] { return std::make_unique<CUMLEntityDString>(); },
        [] { return std::make_unique<CUMLEntityRTC>(); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<CUMLEntity> widget = make();
        SCOPED_TRACE(widget->GetType());
        // The widget is placed first, so the clone and the line read back carry this rectangle and
        // are drawn where the original was.
        widget->SetRect(qv::Rect{5, 5, 125, 65});
        const QImage original = render(*widget, widget->GetRect(), 130, 70);
        // Clone hands back the base type, so the copy is cast to CUMLEntity before it can be
        // drawn.
        std::unique_ptr<CDiagramEntity> clone = widget->Clone();
        auto* copy = dynamic_cast<CUMLEntity*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(render(*copy, copy->GetRect(), 130, 70), original);
        std::unique_ptr<CUMLEntity> read;
        // The kind whose type matches the widget reads the line through its own
        // create_from_string; if no kind matches, read stays null and the ASSERT below stops the
        // case.
        for (const widget_test::Kind& kind : widget_test::kinds())
            if (kind.type == widget_test::type_of(*widget))
                read = kind.create_from_string(widget->GetString());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(render(*read, read->GetRect(), 130, 70), original);
    }
}

TEST_F(WidgetDrawing, ButtonsShowTheirOnTextOrCaption)
{
    // The title drawn is what the button shows; a changed on text shows.
    CUMLEntityButton button;
    EXPECT_EQ(button.GetTitle(), "ButtonON");
    const QImage before = render(button, {0, 0, 80, 20}, 90, 30);
    // Setting the on state changes both the title and the picture.
    button.SetOnState("Start", 100.0f);
    EXPECT_EQ(button.GetTitle(), "Start");
    EXPECT_NE(render(button, {0, 0, 80, 20}, 90, 30), before);

    // The border runs along the inside of the rectangle; the raised
    // bottom-right edge lies on it.
    const QImage face = render(button, {0, 0, 80, 20}, 90, 30);
    // The outermost column (79) and row (19) inside the rectangle are black.
    EXPECT_EQ(face.pixel(79, 10), 0xFF000000);
    EXPECT_EQ(face.pixel(40, 19), 0xFF000000);
    // One pixel further in, column 78 is already the button's 0xB2B2B2 fill, so the dark edge is a
    // single pixel wide.
    EXPECT_EQ(face.pixel(78, 10), 0xFFB2B2B2);
    EXPECT_EQ(face.pixel(80, 10), kPage);

    CUMLEntityButtonURL link;
    // For the link button, the title shown is its caption.
    EXPECT_EQ(link.GetTitle(), link.GetCaption());
}

// ------------------------------------------------------------------ fonts

TEST_F(WidgetDrawing, EachFaceDrawsAsTheFaceTableSays)
{
    // The faces of the records draw as their family in the table: a new
    // item's "Dialog" and a new element's "ArialCE" exactly as "Arial" (so the
    // font page writing "Dialog" back as "Arial" changes no caption), another
    // family differently.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CUMLEntity>(const char* face)> make;
        qv::Rect rect;
    };
    // The font item is copied, its face changed and the copy written back; the widget is passed by
    // value and handed back as a base-class pointer, so every maker returns the same type.
    const auto with_item_face = [](auto widget, const char* face) {
        FONTITEM font = *widget->GetFontItem();
        font.face = face;
        widget->SetFontItem(font);
        return std::unique_ptr<CUMLEntity>(std::move(widget));
    };
    const Case cases[] = {
        {"label",
         [&](const char* face) {
             auto label = std::make_unique<CUMLEntityLabel>();
             label->SetText("Temperature 21.5");
             return with_item_face(std::move(label), face);
         },
         {0, 0, 160, 30}},
        {"input box",
         [&](const char* face) {
             auto box = std::make_unique<CUMLEntityInputBox>();
             box->SetText("Set");
             return with_item_face(std::move(box), face);
         },
         {0, 0, 160, 30}},
        {"multi-state image title",
         [](const char* face) {
             auto states = std::make_unique<CUMLEntityNState>();
             states->SetFontName(face);
             return std::unique_ptr<CUMLEntity>(std::move(states));
         },
         {0, 0, 160, 60}},
    };
    for (const Case& c : cases) {
        // Each face is drawn on a freshly made widget, so the only thing that differs between
        // pictures is the face.
        const auto drawn = [&](const char* face) {
            auto widget = c.make(face);
            return render(*widget, c.rect, c.rect.right + 10, c.rect.bottom + 10);
        };
        const QImage arial = drawn("Arial");
        EXPECT_EQ(drawn("Dialog"), arial) << c.what;
        EXPECT_EQ(drawn("ArialCE"), arial) << c.what;
        // A different family must change the picture; otherwise the equal comparisons above would
        // prove nothing.
        EXPECT_NE(drawn("Times New Roman"), arial) << c.what;
    }
    CUMLEntityLabel label;
    // These asserts confirm that "Dialog" and "ArialCE" are the faces new widgets actually carry,
    // so the cases above cover them.
    ASSERT_EQ(label.GetFontItem()->face, "Dialog");
    ASSERT_EQ(CUMLEntityNState().GetFontName(), "ArialCE");
}

TEST_F(WidgetDrawing, TheMultiStateTitleHasACharacterHeightOfTwelveZoomed)
{
    // Capitals of a 12-pixel em are 9 pixels high; at zoom 2 the em is 24.
    const struct {
        double zoom;
        int capitals;
    } cases[] = {{1.0, 9}, {2.0, 17}};
    for (const auto& c : cases) {
        CUMLEntityNState states;
        states.SetTitle("HHH");
        states.SetZoom(c.zoom);
        const QImage image = render(states, {0, 0, 100, 100}, 110, 110);
        // Inside the frame: only the title.
        const QRect ink = qv_test::ink_box(image, qv::to_qcolor(states.GetFillColor()).rgb(), QRect(2, 2, 96, 96));
        EXPECT_EQ(ink.height(), c.capitals) << c.zoom;
    }
}

} // namespace
