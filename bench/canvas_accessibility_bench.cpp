// The page canvas's interface to assistive technology, in the program on a
// page of 10,000 labels:
// - a paint of the canvas that has no interface (the reference), one whose
//   interface and children's interfaces exist while nobody listens (within
//   noise of the reference), and one while a screen reader listens (at most
//   1.2 times the paint nobody listens to). The offscreen platform has no
//   bridge to an accessibility bus: the program is told that one listens,
//   so the canvas does all it does for a listener, short of the bridge's
//   own sending;
// - a screen reader's walk of every child (count, child, its index, name,
//   place and state), as it is and after an element moved to the front
//   (under 0.1 ms a child).

#include "big_page_program.h"

#include "canvas/widgets/canvas_accessibility.h"
#include "foundation/widgets/assistive_listening.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using qv_bench::BigPageProgram;
using qv_bench::kWidgets;

enum class Listener { NoInterface, NobodyListens, ScreenReaderListens };

// The canvas's interface with every child's interface made, as after a
// screen reader's walk; null when the walk did not find every label.
QAccessibleInterface* walked_canvas(CUMLEditor& editor)
{
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(editor.viewport());
    if (canvas == nullptr || canvas->childCount() != kWidgets)
        return nullptr;
    for (int i = 0; i < kWidgets; ++i)
        if (canvas->child(i) == nullptr)
            return nullptr;
    return canvas;
}

// Reads every child as a screen reader does; false when one is not where
// the canvas says.
bool read_every_child(QAccessibleInterface& canvas)
{
    const int count = canvas.childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* child = canvas.child(i);
        if (child == nullptr || canvas.indexOfChild(child) != i || child->text(QAccessible::Name).isEmpty())
            return false;
        benchmark::DoNotOptimize(child->rect());
        benchmark::DoNotOptimize(child->state());
    }
    return count == kWidgets;
}

void paint_the_canvas(benchmark::State& state, Listener listener)
{
    BigPageProgram program;
    if (!program.Started()) {
        state.SkipWithError("the page of 10,000 widgets did not open");
        return;
    }
    CUMLEditor& editor = *program.Editor();
    QWidget* viewport = editor.viewport();
    if (listener != Listener::NoInterface && walked_canvas(editor) == nullptr) {
        state.SkipWithError("the canvas's children are not the page's labels");
        return;
    }
    if (listener == Listener::NoInterface) {
        if (QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(viewport))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(canvas));
    }
    if (qv::assistive_technology_listens()) {
        state.SkipWithError("assistive technology counts as listening");
        return;
    }
    if (listener == Listener::ScreenReaderListens)
        qv::set_listening_check([] { return true; });
    // What the viewport's paint event does, into an image of its size.
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        editor.PaintViewport(painter);
        painter.end();
        qv::canvas_painted(editor);
        benchmark::DoNotOptimize(image.constBits());
    }
    qv::set_listening_check(nullptr);
    state.counters["widgets"] = kWidgets;
}

void BM_PaintWithoutCanvasInterface(benchmark::State& state)
{
    paint_the_canvas(state, Listener::NoInterface);
}
BENCHMARK(BM_PaintWithoutCanvasInterface)->Unit(benchmark::kMillisecond);

void BM_PaintNobodyListening(benchmark::State& state)
{
    paint_the_canvas(state, Listener::NobodyListens);
}
BENCHMARK(BM_PaintNobodyListening)->Unit(benchmark::kMillisecond);

void BM_PaintScreenReaderListening(benchmark::State& state)
{
    paint_the_canvas(state, Listener::ScreenReaderListens);
}
BENCHMARK(BM_PaintScreenReaderListening)->Unit(benchmark::kMillisecond);

// Every child read; with moveFirst, the page's first label goes to the front
// before each walk (the children are built again once).
void read_the_children(benchmark::State& state, bool moveFirst)
{
    BigPageProgram program;
    if (!program.Started()) {
        state.SkipWithError("the page of 10,000 widgets did not open");
        return;
    }
    CUMLEntityContainer& page = *program.Document()->GetPage();
    QAccessibleInterface* canvas = walked_canvas(*program.Editor());
    if (canvas == nullptr) {
        state.SkipWithError("the canvas's children are not the page's labels");
        return;
    }
    for (auto _ : state) {
        if (moveFirst)
            page.Front(page.GetAt(0));
        if (!read_every_child(*canvas)) {
            state.SkipWithError("a child was not where the canvas said");
            break;
        }
    }
    // The time of one child's reading.
    state.counters["per_child"] =
        benchmark::Counter(kWidgets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadEveryChild(benchmark::State& state)
{
    read_the_children(state, false);
}
BENCHMARK(BM_ReadEveryChild)->Unit(benchmark::kMillisecond);

void BM_ReadEveryChildAfterAMove(benchmark::State& state)
{
    read_the_children(state, true);
}
BENCHMARK(BM_ReadEveryChildAfterAMove)->Unit(benchmark::kMillisecond);

} // namespace
