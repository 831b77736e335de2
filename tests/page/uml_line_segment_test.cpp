// Link segments: their line with the title as a sixteenth field, copy,
// axis-parallel geometry, hit test, link ends, reversing, decoration places
// and the HTML decorations, and drawing (rendered offscreen).

#include "page/uml_line_segment.h"

#include "canvas/entity_command.h"
#include "canvas/entity_hit_code.h"
#include "foundation/debug_assert.h"
#include "page/uml_entity_container.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "support/gui_application.h"
#include "support/image_ink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks a single straight link segment between UML elements: its saved record line, copying,
// axis-parallel geometry and hit tests, link ends and reversing, the spreading of styles along a
// chain of segments held by a page, the placement of decorations and their HTML, and drawing at
// different zooms. The segment helper builds a segment whose start is left/top and whose end is
// right/bottom exactly as given, and fill_every_field sets every record field. ChainPage owns two
// elements and two joined segments, so the page can walk the chain. The drawing fixture paints a
// segment onto a white image and judges the result by counting dark pixels in chosen areas.
std::unique_ptr<CUMLLineSegment> segment(int l, int t, int r, int b)
{
    // Nothing is normalised, so passing right smaller than left gives a segment that runs right to
    // left, which several tests rely on.
    auto s = std::make_unique<CUMLLineSegment>();
    s->SetLeft(l);
    s->SetTop(t);
    s->SetRight(r);
    s->SetBottom(b);
    return s;
}

// The values contain the record's separators (comma, semicolon, dollar, pipe, hash) and non-ASCII
// letters, so a round trip proves they are escaped and restored. Style 0x11 combines the open end
// arrow and dotted bits.
void fill_every_field(CUMLLineSegment& s)
{
    s.SetPackage("pkg, with; marks");
    s.SetStereotype("<<uses>>");
    s.SetLink(LinkStart, "Motor1");
    s.SetLink(LinkEnd, "Valve,2");
    s.SetLinkType(LinkStart, LinkRight);
    s.SetLinkType(LinkEnd, LinkTop);
    s.SetStyle(0x01 | 0x10);
    s.SetFontName("DejaVu Sans");
    s.SetFillColor(0x80FF00FF);
    s.SetStartLabel("1..*");
    s.SetEndLabel("end$label");
    s.SetLinkOffset(LinkStart, 3);
    s.SetLinkOffset(LinkEnd, -4);
    s.SetSecondStartLabel("dvě");
    s.SetSecondEndLabel("a|b#c");
    s.SetTitle("průtok; l/s");
    s.SetName("Seg1");
}

} // namespace

TEST(UmlLineSegment, ConstructionDefaults)
{
    // A default segment has no size limits (-1 in both directions), no style, no link types or
    // offsets, and an empty title and element kind.
    const CUMLLineSegment s;
    EXPECT_EQ(s.GetType(), "uml_line");
    EXPECT_EQ(s.GetMinimumSize(), (qv::Size{-1, -1}));
    EXPECT_EQ(s.GetMaximumSize(), (qv::Size{-1, -1}));
    EXPECT_EQ(s.GetStyle(), 0);
    EXPECT_EQ(s.GetLinkType(LinkStart), 0);
    EXPECT_EQ(s.GetLinkType(LinkEnd), 0);
    EXPECT_EQ(s.GetLinkOffset(LinkStart), 0);
    EXPECT_TRUE(s.GetTitle().empty());
    EXPECT_TRUE(s.GetElementKind().empty());
    EXPECT_EQ(s.GetPropertyDialogTemplate(), 111u);
}

// --- the line ---------------------------------------------------------------------

TEST(UmlLineSegmentRecord, EveryFieldAndTheTitleRoundTrip)
{
    auto s = segment(10, 20, 110, 20);
    fill_every_field(*s);
    const std::string line = s->GetString();
    // The canvas record, then a leading comma, sixteen fields and ";"; no item records.
    EXPECT_EQ(line.find("MEMITEM"), std::string::npos);
    // The segment's own part starts after the semicolon that closes the MISC record. Sixteen
    // fields after a leading comma make exactly sixteen commas, so the commas inside "pkg, with;
    // marks" and "Valve,2" must be written escaped, or the count would be higher.
    const std::string part = line.substr(line.find(';', line.find("MISC#")) + 1);
    EXPECT_EQ(part.front(), ',');
    EXPECT_EQ(part.back(), ';');
    EXPECT_EQ(std::count(part.begin(), part.end(), ','), 16);

    // Reading the line and writing it again must give the same text, so every field, the escaped
    // ones and the rectangle included, survives unchanged.
    auto back = CUMLLineSegment::CreateFromString(line);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetString(), line);
    EXPECT_EQ(back->GetPackage(), "pkg, with; marks");
    EXPECT_EQ(back->GetStereotype(), "<<uses>>");
    EXPECT_EQ(back->GetLink(LinkStart), "Motor1");
    EXPECT_EQ(back->GetLink(LinkEnd), "Valve,2");
    EXPECT_EQ(back->GetLinkType(LinkStart), LinkRight);
    EXPECT_EQ(back->GetLinkType(LinkEnd), LinkTop);
    EXPECT_EQ(back->GetStyle(), 0x11);
    EXPECT_EQ(back->GetFontName(), "DejaVu Sans");
    EXPECT_EQ(back->GetFillColor(), 0x80FF00FFu);
    EXPECT_EQ(back->GetStartLabel(), "1..*");
    EXPECT_EQ(back->GetEndLabel(), "end$label");
    EXPECT_EQ(back->GetLinkOffset(LinkStart), 3);
    EXPECT_EQ(back->GetLinkOffset(LinkEnd), -4);
    EXPECT_EQ(back->GetSecondStartLabel(), "dvě");
    EXPECT_EQ(back->GetSecondEndLabel(), "a|b#c");
    EXPECT_EQ(back->GetTitle(), "průtok; l/s");
    EXPECT_EQ(back->GetName(), "Seg1");
    EXPECT_EQ(back->GetRect(), (qv::Rect{10, 20, 110, 20}));
}

TEST(UmlLineSegmentRecord, OlderLinesAndShortLinesRead)
{
    // The canvas head stays fixed and only the part after MISC changes from case to case.
    const std::string head = "uml_line$VERSION#0,1;POSITION#1,0,5,40,5,;DEF#0,S,0;MISC#0,,;";
    struct Case {
        const char* what;
        std::string part;
        std::string startLink;
        int endType;
        std::string secondEndLabel;
        std::string title;
    };
    // The cases show how old or short lines fall back. A fifteen-field line gets an empty title,
    // missing fields keep their defaults, and an empty tail still yields a segment. Text where a
    // number is due reads as 0, as the end link type of the last case shows.
    const Case cases[] = {
        {"fifteen fields (no title)", ",p,st,A,B,2,1,0,Arial,16777215,s,e,0,0,s2,e2;", "A", 1, "e2", ""},
        {"sixteen fields", ",p,st,A,B,2,1,0,Arial,16777215,s,e,0,0,s2,e2,Flow;", "A", 1, "e2", "Flow"},
        {"fields missing", ",p,st,A;", "A", 0, "", ""},
        {"nothing after MISC", "", "", 0, "", ""},
        {"numbers not numbers", ",p,st,A,B,x,y,z,Arial,q,,,,,,;", "A", 0, "", ""},
    };
    for (const Case& c : cases) {
        auto s = CUMLLineSegment::CreateFromString(head + c.part);
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(s->GetLink(LinkStart), c.startLink) << c.what;
        EXPECT_EQ(s->GetLinkType(LinkEnd), c.endType) << c.what;
        EXPECT_EQ(s->GetSecondEndLabel(), c.secondEndLabel) << c.what;
        EXPECT_EQ(s->GetTitle(), c.title) << c.what;
    }
    // Another type, or a type differing in letter case, is refused.
    EXPECT_EQ(CUMLLineSegment::CreateFromString("uml_Line$VERSION#0,1;"), nullptr);
    // A record of another type, or an empty string, gives nullptr instead of a segment.
    EXPECT_EQ(CUMLLineSegment::CreateFromString("uml_label$VERSION#0,1;"), nullptr);
    EXPECT_EQ(CUMLLineSegment::CreateFromString(""), nullptr);
}

TEST(UmlLineSegmentRecord, CopyCarriesLabelsTitleAndLinks)
{
    auto s = segment(0, 0, 0, 50);
    fill_every_field(*s);
    // Clone returns a base pointer. The cast proves the copy is still a line segment, and equal
    // record lines prove that every field came along.
    auto clone = s->Clone();
    auto* copy = dynamic_cast<CUMLLineSegment*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetString(), s->GetString());
    EXPECT_EQ(copy->GetTitle(), "průtok; l/s");
    EXPECT_EQ(copy->GetStartLabel(), "1..*");
    EXPECT_EQ(copy->GetEndLabel(), "end$label");
    EXPECT_EQ(copy->GetSecondStartLabel(), "dvě");
    EXPECT_EQ(copy->GetSecondEndLabel(), "a|b#c");
    // The copy's source name is the original's name.
    EXPECT_EQ(copy->GetSourceName(), "Seg1");

    // From a widget only the widget base's part is taken.
    CUMLEntity element;
    element.SetName("E");
    CUMLLineSegment target;
    target.SetStartLabel("kept");
    // Copying from a plain entity takes its name but leaves the segment's own labels untouched.
    target.Copy(&element);
    EXPECT_EQ(target.GetStartLabel(), "kept");
    EXPECT_EQ(target.GetName(), "E");
}

// --- geometry -----------------------------------------------------------------------

TEST(UmlLineSegmentGeometry, SetRectKeepsTheSegmentAxisParallel)
{
    struct Case {
        const char* what;
        qv::Rect current;
        double l, t, r, b;
        qv::Rect want;
    };
    // For a horizontal segment, the current y stays whenever the new top and bottom differ. For
    // example, {0,10,50,10} given t 30 and b 10 stays at y 10, and only equal values move it.
    // Vertical segments treat x the same way, a point segment takes any rectangle, and right
    // smaller than left is kept as given.
    const Case cases[] = {
        {"a point takes any rectangle", {5, 5, 5, 5}, 5, 5, 40, 30, {5, 5, 40, 30}},
        {"horizontal, end dragged down", {0, 10, 50, 10}, 0, 10, 60, 25, {0, 10, 60, 10}},
        {"horizontal, start dragged down", {0, 10, 50, 10}, 0, 30, 50, 10, {0, 10, 50, 10}},
        {"horizontal, moved as a whole", {0, 10, 50, 10}, 5, 20, 55, 20, {5, 20, 55, 20}},
        {"vertical, end dragged right", {10, 0, 10, 50}, 10, 0, 30, 70, {10, 0, 10, 70}},
        {"vertical, start dragged right", {10, 0, 10, 50}, 25, 0, 10, 50, {10, 0, 10, 50}},
        {"vertical, moved as a whole", {10, 0, 10, 50}, 20, 5, 20, 55, {20, 5, 20, 55}},
        {"kept inverted", {50, 10, 0, 10}, 60, 10, -5, 12, {60, 10, -5, 10}},
    };
    for (const Case& c : cases) {
        auto s = segment(c.current.left, c.current.top, c.current.right, c.current.bottom);
        s->SetRect(c.l, c.t, c.r, c.b);
        EXPECT_EQ(s->GetRect(), c.want) << c.what << " (doubles)";

        // The integer-rectangle overload must give the same results as the double one.
        auto t = segment(c.current.left, c.current.top, c.current.right, c.current.bottom);
        t->SetRect(qv::Rect{static_cast<int>(c.l), static_cast<int>(c.t), static_cast<int>(c.r),
                            static_cast<int>(c.b)});
        EXPECT_EQ(t->GetRect(), c.want) << c.what << " (rectangle)";
    }
}

TEST(UmlLineSegmentGeometry, HitTestFollowsTheLine)
{
    auto s = segment(10, 20, 110, 20);
    struct Case {
        qv::Point point;
        int want;
    };
    // The line lies at y 20 from x 10 to 110. Points one pixel off still hit the body, but two off
    // miss. The end markers reach three pixels out, as (13,23) shows, while x 115, five beyond the
    // end, misses.
    const Case cases[] = {
        {{50, 20}, HitBody},  {{50, 21}, HitBody},      {{50, 19}, HitBody}, {{50, 22}, 0},
        {{50, 17}, 0},        {{10, 20}, HitTopLeft},   {{13, 23}, HitTopLeft},
        {{110, 20}, HitBottomRight},                    {{115, 20}, 0},      {{60, 60}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s->GetHitCode(c.point), c.want) << c.point.x << "," << c.point.y;

    // Rectangle selection counts a rectangle that covers only part of the line (x 40 to 60), but
    // not one whose top lies just below y 20.
    EXPECT_TRUE(s->BodyInRect({40, 10, 60, 30}));
    EXPECT_FALSE(s->BodyInRect({40, 21, 60, 30}));
    // The body and the end markers show the move-all cursor, while a middle-marker code gives no
    // cursor at all.
    EXPECT_EQ(s->GetCursor(HitBody), Qt::SizeAllCursor);
    EXPECT_EQ(s->GetCursor(HitBottomRight), Qt::SizeAllCursor);
    EXPECT_FALSE(s->GetCursor(HitTopMiddle).has_value());
}

TEST(UmlLineSegmentGeometry, DrawnRectangleIsHitAlongTheLineNotOverTheBox)
{
    // The canvas tests a point against the segment's rectangle as drawn:
    // normalised and shifted by the scroll position (here 5 across, 7 down).
    const qv::Point scroll{5, 7};
    struct Case {
        const char* what;
        qv::Rect segment; // start at left/top, end at right/bottom
        qv::Point page;   // the tested point on the page
        int want;
    };
    // The page point and the drawn rectangle shift by the same scroll, so both overloads must
    // agree. The right-to-left and rising-diagonal rows show that the answers follow the segment's
    // direction, which the normalised box has lost: (30,30) lies on the box's own diagonal yet
    // misses, and the start marker still answers at x 110.
    const Case cases[] = {
        {"on a horizontal line", {10, 20, 110, 20}, {50, 20}, HitBody},
        {"one beside a horizontal line", {10, 20, 110, 20}, {50, 21}, HitBody},
        {"two beside a horizontal line", {10, 20, 110, 20}, {50, 22}, 0},
        {"on a vertical line", {40, 10, 40, 90}, {40, 50}, HitBody},
        {"one beside a vertical line", {40, 10, 40, 90}, {39, 50}, HitBody},
        {"two beside a vertical line", {40, 10, 40, 90}, {42, 50}, 0},
        {"right to left: on the line", {110, 20, 10, 20}, {60, 20}, HitBody},
        {"right to left: start marker at the right", {110, 20, 10, 20}, {110, 20}, HitTopLeft},
        {"right to left: end marker at the left", {110, 20, 10, 20}, {10, 20}, HitBottomRight},
        {"the box's middle marker places are no markers", {10, 20, 110, 20}, {60, 23}, 0},
        {"on a diagonal", {10, 10, 110, 110}, {60, 60}, HitBody},
        {"in the box, off the diagonal", {10, 10, 110, 110}, {90, 30}, 0},
        {"on a rising diagonal", {10, 110, 110, 10}, {60, 60}, HitBody},
        {"in the box, on the other diagonal", {10, 110, 110, 10}, {30, 30}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = segment(c.segment.left, c.segment.top, c.segment.right, c.segment.bottom);
        qv::Rect drawn = c.segment.Normalized();
        drawn = {drawn.left - scroll.x, drawn.top - scroll.y, drawn.right - scroll.x, drawn.bottom - scroll.y};
        const qv::Point client{c.page.x - scroll.x, c.page.y - scroll.y};
        EXPECT_EQ(s->GetHitCode(client, drawn), c.want);
        EXPECT_EQ(s->GetHitCode(c.page), c.want) << "the same as on the page";
    }
}

TEST(UmlLineSegmentGeometry, LinkEndsAndTheirMarkers)
{
    auto s = segment(10, 20, 110, 20);
    // The start and end positions are the rectangle's corners. A side code such as LinkLeft has no
    // position and gives (-1,-1).
    EXPECT_EQ(s->GetLinkPosition(LinkStart), (qv::Point{10, 20}));
    EXPECT_EQ(s->GetLinkPosition(LinkEnd), (qv::Point{110, 20}));
    EXPECT_EQ(s->GetLinkPosition(LinkLeft), (qv::Point{-1, -1}));
    // A point within a few pixels of an end returns that end's code, and a point in the middle of
    // the line returns 0.
    EXPECT_EQ(s->GetLinkCode({12, 22}), LinkStart);
    EXPECT_EQ(s->GetLinkCode({108, 17}), LinkEnd);
    EXPECT_EQ(s->GetLinkCode({60, 20}), 0);
    // A point segment: the end's test wins.
    auto p = segment(5, 5, 5, 5);
    EXPECT_EQ(p->GetLinkCode({5, 5}), LinkEnd);

    // Other end values store nothing and read nothing.
    s->SetLink(8, "x");
    s->SetLinkType(8, 4);
    // Only LinkStart and LinkEnd take link names and types. Code 8 is ignored, and nothing spills
    // into the start.
    EXPECT_TRUE(s->GetLink(8).empty());
    EXPECT_EQ(s->GetLinkType(8), 0);
    EXPECT_TRUE(s->GetLink(LinkStart).empty());
    s->SetLinkOffset(99, 7); // anything but the start is the end
    // Reading follows the same rule, so code 0 returns the end's offset of 7.
    EXPECT_EQ(s->GetLinkOffset(LinkEnd), 7);
    EXPECT_EQ(s->GetLinkOffset(0), 7);
}

TEST(UmlLineSegmentGeometry, SingleSegmentAndDirection)
{
    struct Case {
        int startType, endType;
        bool single;
    };
    // Each row pairs a start and an end link type with whether the segment counts as single. Since
    // 17 is 16 | 1, the last row shows that 17 counts as single where 16 alone does not.
    const Case cases[] = {{1, 2, true}, {4, 8, true}, {0, 2, false}, {16, 2, false}, {32, 16, false}, {17, 2, true}};
    for (const Case& c : cases) {
        CUMLLineSegment s;
        s.SetLinkType(LinkStart, c.startType);
        s.SetLinkType(LinkEnd, c.endType);
        EXPECT_EQ(s.IsSingleSegment(), c.single) << c.startType << "/" << c.endType;
    }
    // A segment counts as horizontal when its top equals its bottom, so a vertical segment gives
    // false.
    EXPECT_TRUE(segment(0, 5, 10, 5)->IsHorizontal());
    EXPECT_FALSE(segment(5, 0, 5, 10)->IsHorizontal());
}

TEST(UmlLineSegmentGeometry, ReversingTwiceRestoresTheSegment)
{
    auto s = segment(10, 20, 110, 20);
    fill_every_field(*s);
    const std::string before = s->GetString();
    // Reverse swaps the rectangle's corners and exchanges link names, types and offsets between
    // the two ends. Reversing a second time must restore the whole record line, labels included.
    s->Reverse();
    EXPECT_EQ(s->GetRect(), (qv::Rect{110, 20, 10, 20}));
    EXPECT_EQ(s->GetLink(LinkStart), "Valve,2");
    EXPECT_EQ(s->GetLinkType(LinkStart), LinkTop);
    EXPECT_EQ(s->GetLinkOffset(LinkStart), -4);
    EXPECT_EQ(s->GetLink(LinkEnd), "Motor1");
    s->Reverse();
    EXPECT_EQ(s->GetString(), before);

    auto v = segment(10, 0, 10, 40);
    v->Reverse();
    EXPECT_EQ(v->GetRect(), (qv::Rect{10, 40, 10, 0}));
}

TEST(UmlLineSegmentStyle, WithoutAPageTheChainIsThisSegment)
{
    // Without a page there is no chain to walk, so the link-style calls act on this segment alone.
    // Set replaces, add ORs, and remove clears bits: 0x11 | 0x02 gives 0x13, and removing 0x10
    // leaves 0x03.
    CUMLLineSegment s;
    s.SetLinkStyle(0x01 | 0x10);
    EXPECT_EQ(s.GetStyle(), 0x11);
    s.AddLinkStyle(0x02);
    EXPECT_EQ(s.GetStyle(), 0x13);
    s.RemoveLinkStyle(0x10);
    EXPECT_EQ(s.GetStyle(), 0x03);
    EXPECT_EQ(s.GetLinkStyle(), 0x03);
    s.SetLinkStyle(0x20);
    EXPECT_EQ(s.GetStyle(), 0x20);
}

namespace {

// A page with elements A and B joined by the chain S1 -> S2.
struct ChainPage {
    // The page owns the elements and both segments. s1 and s2 are taken before the move and stay
    // valid only as long as page lives.
    CUMLEntityContainer page;
    CUMLLineSegment* s1 = nullptr;
    CUMLLineSegment* s2 = nullptr;

    ChainPage()
    {
        for (const char* name : {"A", "B"}) {
            auto e = std::make_unique<CUMLEntity>();
            e->SetName(name);
            page.Add(std::move(e));
        }
        // S1 runs right from A's right side to (80,20) and ends at S2's start. S2 runs down from
        // there to B's top, so the links recorded on both sides agree.
        auto first = segment(40, 20, 80, 20);
        first->SetName("S1");
        first->SetLink(LinkStart, "A");
        first->SetLinkType(LinkStart, LinkRight);
        first->SetLink(LinkEnd, "S2");
        first->SetLinkType(LinkEnd, LinkStart);
        auto second = segment(80, 20, 80, 60);
        second->SetName("S2");
        second->SetLink(LinkStart, "S1");
        second->SetLinkType(LinkStart, LinkEnd);
        second->SetLink(LinkEnd, "B");
        second->SetLinkType(LinkEnd, LinkTop);
        s1 = first.get();
        s2 = second.get();
        page.Add(std::move(first));
        page.Add(std::move(second));
    }
};

} // namespace

TEST(UmlLineSegmentStyle, ChainStylesGoToTheFirstTheLastOrEverySegment)
{
    struct Case {
        const char* what;
        int add;
        int first, last;
    };
    // Each bit is added through the last segment. Start decorations still land on the first
    // segment, end decorations on the last, and line styles (dotted, hidden) on both. Reading the
    // link style from S1 returns the added bit, and removing it through S1 clears it everywhere.
    const Case cases[] = {
        {"filled start arrow: first", 0x02, 0x02, 0},
        {"open end arrow: last", 0x01, 0, 0x01},
        {"circle: last", 0x04, 0, 0x04},
        {"diamond: last", 0x08, 0, 0x08},
        {"dotted: every", 0x10, 0x10, 0x10},
        {"hidden: every", 0x20, 0x20, 0x20},
    };
    for (const Case& c : cases) {
        ChainPage chain;
        ASSERT_EQ(chain.page.GetNextSegment(chain.s1), chain.s2) << "the page walks the chain";
        chain.s2->AddLinkStyle(c.add);
        EXPECT_EQ(chain.s1->GetStyle(), c.first) << c.what;
        EXPECT_EQ(chain.s2->GetStyle(), c.last) << c.what;
        EXPECT_EQ(chain.s1->GetLinkStyle(), c.add) << c.what;
        chain.s1->RemoveLinkStyle(c.add);
        EXPECT_EQ(chain.s1->GetStyle(), 0) << c.what;
        EXPECT_EQ(chain.s2->GetStyle(), 0) << c.what;
    }

    ChainPage chain;
    chain.s1->SetStyle(0x10);
    chain.s2->SetStyle(0x08);
    // SetLinkStyle replaces the style of the whole chain: S1's dotted bit and S2's diamond are
    // dropped, and the open end arrow goes to S2, the last segment.
    chain.s1->SetLinkStyle(0x01);
    EXPECT_EQ(chain.s1->GetStyle(), 0);
    EXPECT_EQ(chain.s2->GetStyle(), 0x01);
}

TEST(UmlLineSegmentStyle, ChainsRunningInACircleEnd)
{
    ChainPage chain;
    // A damaged file: the last segment leads back to the first.
    chain.s2->SetLink(LinkEnd, "S1");
    chain.s2->SetLinkType(LinkEnd, LinkStart);
    chain.s1->SetLink(LinkStart, "S2");
    chain.s1->SetLinkType(LinkStart, LinkEnd);
    // Setting a style must still return even though each segment leads to the other. The dotted
    // bit lands on the chain, and no other bit appears.
    chain.s1->SetLinkStyle(0x10);
    EXPECT_EQ(chain.s1->GetStyle() | chain.s2->GetStyle(), 0x10);
}

TEST(UmlLineSegmentCommands, ReverseCommandGoesToThePage)
{
    CUMLEntityContainer page;
    auto owned = segment(10, 20, 110, 20);
    CUMLLineSegment* s = owned.get();
    s->SetLink(LinkStart, "A");
    s->SetLinkType(LinkStart, LinkRight);
    s->SetLink(LinkEnd, "B");
    s->SetLinkType(LinkEnd, LinkLeft);
    page.Add(std::move(owned));
    // Sent while the segment is page-owned and selected, the reverse command swaps the links and
    // the corners just as Reverse does.
    s->Select(true);
    EXPECT_TRUE(s->DoMessage(CUMLLineSegment::kCommandReverseLink, nullptr, nullptr));
    EXPECT_EQ(s->GetLink(LinkStart), "B");
    EXPECT_EQ(s->GetRect(), (qv::Rect{110, 20, 10, 20}));

    // Without a page the command is taken and nothing happens; other commands
    // go to the canvas object.
    CUMLLineSegment alone;
    alone.SetLink(LinkStart, "A");
    EXPECT_TRUE(alone.DoMessage(CUMLLineSegment::kCommandReverseLink, nullptr, nullptr));
    EXPECT_EQ(alone.GetLink(LinkStart), "A");
    // A command the segment does not handle returns false.
    EXPECT_FALSE(alone.DoMessage(CommandCopy, nullptr, nullptr));
    const std::vector<qv::PopupMenuItem> popup{{197, 0}, {0, 0}, {CommandProperties, 22115}};
    EXPECT_EQ(alone.GetPopupMenuItems(), popup) << "reverse link, a separator, properties";
}

// --- decorations --------------------------------------------------------------------

TEST(UmlLineSegmentDecorations, PositionFollowsTheAttachedEnd)
{
    struct Case {
        const char* what;
        qv::Rect r;
        int startType, endType, end;
        qv::Size size;
        qv::Point want;
    };
    // Each position is the decoration box's top-left corner. For example, the end of a
    // left-to-right line gives x = 110 - 16 = 94 and y = 20 - 16/2 = 12, while a 9-high box gives
    // y = 20 - 4 = 16 by integer division. On vertical lines the size is turned, so 17 x 9 at the
    // lower end gives y = 100 - 17 = 83 and x = 30 - 4 = 26. When only the opposite end is
    // attached, the decoration moves there; an end type of 16 does not count as attached.
    const Case cases[] = {
        {"horizontal, end, left to right", {10, 20, 110, 20}, 0, 0, LinkEnd, {16, 16}, {94, 12}},
        {"horizontal, end, right to left", {110, 20, 10, 20}, 0, 0, LinkEnd, {16, 16}, {10, 12}},
        {"horizontal, start, left to right", {10, 20, 110, 20}, 0, 0, LinkStart, {17, 9}, {10, 16}},
        {"horizontal, start, right to left", {110, 20, 10, 20}, 0, 0, LinkStart, {17, 9}, {93, 16}},
        {"end free, start attached: at the start", {10, 20, 110, 20}, 2, 0, LinkEnd, {16, 16}, {10, 12}},
        {"start free, end attached: at the end", {10, 20, 110, 20}, 0, 1, LinkStart, {17, 9}, {93, 16}},
        {"end joined to a segment counts as free", {10, 20, 110, 20}, 2, 16, LinkEnd, {16, 16}, {10, 12}},
        {"vertical, end, downwards", {30, 0, 30, 100}, 0, 0, LinkEnd, {17, 9}, {26, 83}},
        {"vertical, end, upwards", {30, 100, 30, 0}, 0, 0, LinkEnd, {17, 9}, {26, 0}},
        {"vertical, start, downwards", {30, 0, 30, 100}, 0, 0, LinkStart, {16, 16}, {22, 0}},
        {"vertical, start, upwards", {30, 100, 30, 0}, 0, 0, LinkStart, {16, 16}, {22, 84}},
    };
    for (const Case& c : cases) {
        auto s = segment(c.r.left, c.r.top, c.r.right, c.r.bottom);
        s->SetLinkType(LinkStart, c.startType);
        s->SetLinkType(LinkEnd, c.endType);
        EXPECT_EQ(s->GetDecorationPosition(c.end, c.size), c.want) << c.what;
    }
}

TEST(UmlLineSegmentDecorations, HtmlElementsNameTheirImageAndBox)
{
    // Builds the absolutely positioned div with a non-repeating background image that each
    // decoration's HTML must match exactly.
    const auto div = [](int l, int t, int w, int h, const char* image) {
        return "<div style='position:absolute;left:" + std::to_string(l) + ";top:" + std::to_string(t) +
               ";width:" + std::to_string(w) + ";height:" + std::to_string(h) + ";background-image:url(\"" +
               image + "\");background-repeat:no-repeat;'>&nbsp;</div>";
    };
    auto right = segment(10, 20, 110, 20);
    // The boxes match GetDecorationPosition: a 17 x 9 arrow at the end of x 10..110 starts at x
    // 93, y 16. The image name changes with the direction of travel.
    EXPECT_EQ(right->GetEndArrowHtml(), div(93, 16, 17, 9, "images/rarrow.gif"));
    EXPECT_EQ(right->GetStartArrowHtml(), div(10, 16, 17, 9, "images/lfarrow.gif"));
    EXPECT_EQ(right->GetEndCircleHtml(), div(94, 12, 16, 16, "images/partof.gif"));
    EXPECT_EQ(right->GetEndDiamondHtml(), div(94, 16, 16, 9, "images/lrdiamond.gif"));

    auto left = segment(110, 20, 10, 20);
    EXPECT_EQ(left->GetEndArrowHtml(), div(10, 16, 17, 9, "images/larrow.gif"));
    EXPECT_EQ(left->GetStartArrowHtml(), div(93, 16, 17, 9, "images/rfarrow.gif"));

    auto down = segment(30, 0, 30, 100);
    // Vertical boxes are 9 wide and 17 high, turned with the line, so the down arrow starts at y
    // 100 - 17 = 83 and the 16-long diamond at y 84.
    EXPECT_EQ(down->GetEndArrowHtml(), div(26, 83, 9, 17, "images/darrow.gif"));
    EXPECT_EQ(down->GetStartArrowHtml(), div(26, 0, 9, 17, "images/ufarrow.gif"));
    EXPECT_EQ(down->GetEndDiamondHtml(), div(26, 84, 9, 16, "images/uddiamond.gif"));

    auto up = segment(30, 100, 30, 0);
    EXPECT_EQ(up->GetEndArrowHtml(), div(26, 0, 9, 17, "images/uarrow.gif"));
    EXPECT_EQ(up->GetStartArrowHtml(), div(26, 83, 9, 17, "images/dfarrow.gif"));
}

// --- drawing ------------------------------------------------------------------------

namespace {

// Pixels of a Format_RGB32 image read back with full alpha, so these opaque values compare
// directly with pixel().
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;

class UmlLineSegmentDrawing : public ::testing::Test {
protected:
    // Painting text and fonts on a QImage needs a QGuiApplication, which is created once for the
    // whole suite.
    static void SetUpTestSuite()
    {
        qv_test::ensure_gui_application();
    }

    // Paints onto a fresh white image with no scroll offset. The zoom scales page units to pixels.
    static QImage draw(CUMLLineSegment& s, double zoom = 1.0, int w = 160, int h = 120)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(kWhite);
        QPainter p(&img);
        s.DrawObject(&p, zoom);
        return img;
    }

    // Counts pixels darker than mid-grey within the area, clipped to the image. Like QRect, the
    // area includes its right and bottom coordinates.
    static int dark_in(const QImage& img, const QRect& area)
    {
        int n = 0;
        for (int y = std::max(0, area.top()); y <= std::min(img.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(img.width() - 1, area.right()); ++x)
                n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(UmlLineSegmentDrawing, LineDottedOrHidden)
{
    auto solid = segment(10, 50, 150, 50);
    QImage a = draw(*solid);
    EXPECT_EQ(a.pixel(80, 50), kBlack);
    // A solid one-pixel line inks every one of the 100 pixels from x 20 to 119 on y 50.
    EXPECT_EQ(dark_in(a, QRect(20, 50, 100, 1)), 100);

    auto dotted = segment(10, 50, 150, 50);
    dotted->SetStyle(0x10);
    QImage b = draw(*dotted);
    // Dots ink some of the same pixels, but far from all of them.
    const int dots = dark_in(b, QRect(20, 50, 100, 1));
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 80);

    // Hidden: no line, but labels and decorations still show.
    auto hidden = segment(10, 50, 150, 50);
    hidden->SetStyle(0x20 | 0x01);
    hidden->SetStartLabel("HH");
    QImage c = draw(*hidden);
    // The middle of the hidden line stays white.
    EXPECT_EQ(dark_in(c, QRect(40, 50, 60, 1)), 0);
    EXPECT_GT(dark_in(c, QRect(10, 30, 40, 20)), 0);   // the label above the start
    EXPECT_GT(dark_in(c, QRect(130, 45, 20, 11)), 0);  // the arrowhead's outline at the end
}

TEST_F(UmlLineSegmentDrawing, EndDecorationSitsAtTheEndOrAtTheAttachedStart)
{
    struct Case {
        const char* what;
        int startType, endType;
        bool atEnd;
    };
    const Case cases[] = {
        {"both free", 0, 0, true},
        {"only the start attached", 2, 0, false},
        {"only the end attached", 0, 1, true},
        {"both attached", 2, 1, true},
    };
    for (const Case& c : cases) {
        // The line runs from x 20 to 140 at y 60, and the two counting areas lie just inside each
        // end.
        auto s = segment(20, 60, 140, 60);
        s->SetStyle(0x08); // filled diamond
        s->SetLinkType(LinkStart, c.startType);
        s->SetLinkType(LinkEnd, c.endType);
        QImage img = draw(*s);
        // The diamond is 16 x 8 on the line, from the decoration point towards the other end.
        const int nearEnd = dark_in(img, QRect(125, 57, 14, 7));
        const int nearStart = dark_in(img, QRect(21, 57, 14, 7));
        // A drawn diamond inks over 40 pixels in its area. The other end must stay under 20, which
        // leaves room for the line's own pixels.
        if (c.atEnd) {
            EXPECT_GT(nearEnd, 40) << c.what;
            EXPECT_LT(nearStart, 20) << c.what;
        } else {
            EXPECT_GT(nearStart, 40) << c.what;
            EXPECT_LT(nearEnd, 20) << c.what;
        }
    }
}

TEST_F(UmlLineSegmentDrawing, DecorationsScaleWithTheZoom)
{
    auto s = segment(10, 30, 70, 30);
    s->SetStyle(0x04); // circle with a cross at the end, 16 x 16 page units
    QImage one = draw(*s, 1.0);
    QImage two = draw(*s, 2.0);
    // Zoom 1: the circle spans x 54..70 around y 30; zoom 2: x 108..140 around y 60.
    EXPECT_GT(dark_in(one, QRect(54, 22, 17, 17)), 20);
    EXPECT_GT(dark_in(two, QRect(108, 44, 33, 33)), 40);
    // At zoom 2 nothing inks in the top rows, because the line and the circle lie at y 44 or
    // lower.
    EXPECT_EQ(dark_in(two, QRect(54, 0, 40, 20)), 0);
}

TEST_F(UmlLineSegmentDrawing, CircleStaysInsideItsSixteenBySixteenBox)
{
    // The line hidden, so only the circle and its cross ink. Its box lies on
    // the line against the end point (x 54 to 70 around y 30) and, like every
    // box, leaves out its right and bottom edge.
    struct Case {
        double zoom;
        QRect ink;
    };
    // At zoom 2 the box doubles to x 108..139 and y 44..75, again leaving out its right and bottom
    // edges.
    const Case cases[] = {{1.0, QRect(54, 22, 16, 16)}, {2.0, QRect(108, 44, 32, 32)}};
    for (const Case& c : cases) {
        auto s = segment(10, 30, 70, 30);
        s->SetStyle(0x20 | 0x04);
        EXPECT_EQ(qv_test::ink_box(draw(*s, c.zoom), kWhite), c.ink) << c.zoom;
    }
}

TEST_F(UmlLineSegmentDrawing, TitleAndLabelsOfAVerticalSegmentSitBesideIt)
{
    // The line runs vertically at x 80 from y 10 to 110.
    auto s = segment(80, 10, 80, 110);
    s->SetTitle("TT");
    s->SetSecondStartLabel("RR");
    QImage img = draw(*s);
    // The title right-aligned left of the line, the second label right of it.
    EXPECT_GT(dark_in(img, QRect(40, 40, 36, 40)), 0);
    EXPECT_GT(dark_in(img, QRect(84, 10, 40, 16)), 0);
    // The area right of the line's lower part stays empty, so no other label lands there.
    EXPECT_EQ(dark_in(img, QRect(84, 60, 70, 50)), 0);
}

TEST_F(UmlLineSegmentDrawing, LabelsDrawInTheFamilyOfTheirFaceAtAnEmOfTwelve)
{
    const auto drawn = [](const char* face) {
        auto s = segment(10, 60, 150, 60);
        s->SetFontName(face);
        s->SetTitle("Hg 12");
        s->SetStartLabel("1..*");
        s->SetSecondEndLabel("HHH");
        return draw(*s);
    };
    // Face names that map to Arial's family draw exactly the same pixels as Arial, while a serif
    // face draws differently.
    const QImage arial = drawn("Arial");
    EXPECT_EQ(drawn("ArialCE"), arial);
    EXPECT_EQ(drawn("Dialog"), arial);
    EXPECT_NE(drawn("Times New Roman"), arial);
    // The second end label below the line's end: capitals of a 12-pixel em
    // are 9 pixels high.
    const QRect caps = qv_test::ink_box(arial.copy(QRect(100, 62, 60, 30)), kWhite);
    EXPECT_EQ(caps.height(), 9);
}

TEST_F(UmlLineSegmentDrawing, SelectionMarkersOnlyAtTheEnds)
{
    auto s = segment(20, 60, 140, 60);
    s->Select(true);
    QImage img = draw(*s);
    // Each end marker is a filled 8 x 8 square centred on its end point (x 16..23 around x 20), so
    // all 64 of its pixels are dark.
    EXPECT_EQ(dark_in(img, QRect(16, 56, 8, 8)), 64);
    EXPECT_EQ(dark_in(img, QRect(136, 56, 8, 8)), 64);
    EXPECT_EQ(dark_in(img, QRect(76, 52, 8, 7)), 0); // no middle marker
}
