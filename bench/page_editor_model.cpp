// Page model at scale: a page of 10,000 elements joined by 2,000 links, of
// which 500 selected elements are moved the way the canvas moves them (each
// element moved, then its link chains follow), once with one AdjustLinks call
// per element and once with one call for the whole move. One iteration moves
// them by (+3, +2) and back.

#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kElements = 10000;
constexpr int kLinks = 2000;
constexpr int kMoved = 500;
constexpr int kColumns = 100;

struct Page {
    CUMLEntityContainer page;
    std::vector<CUMLEntity*> moved;

    Page()
    {
        std::vector<CUMLEntity*> elements;
        for (int i = 0; i < kElements; ++i) {
            auto e = std::make_unique<CUMLEntity>();
            e->SetMinimumSize({-1, -1});
            e->SetMaximumSize({-1, -1});
            const int x = (i % kColumns) * 150;
            const int y = (i / kColumns) * 80;
            e->SetRect(x, y, x + 100, y + 50);
            e->SetName("E" + std::to_string(i + 1));
            elements.push_back(e.get());
            page.Add(std::move(e));
        }
        // Each link joins an element's right side to its right neighbour's left side.
        for (int i = 0; i < kLinks; ++i) {
            const int from = i * 5;
            const CUMLEntity* a = elements[static_cast<std::size_t>(from)];
            const CUMLEntity* b = elements[static_cast<std::size_t>(from + 1)];
            auto s = std::make_unique<CUMLLineSegment>();
            s->SetRect(a->GetRect().right, a->GetRect().top + 25, b->GetRect().left, b->GetRect().top + 25);
            s->SetName("L" + std::to_string(i + 1));
            s->SetLink(LinkStart, a->GetName());
            s->SetLinkType(LinkStart, LinkRight);
            s->SetLinkOffset(LinkStart, 25);
            s->SetLink(LinkEnd, b->GetName());
            s->SetLinkType(LinkEnd, LinkLeft);
            s->SetLinkOffset(LinkEnd, 25);
            page.Add(std::move(s));
        }
        // Every linked element's start is among the moved ones.
        for (int i = 0; i < kMoved; ++i) {
            CUMLEntity* e = elements[static_cast<std::size_t>(i * 5)];
            e->Select(true);
            moved.push_back(e);
        }
    }

    // The chains follow each moved element in turn, one call per element.
    void Move(double dx, double dy)
    {
        for (CUMLEntity* e : moved)
            e->MoveRect(dx, dy);
        for (CUMLEntity* e : moved)
            page.AdjustLinks(e);
    }

    // The chains follow the whole move in one call.
    void MoveTogether(double dx, double dy)
    {
        for (CUMLEntity* e : moved)
            e->MoveRect(dx, dy);
        page.AdjustLinks(moved);
    }

    // Whether the first link's start follows its element through a move
    // (undone again).
    bool LinksFollow(bool oneCall)
    {
        const auto* link = dynamic_cast<const CUMLLineSegment*>(page.FindEntityByName("L1"));
        if (link == nullptr)
            return false;
        const qv::Point before = link->GetLinkPosition(LinkStart);
        oneCall ? MoveTogether(3, 2) : Move(3, 2);
        const qv::Point after = link->GetLinkPosition(LinkStart);
        oneCall ? MoveTogether(-3, -2) : Move(-3, -2);
        return after.x == before.x + 3 && after.y == before.y + 2;
    }
};

// Argument one_call 0: one AdjustLinks call per element (as the canvas moves
// a selection element by element); 1: one call for the whole move.
void BM_MoveSelectionWithLinks(benchmark::State& state)
{
    Page fixture;
    const bool oneCall = state.range(0) != 0;
    if (!fixture.LinksFollow(oneCall))
        state.SkipWithError("the links did not follow the moved elements");
    for (auto _ : state) {
        oneCall ? fixture.MoveTogether(3, 2) : fixture.Move(3, 2);
        oneCall ? fixture.MoveTogether(-3, -2) : fixture.Move(-3, -2);
        benchmark::ClobberMemory();
    }
    state.counters["moves_per_iteration"] = 2;
}
BENCHMARK(BM_MoveSelectionWithLinks)->ArgName("one_call")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

