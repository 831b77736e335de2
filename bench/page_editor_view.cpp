// Page canvas at page scale: 10,000 widgets (labels and monitors in a grid of
// 100 x 100) and 2,000 links between them, each a chain of three segments
// (out of one widget's right side, down between the columns, into a widget
// two rows down from the left), so that links cross. One full repaint of a
// 1920 x 1080 viewport: elements, link segments, the crossing arcs. And one
// step of dragging 500 selected widgets by mouse: the canvas moves them and
// the links attached to them follow.

#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "page/widgets/uml_editor.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_monitor.h"
#include "support/image_ink.h"
#include "support/widget_application.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 100;
constexpr int kLinks = 2000;
constexpr int kPitchX = 80;
constexpr int kPitchY = 40;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;


CUMLLineSegment* add_segment(CUMLEntityContainer& page, int x1, int y1, int x2, int y2)
{
    auto segment = std::make_unique<CUMLLineSegment>();
    segment->SetRect(x1, y1, x2, y2);
    CUMLLineSegment* raw = segment.get();
    page.Add(std::move(segment));
    return raw;
}

void join(CUMLLineSegment* a, CUMLLineSegment* b)
{
    a->SetLink(LinkEnd, b->GetName());
    a->SetLinkType(LinkEnd, LinkStart);
    b->SetLink(LinkStart, a->GetName());
    b->SetLinkType(LinkStart, LinkEnd);
}

struct PageCanvas {
    CUMLEntityContainer page;
    std::unique_ptr<CUMLEditor> editor;

    PageCanvas()
    {
        page.SetVirtualSize({kColumns * kPitchX, kRows * kPitchY});
        page.SetSnapToGrid(false);
        std::vector<CUMLEntity*> widgets;
        for (int i = 0; i < kColumns * kRows; ++i) {
            std::unique_ptr<CUMLEntity> widget;
            if (i % 2 == 0) {
                auto label = std::make_unique<CUMLEntityLabel>();
                label->SetText("Label " + std::to_string(i));
                widget = std::move(label);
            } else {
                widget = std::make_unique<CUMLEntityMonitor>();
            }
            const int x = (i % kColumns) * kPitchX + 10;
            const int y = (i / kColumns) * kPitchY + 8;
            widget->SetRect(x, y, x + 56, y + 22);
            widgets.push_back(widget.get());
            page.Add(std::move(widget));
        }
        // Link k: from widget (row, column) to widget (row + 2, column + 1),
        // spread over the page; its vertical part crosses the links that
        // leave the row between.
        for (int k = 0; k < kLinks; ++k) {
            const int row = (k * 7) % (kRows - 2);
            const int column = (k * 13) % (kColumns - 1);
            CUMLEntity* from = widgets[static_cast<std::size_t>(row * kColumns + column)];
            CUMLEntity* to = widgets[static_cast<std::size_t>((row + 2) * kColumns + column + 1)];
            const int y1 = (from->GetRect().top + from->GetRect().bottom) / 2;
            const int y2 = (to->GetRect().top + to->GetRect().bottom) / 2;
            const int x1 = from->GetRect().right;
            const int x2 = to->GetRect().left;
            const int xm = x1 + 6 + k % 8;
            CUMLLineSegment* a = add_segment(page, x1, y1, xm, y1);
            CUMLLineSegment* b = add_segment(page, xm, y1, xm, y2);
            CUMLLineSegment* c = add_segment(page, xm, y2, x2, y2);
            a->SetLink(LinkStart, from->GetName());
            a->SetLinkType(LinkStart, LinkRight);
            join(a, b);
            join(b, c);
            c->SetLink(LinkEnd, to->GetName());
            c->SetLinkType(LinkEnd, LinkLeft);
            c->SetStyle(CUMLLineSegment::StyleOpenArrowEnd);
        }
        editor = std::make_unique<CUMLEditor>();
        editor->Create(&page);
        editor->resize(kWidth, kHeight);
        editor->setAttribute(Qt::WA_DontShowOnScreen);
        editor->show();
        editor->SetupScrollbars();
    }

    ~PageCanvas() { editor.reset(); }
};

void BM_FullRepaint(benchmark::State& state)
{
    qv_test::ensure_widget_application();
    PageCanvas canvas;
    QImage image(canvas.editor->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        canvas.editor->PaintViewport(painter);
    }
    if (qv_test::ink_box(image, qRgb(255, 255, 255)).isEmpty())
        state.SkipWithError("the canvas did not paint its objects");
    for (auto _ : state) {
        QPainter painter(&image);
        canvas.editor->PaintViewport(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["objects"] = canvas.page.GetSize();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_DragSelection(benchmark::State& state)
{
    qv_test::ensure_widget_application();
    PageCanvas canvas;
    // Every twentieth widget, the first (top left, in the window) among them.
    int selected = 0;
    for (int i = 0; i < kColumns * kRows; i += 20) {
        canvas.page.GetAt(i)->Select(true);
        ++selected;
    }
    CUMLEditor& editor = *canvas.editor;
    const QPoint grab(20, 15);
    editor.OnLButtonDown(Qt::NoModifier, grab);
    if (editor.GetInteractMode() != CDiagramEditor::ModeMoving) {
        state.SkipWithError("the press did not start a move");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        // Back and forth, so the selection stays where it started.
        step = 1 - step;
        editor.OnMouseMove(Qt::NoModifier, grab + QPoint(4 * step, 3 * step));
    }
    editor.OnLButtonUp(Qt::NoModifier, grab);
    state.counters["selected"] = selected;
}
BENCHMARK(BM_DragSelection)->Unit(benchmark::kMillisecond);

// The press that starts a drag: the canvas takes an undo snapshot of the
// whole page before anything moves.
void BM_PressOnSelection(benchmark::State& state)
{
    qv_test::ensure_widget_application();
    PageCanvas canvas;
    canvas.page.GetAt(0)->Select(true);
    canvas.page.GetAt(20)->Select(true);
    CUMLEditor& editor = *canvas.editor;
    const QPoint grab(20, 15);
    for (auto _ : state) {
        editor.OnLButtonDown(Qt::NoModifier, grab);
        const bool moving = editor.GetInteractMode() == CDiagramEditor::ModeMoving;
        editor.OnLButtonUp(Qt::NoModifier, grab);
        if (!moving) {
            state.SkipWithError("the press did not start a move");
            break;
        }
    }
}
BENCHMARK(BM_PressOnSelection)->Unit(benchmark::kMillisecond);

} // namespace
