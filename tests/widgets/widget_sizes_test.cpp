// Minimum sizes: the rule from the font of most kinds, when it runs (setting
// the rectangle, the title, the display options; not reading a line), the
// input box's rule from its text, the multi-state image's size from its
// pictures and the calendar's limits by mode.

#include "foundation/debug_assert.h"
#include "widget_test_support.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

class WidgetSizes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        widget_test::load_english_texts();
        widget_test::ensure_gui_application();
    }
};

// The minimum once the rule has run with the font size given.
template <class W>
qv::Size minimum_with_font(int points)
{
    W w;
    w.GetFontItem()->size = points;
    w.UpdateMinimumSize();
    return w.GetMinimumSize();
}

TEST_F(WidgetSizes, MinimumFromTheFont)
{
    struct Case {
        const char* what;
        qv::Size (*minimum)(int);
        int points;
        qv::Size expected;
    };
    const Case cases[] = {
        {"label 30", &minimum_with_font<CUMLEntityLabel>, 30, {25, 30}},
        {"multi-text label 12", &minimum_with_font<CUMLEntityLabelMulty>, 12, {16, 12}},
        {"radio button 8", &minimum_with_font<CUMLEntityRadioButton>, 8, {24, 12}},
        {"bit array 12", &minimum_with_font<CUMLEntityBitArray>, 12, {32, 16}},
        {"monitor 24", &minimum_with_font<CUMLEntityMonitor>, 24, {18, 24}},
        {"dynamic string 13", &minimum_with_font<CUMLEntityDString>, 13, {14, 13}},
        {"push button 12", &minimum_with_font<CUMLEntityButton>, 12, {23, 17}},
        {"link button 20", &minimum_with_font<CUMLEntityButtonURL>, 20, {33, 25}},
        {"progress bar 12", &minimum_with_font<CUMLEntityProgressBar>, 12, {14, 13}},
        {"progress bar 7", &minimum_with_font<CUMLEntityProgressBar>, 7, {12, 9}},
        {"clock 12", &minimum_with_font<CUMLEntityRTC>, 12, {16, 12}},
        {"spin 12", &minimum_with_font<CUMLEntitySpin>, 12, {28, 14}},
        {"spin 13", &minimum_with_font<CUMLEntitySpin>, 13, {29, 14}},
        {"slider keeps its own", &minimum_with_font<CUMLEntitySlider>, 40, {42, 36}},
        {"calendar keeps its own", &minimum_with_font<CUMLEntityKalendar>, 40, {250, 75}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.minimum(c.points), c.expected) << c.what;
}

TEST_F(WidgetSizes, WhichSettersRunTheRule)
{
    // Titles: the spin, the buttons and the input box only set the title.
    struct Case {
        std::function<std::unique_ptr<CUMLEntity>()> make;
        bool title_runs_rule;
    };
    const Case cases[] = {
        {[] { return std::make_unique<CUMLEntityLabel>(); }, true},
        {[] { return std::make_unique<CUMLEntityMonitor>(); }, true},
        {[] { return std::make_unique<CUMLEntityRTC>(); }, true},
        {[] { return std::make_unique<CUMLEntitySpin>(); }, false},
        {[] { return std::make_unique<CUMLEntityButton>(); }, false},
        {[] { return std::make_unique<CUMLEntityButtonURL>(); }, false},
    };
    for (const Case& c : cases) {
        auto w = c.make();
        SCOPED_TRACE(w->GetType());
        w->GetFontItem()->size = 40;
        const qv::Size before = w->GetMinimumSize();
        w->SetTitle("new");
        EXPECT_EQ(w->GetMinimumSize() != before, c.title_runs_rule);
        // Setting the rectangle and the display options always run it.
        auto placed = c.make();
        placed->GetFontItem()->size = 40;
        placed->SetRect(qv::Rect{0, 0, 500, 500});
        EXPECT_EQ(placed->GetMinimumSize(), w->Clone()->GetMinimumSize());
        auto options = c.make();
        options->GetFontItem()->size = 40;
        options->SetDisplayOptions(0);
        EXPECT_EQ(options->GetMinimumSize(), placed->GetMinimumSize());
    }
}

// The four integer settings of a kind that keeps them: their values after
// construction, whether setting each one reruns the minimum-size rule, and
// what a line read back holds.
template <class W>
void expect_int_settings()
{
    W w;
    SCOPED_TRACE(w.GetType());
    for (int i = 0; i < W::kIntSettingCount; ++i)
        EXPECT_EQ(w.GetIntSetting(i), i == 0 ? 12 : 0);
    w.GetFontItem()->size = 40;
    const qv::Size before = w.GetMinimumSize();
    for (int i = 1; i < W::kIntSettingCount; ++i)
        w.SetIntSetting(i, 5);
    EXPECT_EQ(w.GetMinimumSize(), before) << "only the first reruns the rule";
    w.SetIntSetting(0, 20);
    EXPECT_NE(w.GetMinimumSize(), before);
    EXPECT_EQ(w.GetIntSetting(0), 20);

    const int asserts = qv::debug_assert_count();
    w.SetIntSetting(W::kIntSettingCount, 1);
    EXPECT_EQ(qv::debug_assert_count(), asserts + 1);
    EXPECT_EQ(w.GetIntSetting(-1), 0);

    auto read = W::CreateFromString(w.GetString());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetIntSetting(0), 12) << "the page file does not store them";
    EXPECT_EQ(read->GetIntSetting(3), 0);
}

TEST_F(WidgetSizes, FourIntegerSettingsOfTheTextListKinds)
{
    expect_int_settings<CUMLEntityBitArray>();
    expect_int_settings<CUMLEntityLabel>();
    expect_int_settings<CUMLEntityLabelMulty>();
    expect_int_settings<CUMLEntityRadioButton>();
}

TEST_F(WidgetSizes, InsetRectangleLeavesHalfAMarkerAndOneUnitAtTheTop)
{
    struct Case {
        int marker;
        double zoom;
        qv::Rect expected;
    };
    const Case cases[] = {
        {8, 1.0, {14, 25, 106, 56}},  // half of 8
        {7, 1.0, {13, 24, 107, 57}},  // half of 7 is 3
        {8, 1.5, {16, 27, 104, 54}},  // 12 / 2
        {5, 1.3, {13, 24, 107, 57}},  // 6.5 rounds to 7, half 3
        {0, 2.0, {10, 21, 110, 60}},  // no marker: only the top moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.marker) + " at zoom " + std::to_string(c.zoom));
        CUMLEntityLabel box;
        box.SetRect(qv::Rect{10, 20, 110, 60});
        box.SetMarkerSize({c.marker, c.marker});
        box.SetZoom(c.zoom);
        EXPECT_EQ(box.GetInsetRect(), c.expected);
    }
}

TEST_F(WidgetSizes, ReadingALineKeepsTheMinimumOfTheConstructor)
{
    CUMLEntityLabel big;
    big.GetFontItem()->size = 30;
    big.SetRect(qv::Rect{0, 0, 100, 50});
    auto read = CUMLEntityLabel::CreateFromString(big.GetString());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFontItem()->size, 30);
    EXPECT_EQ(read->GetMinimumSize(), (qv::Size{16, 12}));
    read->MoveRect(1, 0);
    EXPECT_EQ(read->GetMinimumSize(), (qv::Size{25, 30}));
}

TEST_F(WidgetSizes, TurnedWidgetsExchangeTheirMinimum)
{
    CUMLEntityBitArray bits;
    bits.GetLookItem().orientation = 1;
    EXPECT_EQ(bits.GetMinimumSize(), (qv::Size{16, 32}));
    bits.SetRect(qv::Rect{0, 0, 1, 1});
    EXPECT_EQ(bits.GetRect().Width(), 16);
    EXPECT_EQ(bits.GetRect().Height(), 32);
    // The monitor offers no orientation: its setting does not count.
    CUMLEntityMonitor monitor;
    monitor.GetLookItem().orientation = 1;
    EXPECT_EQ(monitor.GetMinimumSize(), (qv::Size{14, 12}));
}

TEST_F(WidgetSizes, InputBoxMinimumFromItsText)
{
    // An empty text keeps the constructor's minimum and the rectangle.
    CUMLEntityInputBox empty;
    empty.SetText("");
    empty.SetRect(qv::Rect{5, 5, 50, 30});
    EXPECT_EQ(empty.GetMinimumSize(), (qv::Size{40, 14}));
    EXPECT_EQ(empty.GetRect(), (qv::Rect{5, 5, 50, 30}));
    // A clone measures the copied text, not its own title on the way.
    EXPECT_EQ(empty.Clone()->GetRect(), (qv::Rect{5, 5, 50, 30}));

    // A long text widens a narrow box to the right by its minimum width and
    // raises it to the text's height.
    CUMLEntityInputBox box;
    box.GetFontItem()->size = 20;
    box.SetRect(qv::Rect{10, 10, 60, 30});
    const qv::Rect before = box.GetRect();
    box.SetText("A rather long label text for the value");
    const qv::Size minimum = box.GetMinimumSize();
    EXPECT_GT(minimum.cx, 200);
    EXPECT_GE(minimum.cy, 20);
    EXPECT_EQ(box.GetRect().left, 10);
    EXPECT_EQ(box.GetRect().top, 10);
    EXPECT_EQ(box.GetRect().right, before.right + minimum.cx);
    EXPECT_EQ(box.GetRect().Height(), std::max(20, minimum.cy));
    // Running the rule again finds the text fitting.
    const qv::Rect fitted = box.GetRect();
    box.UpdateMinimumSize();
    EXPECT_EQ(box.GetRect(), fitted);
    EXPECT_EQ(box.GetTitle(), "A rather long label text for the value");

    // At the far edge of the canvas the box cannot grow; the rule stops.
    CUMLEntityInputBox edge;
    edge.SetRect(1.0e8 - 10, 0, 1.0e8, 30);
    edge.SetText("Some text that does not fit");
    EXPECT_LE(edge.GetRight(), 1.0e8);
}

TEST_F(WidgetSizes, InputBoxMeasuresItsTextInTheFaceTablesFamilyWithTheSizeAsTheCell)
{
    // The text in bold italic, the item's size the height of the character
    // cell in pixels: twice the text's width, and the cell's height.
    struct Case {
        const char* face;
        int size;
        qv::Size minimum;
    };
    const Case cases[] = {
        {"Dialog", 12, {320, 12}},          {"ArialCE", 12, {320, 12}}, {"Arial", 12, {320, 12}},
        {"Times New Roman", 12, {276, 12}}, {"Courier New", 12, {412, 12}},
        {"Dialog", 8, {204, 7}}, // no whole pixel size has a cell of 8: the largest that fits
        {"Dialog", 20, {524, 20}},          {"Dialog", 36, {932, 36}},
    };
    for (const Case& c : cases) {
        CUMLEntityInputBox box;
        box.GetFontItem()->face = c.face;
        box.GetFontItem()->size = c.size;
        box.SetText("Setpoint of the boiler pressure");
        EXPECT_EQ(box.GetMinimumSize(), c.minimum) << c.face << " " << c.size;
    }
}

// Writes a picture of the given size and returns its path.
std::string picture(const QTemporaryDir& dir, const char* name, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path, "PNG"));
    return path.toStdString();
}

TEST_F(WidgetSizes, MultiStateSizeFollowsTheLargestPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string tall = picture(dir, "tall.png", 32, 48);
    const std::string wide = picture(dir, "wide.png", 64, 16);

    CUMLEntityNState states;
    EXPECT_EQ(states.GetRect(), (qv::Rect{0, 0, 100, 100}));
    states.GetStateList()->Add(tall, 0.0f);
    states.GetStateList()->Add(wide, 1.0f);
    states.GetStateList()->Add((dir.path() + "/missing.png").toStdString(), 2.0f);
    states.GetStateList()->selected = 7;
    states.SetRect(qv::Rect{20, 30, 500, 500});
    EXPECT_EQ(states.GetRect(), (qv::Rect{20, 30, 84, 78}));
    EXPECT_EQ(states.GetMinimumSize(), (qv::Size{64, 48}));
    EXPECT_EQ(states.GetMaximumSize(), (qv::Size{64, 48}));
    EXPECT_EQ(states.GetStateList()->selected, 0);

    // Resizing has no effect; moving keeps the size.
    states.SetRect(qv::Rect{20, 30, 300, 300});
    EXPECT_EQ(states.GetRect(), (qv::Rect{20, 30, 84, 78}));
    states.MoveRect(5, 5);
    EXPECT_EQ(states.GetRect(), (qv::Rect{25, 35, 89, 83}));

    // Without a picture that loads: the default size exactly.
    states.GetStateList()->entries.erase(states.GetStateList()->entries.begin(),
                                         states.GetStateList()->entries.begin() + 2);
    states.SetRect(qv::Rect{0, 0, 10, 10});
    EXPECT_EQ(states.GetRect(), (qv::Rect{0, 0, 100, 100}));
    EXPECT_EQ(states.GetMaximumSize(), (qv::Size{100, 100}));
}

TEST_F(WidgetSizes, CalendarLimitsFollowItsMode)
{
    CUMLEntityKalendar calendar;
    calendar.SetRect(qv::Rect{0, 0, 300, 150});
    calendar.SetMode(1);
    calendar.ApplyModeSize();
    EXPECT_EQ(calendar.GetMinimumSize(), (qv::Size{550, 320}));
    EXPECT_EQ(calendar.GetRect(), (qv::Rect{0, 0, 550, 320}));
    calendar.SetMode(2);
    calendar.ApplyModeSize();
    EXPECT_EQ(calendar.GetMinimumSize(), (qv::Size{250, 75}));
    EXPECT_EQ(calendar.GetMaximumSize(), (qv::Size{-1, -1}));
    EXPECT_EQ(calendar.GetRect(), (qv::Rect{0, 0, 550, 320}));
}

} // namespace
