// Canvas window at page scale: 5,000 demo objects (200 of them selected) on a
// 1920 x 1080 viewport at zoom 1. One full repaint, and one step of a drag of
// the selection by one unit with the repaint that follows it.

#include "canvas/diagram_entity_container.h"
#include "canvas/widgets/demo_entity.h"
#include "canvas/widgets/diagram_editor.h"
#include "support/image_ink.h"
#include "support/widget_application.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kObjects = 5000;
constexpr int kSelected = 200;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;


// A page filling the viewport, objects of 60 x 24 in overlapping rows and
// columns, every 25th selected.
struct Canvas {
    CDiagramEntityContainer doc;
    CDiagramEditor editor;

    Canvas()
    {
        doc.SetVirtualSize({kWidth - 1, kHeight - 1});
        doc.SetSnapToGrid(false);
        for (int i = 0; i < kObjects; ++i) {
            auto obj = std::make_unique<CDemoEntity>();
            const double x = (i % 100) * 18.5;
            const double y = (i / 100) * 20.5;
            obj->SetRect(x, y, x + 60, y + 24);
            obj->SetTitle("Item " + std::to_string(i));
            obj->Select(i % (kObjects / kSelected) == 0);
            doc.Add(std::move(obj));
        }
        editor.Create(&doc);
        editor.resize(kWidth, kHeight);
        editor.setAttribute(Qt::WA_DontShowOnScreen);
        editor.show();
        editor.SetupScrollbars();
    }
};

void BM_FullRepaint(benchmark::State& state)
{
    qv_test::ensure_widget_application();
    Canvas canvas;
    QImage image(canvas.editor.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        canvas.editor.PaintViewport(painter);
    }
    if (canvas.doc.GetSize() != kObjects || qv_test::ink_box(image, qRgb(255, 255, 255)).isEmpty())
        state.SkipWithError("the canvas did not paint its objects");
    for (auto _ : state) {
        QPainter painter(&image);
        canvas.editor.PaintViewport(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_DragSelectionOneUnit(benchmark::State& state)
{
    qv_test::ensure_widget_application();
    Canvas canvas;
    QImage image(canvas.editor.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Grab the first selected object (the top one under the point is another:
    // the press goes through the selection walk of several selected objects).
    const QPoint start(10, 10);
    canvas.editor.OnLButtonDown(Qt::NoModifier, start);
    if (canvas.editor.GetInteractMode() != CDiagramEditor::ModeMoving) {
        state.SkipWithError("the press did not start a move");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        step = step == 0 ? 1 : 0;
        canvas.editor.OnMouseMove(Qt::NoModifier, start + QPoint(step, 0));
        QPainter painter(&image);
        canvas.editor.PaintViewport(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    canvas.editor.OnLButtonUp(Qt::NoModifier, start);
    state.counters["selected"] = canvas.editor.GetSelectCount();
}
BENCHMARK(BM_DragSelectionOneUnit)->Unit(benchmark::kMillisecond);

} // namespace
