// The recovery copies in the running program (offscreen, with a profile and
// a state folder of its own):
// - the write of the copy of a page of 10,000 widgets (its text, the safe
//   save of the copy and its record), as the writer does it when due;
// - how many copies are written while the user types into a property dialog
//   for 3 s (keys that change no page: none) and drags an element for 6 s
//   (a change every 50 ms: one at most every few seconds) and in the 5 s
//   after it, and the longest the event loop was held while that went on.

#include "shell/quillvane_doc.h"
#include "shell/recovery.h"

#include "big_page_program.h"

#include "canvas/export_data.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using qv_bench::BigPageProgram;
using qv_bench::kWidgets;

void BM_RecoveryCopyOf10000Widgets(benchmark::State& state)
{
    BigPageProgram program;
    if (!program.Started()) {
        state.SkipWithError("the page of 10,000 widgets did not open");
        return;
    }
    CUMLEntityContainer& page = *program.Document()->GetPage();
    for (auto _ : state) {
        // A change not yet in the copy.
        page.SetModified(true);
        if (!program.Recovery().WriteAllNow() || program.Recovery().CopyOf(*program.Document()).empty()) {
            state.SkipWithError("the copy was not written");
            break;
        }
    }
}
BENCHMARK(BM_RecoveryCopyOf10000Widgets)->Unit(benchmark::kMillisecond);

// Runs the event loop for the time, doing step every interval; the longest
// the loop was held (ms).
template <class Step>
qint64 run_for(int ms, int interval, Step step)
{
    QElapsedTimer clock;
    clock.start();
    qint64 longest = 0;
    qint64 last = 0;
    int steps = 0;
    while (clock.elapsed() < ms) {
        const qint64 before = clock.elapsed();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, clock.elapsed() - before);
        if (clock.elapsed() - last >= interval) {
            last = clock.elapsed();
            step(steps++);
        }
        QTest::qWait(1);
    }
    return longest;
}

void BM_RecoveryWritesWhileTypingAndDragging(benchmark::State& state)
{
    BigPageProgram program;
    if (!program.Started()) {
        state.SkipWithError("the page of 10,000 widgets did not open");
        return;
    }
    CUMLEntityContainer& page = *program.Document()->GetPage();
    auto* first = dynamic_cast<CUMLEntity*>(page.GetAt(0));
    if (first == nullptr) {
        state.SkipWithError("the page has no first widget");
        return;
    }
    for (auto _ : state) {
        // Typing into the property dialog of the first label: 20 keys a second.
        page.SelectEntity(first);
        CExportData message;
        message.entity = first;
        page.ShowPropertiesOnPage(&message);
        CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::GetShownDialog();
        if (dialog == nullptr) {
            state.SkipWithError("no property dialog opened");
            break;
        }
        const std::uint64_t beforeTyping = program.Recovery().CopiesWritten();
        const qint64 typingHeld = run_for(3000, 50, [dialog](int) {
            QWidget* target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
            QTest::keyClick(target, Qt::Key_A);
        });
        dialog->close();
        const std::uint64_t typed = program.Recovery().CopiesWritten() - beforeTyping;

        // Dragging the first label across the page: a move every 50 ms.
        CUMLEditor* editor = program.Editor();
        const QPoint from(18, 15);
        qv_test::mouse_press(editor->viewport(), from);
        const std::uint64_t beforeDrag = program.Recovery().CopiesWritten();
        const qint64 dragHeld = run_for(6000, 50, [editor, from](int step) {
            qv_test::mouse_move(editor->viewport(), from + QPoint(step % 200, step % 100));
        });
        qv_test::mouse_release(editor->viewport(), from + QPoint(5, 5));
        const std::uint64_t dragged = program.Recovery().CopiesWritten() - beforeDrag;
        // The page the drag left gets its copy within seconds.
        run_for(5000, 1000, [](int) {});
        const std::uint64_t afterDrag = program.Recovery().CopiesWritten() - beforeDrag - dragged;
        if (!page.CDiagramEntityContainer::IsModified() || dragged + afterDrag == 0) {
            state.SkipWithError("the drag changed nothing, or no copy was written");
            break;
        }
        state.counters["copies_typing_3s"] = static_cast<double>(typed);
        state.counters["copies_dragging_6s"] = static_cast<double>(dragged);
        state.counters["copies_after_drag_5s"] = static_cast<double>(afterDrag);
        state.counters["longest_held_ms"] = static_cast<double>(std::max(typingHeld, dragHeld));
    }
}
BENCHMARK(BM_RecoveryWritesWhileTypingAndDragging)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
