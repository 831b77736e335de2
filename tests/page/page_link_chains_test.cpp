// Link chains on a page: following moved elements and dragged segments,
// removing chains with their elements, merging, styles by end element,
// attachment offsets, and chains that run in a circle.

#include "page/uml_entity_container.h"
#include "page/uml_entity.h"
#include "page/uml_line_segment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct End {
    std::string link;
    int type = 0;
    int offset = 0;
};

CUMLEntity* add_element(CUMLEntityContainer& page, const std::string& name, int l, int t, int r, int b,
                        const std::string& type = "uml_entity")
{
    auto e = std::make_unique<CUMLEntity>();
    e->SetMinimumSize({-1, -1});
    e->SetMaximumSize({-1, -1});
    e->SetRect(l, t, r, b);
    e->SetName(name);
    e->SetType(type);
    CUMLEntity* raw = e.get();
    page.Add(std::move(e));
    return raw;
}

CUMLLineSegment* add_segment(CUMLEntityContainer& page, const std::string& name, int l, int t, int r, int b,
                             const End& start, const End& end)
{
    auto s = std::make_unique<CUMLLineSegment>();
    s->SetRect(l, t, r, b);
    s->SetName(name);
    s->SetLink(LinkStart, start.link);
    s->SetLinkType(LinkStart, start.type);
    s->SetLinkOffset(LinkStart, start.offset);
    s->SetLink(LinkEnd, end.link);
    s->SetLinkType(LinkEnd, end.type);
    s->SetLinkOffset(LinkEnd, end.offset);
    CUMLLineSegment* raw = s.get();
    page.Add(std::move(s));
    return raw;
}

// A (0,0)-(100,50) joined to B (300,100)-(400,150) by three segments:
// right from A's right side, down, right into B's left side.
struct ThreeSegmentLink : ::testing::Test {
    CUMLEntityContainer page;
    CUMLEntity* a = add_element(page, "A", 0, 0, 100, 50);
    CUMLEntity* b = add_element(page, "B", 300, 100, 400, 150);
    CUMLLineSegment* s1 = add_segment(page, "s1", 100, 25, 200, 25, {"A", LinkRight, 25}, {"s2", LinkStart});
    CUMLLineSegment* s2 = add_segment(page, "s2", 200, 25, 200, 125, {"s1", LinkEnd}, {"s3", LinkStart});
    CUMLLineSegment* s3 = add_segment(page, "s3", 200, 125, 300, 125, {"s2", LinkEnd}, {"B", LinkLeft, 25});

    void SetUp() override { page.SetCurrentPackage(""); }

    // Every joint meets and every segment is axis-parallel.
    void ExpectChainIntact() const
    {
        for (const CUMLLineSegment* s : {s1, s2, s3}) {
            const qv::Rect r = s->GetRect();
            EXPECT_TRUE(r.left == r.right || r.top == r.bottom) << s->GetName();
        }
        EXPECT_EQ(s1->GetLinkPosition(LinkEnd), s2->GetLinkPosition(LinkStart));
        EXPECT_EQ(s2->GetLinkPosition(LinkEnd), s3->GetLinkPosition(LinkStart));
        EXPECT_EQ(s1->GetLinkPosition(LinkStart), page.GetLinkPoint(a, s1));
        EXPECT_EQ(s3->GetLinkPosition(LinkEnd), page.GetLinkPoint(b, s3));
    }
};

} // namespace

TEST_F(ThreeSegmentLink, ChainIsFoundFromAnySegment)
{
    for (CUMLLineSegment* s : {s1, s2, s3}) {
        EXPECT_EQ(page.GetFirstSegment(s), s1);
        EXPECT_EQ(page.GetLastSegment(s), s3);
        EXPECT_EQ(page.GetStartEntity(s), a);
        EXPECT_EQ(page.GetEndEntity(s), b);
    }
    EXPECT_EQ(page.FindLink(a, b), s1);
    EXPECT_EQ(page.FindLink(b, a), s1);
    EXPECT_EQ(page.FindLink(a, a), nullptr);
}

TEST_F(ThreeSegmentLink, MovingAnElementDragsTheChainEnds)
{
    struct Case {
        const char* what;
        bool moveStart;
        double dx, dy;
        qv::Point start, end;
    };
    const Case cases[] = {
        {"A down", true, 0, 10, {100, 35}, {300, 125}},
        {"A right", true, 50, 0, {150, 25}, {300, 125}},
        {"B up and right", false, 20, -30, {100, 25}, {320, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page.Snapshot();
        CUMLEntity* moved = c.moveStart ? a : b;
        moved->MoveRect(c.dx, c.dy);
        page.AdjustLinks(moved);
        EXPECT_EQ(s1->GetLinkPosition(LinkStart), c.start);
        EXPECT_EQ(s3->GetLinkPosition(LinkEnd), c.end);
        ExpectChainIntact();
        page.Undo();
        a = page.FindEntityByName("A");
        b = page.FindEntityByName("B");
        s1 = dynamic_cast<CUMLLineSegment*>(page.FindEntityByName("s1"));
        s2 = dynamic_cast<CUMLLineSegment*>(page.FindEntityByName("s2"));
        s3 = dynamic_cast<CUMLLineSegment*>(page.FindEntityByName("s3"));
    }
}

TEST_F(ThreeSegmentLink, SelectedSegmentIsLeftToTheDrag)
{
    s1->Select(true);
    a->MoveRect(0, 10);
    page.AdjustLinks(a);
    EXPECT_EQ(s1->GetRect(), (qv::Rect{100, 25, 200, 25}));
}

TEST_F(ThreeSegmentLink, DeletingAnElementRemovesItsChainAndItsRecords)
{
    // The chain's segments lie both before and after the element.
    page.Front(a);
    auto message = std::make_unique<CExportData>();
    message->kind = 1;
    message->entity = a;
    page.GetCheckMessages().push_back(std::move(message));
    page.SetModified(false);

    page.Remove(a);

    EXPECT_EQ(page.GetSize(), 1);
    EXPECT_EQ(page.GetAt(0), b);
    EXPECT_EQ(page.CountExportData(1), 0);
    EXPECT_TRUE(page.CDiagramEntityContainer::IsModified());
}

TEST_F(ThreeSegmentLink, DeletingOneSegmentDeletesTheWholeChain)
{
    page.Remove(s2);
    EXPECT_EQ(page.GetSize(), 2);
    EXPECT_EQ(page.FindEntityByName("s1"), nullptr);
    EXPECT_EQ(page.FindEntityByName("s3"), nullptr);
}

TEST_F(ThreeSegmentLink, RemovingTheSelectionLeavesNoDanglingSegment)
{
    b->Select(true);
    page.RemoveAllSelected();
    EXPECT_EQ(page.GetSize(), 1);
    EXPECT_EQ(page.GetAt(0), a);
}

// The removal gate: answers every question with `allow`, noting the first one.
class Gate : public qv::EntityRemovalObserver {
public:
    explicit Gate(bool allow) : m_allow(allow) {}
    std::vector<std::set<const CDiagramEntity*>> asked;
    std::vector<qv::EntityLeaving> why;
    int gone = 0;
    void EntityRemoving(CDiagramEntity*) override { ++gone; }
    bool MayEntitiesLeave(const std::vector<const CDiagramEntity*>& leaving, qv::EntityLeaving reason) override
    {
        asked.emplace_back(leaving.begin(), leaving.end());
        why.push_back(reason);
        return m_allow;
    }

private:
    bool m_allow;
};

TEST_F(ThreeSegmentLink, EveryRemovalAsksAboutAllThatGoesWithItFirst)
{
    // An element of another package, and a link left without its end element.
    CUMLEntity* hidden = add_element(page, "C", 500, 0, 600, 50);
    hidden->SetPackage("P");
    CUMLLineSegment* dangling = add_segment(page, "d", 100, 40, 200, 40, {"A", LinkRight, 40}, {"gone", LinkLeft});
    using Objects = std::set<const CDiagramEntity*>;
    const Objects chain{s1, s2, s3};
    struct Case {
        const char* what;
        std::function<void()> remove;
        Objects leaving;
        qv::EntityLeaving why = qv::EntityLeaving::Removal;
    };
    const Case cases[] = {
        {"an element with the chains attached to it", [&] { page.RemoveAt(page.Find(b)); }, {b, s1, s2, s3}},
        {"a segment with its chain", [&] { page.Remove(s2); }, chain},
        {"the selection", [&] { page.RemoveAllSelected(); }, {b, s1, s2, s3}},
        {"a chain", [&] { page.RemoveLinkChain(s3); }, chain},
        {"the dangling chains", [&] { page.RemoveDanglingLinks(); }, {dangling}},
        {"an undo, every package's elements", [&] { page.Undo(); }, {a, b, s1, s2, s3, hidden, dangling},
         qv::EntityLeaving::Undo},
        {"a page file read over it", [&] { EXPECT_FALSE(page.LoadFromData("paper$20,700,560;\r\n", "p.qvb")); },
         {a, b, s1, s2, s3, hidden, dangling}},
    };
    b->Select(true);
    page.Snapshot();
    page.SetModified(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gate refusing(false);
        page.AddRemovalObserver(&refusing);
        c.remove();
        page.RemoveRemovalObserver(&refusing);
        ASSERT_EQ(refusing.asked.size(), 1u);
        EXPECT_EQ(refusing.asked[0], c.leaving);
        EXPECT_EQ(refusing.why[0], c.why);
        EXPECT_EQ(refusing.gone, 0);
        EXPECT_EQ(page.GetSize(), 7);
        EXPECT_EQ(page.IsUndoPossible(), 1);
        EXPECT_FALSE(page.CDiagramEntityContainer::IsModified());
    }
    // Let go, an element goes with its chains, asked about once.
    Gate allowing(true);
    page.AddRemovalObserver(&allowing);
    page.Remove(b);
    page.RemoveRemovalObserver(&allowing);
    ASSERT_EQ(allowing.asked.size(), 1u);
    EXPECT_EQ(allowing.gone, 4);
}

TEST_F(ThreeSegmentLink, ChainSelection)
{
    EXPECT_FALSE(page.IsChainSelected(s2));
    for (CDiagramEntity* obj : {static_cast<CDiagramEntity*>(a), static_cast<CDiagramEntity*>(s1),
                                static_cast<CDiagramEntity*>(s2), static_cast<CDiagramEntity*>(s3)})
        obj->Select(true);
    EXPECT_FALSE(page.IsChainSelected(s2)); // B is not selected
    b->Select(true);
    EXPECT_TRUE(page.IsChainSelected(s2));
    EXPECT_FALSE(page.IsSingleLinkSelected());
    page.UnselectAll();
    s3->Select(true);
    EXPECT_TRUE(page.IsSingleLinkSelected());
}

TEST_F(ThreeSegmentLink, AttachmentOffsetsInUse)
{
    EXPECT_EQ(page.GetLinkOffsets(""), (qv::Size{-1, -1}));
    EXPECT_EQ(page.GetLinkOffsets("nobody"), (qv::Size{-1, -1}));
    EXPECT_EQ(page.GetLinkOffsets("A"), (qv::Size{25, -1}));
}

// An offset counts for the height over a horizontal segment (a point too) and
// for the width over a vertical one, whatever side the link attaches to. Only
// a segment lying diagonally (one read without a position lies from 0,0 to
// 100,100 until the page places it) counts by its side: at a left or right
// side for the height, else for the width.
TEST(PageLinkChains, AttachmentOffsetsCountByHowTheSegmentLies)
{
    struct Case {
        const char* what;
        int side;
        qv::Rect segment;
        qv::Size offsets;
    };
    const Case cases[] = {
        {"right side, horizontal segment", LinkRight, {100, 25, 200, 25}, {40, -1}},
        {"left side, vertical segment", LinkLeft, {10, 0, 10, 100}, {-1, 40}},
        {"bottom side, horizontal segment", LinkBottom, {0, 50, 100, 50}, {40, -1}},
        {"bottom side, vertical segment", LinkBottom, {40, 50, 40, 150}, {-1, 40}},
        {"bottom side, point", LinkBottom, {40, 50, 40, 50}, {40, -1}},
        {"left side, point", LinkLeft, {0, 40, 0, 40}, {40, -1}},
        {"right side, diagonal segment", LinkRight, {0, 0, 100, 100}, {40, -1}},
        {"left side, diagonal segment", LinkLeft, {0, 0, 100, 100}, {40, -1}},
        {"top side, diagonal segment", LinkTop, {0, 0, 100, 100}, {-1, 40}},
        {"bottom side, diagonal segment", LinkBottom, {0, 0, 100, 100}, {-1, 40}},
        {"no side, horizontal segment", LinkNone, {0, 50, 100, 50}, {40, -1}},
        {"no side, vertical segment", LinkNone, {10, 0, 10, 100}, {-1, 40}},
        {"no side, diagonal segment", LinkNone, {0, 0, 100, 100}, {-1, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer page;
        add_element(page, "A", 0, 0, 100, 50);
        add_segment(page, "s", c.segment.left, c.segment.top, c.segment.right, c.segment.bottom, {"A", c.side, 40},
                    {});
        EXPECT_EQ(page.GetLinkOffsets("A"), c.offsets);
    }
}

// A link from A's bottom to B's top, B moved up until it touches A: the link
// is a point, which counts as horizontal, so its offsets count for the height
// of both elements, as before the move they counted for their width.
TEST(PageLinkChains, ALinkShrunkToAPointCountsItsOffsetsAsHorizontal)
{
    CUMLEntityContainer page;
    add_element(page, "A", 0, 0, 100, 50);
    CUMLEntity* b = add_element(page, "B", 0, 200, 100, 250);
    CUMLLineSegment* s = add_segment(page, "s", 30, 50, 30, 200, {"A", LinkBottom, 30}, {"B", LinkTop, 30});
    EXPECT_EQ(page.GetLinkOffsets("A"), (qv::Size{-1, 30}));

    b->MoveRect(0, -150);
    page.AdjustLinks(b);
    EXPECT_EQ(s->GetRect(), (qv::Rect{30, 50, 30, 50}));
    EXPECT_EQ(page.GetLinkOffsets("A"), (qv::Size{30, -1}));
    EXPECT_EQ(page.GetLinkOffsets("B"), (qv::Size{30, -1}));
}

TEST(PageLinkChains, DraggingASegmentMovesTheElementAtItsEndSideways)
{
    CUMLEntityContainer page;
    CUMLEntity* c = add_element(page, "C", 450, 100, 550, 150);
    CUMLLineSegment* t = add_segment(page, "t", 500, 0, 500, 100, {}, {"C", LinkTop, 50});
    t->MoveRect(20, 0);
    page.AdjustLinks(t);
    EXPECT_EQ(c->GetRect(), (qv::Rect{470, 100, 570, 150}));

    // A selected element moves itself.
    c->Select(true);
    t->MoveRect(20, 0);
    page.AdjustLinks(t);
    EXPECT_EQ(c->GetRect().left, 470);
}

TEST(PageLinkChains, CollinearNeighboursMergeKeepingTheOuterLinks)
{
    CUMLEntityContainer page;
    add_element(page, "A", 0, 0, 100, 50);
    add_element(page, "B", 300, 0, 400, 50);
    add_segment(page, "s1", 100, 25, 200, 25, {"A", LinkRight, 25}, {"s2", LinkStart});
    CUMLLineSegment* s2 = add_segment(page, "s2", 200, 25, 300, 25, {"s1", LinkEnd}, {"B", LinkLeft, 25});

    page.MergeWithPrevious(s2);

    EXPECT_EQ(page.GetSize(), 3);
    EXPECT_EQ(page.FindEntityByName("s1"), nullptr);
    EXPECT_EQ(s2->GetRect(), (qv::Rect{100, 25, 300, 25}));
    EXPECT_EQ(s2->GetLink(LinkStart), "A");
    EXPECT_EQ(s2->GetLinkType(LinkStart), LinkRight);
    EXPECT_EQ(s2->GetLinkOffset(LinkStart), 25);
    EXPECT_EQ(s2->GetLink(LinkEnd), "B");
}

TEST(PageLinkChains, StylesFollowTheEndElements)
{
    struct Case {
        const char* startType;
        const char* endType;
        int firstStyle, lastStyle;
    };
    const Case cases[] = {
        {"uml_entity", "uml_package", 0, CUMLLineSegment::StyleCircleEnd},
        {"uml_note", "uml_entity", 0x01 | 0x10, 0x02 | 0x10},
        {"uml_entity", "uml_note", 0x01 | 0x10, 0x02 | 0x10},
        {"uml_entity", "uml_entity", 0x01, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startType) + " to " + c.endType);
        CUMLEntityContainer page;
        add_element(page, "A", 0, 0, 100, 50, c.startType);
        add_element(page, "B", 300, 0, 400, 50, c.endType);
        CUMLLineSegment* s1 = add_segment(page, "s1", 100, 25, 200, 25, {"A", LinkRight, 25}, {"s2", LinkStart});
        CUMLLineSegment* s2 = add_segment(page, "s2", 200, 25, 300, 25, {"s1", LinkEnd}, {"B", LinkLeft, 25});
        s1->SetStyle(0x01);
        s2->SetStyle(0x02);
        page.ApplyLinkStyle(s1);
        EXPECT_EQ(s1->GetStyle(), c.firstStyle);
        EXPECT_EQ(s2->GetStyle(), c.lastStyle);
    }
}

TEST(PageLinkChains, DanglingChainsAreRemoved)
{
    CUMLEntityContainer page;
    add_element(page, "A", 0, 0, 100, 50);
    add_segment(page, "free", 100, 25, 200, 25, {"A", LinkRight, 25}, {"gone", LinkLeft, 0});
    add_segment(page, "kept", 100, 30, 200, 30, {"A", LinkRight, 30}, {"A", LinkRight, 40});
    page.RemoveDanglingLinks();
    ASSERT_EQ(page.GetSize(), 2);
    EXPECT_NE(page.FindEntityByName("kept"), nullptr);
}

TEST(PageLinkChains, CopiesAreRelinkedToTheirCopies)
{
    std::vector<std::unique_ptr<CDiagramEntity>> objects;
    auto element = std::make_unique<CUMLEntity>();
    element->SetName("A2");
    element->SetSourceName("A");
    auto segment = std::make_unique<CUMLLineSegment>();
    segment->SetLink(LinkStart, "A");
    segment->SetLink(LinkEnd, "B");
    CUMLLineSegment* s = segment.get();
    CUMLEntity* e = element.get();
    objects.push_back(std::move(segment));
    objects.push_back(std::move(element));
    CUMLEntityContainer::ReLinkCopies(objects);
    EXPECT_EQ(s->GetLink(LinkStart), "A2");
    EXPECT_EQ(s->GetLink(LinkEnd), "B");
    EXPECT_EQ(e->GetSourceName(), "");
}

// Copies re-joined all at once end as they would renaming the segments one
// element at a time, in array order: a name taken over by one copy can be
// taken over again by a later one, and a copied segment keeps its own ends.
TEST(PageLinkChains, RelinkingCopiesMatchesRenamingOneElementAtATime)
{
    struct Object {
        bool segment;
        std::string name, source, start, end;
    };
    const std::vector<std::vector<Object>> cases = {
        // Two elements and the link between them, copied together.
        {{false, "A2", "A", "", ""}, {false, "B2", "B", "", ""}, {true, "L2", "L", "A", "B"}},
        // Names swapped by two copies: the second takes over what the first renamed.
        {{true, "s", "", "A", "B"}, {false, "B", "A", "", ""}, {false, "A", "B", "", ""}},
        // A copied segment whose source is named by the other segment of its chain.
        {{true, "s1c", "s1", "A", "s2"}, {true, "s2c", "s2", "s1", "B"}, {false, "Ac", "A", "", ""}},
        // A copied segment naming its own source keeps that end.
        {{true, "sc", "s", "s", "s"}},
        // An element whose source is its own name, and ends naming nothing copied.
        {{false, "A", "A", "", ""}, {true, "t", "", "A", "C"}, {true, "u", "", "", "Q"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<std::unique_ptr<CDiagramEntity>> fast, slow;
        for (const Object& o : cases[i]) {
            for (auto* list : {&fast, &slow}) {
                std::unique_ptr<CUMLEntity> made;
                if (o.segment) {
                    auto segment = std::make_unique<CUMLLineSegment>();
                    segment->SetLink(LinkStart, o.start);
                    segment->SetLink(LinkEnd, o.end);
                    made = std::move(segment);
                } else {
                    made = std::make_unique<CUMLEntity>();
                }
                made->SetName(o.name);
                made->SetSourceName(o.source);
                list->push_back(std::move(made));
            }
        }
        CUMLEntityContainer::ReLinkCopies(fast);
        // One element at a time over every segment.
        for (const auto& obj : slow) {
            auto* element = dynamic_cast<CUMLEntity*>(obj.get());
            if (element->GetSourceName().empty())
                continue;
            for (const auto& other : slow) {
                auto* segment = dynamic_cast<CUMLLineSegment*>(other.get());
                if (segment == nullptr || segment == element)
                    continue;
                for (const int end : {LinkStart, LinkEnd})
                    if (segment->GetLink(end) == element->GetSourceName())
                        segment->SetLink(end, element->GetName());
            }
            element->SetSourceName(std::string());
        }
        for (std::size_t k = 0; k < fast.size(); ++k) {
            auto* a = dynamic_cast<CUMLEntity*>(fast[k].get());
            EXPECT_EQ(a->GetSourceName(), "");
            if (auto* segment = dynamic_cast<CUMLLineSegment*>(a)) {
                auto* reference = dynamic_cast<CUMLLineSegment*>(slow[k].get());
                EXPECT_EQ(segment->GetLink(LinkStart), reference->GetLink(LinkStart)) << k;
                EXPECT_EQ(segment->GetLink(LinkEnd), reference->GetLink(LinkEnd)) << k;
            }
        }
    }
}

// A chain whose segments name each other in a circle (as a damaged file
// may hold) is walked, moved, styled and removed without hanging.
TEST(PageLinkChains, CircularChainFromAPageFileEndsEveryWalk)
{
    CUMLEntityContainer built;
    add_segment(built, "s1", 100, 25, 200, 25, {"s2", LinkEnd}, {"s2", LinkStart});
    add_segment(built, "s2", 200, 25, 100, 25, {"s1", LinkEnd}, {"s1", LinkStart});
    std::string text;
    ASSERT_TRUE(built.GetText(text, "/tmp/circle.qvb"));

    CUMLEntityContainer page;
    ASSERT_TRUE(page.LoadFromData(text, "/tmp/circle.qvb"));
    ASSERT_EQ(page.GetSize(), 2);
    auto* s1 = dynamic_cast<CUMLLineSegment*>(page.FindEntityByName("s1"));
    ASSERT_NE(s1, nullptr);

    EXPECT_NE(page.GetFirstSegment(s1), nullptr);
    EXPECT_NE(page.GetLastSegment(s1), nullptr);
    EXPECT_EQ(page.GetStartEntity(s1), nullptr);
    page.ApplyLinkStyle(s1);
    EXPECT_FALSE(page.IsChainSelected(s1));
    s1->MoveRect(0, 10);
    page.AdjustLinks(s1);
    page.MergeWithPrevious(s1);
    ASSERT_GT(page.GetSize(), 0);
    page.Remove(page.GetAt(0));
    EXPECT_EQ(page.GetSize(), 0);
}

// Following a move of several elements in one call does exactly what one
// call per element does, in the same order.
TEST(PageLinkChains, OneCallForAMoveEqualsOneCallPerElement)
{
    struct Case {
        const char* what;
        bool selectA, selectB, selectS2;
    };
    const Case cases[] = {
        {"both ends moved, chain free", false, false, false},
        {"both ends selected", true, true, false},
        {"middle segment selected as well", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer pages[2];
        std::vector<std::string> rects[2];
        for (int p = 0; p < 2; ++p) {
            CUMLEntityContainer& page = pages[p];
            CUMLEntity* a = add_element(page, "A", 0, 0, 100, 50);
            CUMLEntity* b = add_element(page, "B", 300, 100, 400, 150);
            add_segment(page, "s1", 100, 25, 200, 25, {"A", LinkRight, 25}, {"s2", LinkStart});
            CUMLLineSegment* s2 =
                add_segment(page, "s2", 200, 25, 200, 125, {"s1", LinkEnd}, {"s3", LinkStart});
            add_segment(page, "s3", 200, 125, 300, 125, {"s2", LinkEnd}, {"B", LinkLeft, 25});
            // A second link from B's top to A's bottom.
            add_segment(page, "t1", 50, 50, 50, 80, {"A", LinkBottom, 50}, {"t2", LinkStart});
            add_segment(page, "t2", 50, 80, 350, 80, {"t1", LinkEnd}, {"t3", LinkStart});
            add_segment(page, "t3", 350, 80, 350, 100, {"t2", LinkEnd}, {"B", LinkTop, 50});
            a->Select(c.selectA);
            b->Select(c.selectB);
            s2->Select(c.selectS2);
            a->MoveRect(7, 11);
            b->MoveRect(-13, 5);
            if (p == 0) {
                page.AdjustLinks(a);
                page.AdjustLinks(b);
            } else {
                page.AdjustLinks(std::vector<CUMLEntity*>{a, b});
            }
            for (int i = 0; i < page.GetSize(); ++i)
                rects[p].push_back(page.GetAt(i)->GetName() + " " + page.GetAt(i)->GetString());
        }
        EXPECT_EQ(rects[0], rects[1]);
    }
}

// The page finds segments and elements from what they hold now, also when
// a link end, a name or the order changed without the page being told.
TEST(PageLinkChains, LookupsFollowChangesMadeBehindThePagesBack)
{
    CUMLEntityContainer page;
    CUMLEntity* a = add_element(page, "A", 0, 0, 100, 50);
    CUMLEntity* c = add_element(page, "C", 0, 200, 100, 250);
    CUMLLineSegment* s = add_segment(page, "s", 100, 25, 200, 25, {"A", LinkRight, 25}, {});
    CUMLLineSegment* u = add_segment(page, "u", 200, 25, 200, 60, {"s", LinkEnd}, {});
    CUMLLineSegment* v = add_segment(page, "v", 200, 25, 260, 25, {"s", LinkEnd}, {});
    // Warm every lookup up first.
    ASSERT_EQ(page.FindEntityByName("A"), a);
    ASSERT_EQ(page.GetNextSegment(s), u);
    page.AdjustLinks(a);

    // A link end set on a segment of the page is followed at once.
    s->SetLink(LinkStart, "C");
    c->MoveRect(0, 10);
    page.AdjustLinks(c);
    EXPECT_EQ(s->GetLinkPosition(LinkStart), (qv::Point{100, 235}));

    // An element given a name directly is found by it, and no longer by the old one.
    a->SetName("A9");
    EXPECT_EQ(page.FindEntityByName("A9"), a);
    EXPECT_EQ(page.FindEntityByName("A"), nullptr);

    // The first joined segment in index order follows a change of order.
    page.Swap(page.Find(u), page.Find(v));
    EXPECT_EQ(page.GetNextSegment(s), v);

    // Elements of another package are not found while it is closed.
    c->SetPackage("P");
    EXPECT_EQ(page.FindEntityByName("C"), nullptr);
    page.SetCurrentPackage("P");
    EXPECT_EQ(page.FindEntityByName("C"), c);
}

TEST(PageLinkChains, ReversingTheSelectedLink)
{
    enum Selection { kNothing, kElement, kTwoObjects, kOneSegmentLink, kMiddleOfChain };
    struct Case {
        const char* what;
        Selection selection;
        bool singleReversed;
        bool chainStylesExchanged;
    };
    const Case cases[] = {
        {"nothing selected", kNothing, false, false},
        {"an element selected", kElement, false, false},
        {"two objects selected", kTwoObjects, false, false},
        {"a one-segment link", kOneSegmentLink, true, false},
        {"a segment inside a chain", kMiddleOfChain, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer page;
        CUMLEntity* a = add_element(page, "A", 0, 0, 100, 50);
        add_element(page, "B", 300, 0, 400, 150);
        CUMLLineSegment* single =
            add_segment(page, "one", 100, 10, 300, 10, {"A", LinkRight, 10}, {"B", LinkLeft, 10});
        single->SetStyle(CUMLLineSegment::StyleOpenArrowEnd);
        CUMLLineSegment* s1 = add_segment(page, "s1", 100, 25, 200, 25, {"A", LinkRight, 25}, {"s2", LinkStart});
        CUMLLineSegment* s2 = add_segment(page, "s2", 200, 25, 200, 125, {"s1", LinkEnd}, {"s3", LinkStart});
        CUMLLineSegment* s3 = add_segment(page, "s3", 200, 125, 300, 125, {"s2", LinkEnd}, {"B", LinkLeft, 125});
        s1->SetStyle(CUMLLineSegment::StyleFilledArrowStart);
        s2->SetStyle(CUMLLineSegment::StyleDotted);
        s3->SetStyle(CUMLLineSegment::StyleDiamondEnd | CUMLLineSegment::StyleDotted);
        switch (c.selection) {
        case kNothing:
            break;
        case kElement:
            a->Select(true);
            break;
        case kTwoObjects:
            single->Select(true);
            s2->Select(true);
            break;
        case kOneSegmentLink:
            single->Select(true);
            break;
        case kMiddleOfChain:
            s2->Select(true);
            break;
        }

        page.ReverseSelectedLink();

        EXPECT_EQ(single->GetLink(LinkStart), c.singleReversed ? "B" : "A");
        EXPECT_EQ(single->GetLink(LinkEnd), c.singleReversed ? "A" : "B");
        EXPECT_EQ(single->GetLinkType(LinkStart), c.singleReversed ? LinkLeft : LinkRight);
        EXPECT_EQ(single->GetLinkPosition(LinkStart), (qv::Point{c.singleReversed ? 300 : 100, 10}));
        EXPECT_EQ(single->GetStyle(), CUMLLineSegment::StyleOpenArrowEnd);
        const int firstStyle = CUMLLineSegment::StyleFilledArrowStart;
        const int lastStyle = CUMLLineSegment::StyleDiamondEnd | CUMLLineSegment::StyleDotted;
        EXPECT_EQ(s1->GetStyle(), c.chainStylesExchanged ? lastStyle : firstStyle);
        EXPECT_EQ(s3->GetStyle(), c.chainStylesExchanged ? firstStyle : lastStyle);
        EXPECT_EQ(s2->GetStyle(), CUMLLineSegment::StyleDotted);
        // The chain's links stay as they were.
        EXPECT_EQ(s1->GetLink(LinkStart), "A");
        EXPECT_EQ(s3->GetLink(LinkEnd), "B");
    }
}
