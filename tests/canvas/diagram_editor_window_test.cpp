// The canvas window's view: scroll ranges, the wheel, middle-button panning,
// the blink, the grid, the painted viewport and printing.

#include "support/canvas_window.h"
#include "support/widget_events.h"

#include "canvas/legacy_painter.h"

#include <QCursor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using qv_test::CanvasWindow;

namespace {

// Paints straight through PaintViewport onto an image of the viewport's size, with no widget paint
// event. The magenta fill marks any pixel the painting leaves untouched.
QImage paint_viewport(CDiagramEditor& editor)
{
    QImage image(editor.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    editor.PaintViewport(painter);
    painter.end();
    return image;
}

} // namespace

// ---------------------------------------------------------------- scroll bars

TEST(CanvasWindowScroll, BarsFollowThePageAndTheViewport)
{
    struct Case {
        qv::Size page;
        QSize window;
        bool h;
        int hMax;
        int hPage;
        bool v;
    };
    // The bar shows only when the page is wider than the viewport: a page 801 wide in a window 800
    // wide needs it, while one 801 wide does not. Its maximum is the page width and its page step
    // is the viewport width.
    const std::vector<Case> cases{
        // A page one unit wider than the viewport needs the bar.
        {{801, 600}, {800, 700}, true, 801, 800, false},
        {{801, 600}, {801, 700}, false, 0, 0, false},
        {{800, 600}, {900, 700}, false, 0, 0, false},
        {{2000, 1500}, {900, 700}, true, 2000, 0, true},
    };
    for (const Case& c : cases) {
        CanvasWindow w(c.window.width(), c.window.height());
        w.editor.SetVirtualSize(c.page);
        const auto h = w.editor.GetScrollInfo(Qt::Horizontal);
        const auto v = w.editor.GetScrollInfo(Qt::Vertical);
        SCOPED_TRACE(c.page.cx);
        EXPECT_EQ(h.shown, c.h);
        EXPECT_EQ(h.max, c.hMax);
        // A 0 in the table means the viewport's own width where the bar shows.
        const int page = c.hPage != 0 ? c.hPage : (c.h ? w.view()->width() : 0);
        EXPECT_EQ(h.page, page);
        EXPECT_EQ(v.shown, c.v);
    }
}

TEST(CanvasWindowScroll, GrowingTheWindowRemovesTheBar)
{
    CanvasWindow w(800, 700);
    w.editor.SetVirtualSize({801, 600});
    ASSERT_TRUE(w.editor.GetScrollInfo(Qt::Horizontal).shown);
    w.editor.SetHScroll(50);
    EXPECT_EQ(w.editor.GetHScroll(), 2) << "the painted page is 802 wide: two positions past 0";
    // Growing the viewport to the page width drops the bar and puts the position back to 0.
    w.editor.resize(801, 700);
    EXPECT_FALSE(w.editor.GetScrollInfo(Qt::Horizontal).shown);
    EXPECT_EQ(w.editor.GetHScroll(), 0);
}

TEST(CanvasWindowScroll, WheelNotchesScrollOneUnitEach)
{
    struct Step {
        int delta;
        int pos; // vertical position after the step
    };
    // One notch is 120. Each full notch moves one unit, up for a positive delta (10 to 9). Half
    // notches add up, so the first 60 changes nothing and the second completes the unit; 240 moves
    // two units.
    const std::vector<std::vector<Step>> cases{
        {{120, 9}},
        {{-120, 11}},
        {{60, 10}, {60, 9}},
        {{-60, 10}, {-60, 11}},
        {{240, 8}},
    };
    for (const auto& steps : cases) {
        CanvasWindow w(400, 300);
        w.editor.SetVirtualSize({800, 600});
        w.editor.SetVScroll(10);
        for (const Step& s : steps) {
            qv_test::wheel(w.view(), {50, 50}, s.delta);
            EXPECT_EQ(w.editor.GetVScroll(), s.pos) << "delta " << s.delta;
        }
    }
}

TEST(CanvasWindowScroll, WheelInZoomModeChangesNothing)
{
    CanvasWindow w(400, 300);
    w.editor.SetVirtualSize({800, 600});
    // In wheel mode 1 neither notch scrolls and the zoom stays 1.0; SetZoom(2.0) leaves it at 1.0
    // as well.
    w.editor.SetScrollWheelMode(1);
    w.editor.SetVScroll(10);
    qv_test::wheel(w.view(), {50, 50}, -120);
    qv_test::wheel(w.view(), {50, 50}, 120);
    EXPECT_EQ(w.editor.GetVScroll(), 10);
    EXPECT_DOUBLE_EQ(w.editor.GetZoom(), 1.0);
    w.editor.SetZoom(2.0);
    EXPECT_DOUBLE_EQ(w.editor.GetZoom(), 1.0);
}

// ---------------------------------------------------------------- panning

TEST(CanvasWindowPanning, NeedsAScrollBar)
{
    // A page of 800 x 600 fits in a 900 x 700 window with no scroll bar, so the middle press
    // starts neither panning nor its timer.
    CanvasWindow w(900, 700);
    qv_test::mouse_press(w.view(), {100, 100}, Qt::MiddleButton);
    EXPECT_FALSE(w.editor.IsPanning());
    EXPECT_FALSE(w.editor.IsTimerRunning(CDiagramEditor::kPanningTimer));
}

TEST(CanvasWindowPanning, DriftsWithTheCursorsDistanceFromTheAnchor)
{
    struct Case {
        QPoint offset;
        int dx;
        int dy;
    };
    // Each tick scrolls by the cursor's offset from the anchor divided by 16, with the remainder
    // dropped, on each axis separately: 15 gives 0, 16 gives 1, -16 gives -1 and 33 gives 2.
    const std::vector<Case> cases{
        {{15, 0}, 0, 0}, {{16, 0}, 1, 0}, {{-16, 0}, -1, 0}, {{0, 33}, 0, 2}, {{-15, -15}, 0, 0},
    };
    for (const Case& c : cases) {
        CanvasWindow w(400, 300);
        w.editor.SetVirtualSize({2000, 2000});
        w.editor.SetHScroll(100);
        w.editor.SetVScroll(100);
        const QPoint anchor(200, 150);
        qv_test::mouse_press(w.view(), anchor, Qt::MiddleButton);
        ASSERT_TRUE(w.editor.IsPanning());
        EXPECT_TRUE(w.editor.IsTimerRunning(CDiagramEditor::kPanningTimer));
        // The cursor is placed at the offset and the tick is called directly, so no timer has to
        // fire.
        QCursor::setPos(w.view()->mapToGlobal(anchor + c.offset));
        w.editor.OnTimer(CDiagramEditor::kPanningTimer);
        EXPECT_EQ(w.editor.GetHScroll(), 100 + c.dx) << c.offset.x() << "," << c.offset.y();
        EXPECT_EQ(w.editor.GetVScroll(), 100 + c.dy) << c.offset.x() << "," << c.offset.y();
        EXPECT_TRUE(w.editor.IsTimerRunning(CDiagramEditor::kPanningTimer)) << "the tick re-arms the timer";
    }
}

TEST(CanvasWindowPanning, EndsOnASecondMiddleClickAButtonOrAKey)
{
    enum class End { Middle, Left, Right, Key };
    // A second middle press, a left click, a right press or a key each end panning and stop its
    // timer.
    for (End end : {End::Middle, End::Left, End::Right, End::Key}) {
        CanvasWindow w(400, 300);
        w.editor.SetVirtualSize({2000, 2000});
        qv_test::mouse_press(w.view(), {200, 150}, Qt::MiddleButton);
        ASSERT_TRUE(w.editor.IsPanning());
        switch (end) {
        case End::Middle:
            qv_test::mouse_press(w.view(), {200, 150}, Qt::MiddleButton);
            break;
        case End::Left:
            qv_test::mouse_press(w.view(), {200, 150}, Qt::LeftButton);
            qv_test::mouse_release(w.view(), {200, 150}, Qt::LeftButton);
            break;
        case End::Right:
            // The right press goes through the handler directly.
            w.editor.OnRButtonDown(Qt::NoModifier, {200, 150});
            break;
        case End::Key:
            qv_test::key_press(&w.editor, Qt::Key_Shift);
            break;
        }
        EXPECT_FALSE(w.editor.IsPanning());
        EXPECT_FALSE(w.editor.IsTimerRunning(CDiagramEditor::kPanningTimer));
    }
}

// ---------------------------------------------------------------- blink

TEST(CanvasWindowBlink, ShowsTheFrameFiveTimesThenStops)
{
    CanvasWindow w;
    CDiagramEntity* obj = w.add(100, 100, 200, 150);
    w.editor.BlinkObject(obj);
    EXPECT_TRUE(w.editor.IsTimerRunning(CDiagramEditor::kBlinkTimer));
    std::vector<bool> shown;
    // Ten ticks alternate between shown and hidden, five showings in all; after them the target is
    // dropped and the timer stopped.
    for (int tick = 0; tick < 10; ++tick) {
        w.editor.OnTimer(CDiagramEditor::kBlinkTimer);
        shown.push_back(w.editor.GetBlinkShown() == obj);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false}));
    EXPECT_EQ(w.editor.GetBlinkTarget(), nullptr);
    EXPECT_FALSE(w.editor.IsTimerRunning(CDiagramEditor::kBlinkTimer));
}

TEST(CanvasWindowBlink, ASecondBlinkGoesOnWithTheRunningCount)
{
    CanvasWindow w;
    CDiagramEntity* first = w.add(100, 100, 200, 150);
    CDiagramEntity* second = w.add(300, 100, 400, 150);
    w.editor.BlinkObject(first);
    for (int tick = 0; tick < 4; ++tick)
        w.editor.OnTimer(CDiagramEditor::kBlinkTimer);
    // The second blink takes over the target but keeps the running count: after 4 ticks of the
    // first, 6 more end it, 10 in all, and every frame shown is on second.
    w.editor.BlinkObject(second);
    int ticks = 0;
    while (w.editor.GetBlinkTarget() != nullptr && ticks < 20) {
        w.editor.OnTimer(CDiagramEditor::kBlinkTimer);
        if (w.editor.GetBlinkShown() != nullptr) {
            EXPECT_EQ(w.editor.GetBlinkShown(), second);
        }
        ++ticks;
    }
    EXPECT_EQ(ticks, 6);
}

TEST(CanvasWindowBlink, AnObjectLeavingTheDocumentIsNoLongerBlinked)
{
    // The timer must never reach an object the document has deleted.
    enum class Leave { Delete, Undo, Clear };
    for (Leave leave : {Leave::Delete, Leave::Undo, Leave::Clear}) {
        CanvasWindow w;
        // The snapshot is taken before obj exists, so Undo removes obj.
        w.doc.Snapshot();
        CDiagramEntity* obj = w.add(100, 100, 200, 150, true);
        w.editor.BlinkObject(obj);
        w.editor.OnTimer(CDiagramEditor::kBlinkTimer);
        ASSERT_EQ(w.editor.GetBlinkShown(), obj);
        // Each branch takes obj out of the document while its frame is shown, and the blink must
        // end with it.
        switch (leave) {
        case Leave::Delete:
            w.editor.DeleteAllSelected();
            break;
        case Leave::Undo:
            w.doc.Undo();
            break;
        case Leave::Clear:
            w.doc.Clear();
            break;
        }
        EXPECT_EQ(w.editor.GetBlinkTarget(), nullptr);
        EXPECT_EQ(w.editor.GetBlinkShown(), nullptr);
        EXPECT_FALSE(w.editor.IsTimerRunning(CDiagramEditor::kBlinkTimer));
        // A late tick and a paint after that must not reach the deleted object.
        w.editor.OnTimer(CDiagramEditor::kBlinkTimer);
        paint_viewport(w.editor);
    }
}

// ---------------------------------------------------------------- painting

TEST(CanvasWindowPaint, GridOfAPage800WideHas101VerticalLines)
{
    CanvasWindow w;
    // With a grid of 8 on a page 800 wide, vertical lines fall at 0, 8, ..., 800: 800 / 8 + 1 =
    // 101. The grid colour 0x0000FF is painted as pure red, so its low byte holds red.
    w.doc.SetGridSize(8);
    w.editor.SetBackgroundColor(0xFFFFFF);
    w.editor.SetGridColor(0x0000FF);
    const QImage image = paint_viewport(w.editor);
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, 3) == QColor(Qt::red).rgb())
            columns.push_back(x);
    }
    ASSERT_EQ(columns.size(), 101u);
    EXPECT_EQ(columns.front(), 0);
    EXPECT_EQ(columns.back(), 800);
    EXPECT_EQ(image.pixel(799, 3), QColor(Qt::white).rgb());
    EXPECT_NE(image.pixel(801, 3), QColor(Qt::white).rgb()) << "the painted page ends with the line at 800";
    EXPECT_EQ(image.pixel(799, 600), QColor(Qt::red).rgb()) << "and is one unit higher than the page too";
}

TEST(CanvasWindowPaint, ViewportMatchesTheExpectedPicture)
{
    // Page 100 x 80 with a grid of 20 in a 160 x 120 viewport; one plain
    // object and one selected object with its eight markers.
    CanvasWindow w(160, 120);
    w.editor.SetVirtualSize({100, 80});
    w.doc.SetGridSize(20);
    w.editor.SetNonClientColor(0x404040);
    w.editor.SetBackgroundColor(0xFFFFFF);
    w.editor.SetGridColor(0xC0C0C0);
    w.add(10, 10, 40, 30);
    w.add(50, 40, 90, 70, true);

    const QRgb outside = qRgb(0x40, 0x40, 0x40);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb grid = qRgb(0xC0, 0xC0, 0xC0);
    const QRgb black = qRgb(0, 0, 0);
    // The expected picture: outside the page, the non-client colour; the page itself 101 x 81, one
    // unit past its size on each axis; grid lines every 20, including lines at 100 and 80.
    QImage want(160, 120, QImage::Format_RGB32);
    want.fill(outside);
    auto fill = [&](int l, int t, int r, int b, QRgb c) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                want.setPixel(x, y, c);
    };
    fill(0, 0, 101, 81, white);
    for (int x = 0; x <= 100; x += 20)
        fill(x, 0, x + 1, 81, grid);
    for (int y = 0; y <= 80; y += 20)
        fill(0, y, 101, y + 1, grid);
    // Each object is a one-pixel black outline with white inside, drawn from its left and top up
    // to one short of its right and bottom.
    auto box = [&](int l, int t, int r, int b) {
        fill(l, t, r, b, black);
        fill(l + 1, t + 1, r - 1, b - 1, white);
    };
    box(10, 10, 40, 30);
    box(50, 40, 90, 70);
    // Markers of the selected object are 8 x 8 squares centred on its corners and on the middles
    // of its sides, at 70 across and 55 down.
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {50, 40}, {70, 40}, {90, 40}, {50, 70}, {70, 70}, {90, 70}, {50, 55}, {90, 55}})
        fill(x - 4, y - 4, x + 4, y + 4, black);

    // Grabbed from the widget itself, so this picture comes through its normal paint instead of a
    // direct PaintViewport call.
    const QImage got = w.view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(got.size(), want.size());
    int wrong = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            // Every mismatch is counted, but only the first five are reported.
            if (got.pixel(x, y) != want.pixel(x, y) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got.pixel(x, y) << " != "
                              << want.pixel(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(CanvasWindowPaint, ScrolledPageShiftsByThePosition)
{
    CanvasWindow w(300, 200);
    w.editor.SetVirtualSize({1000, 1000});
    w.doc.SetGridVisible(false);
    w.editor.SetBackgroundColor(0xFFFFFF);
    w.add(100, 100, 150, 150);
    // Scrolled by 40 and 30, a page point shows at that point minus the two positions.
    w.editor.SetHScroll(40);
    w.editor.SetVScroll(30);
    const QImage image = paint_viewport(w.editor);
    EXPECT_EQ(image.pixel(60, 70), qRgb(0, 0, 0)) << "the object's corner at client 100-40, 100-30";
    EXPECT_EQ(image.pixel(59, 70), qRgb(255, 255, 255));
}

// ---------------------------------------------------------------- printing

TEST(CanvasWindowPrint, DrawsBackgroundAndObjectsAtTheScaleAndUnselects)
{
    CanvasWindow w;
    w.editor.SetBackgroundColor(0x00FF00);
    CDiagramEntity* obj = w.add(10, 10, 20, 20, true);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // Printed at scale 3 into 0,0,90,90, the object's 10..20 lands at 30..60, with its right side
    // at 59, one short of 60 as on screen. Printing unselects the object, so no markers are drawn.
    w.editor.Print(&painter, {0, 0, 90, 90}, 3.0);
    painter.end();
    EXPECT_FALSE(obj->IsSelected());
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 255, 0)) << "background, no grid";
    EXPECT_EQ(image.pixel(30, 40), qRgb(0, 0, 0)) << "left side at 10 x 3";
    EXPECT_EQ(image.pixel(59, 40), qRgb(0, 0, 0)) << "right side just inside 20 x 3";
    EXPECT_EQ(image.pixel(45, 45), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(26, 26), qRgb(0, 255, 0)) << "no selection marker";
    EXPECT_EQ(image.pixel(95, 95), qRgb(255, 0, 255)) << "nothing outside the rectangle";
}

TEST(CanvasWindowPrint, PrintsToAPdfFileOnWhiteAndKeepsTheScreenColour)
{
    CanvasWindow w;
    w.editor.SetBackgroundColor(0x123456);
    w.add(10, 10, 200, 100, true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // PrintPage at screen resolution 96 unselects everything yet keeps the background colour the
    // editor had before.
    ASSERT_TRUE(w.editor.PrintPage(&printer, 96));
    EXPECT_EQ(w.editor.GetSelectCount(), 0);
    EXPECT_EQ(w.editor.GetBackgroundColor(), 0x123456u);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Only the file's header and size are checked, not what it draws.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 200);
}

// An object that draws its text in the colour the painting hands it, as the
// bit array's labels do, and leaves its own colour behind, as a title does.
class TextColourProbe : public CDiagramEntity {
public:
    // The painter's text colour at each Draw, in call order.
    std::vector<std::uint32_t> found;

    // Records the colour it was handed, then sets its own, which the next object drawn then
    // receives.
    void Draw(QPainter* dc, const qv::Rect& /*rect*/) override
    {
        found.push_back(qv::text_color(*dc));
        qv::set_text_color(*dc, 0x000000FF);
    }
};

// Each paint and print of the canvas starts its text colour black and takes
// its own colour away when it ends, whatever an earlier painting with a
// painter at the same place on the same device left behind.
TEST(CanvasWindowPaint, EachPaintAndPrintStartsAndEndsItsTextColour)
{
    CanvasWindow w;
    auto* first = w.add<TextColourProbe>(10, 10, 50, 50);
    auto* second = w.add<TextColourProbe>(60, 10, 90, 50);
    const struct {
        const char* name;
        std::function<void(QPainter&)> paint;
    } paintings[] = {
        {"paint", [&](QPainter& p) { w.editor.PaintViewport(p); }},
        {"print", [&](QPainter& p) { w.editor.Print(&p, {0, 0, 100, 100}, 1.0); }},
    };
    // The painter starts with the colour a previous painting left. first sees black, so each
    // painting resets the colour when it starts. second sees the colour first set, so nothing
    // resets it between objects. At the end the colour is black again.
    for (const auto& painting : paintings) {
        SCOPED_TRACE(painting.name);
        first->found.clear();
        second->found.clear();
        QImage image(200, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        qv::set_text_color(painter, 0x0000FF00); // what the last painting left
        painting.paint(painter);
        EXPECT_EQ(first->found, std::vector<std::uint32_t>{0u}) << "starts black";
        EXPECT_EQ(second->found, std::vector<std::uint32_t>{0x000000FFu}) << "then the colour set before";
        EXPECT_EQ(qv::text_color(painter), 0u) << "nothing left for the next painting";
    }
}

TEST(CanvasWindowPrint, ScalesByTheWholeRatioOfPrinterToScreenOrTheTrueRatioBelowOne)
{
    // At or above 1 the ratio keeps only its whole part: 600 over 96 is 6.25 and gives 6, and 250
    // over 96 gives 2. Below 1 it stays exact: 72 over 96 gives 0.75 and 60 over 120 gives 0.5.
    struct Case {
        int printer;
        int screen;
        double scale;
    };
    // A printer coarser than the screen prints at the true ratio, not at 0.
    for (const Case& c : std::vector<Case>{{600, 96, 6.0}, {300, 96, 3.0}, {1200, 96, 12.0}, {250, 96, 2.0},
                                           {96, 96, 1.0}, {72, 96, 0.75}, {60, 120, 0.5}})
        EXPECT_DOUBLE_EQ(CDiagramEditor::PrintScale(c.printer, c.screen), c.scale) << c.printer;
}
