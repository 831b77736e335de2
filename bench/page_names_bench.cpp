// Element names at scale: every element added, duplicated or pasted gets a
// page-unique name, which must cost the same on a page of 40,000 elements as
// on an empty one. Each benchmark builds its page of n labels one Add at a
// time (or grows it by duplicates, or by pastes of 1,000) on a fresh page;
// the time per element stays flat when naming does not walk the page.

#include "page/uml_entity_container.h"
#include "widgets/uml_entity_label.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The name the n-th default element of a fresh page gets.
std::string nth_default_name(int n)
{
    return std::string(CUMLEntity::kDefaultName) + std::to_string(n);
}

// Runs `grow` on a fresh page each iteration, timing only the growth, and
// checks that the last element got the name numbering gives it.
template <class Grow>
void run_on_fresh_pages(benchmark::State& state, Grow grow)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<CUMLEntityContainer>();
        state.ResumeTiming();

        grow(*page, n);

        state.PauseTiming();
        const bool named = page->GetSize() == n && page->GetAt(n - 1)->GetName() == nth_default_name(n);
        page.reset();
        state.ResumeTiming();
        if (!named) {
            state.SkipWithError("the elements did not get the names numbering gives them");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_AddOneByOne(benchmark::State& state)
{
    run_on_fresh_pages(state, [](CUMLEntityContainer& page, int n) {
        for (int i = 0; i < n; ++i)
            page.Add(std::make_unique<CUMLEntityLabel>());
    });
}

void BM_DuplicateOneByOne(benchmark::State& state)
{
    run_on_fresh_pages(state, [](CUMLEntityContainer& page, int n) {
        page.Add(std::make_unique<CUMLEntityLabel>());
        for (int i = 1; i < n; ++i)
            page.Duplicate(page.GetAt(0));
    });
}

// Pastes of 1,000 labels at a time: a paste also walks the whole page once
// (its link upkeep), so the page grows by blocks as a user's pastes would.
void BM_PasteInBlocks(benchmark::State& state)
{
    constexpr int kBlock = 1000;
    run_on_fresh_pages(state, [](CUMLEntityContainer& page, int n) {
        for (int i = 0; i < kBlock; ++i)
            page.Add(std::make_unique<CUMLEntityLabel>());
        page.SelectAll();
        page.CopyAllSelected();
        for (int added = kBlock; added < n; added += kBlock)
            page.Paste();
    });
}

} // namespace

BENCHMARK(BM_AddOneByOne)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicateOneByOne)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteInBlocks)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
