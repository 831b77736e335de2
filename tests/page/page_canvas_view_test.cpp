// The page canvas: crossings of link segments (found and drawn pixel for
// pixel), packages and their icon, drawing links by mouse, links following
// moved elements, selections holding part of a link, the background picture,
// the SVG picture export, the page's entry points, and a circular chain read
// from a page file.

#include "support/page_canvas_window.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "support/widget_events.h"
#include "support/paint_counter.h"

#include "canvas/legacy_painter.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/user_messages.h"
#include "page/widgets/link_crossings.h"
#include "page/widgets/page_commands.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "widgets/widget_factories.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QDialog>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using qv_test::Leg;
using qv_test::PageCanvasWindow;

namespace {

// Opaque black as a QColor. Every pixel check compares painted pixels with it, so a segment, an
// arc or a circle pixel counts as ink only where the canvas painted it exactly black.
const QColor kBlack(0, 0, 0);

// Turns a colour word held by the editor or page, such as the default background or the grid
// colour, into a QColor through qv::to_qcolor. This lets an expected colour read from the editor
// be compared directly with a pixel from QImage::pixelColor.
QColor colour(std::uint32_t colorref)
{
    return qv::to_qcolor(colorref);
}

// The pixels of the circle inscribed in a box, as the canvas draws it.
QImage circle_pixels(const qv::Rect& box, QSize size)
{
    // The reference image has the same size as the painted canvas, so a pixel at (x, y) here lines
    // up with the same pixel in the canvas picture. A white fill with a black pen and no brush
    // leaves only the outline of the ellipse black.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    qv::select_black_pen(painter);
    qv::select_null_brush(painter);
    // The ellipse is drawn into the whole box. Callers read only the black pixels that fall inside
    // the box and on one half of it, which is the half an arc keeps.
    qv::draw_ellipse(painter, box);
    painter.end();
    return image;
}

// Checks all four coordinates of an entity exactly, in the order left, top, right, bottom. The int
// arguments are promoted to double for EXPECT_DOUBLE_EQ. A segment drawn or reversed from right to
// left therefore expects right < left, as in (400, 120, 200, 120).
void expect_rect(const CDiagramEntity* e, int left, int top, int right, int bottom)
{
    EXPECT_DOUBLE_EQ(e->GetLeft(), left);
    EXPECT_DOUBLE_EQ(e->GetTop(), top);
    EXPECT_DOUBLE_EQ(e->GetRight(), right);
    EXPECT_DOUBLE_EQ(e->GetBottom(), bottom);
}

} // namespace

// ---------------------------------------------------------------- crossings found

TEST(LinkCrossings, OnlyStrictCrossingsCountAndTheLaterSegmentJumps)
{
    // h builds a horizontal AxisSegment from (x1, y) to (x2, y) with the flag true, and v builds a
    // vertical one with the flag false. The ends are kept in the order given, which is how the
    // case drawn right to left and bottom to top gets x1 > x2 and y1 > y2.
    auto h = [](int index, int x1, int x2, int y) { return qv::AxisSegment{index, {x1, y, x2, y}, true}; };
    auto v = [](int index, int x, int y1, int y2) { return qv::AxisSegment{index, {x, y1, x, y2}, false}; };
    struct Case {
        const char* what;
        std::vector<qv::AxisSegment> segments;
        std::vector<qv::LinkCrossing> crossings;
    };
    // Each expected crossing holds the earlier index, the later index, the point, and a flag. In
    // every row the flag is true exactly where the later segment is the vertical one: h(0) then
    // v(1) gives true, and v(0) then h(1) gives false. Ends that only meet, including a corner
    // shared by two segments of one chain, count as no crossing. A zero-length segment never
    // crosses. With three segments, the crossings come out ordered by index pair: (0, 1) before
    // (1, 2).
    const std::vector<Case> cases{
        {"vertical later", {h(0, 100, 200, 50), v(1, 150, 0, 100)}, {{0, 1, {150, 50}, true}}},
        {"horizontal later", {v(0, 150, 0, 100), h(1, 100, 200, 50)}, {{0, 1, {150, 50}, false}}},
        {"drawn right to left and bottom to top", {h(0, 200, 100, 50), v(1, 150, 100, 0)}, {{0, 1, {150, 50}, true}}},
        {"touching at the horizontal's end", {h(0, 100, 150, 50), v(1, 150, 0, 100)}, {}},
        {"touching at the vertical's end", {h(0, 100, 200, 50), v(1, 150, 50, 100)}, {}},
        {"a corner of one chain", {h(0, 100, 150, 50), v(1, 150, 50, 100)}, {}},
        {"parallel", {h(0, 100, 200, 50), h(1, 100, 200, 60)}, {}},
        {"apart", {h(0, 100, 200, 50), v(1, 250, 0, 100)}, {}},
        {"a point segment", {h(0, 150, 150, 50), v(1, 150, 0, 100)}, {}},
        {"one horizontal over two verticals, in index order",
         {v(0, 180, 0, 100), h(1, 100, 200, 50), v(2, 120, 0, 100)},
         {{0, 1, {180, 50}, false}, {1, 2, {120, 50}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole vector is compared, so the order of the crossings and every field of each must
        // match.
        EXPECT_EQ(qv::find_link_crossings(c.segments), c.crossings);
    }
}

// ---------------------------------------------------------------- crossings drawn

TEST(PageCanvasCrossings, LaterSegmentJumpsOverTheEarlierOnePixelForPixel)
{
    // The horizontal segment from (100, 50) to (200, 50) and the vertical one
    // from (150, 0) to (150, 100): the box is (143, 43, 157, 57).
    const qv::Rect box{143, 43, 157, 57};
    // Both drawing orders are run, because the segment added second is the later one and is the
    // one that jumps. The box reaches 7 pixels around the crossing point (150, 50): from 143 to
    // 157 in each direction.
    for (const bool verticalFirst : {false, true}) {
        SCOPED_TRACE(verticalFirst ? "vertical first: the horizontal jumps" : "the vertical jumps");
        PageCanvasWindow w(400, 300);
        const Leg h{100, 50, 200, 50};
        const Leg v{150, 0, 150, 100};
        // The order in which the segments are added to the page decides their indices, and so
        // which one gets the arc.
        w.segment(verticalFirst ? v : h);
        w.segment(verticalFirst ? h : v);
        const QImage got = w.paint();

        const QColor background = colour(CUMLEditor::kDefaultBackground);
        // The reference circle is drawn with the same helpers as the canvas. The expected arc
        // pixels are taken from it rather than computed here.
        const QImage circle = circle_pixels(box, got.size());
        // The scanned window is the box widened by 5 pixels on each side, from 138 to 162. This
        // also checks that nothing spills out of the box.
        for (int y = 38; y <= 62; ++y) {
            for (int x = 138; x <= 162; ++x) {
                // The end pixel is left out, so a segment from x 100 to 200 colours x 100 to 199.
                // Likewise the vertical colours y 0 to 99.
                const bool onH = y == 50 && x >= 100 && x < 200;
                const bool onV = x == 150 && y >= 0 && y < 100;
                // The box is half-open, like the segments: x from 143 to 156 and y from 43 to 56.
                const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                QColor want = background;
                if (onH || onV)
                    want = kBlack;
                // The jumping segment is painted over inside the box, but for the crossing pixel.
                if (inBox && !(x == 150 && y == 50) && (verticalFirst ? onH : onV))
                    want = background;
                // Half of the circle: left of a vertical jump (x 143 to 149), above a horizontal one (y 43 to 49).
                const bool inHalf = verticalFirst ? (y >= 43 && y <= 49) : (x >= 143 && x <= 149);
                // Only black pixels of the reference circle that lie both in the box and in the
                // chosen half become ink. The other half of the circle must stay background.
                if (inBox && inHalf && circle.pixelColor(x, y) == kBlack)
                    want = kBlack;
                // ASSERT stops at the first wrong pixel, so one fault does not flood the output
                // with hundreds of failures.
                ASSERT_EQ(got.pixelColor(x, y), want) << "pixel " << x << "," << y;
            }
        }
    }
}

// With the grid showing, the pixels cleared under the jumping segment take the grid colour rather
// than the background. (150, 45) and (150, 53) lie on the vertical segment inside the box, above
// and below the crossing. The crossing pixel itself stays black.
TEST(PageCanvasCrossings, PaintedOverInTheGridColourWhileTheGridShows)
{
    PageCanvasWindow w(400, 300);
    w.editor.ShowGrid(true);
    w.segment({100, 50, 200, 50});
    w.segment({150, 0, 150, 100});
    const QImage got = w.paint();
    EXPECT_EQ(got.pixelColor(150, 45), colour(w.editor.GetGridColor()));
    EXPECT_EQ(got.pixelColor(150, 53), colour(w.editor.GetGridColor()));
    EXPECT_EQ(got.pixelColor(150, 50), kBlack);
}

// The two segments share the end point (150, 50). As with the corner of one chain in the crossing
// table, they do not count as crossing, so no arc is drawn.
TEST(PageCanvasCrossings, SegmentsThatOnlyTouchDrawNoArc)
{
    PageCanvasWindow w(400, 300);
    w.segment({100, 50, 150, 50});
    w.segment({150, 50, 150, 100});
    const QImage got = w.paint();
    const QColor background = colour(CUMLEditor::kDefaultBackground);
    // Where an arc would lie, left of and above the corner.
    for (int y = 43; y < 50; ++y)
        EXPECT_EQ(got.pixelColor(143, y), background) << y;
    // The vertical segment's own pixels remain black here, so it was not painted over as a jumping
    // segment would be.
    EXPECT_EQ(got.pixelColor(150, 60), kBlack);
}

// ---------------------------------------------------------------- drawing what shows

TEST(PageCanvasDrawing, ScrolledWindowShowsWhatTheWholePageShowsThere)
{
    // The canvas draws only what can show in the window; near its edges
    // that must still be everything: markers, labels and titles that reach
    // in from outside, crossings, the grid.
    struct Case {
        // Scroll offsets to try. They include the origin and positions where the 300 × 220 window
        // cuts through elements, segments and labels.
        QPoint scroll;
    };
    for (const Case& c : std::vector<Case>{{{0, 0}}, {{205, 95}}, {{412, 333}}, {{37, 260}}}) {
        SCOPED_TRACE(std::to_string(c.scroll.x()) + "," + std::to_string(c.scroll.y()));
        // Both windows are filled by the same lambda, so the scrolled part and the whole page hold
        // identical objects. The only difference is what each window shows.
        auto fill = [](PageCanvasWindow& w) {
            // The page is 1000 × 800, larger than the part window, so the part window can scroll
            // across it.
            w.page.SetVirtualSize({1000, 800});
            w.editor.ShowGrid(true);
            CUMLEntity* a = w.element(100, 100, 300, 180);
            CUMLEntity* b = w.element(600, 500, 760, 560);
            a->Select(true);
            // The offsets count from the side's start. a's top is 100, so offset 40 puts the leg
            // at y 140. b's top is 500, so offset 30 puts it at y 530. The three legs join end to
            // start.
            auto chain = w.link({{300, 140, 450, 140}, {450, 140, 450, 530}, {450, 530, 600, 530}}, a, LinkRight, 40,
                                b, LinkLeft, 30);
            chain[1]->SetTitle("a long title beside the vertical part");
            chain[0]->SetStartLabel("start");
            chain[2]->SetSecondEndLabel("end");
            chain[2]->SetLinkStyle(CUMLLineSegment::StyleOpenArrowEnd);
            // These three loose segments cross the chain's vertical at x 450 and one another. This
            // puts jump arcs near many scroll positions.
            w.segment({380, 300, 700, 300});
            w.segment({200, 250, 200, 700});
            w.segment({100, 400, 650, 400});
        };
        PageCanvasWindow whole(1000, 800);
        fill(whole);
        const QImage all = whole.paint();
        PageCanvasWindow part(300, 220);
        fill(part);
        part.editor.SetHScroll(c.scroll.x());
        part.editor.SetVScroll(c.scroll.y());
        // The scroll actually in effect is read back from the editor rather than taken from the
        // request. The comparison then uses the offset the canvas really painted with.
        const QPoint offset(part.editor.GetHScroll(), part.editor.GetVScroll());
        const QImage got = part.paint();
        // Every pixel of the scrolled window must equal the whole page's pixel at the same page
        // position. A missing marker, label, arc or grid line near an edge would show as a
        // mismatch.
        for (int y = 0; y < got.height(); ++y) {
            for (int x = 0; x < got.width(); ++x)
                ASSERT_EQ(got.pixel(x, y), all.pixel(x + offset.x(), y + offset.y())) << "pixel " << x << "," << y;
        }
    }
}

TEST(PageCanvasDrawing, GridIsTheCanvasGridPixelForPixel)
{
    // The page canvas fills its grid lines only where they show; the pixels
    // are those of the plain canvas's grid, over the whole page and within
    // any part of it.
    struct Case {
        // The size of the page whose grid is drawn. One case uses 605 × 397, which is not a
        // multiple of the grid.
        qv::Size page;
        qv::Size grid;
        // The clip is given in image coordinates and is set after the translation.
        QRect clip; // empty: none
    };
    // The cases cover a square grid with no clip, an uneven 8 × 12 grid with a clip in the middle,
    // a clip over the far corner of an odd-sized page, and a single-pixel clip.
    const std::vector<Case> cases{
        {{600, 400}, {10, 10}, {}},
        {{600, 400}, {8, 12}, {123, 57, 200, 100}},
        {{605, 397}, {20, 20}, {590, 380, 40, 40}},
        {{600, 400}, {7, 7}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grid.cx) + "x" + std::to_string(c.grid.cy));
        PageCanvasWindow w(300, 200);
        w.page.SetVirtualSize(c.page);
        w.editor.SetGridSize(c.grid);
        w.editor.ShowGrid(true);
        // One rectangle, one pixel wider and taller than the page, is given to both grid calls.
        const qv::Rect rect{0, 0, c.page.cx + 1, c.page.cy + 1};
        const auto draw = [&](bool plain) {
            // The image is 10 pixels larger than the page, and the painter is shifted by (3, 4).
            // This shift keeps the grid inside the image with a margin.
            QImage image(c.page.cx + 10, c.page.cy + 10, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(3, 4);
            if (!c.clip.isEmpty())
                painter.setClipRect(c.clip);
            // The qualified call runs the base CDiagramEditor grid. The unqualified call runs the
            // page canvas's own DrawGrid, which is the one under test.
            if (plain)
                w.editor.CDiagramEditor::DrawGrid(&painter, rect, 1.0);
            else
                w.editor.DrawGrid(&painter, rect, 1.0);
            painter.end();
            return image;
        };
        const QImage plain = draw(true);
        const QImage page = draw(false);
        // QImage equality compares every pixel. This requires the page canvas to reproduce the
        // base grid exactly.
        ASSERT_EQ(page, plain);
        if (c.clip.isEmpty()) {
            // With the (3, 4) shift, page x = grid.cx maps to image x 3 + grid.cx, and page y 1
            // maps to image y 5. For a 10 grid that is pixel (13, 5). A grid line there proves the
            // two images are not both blank. It is checked only without a clip, because a clip
            // could hide that pixel.
            EXPECT_NE(plain.pixel(3 + c.grid.cx, 5), QColor(Qt::white).rgb()) << "the grid shows at all";
        }
    }
}

// ---------------------------------------------------------------- packages

TEST(PageCanvasPackages, PathAndIconShowInsideAPackageOnly)
{
    PageCanvasWindow w(400, 300);
    // The arguments are the package name, its title and its parent package, with an empty string
    // meaning the top level. The path is built from titles, not names.
    w.package_shape("outer", "Plant", "");
    w.package_shape("inner", "Boiler", "outer");
    const QColor background = colour(CUMLEditor::kDefaultBackground);
    // At the top level the strip 200 × 40 in the top left must be all background, with no icon and
    // no path.
    const QImage top = w.paint();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(top.pixelColor(x, y), background) << "top level, pixel " << x << "," << y;
    }
    // Entering the inner package makes the path list the titles from the outermost inwards, joined
    // by ':'.
    w.editor.SetCurrentPackage("inner");
    EXPECT_EQ(w.editor.GetPackagePath(), "Plant:Boiler");
    const QImage inside = w.paint();
    // Ink inside the icon square (4 to 35 in each direction) counts as icon. Ink outside it from x
    // 28 on counts as text. The path starts at x 28, inside the icon's width, so pixels that could
    // belong to either are counted only once.
    int iconInk = 0;
    int textInk = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (inside.pixelColor(x, y) == background)
                continue;
            if (x >= 4 && x < 36 && y >= 4 && y < 36)
                ++iconInk;
            else if (x >= 28)
                ++textInk;
        }
    }
    // These are minimum pixel counts, not exact ones. They allow for differences in font
    // rendering.
    EXPECT_GT(iconInk, 50) << "the icon at (4, 4), 32 across";
    EXPECT_GT(textInk, 20) << "the path from (28, 4)";
}

TEST(PageCanvasPackages, IconClickGoesOneLevelUpAndIsAnOrdinaryClickAtTheTop)
{
    struct Case {
        std::string current;
        std::string after;
    };
    // Clicking the icon goes to the parent package. From inner it goes to outer. From outer, whose
    // parent is empty, it goes to the top level. An unknown current package also ends at the top
    // level.
    for (const Case& c : std::vector<Case>{{"inner", "outer"}, {"outer", ""}, {"gone", ""}}) {
        PageCanvasWindow w(400, 300);
        w.package_shape("outer", "Plant", "");
        w.package_shape("inner", "Boiler", "outer");
        w.editor.SetCurrentPackage(c.current);
        qv_test::mouse_click(w.view(), {10, 10});
        EXPECT_EQ(w.editor.GetCurrentPackage(), c.after) << c.current;
    }
    // This window has no package open. An element placed in the same corner is selected by the
    // click, which shows the corner is no icon at the top level.
    PageCanvasWindow w(400, 300);
    CUMLEntity* corner = w.element(0, 0, 60, 60);
    qv_test::mouse_click(w.view(), {10, 10});
    EXPECT_EQ(w.editor.GetCurrentPackage(), "");
    EXPECT_TRUE(corner->IsSelected()) << "at the top level the corner is canvas like any other";
}

TEST(PageCanvasPackages, OpenCommandOnASelectedPackageEntersIt)
{
    PageCanvasWindow w(400, 300);
    // The fifth argument of element places that element in the package named "outer". The outside
    // element belongs to the top level.
    CUMLEntity* package = w.package_shape("outer", "Plant", "");
    CUMLEntity* inside = w.element(20, 20, 80, 60, "outer");
    CUMLEntity* outside = w.element(120, 20, 180, 60);
    package->Select(true);
    // Opening a selected package makes it current and clears its selection. From then on, select
    // all reaches only the elements inside that package.
    w.editor.OnObjectCommand(CommandOpenPackage);
    EXPECT_EQ(w.editor.GetCurrentPackage(), "outer");
    EXPECT_FALSE(package->IsSelected());
    w.editor.SelectAll();
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(outside->IsSelected()) << "select all stays within the open package";
}

// a's parent is b and b's parent is a. The path stops once a package repeats, giving "Beta:Alpha".
// The paint that follows must also end.
TEST(PageCanvasPackages, APackageInsideItselfEndsThePath)
{
    PageCanvasWindow w(400, 300);
    w.package_shape("a", "Alpha", "b");
    w.package_shape("b", "Beta", "a");
    w.editor.SetCurrentPackage("a");
    EXPECT_EQ(w.editor.GetPackagePath(), "Beta:Alpha");
    w.paint();
}

// ---------------------------------------------------------------- drawing links

struct LinkFixture : ::testing::Test {
    // a and b share the rows 100 to 140, side by side. c lies below b. Each element's sides are
    // where links start and end.
    PageCanvasWindow w{900, 700};
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 100, 500, 140);
    CUMLEntity* c = w.element(400, 300, 500, 340);

    // Hands a fresh line segment to the editor as the object to draw. This must come before the
    // mouse press that starts the link.
    void start_link() { w.editor.StartDrawingObject(std::make_unique<CUMLLineSegment>()); }
};

TEST_F(LinkFixture, StartedAwayFromASidePlacesNothing)
{
    start_link();
    // (300, 400) is on no element's side. The click places nothing and leaves the editor out of
    // link drawing, in ModeNone.
    qv_test::mouse_click(w.view(), {300, 400});
    EXPECT_TRUE(w.segments().empty());
    EXPECT_FALSE(w.editor.IsLinkDrawing());
    EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeNone);
}

TEST_F(LinkFixture, FromOneSideToAFittingSideIsOneSegmentAttachedAtBothEnds)
{
    start_link();
    // (200, 120) is on a's right side, so the press starts a link. The move to y 124 drifts off
    // the row, yet the segment keeps to the row it started on.
    qv_test::mouse_press(w.view(), {200, 120});
    EXPECT_TRUE(w.editor.IsLinkDrawing());
    qv_test::mouse_move(w.view(), {300, 124});
    qv_test::mouse_move(w.view(), {400, 120});
    qv_test::mouse_release(w.view(), {400, 120});
    const auto segments = w.segments();
    ASSERT_EQ(segments.size(), 1u);
    CUMLLineSegment* s = segments[0];
    // The segment stays horizontal at y 120 from 200 to 400, whatever the mouse's y did in
    // between.
    expect_rect(s, 200, 120, 400, 120);
    EXPECT_EQ(s->GetLink(LinkStart), a->GetName());
    EXPECT_EQ(s->GetLinkType(LinkStart), LinkRight);
    // 20 is 120 minus a's top of 100. The end offset is 120 minus b's top of 100.
    EXPECT_EQ(s->GetLinkOffset(LinkStart), 20);
    EXPECT_EQ(s->GetLink(LinkEnd), b->GetName());
    EXPECT_EQ(s->GetLinkType(LinkEnd), LinkLeft);
    EXPECT_EQ(s->GetLinkOffset(LinkEnd), 20);
    EXPECT_FALSE(w.editor.IsLinkDrawing());
    EXPECT_TRUE(s->IsSingleSegment());
}

TEST_F(LinkFixture, ReleasedElsewhereTheChainGoesOnUntilASideTakesIt)
{
    start_link();
    // Right out of a, down, right into c's left side.
    qv_test::mouse_press(w.view(), {200, 120});
    qv_test::mouse_move(w.view(), {300, 120});
    // A release off any side ends the first segment there and opens a second one. The editor stays
    // in link drawing.
    qv_test::mouse_release(w.view(), {300, 120});
    ASSERT_EQ(w.segments().size(), 2u);
    EXPECT_TRUE(w.editor.IsLinkDrawing());
    // The new segment follows the mouse without a button held.
    qv_test::mouse_move(w.view(), {302, 250}, Qt::NoButton);
    qv_test::mouse_move(w.view(), {300, 320}, Qt::NoButton);
    CUMLLineSegment* second = w.segments()[1];
    expect_rect(second, 300, 120, 300, 320);
    // The click at (300, 320) ends the second segment and starts a third. The click on c's left
    // side (400, 320) then ends the whole link, even though the move before it was at y 318.
    qv_test::mouse_click(w.view(), {300, 320});
    ASSERT_EQ(w.segments().size(), 3u);
    qv_test::mouse_move(w.view(), {400, 318}, Qt::NoButton);
    qv_test::mouse_click(w.view(), {400, 320});
    EXPECT_FALSE(w.editor.IsLinkDrawing());

    const auto chain = w.segments();
    ASSERT_EQ(chain.size(), 3u);
    expect_rect(chain[0], 200, 120, 300, 120);
    expect_rect(chain[1], 300, 120, 300, 320);
    expect_rect(chain[2], 300, 320, 400, 320);
    // Asked about the middle segment, the page follows the chain's joints back to a and forward to
    // c.
    EXPECT_EQ(w.page.GetStartEntity(chain[1]), a);
    EXPECT_EQ(w.page.GetEndEntity(chain[1]), c);
    // Joints name each other both ways: each segment's end names the next segment, and that
    // segment's start names the one before.
    EXPECT_EQ(chain[0]->GetLink(LinkEnd), chain[1]->GetName());
    EXPECT_EQ(chain[1]->GetLink(LinkStart), chain[0]->GetName());
    EXPECT_EQ(chain[1]->GetLink(LinkEnd), chain[2]->GetName());
    EXPECT_EQ(chain[2]->GetLink(LinkStart), chain[1]->GetName());
    EXPECT_EQ(chain[2]->GetLinkType(LinkEnd), LinkLeft);
    // The segments come from drawing, not pasting, so none carries a source name.
    for (CUMLLineSegment* s : chain)
        EXPECT_TRUE(s->GetSourceName().empty()) << "a drawn segment is no copy";
}

TEST_F(LinkFixture, ASegmentLeavingABottomSideRunsVertically)
{
    start_link();
    // (450, 140) is on b's bottom side, b spanning x 400 to 500. The moves drift in x, but the
    // segment stays vertical at x 450 and ends on c's top at y 300.
    qv_test::mouse_press(w.view(), {450, 140});
    qv_test::mouse_move(w.view(), {470, 220});
    qv_test::mouse_move(w.view(), {455, 300});
    qv_test::mouse_release(w.view(), {450, 300});
    const auto segments = w.segments();
    ASSERT_EQ(segments.size(), 1u);
    expect_rect(segments[0], 450, 140, 450, 300);
    EXPECT_EQ(segments[0]->GetLinkType(LinkStart), LinkBottom);
    // The offset on a top or bottom side counts from the left: 450 - 400 = 50.
    EXPECT_EQ(segments[0]->GetLinkOffset(LinkStart), 50);
    EXPECT_EQ(segments[0]->GetLinkType(LinkEnd), LinkTop);
    EXPECT_EQ(w.page.GetEndEntity(segments[0]), c);
}

TEST_F(LinkFixture, RightButtonOrEscapeGivesUpTheLinkBeingDrawn)
{
    // Both runs use the same fixture. After each one no segment is left, so the second run starts
    // from the same empty state.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "right button");
        start_link();
        qv_test::mouse_press(w.view(), {200, 120});
        qv_test::mouse_move(w.view(), {300, 120});
        qv_test::mouse_release(w.view(), {300, 120});
        ASSERT_EQ(w.segments().size(), 2u);
        if (escape) {
            qv_test::key_press(w.view(), Qt::Key_Escape);
        } else {
            qv_test::mouse_press(w.view(), {300, 200}, Qt::RightButton);
            qv_test::mouse_release(w.view(), {300, 200}, Qt::RightButton);
        }
        // Giving up removes every segment of the unfinished link, including the first one already
        // placed at a's side.
        EXPECT_TRUE(w.segments().empty());
        EXPECT_FALSE(w.editor.IsLinkDrawing());
    }
}

TEST_F(LinkFixture, CursorShowsWhetherTheEndIsOnAFittingSide)
{
    start_link();
    // Before the press, the cursor shows whether the mouse is on a side a link may start from.
    // During the drag it shows whether the current point may end the link.
    qv_test::mouse_move(w.view(), {300, 400}, Qt::NoButton);
    EXPECT_EQ(w.editor.GetCurrentCursor(), Qt::ArrowCursor);
    qv_test::mouse_move(w.view(), {200, 120}, Qt::NoButton);
    EXPECT_EQ(w.editor.GetCurrentCursor(), CUMLEditor::kLinkPointCursor);
    qv_test::mouse_press(w.view(), {200, 120});
    qv_test::mouse_move(w.view(), {300, 120});
    EXPECT_EQ(w.editor.GetCurrentCursor(), CUMLEditor::kNoLinkPointCursor);
    qv_test::mouse_move(w.view(), {400, 120});
    EXPECT_EQ(w.editor.GetCurrentCursor(), CUMLEditor::kLinkPointCursor);
    qv_test::mouse_release(w.view(), {400, 120});
    // The package is made current before its shape exists. The hover at (10, 10) falls within the
    // icon square, which starts at (4, 4) and is 32 across.
    w.editor.SetCurrentPackage("outer");
    w.package_shape("outer", "Plant", "");
    qv_test::mouse_move(w.view(), {10, 10}, Qt::NoButton);
    EXPECT_EQ(w.editor.GetCurrentCursor(), CUMLEditor::kPackageUpCursor);
}

// ---------------------------------------------------------------- links follow moves

struct MoveFixture : ::testing::Test {
    PageCanvasWindow w{900, 700};
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 300, 500, 340);
    // Right out of a, down, right into b's left side.
    std::vector<CUMLLineSegment*> chain =
        w.link({{200, 120, 300, 120}, {300, 120, 300, 320}, {300, 320, 400, 320}}, a, LinkRight, 20, b, LinkLeft, 20);
};

TEST_F(MoveFixture, DraggedElementTakesItsLinkAlong)
{
    // The drag starts inside a and moves 40 down. a goes to 140 to 180. The first segment moves to
    // y 160, the middle one stretches from 160 to 320, and the last one stays put because b did
    // not move.
    qv_test::mouse_drag(w.view(), {150, 110}, {150, 150});
    expect_rect(a, 100, 140, 200, 180);
    expect_rect(chain[0], 200, 160, 300, 160);
    expect_rect(chain[1], 300, 160, 300, 320);
    expect_rect(chain[2], 300, 320, 400, 320);
    EXPECT_TRUE(w.page.IsModified());
}

TEST_F(MoveFixture, ArrowKeysTakeTheLinkAlongToo)
{
    a->Select(true);
    // Each arrow press moves the selection one unit, so two presses add 2.
    qv_test::key_press(w.view(), Qt::Key_Down);
    qv_test::key_press(w.view(), Qt::Key_Down);
    expect_rect(a, 100, 102, 200, 142);
    expect_rect(chain[0], 200, 122, 300, 122);
    expect_rect(chain[1], 300, 122, 300, 320);
}

TEST_F(MoveFixture, WholeLinkWithBothElementsMovesAsOne)
{
    // An extra unselected element ensures the selection is not the whole page.
    w.element(700, 500, 760, 540); // not every object is selected
    a->Select(true);
    b->Select(true);
    for (CUMLLineSegment* s : chain)
        s->Select(true);
    // With both elements and all segments selected, everything moves by the same (10, 20). The
    // middle segment goes from x 300 to 310, and from y 120–320 to 140–340.
    qv_test::mouse_drag(w.view(), {150, 110}, {160, 130});
    expect_rect(a, 110, 120, 210, 160);
    expect_rect(b, 410, 320, 510, 360);
    expect_rect(chain[1], 310, 140, 310, 340);
}

TEST_F(MoveFixture, SelectionHoldingPartOfALinkDoesNotMove)
{
    w.element(700, 500, 760, 540);
    a->Select(true);
    chain[0]->Select(true);
    // The selection holds a and only one of its link's segments. Neither the drag nor the arrow
    // key moves anything.
    qv_test::mouse_drag(w.view(), {150, 110}, {160, 150});
    expect_rect(a, 100, 100, 200, 140);
    expect_rect(chain[0], 200, 120, 300, 120);
    qv_test::key_press(w.view(), Qt::Key_Right);
    expect_rect(a, 100, 100, 200, 140);
    // The selection is set again so that Delete acts on the same partial selection.
    a->Select(true);
    chain[0]->Select(true);
    const std::string name = a->GetName();
    qv_test::key_press(w.view(), Qt::Key_Delete);
    EXPECT_EQ(w.page.FindEntityByName(name), nullptr) << "DELETE still works";
}

TEST_F(MoveFixture, LoneMiddleSegmentMovesOnlyAcrossItsDirection)
{
    chain[1]->Select(true);
    // The handlers are called directly and moving mode is set by hand. This forces a move of the
    // lone vertical segment by (40, 40).
    w.editor.OnLButtonDown(Qt::NoModifier, {300, 220});
    w.editor.SetInteractMode(CDiagramEditor::ModeMoving);
    w.editor.OnMouseMove(Qt::NoModifier, {340, 260});
    w.editor.OnLButtonUp(Qt::NoModifier, {340, 260});
    // A middle segment keeps its length and its direction. Only its x changes, and its neighbours'
    // joint ends follow to the new x.
    EXPECT_DOUBLE_EQ(chain[1]->GetTop(), 120);
    EXPECT_DOUBLE_EQ(chain[1]->GetBottom(), 320);
    EXPECT_DOUBLE_EQ(chain[1]->GetLeft(), chain[1]->GetRight());
    EXPECT_NE(chain[1]->GetLeft(), 300) << "it moved sideways";
    EXPECT_DOUBLE_EQ(chain[0]->GetRight(), chain[1]->GetLeft()) << "the joints follow";
    EXPECT_DOUBLE_EQ(chain[2]->GetLeft(), chain[1]->GetLeft());

    const double x = chain[1]->GetLeft();
    // Down runs along the segment and is ignored. Right moves it one unit across.
    qv_test::key_press(w.view(), Qt::Key_Down);
    qv_test::key_press(w.view(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(chain[1]->GetTop(), 120) << "not along";
    EXPECT_DOUBLE_EQ(chain[1]->GetLeft(), x + 1) << "but across";
    EXPECT_DOUBLE_EQ(chain[0]->GetRight(), x + 1);
}

TEST_F(MoveFixture, ReleaseRemovesLinksWithoutAnElementAtAnEnd)
{
    // The loose segment starts at a's right side but its end names nothing.
    CUMLLineSegment* loose = w.segment({600, 100, 700, 100});
    loose->SetLink(LinkStart, a->GetName());
    loose->SetLinkType(LinkStart, LinkRight);
    // An empty click ends in a mouse release. Afterwards only the three segments of the complete
    // chain remain, and the loose one is gone.
    qv_test::mouse_click(w.view(), {800, 600});
    const auto left = w.segments();
    EXPECT_EQ(left.size(), 3u);
    for (CUMLLineSegment* s : left)
        EXPECT_NE(s, loose);
}

TEST_F(MoveFixture, RightButtonRemovesASelectedDanglingSegmentWithItsChain)
{
    CUMLLineSegment* loose = w.segment({600, 100, 700, 100});
    loose->Select(true);
    w.page.SetModified(false);
    // A right press with a dangling segment selected removes it and marks the page modified.
    w.editor.OnRButtonDown(Qt::NoModifier, {800, 600});
    EXPECT_EQ(w.segments().size(), 3u);
    EXPECT_TRUE(w.page.IsModified());
    // The middle segment is joined at both ends to other segments, so the right press leaves the
    // chain whole.
    chain[1]->Select(true);
    w.editor.OnRButtonDown(Qt::NoModifier, {800, 600});
    EXPECT_EQ(w.segments().size(), 3u) << "a segment joined at both ends stays";
}

// ---------------------------------------------------------------- segments hit along their line

TEST_F(MoveFixture, PressOnASegmentsLineMovesItAndBesideItSelectsNothing)
{
    // Each case gives a press point, the segment it should select or null, and the interaction
    // mode that follows.
    struct Case {
        const char* what;
        QPoint press;
        CUMLLineSegment* selected; // null: nothing selected
        int mode;
    };
    // chain[1] runs down at x 300 from y 120 to 320; chain[0] along y 120.
    const std::vector<Case> cases{
        {"middle of a vertical segment", {300, 220}, chain[1], CDiagramEditor::ModeMoving},
        {"one beside it", {301, 220}, chain[1], CDiagramEditor::ModeMoving},
        {"middle of a horizontal segment", {250, 120}, chain[0], CDiagramEditor::ModeMoving},
        {"where a box's middle marker would be", {303, 220}, nullptr, CDiagramEditor::ModeRubberBand},
        {"two beside a segment", {302, 250}, nullptr, CDiagramEditor::ModeRubberBand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection is cleared before each press and each press is ended by a release. This
        // way no case starts in a mode or with a selection left by the one before.
        w.page.UnselectAll();
        w.editor.OnLButtonDown(Qt::NoModifier, c.press);
        EXPECT_EQ(w.editor.GetInteractMode(), c.mode);
        EXPECT_EQ(w.page.GetSelectCount(), c.selected != nullptr ? 1 : 0);
        if (c.selected != nullptr) {
            EXPECT_TRUE(c.selected->IsSelected());
        }
        w.editor.OnLButtonUp(Qt::NoModifier, c.press);
    }
}

TEST(PageCanvasSegments, ADiagonalIsHitOnItsLineOnly)
{
    PageCanvasWindow w;
    CUMLEntity* a = w.element(20, 20, 60, 60);
    CUMLEntity* b = w.element(500, 500, 560, 560);
    // A segment still being drawn may run slanted for a moment.
    CUMLLineSegment* s = w.link({{100, 100, 100, 100}}, a, LinkRight, 20, b, LinkLeft, 20)[0];
    s->SetRight(300);
    s->SetBottom(300);
    // (250, 150) lies inside the segment's bounding box but off the diagonal, so it must not
    // select the segment. (200, 200) lies on the line and starts a move.
    w.editor.OnLButtonDown(Qt::NoModifier, {250, 150});
    EXPECT_FALSE(s->IsSelected()) << "inside its box, off its line";
    w.editor.OnLButtonUp(Qt::NoModifier, {250, 150});
    w.editor.OnLButtonDown(Qt::NoModifier, {200, 200});
    EXPECT_TRUE(s->IsSelected());
    EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeMoving);
    w.editor.OnLButtonUp(Qt::NoModifier, {200, 200});
}

// ---------------------------------------------------------------- segment popup menu

namespace {

// A page canvas whose popup menus are read and answered instead of shown.
class MenuCanvas : public CUMLEditor {
public:
    // One menu entry: its command from the action's data, with 0 for a separator, and its text.
    struct Entry {
        unsigned command;
        std::string text;
    };
    std::vector<Entry> entries;
    int shown = 0;
    // The command to answer with. The last non-separator action whose data equals it is returned
    // as the chosen one.
    unsigned choose = 0;

protected:
    // Takes the place of showing the menu. It counts the call, replaces the entries with this
    // menu's actions, and returns the matching action as if the user had picked it.
    QAction* TrackPopupMenu(QMenu* menu, QPoint) override
    {
        ++shown;
        entries.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            entries.push_back({action->isSeparator() ? 0u : action->data().toUInt(), action->text().toStdString()});
            if (!action->isSeparator() && action->data().toUInt() == choose)
                chosen = action;
        }
        return chosen;
    }
};

struct SegmentMenuFixture : ::testing::Test {
    qv_test::BasicPageCanvasWindow<MenuCanvas> w;
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 100, 500, 140);
    // One horizontal segment at y 120 runs from a's right side to b's left side, with offset 20 at
    // both ends.
    CUMLLineSegment* s = w.link({{200, 120, 400, 120}}, a, LinkRight, 20, b, LinkLeft, 20)[0];

    void right_click(QPoint at)
    {
        qv_test::mouse_press(w.view(), at, Qt::RightButton);
        qv_test::mouse_release(w.view(), at, Qt::RightButton);
    }
};

} // namespace

TEST_F(SegmentMenuFixture, RightClickOnALinkShowsReverseAndProperties)
{
    right_click({300, 120});
    ASSERT_TRUE(s->IsSelected());
    ASSERT_EQ(w.editor.shown, 1);
    // The segment's menu has exactly three entries: reverse link, a separator and properties, each
    // with its '&' mnemonic.
    ASSERT_EQ(w.editor.entries.size(), 3u);
    EXPECT_EQ(w.editor.entries[0].command, CUMLLineSegment::kCommandReverseLink);
    EXPECT_EQ(w.editor.entries[0].text, "&Reverse link");
    EXPECT_EQ(w.editor.entries[1].command, 0u) << "a separator";
    EXPECT_EQ(w.editor.entries[2].command, unsigned(CommandProperties));
    EXPECT_EQ(w.editor.entries[2].text, "&Properties…");
    for (const auto& entry : w.editor.entries)
        EXPECT_EQ(entry.text.find("???"), std::string::npos);
}

TEST_F(SegmentMenuFixture, PropertiesOpensTheLinkDialog)
{
    w.editor.choose = CommandProperties;
    // y 121 is one pixel off the line and still hits the segment, so its menu shows and the
    // properties command opens its dialog.
    right_click({300, 121});
    auto* dialog = dynamic_cast<CUMLLinkPropertyDialog*>(s->GetPropertyDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Cancel closes the dialog, which is still open when the fixture is torn down otherwise.
    dialog->GetCancelButton()->click();
}

TEST_F(SegmentMenuFixture, ReverseLinkReversesItAsOneUndoStep)
{
    // IsUndoPossible is used here as a count of undo steps. Reversing must add exactly one.
    const int steps = w.page.IsUndoPossible();
    w.editor.choose = CUMLLineSegment::kCommandReverseLink;
    right_click({300, 120});
    EXPECT_EQ(s->GetLink(LinkStart), b->GetName());
    EXPECT_EQ(s->GetLink(LinkEnd), a->GetName());
    // Reversing swaps both the ends' names and the coordinates, so the segment now runs from 400
    // back to 200.
    expect_rect(s, 400, 120, 200, 120);
    EXPECT_EQ(w.page.IsUndoPossible(), steps + 1);
}

TEST_F(SegmentMenuFixture, BesideTheLineOrOnAnElementTheOtherMenusShow)
{
    // 20 pixels below the line is off the segment and off both elements. The page's own menu shows
    // there, and nothing gets selected.
    right_click({300, 140}); // nothing there: the page menu
    EXPECT_EQ(w.editor.shown, 1);
    EXPECT_EQ(w.page.GetSelectCount(), 0);
    bool pageMenu = false;
    for (const auto& entry : w.editor.entries)
        pageMenu = pageMenu || entry.command == CommandPageProperties;
    EXPECT_TRUE(pageMenu);
    right_click({150, 120}); // an element: its own menu, without Reverse link
    EXPECT_TRUE(a->IsSelected());
    for (const auto& entry : w.editor.entries)
        EXPECT_NE(entry.command, CUMLLineSegment::kCommandReverseLink);
}

// ---------------------------------------------------------------- reversing and command 198

TEST(PageCanvasCommands, ReverseLinkWorksOnOneSelectedSegmentOnly)
{
    PageCanvasWindow w;
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 300, 500, 340);
    CUMLEntity* c = w.element(400, 100, 500, 140);
    const auto chain =
        w.link({{200, 120, 300, 120}, {300, 120, 300, 320}, {300, 320, 400, 320}}, a, LinkRight, 20, b, LinkLeft, 20);
    CUMLLineSegment* single = w.link({{200, 110, 400, 110}}, a, LinkRight, 10, c, LinkLeft, 10)[0];
    chain[0]->SetStyle(CUMLLineSegment::StyleFilledArrowStart);
    chain[2]->SetStyle(CUMLLineSegment::StyleOpenArrowEnd);

    // The command is offered only for a single selected segment. Calling ReverseLink with an
    // element selected must do nothing harmful.
    EXPECT_FALSE(w.editor.CanReverseLink()) << "nothing selected";
    a->Select(true);
    EXPECT_FALSE(w.editor.CanReverseLink()) << "an element";
    w.editor.ReverseLink();
    w.page.UnselectAll();

    // A chain: the first and last segment exchange their style words.
    chain[1]->Select(true);
    EXPECT_TRUE(w.editor.CanReverseLink());
    w.editor.ReverseLink();
    EXPECT_EQ(chain[0]->GetStyle(), CUMLLineSegment::StyleOpenArrowEnd);
    EXPECT_EQ(chain[2]->GetStyle(), CUMLLineSegment::StyleFilledArrowStart);
    EXPECT_EQ(chain[0]->GetLink(LinkStart), a->GetName()) << "a chain keeps its ends";

    // A one-segment link turns end for end; the command does the same.
    w.page.UnselectAll();
    single->Select(true);
    w.editor.ReverseLink();
    EXPECT_EQ(single->GetLink(LinkStart), c->GetName());
    expect_rect(single, 400, 110, 200, 110);
    // The command id does the same as the call, so a second reverse brings the segment back to its
    // first direction and coordinates.
    w.editor.OnCommand(CUMLLineSegment::kCommandReverseLink);
    EXPECT_EQ(single->GetLink(LinkStart), a->GetName());
    expect_rect(single, 200, 110, 400, 110);

    // With two segments selected nothing is reversed, and single still starts at a.
    single->Select(true);
    chain[1]->Select(true);
    EXPECT_FALSE(w.editor.CanReverseLink()) << "two segments";
    w.editor.ReverseLink();
    EXPECT_EQ(single->GetLink(LinkStart), a->GetName());
}

namespace {

// An element that notes the commands it is sent and, while it changes,
// moves one unit right for each (its clones, in undo steps, are plain
// elements).
struct CommandTaker : CUMLEntity {
    std::vector<unsigned> commands;
    bool changes = true;
    // Records each command. While changes is set, it moves one unit right so the editor sees a
    // change. The command is then handed to the base entity.
    bool DoMessage(unsigned command, CDiagramEntity* sender, QWidget* from) override
    {
        commands.push_back(command);
        if (changes)
            MoveRect(1, 0);
        return CUMLEntity::DoMessage(command, sender, from);
    }
};

} // namespace

TEST(PageCanvasCommands, ImportHeaderGoesToTheSelectedObjectsOnly)
{
    PageCanvasWindow w;
    // Places a CommandTaker 60 × 40 at the given left edge on the page and returns it. The page
    // owns the object from here on.
    auto make = [&w](double left) {
        auto obj = std::make_unique<CommandTaker>();
        obj->SetRect(left, 100, left + 60, 140);
        CommandTaker* raw = obj.get();
        w.page.Add(std::move(obj));
        return raw;
    };
    CommandTaker* selected = make(100);
    CommandTaker* other = make(300);
    selected->Select(true);

    // The main menu's import and the popup menu's command: each with an undo step.
    const int steps = w.page.IsUndoPossible();
    // The import reaches only the selected object and adds one undo step. The popup command then
    // does the same again.
    w.editor.ImportClassHeader();
    EXPECT_EQ(selected->commands, std::vector<unsigned>{CommandImportHeader});
    EXPECT_TRUE(other->commands.empty());
    EXPECT_EQ(w.page.IsUndoPossible(), steps + 1);

    w.editor.OnCommand(CommandImportHeader);
    EXPECT_EQ(selected->commands, (std::vector<unsigned>{CommandImportHeader, CommandImportHeader}));
    EXPECT_TRUE(other->commands.empty());
    EXPECT_EQ(w.page.IsUndoPossible(), steps + 2);

    // A command that changes nothing is no step and marks nothing.
    selected->changes = false;
    w.page.SetModified(false);
    w.editor.OnCommand(CommandImportHeader);
    EXPECT_EQ(selected->commands.size(), 3u);
    EXPECT_EQ(w.page.IsUndoPossible(), steps + 2);
    EXPECT_FALSE(w.page.CDiagramEntityContainer::IsModified());
}

// ---------------------------------------------------------------- the page reaches its canvas

namespace {

// Stands in for an earlier owner of the page's hooks. It counts redraw requests and lists each
// entity whose removal it is told of.
struct RecordingHooks : CPageWindowHooks {
    std::vector<CDiagramEntity*> removed;
    int redraws = 0;
    void RedrawNow() override { ++redraws; }
    void RemoveEntityItems(CDiagramEntity* entity) override { removed.push_back(entity); }
};

using qv_test::PaintCounter;

} // namespace

TEST(PageCanvasHooks, SelectingFromAListRedrawsAtOnceAndMovesOnlyAShownDialog)
{
    PageCanvasWindow w;
    // The canvas installs itself as the page's window hooks when the window is built.
    EXPECT_EQ(w.page.GetWindowHooks(), static_cast<CPageWindowHooks*>(&w.editor));
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 100, 500, 140);
    CUMLLineSegment* s = w.link({{200, 120, 400, 120}}, a, LinkRight, 20, b, LinkLeft, 20)[0];
    CUMLLineSegment* t = w.link({{200, 130, 400, 130}}, a, LinkRight, 30, b, LinkLeft, 30)[0];
    a->Select(true);
    // Lets the first show and paint happen before counting, so the counter sees only paints caused
    // by the selection.
    QApplication::processEvents(); // the window is shown and painted once
    PaintCounter counter;
    w.view()->installEventFilter(&counter);

    // No dialog is shown: selecting opens none.
    EXPECT_EQ(w.page.SelectEntity(s), 2);
    EXPECT_GE(counter.paints, 1) << "painted before SelectEntity returned";
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(CDiagramPropertyDlg::IsShownDialogValid());

    // The message's double click opens the segment's link dialog.
    CExportData message;
    message.entity = s;
    w.page.ShowPropertiesOnPage(&message);
    auto* dialog = dynamic_cast<CUMLLinkPropertyDialog*>(s->GetPropertyDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());

    // Shown, it follows the selection to the other link's own dialog.
    EXPECT_EQ(w.page.SelectEntity(t), 3);
    auto* other = dynamic_cast<CUMLLinkPropertyDialog*>(t->GetPropertyDialog());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isVisible());
    EXPECT_FALSE(dialog->isVisible());
    other->GetCancelButton()->click();
    // The filter is removed before the counter goes out of scope.
    w.view()->removeEventFilter(&counter);
}

TEST(PageCanvasHooks, EarlierHooksHearOfRemovalsAndComeBackWhenTheCanvasGoes)
{
    qv_test::ensure_widget_application();
    qv_test::ensure_english_texts();
    CUMLEntityContainer page;
    CUMLEntityContainer other;
    RecordingHooks list;
    page.SetWindowHooks(&list);
    {
        CUMLEditor editor;
        // Create takes over the page's hooks and makes the editor its canvas. Removals are still
        // passed on to the hooks that were there before.
        editor.Create(&page);
        EXPECT_EQ(page.GetWindowHooks(), static_cast<CPageWindowHooks*>(&editor));
        EXPECT_EQ(page.GetEditor(), &editor);
        auto element = std::make_unique<CUMLEntity>();
        CUMLEntity* raw = element.get();
        page.Add(std::move(element));
        page.Remove(raw);
        EXPECT_EQ(list.removed, std::vector<CDiagramEntity*>{raw}) << "passed on";

        // Another page: the first gets its hooks and no canvas back.
        editor.Create(&other);
        EXPECT_EQ(page.GetWindowHooks(), &list);
        EXPECT_EQ(page.GetEditor(), nullptr);
        EXPECT_EQ(other.GetWindowHooks(), static_cast<CPageWindowHooks*>(&editor));
        EXPECT_EQ(list.redraws, 0);
    }
    // When the editor is destroyed, the page it held is left without hooks or canvas. The first
    // page keeps the hooks it got back.
    EXPECT_EQ(other.GetWindowHooks(), nullptr) << "the canvas is gone";
    EXPECT_EQ(other.GetEditor(), nullptr);
    EXPECT_EQ(page.GetWindowHooks(), &list);
}

// ---------------------------------------------------------------- background

TEST(PageCanvasBackground, LargerPictureOffersToTakeItsSize)
{
    qv_test::TempFolder folder;
    const std::string big = folder.path() + "/big.png";
    const std::string small = folder.path() + "/small.png";
    const std::string broken = folder.path() + "/broken.png";
    // The big picture is 1000 wide, wider than the 800 × 600 page. The small one fits inside it.
    QImage(1000, 500, QImage::Format_RGB32).save(QString::fromStdString(big));
    QImage(300, 200, QImage::Format_RGB32).save(QString::fromStdString(small));
    // Writes text under an image name, so the file exists but cannot be read as a picture.
    std::ofstream(broken) << "not a picture";
    struct Case {
        std::string file;
        qv::MessageAnswer answer;
        bool asked;
        qv::Size page;
        bool picture;
    };
    // Only a larger picture asks. Yes takes its size, 1000 × 500 even though its height is smaller
    // than the page's, and No keeps 800 × 600. A small, missing, broken or empty file never asks.
    // The last three leave no picture.
    const std::vector<Case> cases{
        {big, qv::MessageAnswer::Yes, true, {1000, 500}, true},
        {big, qv::MessageAnswer::No, true, {800, 600}, true},
        {small, qv::MessageAnswer::Yes, false, {800, 600}, true},
        {folder.path() + "/missing.png", qv::MessageAnswer::Yes, false, {800, 600}, false},
        {broken, qv::MessageAnswer::Yes, false, {800, 600}, false},
        {"", qv::MessageAnswer::Yes, false, {800, 600}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PageCanvasWindow w(400, 300);
        w.page.SetVirtualSize({800, 600});
        w.page.SetBackgroundImage(c.file);
        w.page.SetPageColor(0x00FF00);
        // Scripted messages answer the size question with the case's answer. The scoped installer
        // puts them in place for this case only.
        qv::ScriptedUserMessages messages;
        messages.answers = {c.answer};
        qv::ScopedUserMessages installed(messages);
        w.editor.ApplyBackground();
        EXPECT_EQ(messages.shown.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(w.page.GetVirtualSize(), c.page);
        EXPECT_EQ(w.editor.GetBackgroundPicture() != nullptr, c.picture);
        // The page colour reaches the canvas whether or not a picture was loaded.
        EXPECT_EQ(w.editor.GetBackgroundColor(), 0x00FF00u);
    }
}

// ---------------------------------------------------------------- picture export

TEST(PageCanvasExport, SvgIsThePageRectangleOnWhiteWhateverTheCanvasColour)
{
    PageCanvasWindow w(400, 300);
    w.page.SetVirtualSize({800, 600});
    w.editor.SetBackgroundColor(0x00FF00);
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 100, 500, 140);
    w.link({{200, 120, 400, 120}}, a, LinkRight, 20, b, LinkLeft, 20);
    qv_test::TempFolder folder;
    const std::string path = folder.path() + "/page.svg";
    std::string error;
    // The export returns false with the reason in error. Afterwards the canvas has its own green
    // colour again.
    ASSERT_TRUE(w.editor.ExportPictureTo(path, error)) << error;
    EXPECT_EQ(w.editor.GetBackgroundColor(), 0x00FF00u) << "the canvas colour comes back";

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString viewBox;
    QString groupFill;
    bool whitePage = false;
    // Only the first drawing shape is checked. groupFill holds the fill of the latest g element
    // that has one, for a shape that inherits its fill.
    bool firstShape = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("svg"))
            viewBox = attributes.value("viewBox").toString();
        if (xml.name() == QLatin1String("g") && attributes.hasAttribute("fill"))
            groupFill = attributes.value("fill").toString();
        if (firstShape && (xml.name() == QLatin1String("rect") || xml.name() == QLatin1String("path") ||
                           xml.name() == QLatin1String("polyline"))) {
            firstShape = false;
            // The first shape fills the page in white (its fill set on it or on its group).
            const QString fill = attributes.hasAttribute("fill") ? attributes.value("fill").toString() : groupFill;
            // The first shape must be a rectangle at 0, 0 covering the page's 800 × 600 and filled
            // white.
            whitePage = xml.name() == QLatin1String("rect") && attributes.value("x") == QLatin1String("0") &&
                        attributes.value("y") == QLatin1String("0") &&
                        attributes.value("width") == QLatin1String("800") &&
                        attributes.value("height") == QLatin1String("600") &&
                        fill.compare("#ffffff", Qt::CaseInsensitive) == 0;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox.toStdString(), "0 0 800 600");
    EXPECT_TRUE(whitePage);
    const std::string svg = w.editor.RenderPictureSvg();
    EXPECT_NE(svg.find("#ffffff"), std::string::npos);
    // Green is the canvas colour set above. It must not reach the picture at all.
    EXPECT_EQ(svg.find("#00ff00"), std::string::npos) << "no canvas colour in the picture";
}

TEST(PageCanvasExport, ChosenFileGetsTheExtensionAndAFailureKeepsTheFile)
{
    PageCanvasWindow w(400, 300);
    qv_test::TempFolder folder;
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages installed(messages);
    // The chosen name has no extension and the file is written with .svg added. The request for
    // the file is one for saving.
    messages.files = {folder.path() + "/picture"};
    w.editor.ExportPicture();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.path() + "/picture.svg")));
    ASSERT_EQ(messages.file_requests.size(), 1u);
    EXPECT_TRUE(messages.file_requests[0].for_saving);

    // A folder that does not exist makes the write fail, which shows one error message.
    messages.files = {folder.path() + "/no such folder/picture.svg"};
    w.editor.ExportPicture();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
    // nullopt stands for a cancelled file choice. Nothing is written, and no message is added.
    messages.files = {std::nullopt};
    w.editor.ExportPicture();
    EXPECT_EQ(messages.shown.size(), 1u) << "cancel writes and says nothing";
}

// ---------------------------------------------------------------- the page's entry points

TEST(PageCanvasSettings, ExportSettingsGoInAndComeBackOnOk)
{
    PageCanvasWindow w(400, 300);
    w.page.SetQuietExport(1);
    w.page.SetHtmlMode(false);
    w.page.SetModified(false);
    ExportSettingsValues seen;
    // Keeps the current runner and puts it back when the scope ends, so the replacement does not
    // leak into other tests.
    const qv_test::ScopedSetting runner(CUMLEditor::GetExportSettingsRunner, CUMLEditor::SetExportSettingsRunner);
    CUMLEditor::SetExportSettingsRunner([&seen](ExportSettingsValues& values, QWidget*) {
        // The runner copies what the dialog is given, then changes the values as a user would and
        // accepts.
        seen = values;
        values.startPage = "main.html";
        values.askQuestions = true;
        values.htmlMode = 1;
        values.errorMode = 0x1FF;
        values.htmlPageOptions.extraFiles = "a.css";
        return true;
    });
    EXPECT_EQ(w.editor.EditExportSettings(), QDialog::Accepted);
    // A quiet export of 1 is shown as not asking questions, and HTML mode false as 0. Coming back,
    // asking questions sets the quiet export to 0.
    EXPECT_FALSE(seen.askQuestions) << "the inverse of the quiet export";
    EXPECT_EQ(seen.htmlMode, 0);
    EXPECT_EQ(w.page.GetStartPage(), "main.html");
    EXPECT_EQ(w.page.GetQuietExport(), 0);
    EXPECT_TRUE(w.page.GetHtmlMode());
    // 0x1FF keeps only its low byte, 0xFF.
    EXPECT_EQ(w.page.GetErrorMode(), 0xFF) << "kept as a byte";
    EXPECT_EQ(w.page.GetHtmlPageOptions().extraFiles, "a.css");
    EXPECT_TRUE(w.page.IsModified());

    w.page.SetModified(false);
    // This runner changes the start page but rejects. Nothing is taken back, and the page stays
    // unmodified.
    CUMLEditor::SetExportSettingsRunner([](ExportSettingsValues& values, QWidget*) {
        values.startPage = "other.html";
        return false;
    });
    EXPECT_EQ(w.editor.EditExportSettings(), QDialog::Rejected);
    EXPECT_EQ(w.page.GetStartPage(), "main.html");
    EXPECT_FALSE(w.page.IsModified());
}

TEST(PageCanvasSettings, PageSettingsMarkThePageModifiedOnlyWhenTheyChange)
{
    PageCanvasWindow w(400, 300);
    w.page.SetProjectPath("/plant/Project.prj");
    struct Case {
        const char* what;
        std::function<void(CUMLEditor&)> change;
        bool modified;
    };
    // The cases run in order on one page. A project path differing only in letter case is no
    // change. The same start page is no change. Every other setting marks the page modified.
    const std::vector<Case> cases{
        {"project path in other letter case", [](CUMLEditor& e) { e.SetProjectPath("/PLANT/project.PRJ"); }, false},
        {"another project path", [](CUMLEditor& e) { e.SetProjectPath("/plant/other.prj"); }, true},
        {"the same start page", [](CUMLEditor& e) { e.SetStartPage(e.GetStartPage()); }, false},
        {"another start page", [](CUMLEditor& e) { e.SetStartPage("start.html"); }, true},
        {"frames over pictures", [](CUMLEditor& e) { e.SetShowOutline(1); }, true},
        {"refresh", [](CUMLEditor& e) { e.SetRefresh(9); }, true},
    };
    for (const Case& c : cases) {
        w.page.SetModified(false);
        c.change(w.editor);
        EXPECT_EQ(w.page.IsModified(), c.modified) << c.what;
    }
    EXPECT_EQ(w.editor.GetProjectPath(), "/plant/other.prj");
}

TEST(PageCanvasSettings, ExportFilePathNeedsFolderAndStartPage)
{
    PageCanvasWindow w(400, 300);
    w.page.SetExportDirectory("/srv/export");
    w.page.SetStartPage("index.html");
    // The export path joins the folder and start page with '/'. Without a start page there is no
    // path at all.
    EXPECT_EQ(w.editor.GetExportFilePath(), "/srv/export/index.html");
    w.page.SetStartPage("");
    EXPECT_EQ(w.editor.GetExportFilePath(), "");
}

TEST(PageCanvasSettings, ElementListIsRebuiltThenShown)
{
    PageCanvasWindow w(400, 300);
    w.element(10, 10, 60, 40);
    int shown = 0;
    std::size_t entries = 0;
    const qv_test::ScopedSetting shower(CUMLEditor::GetElementListShower, CUMLEditor::SetElementListShower,
                                        [&](CUMLEntityContainer& page) {
                                            ++shown;
                                            entries = page.GetPlcList().size();
                                        });
    EXPECT_TRUE(w.editor.ShowElementList());
    EXPECT_EQ(shown, 1);
    // The one element on the page is in the list when it is shown, so the list was rebuilt before
    // showing.
    EXPECT_EQ(entries, 1u);
    CUMLEditor bare;
    // A bare editor, never created on a page, shows no list and returns false.
    EXPECT_FALSE(bare.ShowElementList());
}

TEST(PageCanvasSettings, AppletPageGetsSizeTitlePageAndColour)
{
    PageCanvasWindow w(400, 300);
    w.page.SetVirtualSize({640, 480});
    w.page.SetPageColor(0x102030);
    w.page.SetAppTitle("Boiler");
    w.page.SetGenerationFolder("gen");
    std::string got;
    const qv_test::ScopedSetting writer(CUMLEditor::GetAppletPageWriter, CUMLEditor::SetAppletPageWriter);
    CUMLEditor::SetAppletPageWriter([&got](int width, int height, const std::string& title,
                                           const std::string& pagePath, std::vector<std::string>& lines,
                                           const std::string& colour) {
        // Collects every value handed to the writer into one string. The writer also appends one
        // line, which must end up in the caller's vector.
        got = std::to_string(width) + "x" + std::to_string(height) + " " + title + " " + pagePath + " " + colour;
        lines.push_back("<applet>");
    });
    std::vector<std::string> lines;
    w.editor.WriteAppletPage(lines, "index.html");
    // The page colour 0x102030 reaches the writer as "302010", with its bytes in the reverse
    // order.
    EXPECT_EQ(got, "640x480 Boiler index.html 302010");
    EXPECT_EQ(lines.size(), 1u);
}

// ---------------------------------------------------------------- placed objects

TEST(PageCanvasPlacing, PlacedObjectsAreNoCopiesForALaterPaste)
{
    // The first element placed keeps the starting name; a second one is
    // named anew. A paste must not move a link from the first to the second.
    PageCanvasWindow w(600, 400);
    for (const QPoint at : {QPoint(100, 100), QPoint(300, 100)}) {
        auto element = std::make_unique<CUMLEntity>();
        // Each element placed by a click gets its constraints and a default size of 60 × 30, so a
        // click alone places it.
        element->SetConstraints({1, 1}, {-1, -1});
        element->SetDefaultSize({60, 30});
        w.editor.StartDrawingObject(std::move(element));
        qv_test::mouse_click(w.view(), at);
    }
    ASSERT_EQ(w.page.GetSize(), 2);
    auto* first = dynamic_cast<CUMLEntity*>(w.page.GetAt(0));
    auto* second = dynamic_cast<CUMLEntity*>(w.page.GetAt(1));
    // Neither placed element carries a source name, including the first one, which keeps the
    // starting name.
    EXPECT_TRUE(first->GetSourceName().empty());
    EXPECT_TRUE(second->GetSourceName().empty());
    CUMLLineSegment* link = w.link({{160, 115, 300, 115}}, first, LinkRight, 15, second, LinkLeft, 15)[0];
    CUMLEntity* other = w.element(100, 300, 160, 330);
    w.page.UnselectAll();
    other->Select(true);
    // Only the unrelated element is copied and pasted. The link's two ends must still name the
    // first and second elements.
    w.editor.Copy();
    w.editor.Paste();
    EXPECT_EQ(link->GetLink(LinkStart), first->GetName());
    EXPECT_EQ(link->GetLink(LinkEnd), second->GetName());
}

// ---------------------------------------------------------------- circular chain

TEST(PageCanvasFaults, CircularChainFromAFileLoadsDrawsMovesAndDeletes)
{
    // A label and three segments whose joints run in a circle after the
    // first: e1 -> s1 -> s2 -> s3 -> s1; and a segment joined to itself.
    qv_test::TempFolder folder;
    // Writes the page file into the temporary folder and returns its path.
    const std::string path = folder.write(
        "circle.qvb",
        "paper$20,800,600,,0,0,0,5,,index.html,0,192.168.0.100,10001,907318,50000,1,10001,0,1,,8,0,0,"
        "Circle,1,16777215,0,0,0,0,1,,,0;\r\n"
        "uml_label$VERSION#0,1;POSITION#1,20,80,100,120,;DEF#0,e1,0;MISC#0,,;\r\n"
        "uml_line$VERSION#0,1;POSITION#1,100,100,200,100,;DEF#0,s1,0;MISC#0,,;,,,e1,s2,2,16,0,ArialCE,"
        "16777215,,,20,0,,,;\r\n"
        "uml_line$VERSION#0,1;POSITION#1,200,100,200,200,;DEF#0,s2,0;MISC#0,,;,,,s1,s3,32,16,0,ArialCE,"
        "16777215,,,0,0,,,;\r\n"
        "uml_line$VERSION#0,1;POSITION#1,200,200,100,200,;DEF#0,s3,0;MISC#0,,;,,,s2,s1,32,16,0,ArialCE,"
        "16777215,,,0,0,,,;\r\n"
        "uml_line$VERSION#0,1;POSITION#1,150,50,150,250,;DEF#0,s4,0;MISC#0,,;,,,s4,s4,32,16,0,ArialCE,"
        "16777215,,,0,0,,,;\r\n");
    // A canvas that loops for ever ends the program with a message rather
    // than leaving the run to hang; the watch ends with the test, also on a
    // failed assertion.
    struct Watchdog {
        std::mutex lock;
        std::condition_variable finished;
        bool done = false;
        // The watching thread waits up to five minutes for done. If that time runs out, it prints
        // a message and ends the process with std::_Exit(1), without running destructors.
        std::thread watch{[this] {
            std::unique_lock<std::mutex> held(lock);
            if (!finished.wait_for(held, std::chrono::minutes(5), [this] { return done; })) {
                std::fprintf(stderr, "a circular chain made the canvas loop forever\n");
                std::_Exit(1);
            }
        }};
        // Sets done under the lock, wakes the thread and joins it. The watchdog is destroyed on
        // every way out of the test, including a failed ASSERT.
        ~Watchdog()
        {
            {
                const std::lock_guard<std::mutex> held(lock);
                done = true;
            }
            finished.notify_one();
            watch.join();
        }
    } watchdog;
    {
        // Called before the file is read.
        register_widget_factories();
        PageCanvasWindow w(400, 300);
        ASSERT_TRUE(w.page.Load(path));
        // One label and four segments, counting the one joined to itself.
        EXPECT_EQ(w.page.GetSize(), 5);
        w.paint();
        // The drag starts inside the label e1, which spans 20 to 100 across and 80 to 120 down,
        // and moves it 30 down. The arrow key then moves the selection again, so both moves must
        // end despite the circular joints.
        qv_test::mouse_drag(w.view(), {60, 100}, {60, 130});
        qv_test::key_press(w.view(), Qt::Key_Down);
        w.paint();
        // Deleting everything empties the page. Undo brings the objects back, and they must paint
        // once more.
        w.editor.SelectAll();
        qv_test::key_press(w.view(), Qt::Key_Delete);
        EXPECT_EQ(w.page.GetSize(), 0);
        w.editor.Undo();
        w.paint();
    }
}
