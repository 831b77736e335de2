// The straight line: its direction, hit test along the line, end markers,
// rubber-band test and record.

#include "canvas/diagram_line.h"
#include "canvas/diagram_entity_container.h"

#include <gtest/gtest.h>

namespace {

// Builds a heap line whose first corner is (x1, y1) and second is (x2, y2); the order matters
// because a line keeps its corners as given, so line(14, 10, 10, 10) starts on the right.
std::unique_ptr<CDiagramLine> line(int x1, int y1, int x2, int y2)
{
    auto l = std::make_unique<CDiagramLine>();
    l->SetRect(x1, y1, x2, y2);
    return l;
}

} // namespace

TEST(DiagramLine, NewLineAndRecord)
{
    CDiagramLine l;
    EXPECT_EQ(l.GetType(), "line");
    EXPECT_EQ(l.GetMinimumSize(), (qv::Size{-1, -1}));
    EXPECT_EQ(l.GetMaximumSize(), (qv::Size{-1, -1}));
    EXPECT_EQ(l.GetString(), "line$VERSION#0,1;POSITION#1,0,0,0,0,;DEF#0,,0;MISC#0,,;");

    auto read = CDiagramLine::CreateFromString("line$POSITION#1,100,100,10,10,;");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetRect(), (qv::Rect{100, 100, 10, 10}));
    // The type before the dollar sign must be "line"; a record of another type gives nullptr
    // instead of a line.
    EXPECT_EQ(CDiagramLine::CreateFromString("basic$POSITION#1,1,2,3,4,;"), nullptr);

    std::unique_ptr<CDiagramEntity> clone = read->Clone();
    ASSERT_NE(dynamic_cast<CDiagramLine*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetRect(), (qv::Rect{100, 100, 10, 10}));
}

TEST(DiagramLine, KeepsItsDirection)
{
    CDiagramLine l;
    // Right below left and bottom above top survive SetRect, which lets the line keep its
    // direction; the zero-length line below also stays, since the minimum size is -1, -1.
    l.SetRect(qv::Rect{100, 100, 10, 10});
    EXPECT_EQ(l.GetRect(), (qv::Rect{100, 100, 10, 10}));
    l.SetRect(5.0, 6.0, 5.0, 6.0);
    EXPECT_EQ(l.GetRect(), (qv::Rect{5, 6, 5, 6})) << "no minimum size";
    l.MoveRect(1, 1);
    EXPECT_EQ(l.GetRect(), (qv::Rect{6, 7, 6, 7}));
}

TEST(DiagramLine, HitAlongTheLine)
{
    auto diagonal = line(0, 0, 100, 100);
    auto flat = line(0, 50, 200, 50);
    auto steep = line(20, 0, 30, 200);
    struct Case {
        const CDiagramLine* l;
        qv::Point p;
        int code;
    };
    // The flat line at y = 50 takes points one pixel off and rejects two off; two pixels past
    // either end give that end's marker, ten past give nothing. On the diagonal, the box corners
    // (0, 100) and (100, 0) lie inside the bounding rectangle yet miss. The steep line crosses y =
    // 100 at x = 25, so it takes 24 but not 22.
    const Case cases[] = {
        {flat.get(), {100, 51}, HitBody},
        {flat.get(), {100, 49}, HitBody},
        {flat.get(), {100, 52}, HitNone},
        {flat.get(), {100, 48}, HitNone},
        {flat.get(), {-2, 50}, HitTopLeft},
        {flat.get(), {202, 50}, HitBottomRight},
        {flat.get(), {210, 50}, HitNone},
        {diagonal.get(), {50, 51}, HitBody},
        {diagonal.get(), {51, 50}, HitBody},
        {diagonal.get(), {48, 52}, HitNone},
        {diagonal.get(), {52, 48}, HitNone},
        {diagonal.get(), {0, 100}, HitNone} /* box corner away from the line */,
        {diagonal.get(), {100, 0}, HitNone},
        {steep.get(), {25, 100}, HitBody},
        {steep.get(), {24, 100}, HitBody},
        {steep.get(), {22, 100}, HitNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.l->GetHitCode(c.p), c.code) << c.p.x << "," << c.p.y;
}

TEST(DiagramLine, OnAShortLineTheEndMarkerWins)
{
    auto l = line(10, 10, 14, 10);
    EXPECT_EQ(l->GetHitCode({12, 10}), HitBottomRight);
    EXPECT_EQ(l->GetHitCode({7, 10}), HitTopLeft);
    // Reversed, the end is on the left.
    auto r = line(14, 10, 10, 10);
    EXPECT_EQ(r->GetHitCode({12, 10}), HitBottomRight);
    EXPECT_EQ(r->GetHitCode({17, 10}), HitTopLeft);
}

TEST(DiagramLine, RubberBandMustCoverAPointOfTheLine)
{
    auto l = line(0, 0, 100, 100);
    EXPECT_FALSE(l->BodyInRect({80, 0, 100, 20})) << "only the box corner away from the line";
    EXPECT_TRUE(l->BodyInRect({40, 40, 60, 60}));
    EXPECT_TRUE(l->BodyInRect({50, 0, 51, 100}));
    // The rectangle's right and bottom are exclusive, so it holds only 100, 100, the line's end
    // point, which the body leaves out as drawing does; from 99, 99 it holds one body pixel.
    EXPECT_FALSE(l->BodyInRect({100, 100, 120, 120})) << "the end point is left out";
    EXPECT_TRUE(l->BodyInRect({99, 99, 120, 120}));
    EXPECT_FALSE(l->BodyInRect({60, 60, 40, 40})) << "the rectangle is taken as it is";
    // The plain object's box test would take the corner.
    CDiagramEntity box;
    box.SetRect(0, 0, 100, 100);
    EXPECT_TRUE(box.BodyInRect({80, 0, 100, 20}));
}

TEST(DiagramLine, CursorsAndMarkers)
{
    CDiagramLine l;
    // Only the body and the two end markers move a line; the other six marker codes and HitNone
    // give no cursor.
    for (int code : {HitBody, HitTopLeft, HitBottomRight})
        EXPECT_EQ(l.GetCursor(code), Qt::SizeAllCursor) << code;
    for (int code : {HitNone, HitTopMiddle, HitTopRight, HitBottomLeft, HitBottomMiddle, HitLeftMiddle, HitRightMiddle})
        EXPECT_EQ(l.GetCursor(code), std::nullopt) << code;
}

TEST(DiagramLine, CallbacksOfTheLineWalk)
{
    // Each callback gets one point of the walk and sets hit when that point counts: 12, 10 is two
    // pixels from 10, 10 and misses, while 11, 9 is one pixel off diagonally and hits.
    CDiagramLine::LineHitData hit{{10, 10}, false};
    CDiagramLine::LineHitProc(12, 10, hit);
    EXPECT_FALSE(hit.hit);
    CDiagramLine::LineHitProc(11, 9, hit);
    EXPECT_TRUE(hit.hit);

    CDiagramLine::LineInRectData in{{0, 0, 10, 10}, false};
    // 10, 5 lies on the exclusive right edge of 0, 0, 10, 10, so it is outside; 0, 9 is inside.
    CDiagramLine::LineInRectProc(10, 5, in);
    EXPECT_FALSE(in.hit);
    CDiagramLine::LineInRectProc(0, 9, in);
    EXPECT_TRUE(in.hit);
}

TEST(DiagramLine, LongLinesAreTestedWithoutWalkingThem)
{
    // A pixel walk along this line would take 200,000,000 steps, yet an answer is expected: near x
    // = 3 the line is at about y = 0.5, so 3, 0 hits and 3, 3 misses.
    auto l = line(-100000000, 0, 100000000, 1);
    EXPECT_EQ(l->GetHitCode({3, 0}), HitBody);
    EXPECT_EQ(l->GetHitCode({3, 3}), HitNone);
    EXPECT_TRUE(l->BodyInRect({-5, -5, 5, 5}));
}
