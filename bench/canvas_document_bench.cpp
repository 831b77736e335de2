// Canvas document at page scale and beyond: 10,000 objects added, 10 undo
// snapshots of them, a selection of 1,000 moved through the z-order.

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 10000;
constexpr int kSelected = 1000;
constexpr int kSnapshots = 10;

// Makes a grid of 10 x 10 objects, 100 a row and 12 apart, so object 4321 sits at 252,516.
void fill(CDiagramEntityContainer& doc, int count)
{
    for (int i = 0; i < count; ++i) {
        auto e = std::make_unique<CDiagramEntity>();
        const double x = (i % 100) * 12.0;
        const double y = (i / 100) * 12.0;
        e->SetRect(x, y, x + 10.0, y + 10.0);
        e->SetName("e" + std::to_string(i));
        doc.Add(std::move(e));
    }
}

// Every tenth object, spread over the whole z-order.
std::vector<CDiagramEntity*> select_spread(CDiagramEntityContainer& doc)
{
    std::vector<CDiagramEntity*> selected;
    // The step is the size over kSelected, 10 for 10,000 objects, so indices 0, 10, ..., 9990 are
    // selected and the count stops at 1000.
    for (int i = 0; i < doc.GetSize() && static_cast<int>(selected.size()) < kSelected; i += doc.GetSize() / kSelected) {
        doc.GetAt(i)->Select(true);
        selected.push_back(doc.GetAt(i));
    }
    return selected;
}

void BM_AddObjects(benchmark::State& state)
{
    for (auto _ : state) {
        CDiagramEntityContainer doc;
        fill(doc, kObjects);
        // A fresh container each iteration times filling from empty; the check catches an Add that
        // dropped objects.
        if (doc.GetSize() != kObjects) {
            state.SkipWithError("the objects were not all added");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AddObjects)->Unit(benchmark::kMillisecond);

void BM_TenSnapshots(benchmark::State& state)
{
    CDiagramEntityContainer doc;
    // The undo stack is sized to the number of snapshots each iteration takes.
    doc.SetUndoStackSize(kSnapshots);
    fill(doc, kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kSnapshots; ++i)
            doc.Snapshot();
        if (!doc.IsUndoPossible()) {
            state.SkipWithError("no snapshot was kept");
            break;
        }
    }
    // Each snapshot covers all objects, so items are iterations x 10 x 10,000.
    state.SetItemsProcessed(state.iterations() * kSnapshots * kObjects);
}
BENCHMARK(BM_TenSnapshots)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state)
{
    CDiagramEntityContainer doc;
    fill(doc, kObjects);
    for (auto _ : state) {
        // The snapshot is taken outside the timed span so only Undo is measured, and each
        // iteration has exactly one snapshot to undo.
        state.PauseTiming();
        doc.Snapshot();
        state.ResumeTiming();
        doc.Undo();
        // Undo has to leave all 10,000 objects, as the snapshot held them.
        if (doc.GetSize() != kObjects) {
            state.SkipWithError("undo did not restore the objects");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

// Each selected object to the front, then each to the back.
void BM_SelectionFrontAndBack(benchmark::State& state)
{
    CDiagramEntityContainer doc;
    fill(doc, kObjects);
    const std::vector<CDiagramEntity*> selected = select_spread(doc);
    // An incomplete selection marks the run failed, and the library then skips the loop below.
    if (selected.size() != kSelected)
        state.SkipWithError("the selection is not complete");
    for (auto _ : state) {
        for (CDiagramEntity* e : selected)
            doc.Front(e);
        for (CDiagramEntity* e : selected)
            doc.Bottom(e);
    }
    // There are two moves per selected object each iteration, 2,000 items in all.
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<long>(selected.size()));
}
BENCHMARK(BM_SelectionFrontAndBack)->Unit(benchmark::kMillisecond);

// Each selected object one step up and one step down, as the edit commands do it.
void BM_SelectionUpAndDown(benchmark::State& state)
{
    CDiagramEntityContainer doc;
    fill(doc, kObjects);
    const std::vector<CDiagramEntity*> selected = select_spread(doc);
    if (selected.size() != kSelected)
        state.SkipWithError("the selection is not complete");
    for (auto _ : state) {
        for (CDiagramEntity* e : selected)
            doc.Up(e);
        for (CDiagramEntity* e : selected)
            doc.Down(e);
    }
    // Counted as for front and back: two moves per selected object.
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<long>(selected.size()));
}
BENCHMARK(BM_SelectionUpAndDown)->Unit(benchmark::kMillisecond);

} // namespace
