// Where Enter places the waiting object on a canvas, by what the page holds
// and what the view shows: whole in the visible part of the page, at its
// default size, clear of every object where there is room (the nearest free
// place to the view's middle), on the grid when snapping; with no room in
// view, the nearest free place of the page, scrolled into view; with no room
// on the page, the middle of the view, drawn over the rest. One undo step,
// selected alone, placing ended.

#include "support/canvas_window.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using qv_test::CanvasWindow;

constexpr qv::Size kSize{40, 20};

bool covers_part(const qv::Rect& a, const qv::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string text_of(const qv::Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The part of the page the view shows (page units).
qv::Rect visible_part(CanvasWindow& w)
{
    qv::Rect view{0, 0, w.view()->width(), w.view()->height()};
    w.editor.ScreenRectToVirtual(view);
    const qv::Size page = w.editor.GetVirtualSize();
    return {std::max(view.left, 0), std::max(view.top, 0), std::min(view.right, page.cx), std::min(view.bottom, page.cy)};
}

struct PlacingCase {
    const char* what;
    std::function<void(CanvasWindow&)> arrange;
    bool clear;     // clear of every other object
    bool onGrid;
    int nearMiddle; // at most this far from the view's middle (0: not checked)
};

const PlacingCase kPlacingCases[] = {
    {"an empty view: its middle", [](CanvasWindow&) {}, true, false, 2},
    {"the middle taken: the free place nearest to it",
     [](CanvasWindow& w) {
         const qv::Rect v = visible_part(w);
         const int x = (v.left + v.right) / 2;
         const int y = (v.top + v.bottom) / 2;
         w.add(x - 60, y - 40, x + 60, y + 40);
     },
     true, false, 120},
    {"a view scrolled: in the part shown",
     [](CanvasWindow& w) {
         w.editor.SetHScroll(900);
         w.editor.SetVScroll(700);
     },
     true, false, 2},
    {"snapping: on the grid, clear of the object in the middle",
     [](CanvasWindow& w) {
         w.doc.SetSnapToGrid(true);
         const qv::Rect v = visible_part(w);
         w.add((v.left + v.right) / 2 - 30, (v.top + v.bottom) / 2 - 30, (v.left + v.right) / 2 + 30,
               (v.top + v.bottom) / 2 + 30);
     },
     true, true, 0},
    {"the whole view covered: the nearest free place of the page, brought into view",
     [](CanvasWindow& w) {
         const qv::Rect v = visible_part(w);
         w.add(0, 0, v.right + 5, v.bottom + 5);
     },
     true, false, 0},
    {"the whole page covered: the middle of the view, over the rest",
     [](CanvasWindow& w) {
         const qv::Size page = w.editor.GetVirtualSize();
         w.add(0, 0, page.cx, page.cy);
     },
     false, false, 2},
};

class PlacingByKeys : public ::testing::TestWithParam<PlacingCase> {};

TEST_P(PlacingByKeys, EnterPlacesItWholeInViewAndClearWhereThereIsRoom)
{
    const PlacingCase& c = GetParam();
    CanvasWindow w(420, 320);
    w.editor.SetVirtualSize({2000, 1500});
    w.editor.SetupScrollbars();
    c.arrange(w);
    auto waiting = std::make_unique<CDiagramEntity>();
    waiting->SetDefaultSize(kSize);
    w.editor.StartDrawingObject(std::move(waiting));
    const int before = w.doc.GetSize();
    const std::size_t undo = w.doc.GetUndo().size();

    qv_test::key_press(&w.editor, Qt::Key_Return);

    ASSERT_EQ(w.doc.GetSize(), before + 1);
    CDiagramEntity* placed = w.doc.GetAt(before);
    const qv::Rect place = placed->GetRect().Normalized();
    EXPECT_EQ(place.Width(), kSize.cx);
    EXPECT_EQ(place.Height(), kSize.cy);
    EXPECT_TRUE(placed->IsSelected());
    EXPECT_EQ(w.editor.GetSelectCount(), 1);
    EXPECT_EQ(w.doc.GetUndo().size(), undo + 1);
    EXPECT_FALSE(w.editor.IsDrawingObject());
    const qv::Rect visible = visible_part(w);
    EXPECT_TRUE(place.left >= visible.left && place.top >= visible.top && place.right <= visible.right &&
                place.bottom <= visible.bottom)
        << text_of(place) << " outside the visible " << text_of(visible);
    if (c.clear) {
        for (int i = 0; i < before; ++i)
            EXPECT_FALSE(covers_part(place, w.doc.GetAt(i)->GetRect().Normalized()))
                << text_of(place) << " on " << text_of(w.doc.GetAt(i)->GetRect());
    }
    if (c.onGrid) {
        const int grid = w.editor.GetGridSize().cx;
        EXPECT_EQ(place.left % grid, 0) << text_of(place);
        EXPECT_EQ(place.top % grid, 0) << text_of(place);
    }
    if (c.nearMiddle > 0) {
        const int dx = (place.left + place.right) / 2 - (visible.left + visible.right) / 2;
        const int dy = (place.top + place.bottom) / 2 - (visible.top + visible.bottom) / 2;
        EXPECT_LE(std::abs(dx), c.nearMiddle) << text_of(place) << " in " << text_of(visible);
        EXPECT_LE(std::abs(dy), c.nearMiddle) << text_of(place) << " in " << text_of(visible);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PlacingByKeys, ::testing::ValuesIn(kPlacingCases),
                         [](const ::testing::TestParamInfo<PlacingCase>& row) {
                             std::string name;
                             for (const char* ch = row.param.what; *ch != '\0'; ++ch)
                                 name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                             return name;
                         });

TEST(PlacingByKeysKeys, CtrlEnterPlacesAndEscapeLeavesWithoutPlacing)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Ctrl+Enter");
        CanvasWindow w;
        auto waiting = std::make_unique<CDiagramEntity>();
        waiting->SetDefaultSize(kSize);
        w.editor.StartDrawingObject(std::move(waiting));
        qv_test::key_press(&w.editor, escape ? Qt::Key_Escape : Qt::Key_Return,
                           escape ? Qt::NoModifier : Qt::ControlModifier);
        EXPECT_EQ(w.doc.GetSize(), escape ? 0 : 1);
        EXPECT_FALSE(w.editor.IsDrawingObject());
        EXPECT_EQ(w.editor.GetDrawingObject(), nullptr) << "the waiting object stays";
        // Enter afterwards places nothing: placing has ended.
        qv_test::key_press(&w.editor, Qt::Key_Return);
        EXPECT_EQ(w.doc.GetSize(), escape ? 0 : 1);
    }
}

} // namespace
