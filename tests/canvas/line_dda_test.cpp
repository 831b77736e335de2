// The line walk behind the line hit tests.

#include "canvas/line_dda.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects the points LineDda::ForEach hands out, in the order it visits them, so that a whole
// walk can be compared at once.
std::vector<qv::Point> walk(qv::Point from, qv::Point to)
{
    std::vector<qv::Point> points;
    qv::LineDda(from, to).ForEach([&](int x, int y) { points.push_back({x, y}); });
    return points;
}

} // namespace

TEST(LineDda, LeavesOutTheEndPoint)
{
    using P = std::vector<qv::Point>;
    EXPECT_EQ(walk({0, 0}, {3, 0}), (P{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(walk({3, 0}, {0, 0}), (P{{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(walk({0, 0}, {0, -2}), (P{{0, 0}, {0, -1}}));
    EXPECT_EQ(walk({0, 0}, {2, 2}), (P{{0, 0}, {1, 1}}));
    EXPECT_EQ(walk({5, 5}, {5, 5}), P{});
    // Here x is the longer axis, so there are four steps. Along them y goes 0, 1, 1, 2, and the
    // walk stops before {4, 2}. Equal ends, as in the case above, give no points at all.
    EXPECT_EQ(walk({0, 0}, {4, 2}), (P{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
}

// The ends mix signs and both major axes. Each walk must start at its first end and step exactly
// one unit along one axis and at most one along the other. It must stop one step short of the
// second end.
TEST(LineDda, EveryStepMovesOneUnitAlongTheLongerAxis)
{
    const qv::Point ends[][2] = {{{0, 0}, {17, 5}}, {{3, -4}, {-9, 20}}, {{-7, 2}, {6, -3}}, {{0, 0}, {-1, 30}}};
    for (const auto& e : ends) {
        const auto points = walk(e[0], e[1]);
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points.front(), e[0]);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const int dx = std::abs(points[i].x - points[i - 1].x);
            const int dy = std::abs(points[i].y - points[i - 1].y);
            EXPECT_EQ(std::max(dx, dy), 1);
            EXPECT_LE(std::min(dx, dy), 1);
        }
        const qv::Point last = points.back();
        EXPECT_LE(std::abs(last.x - e[1].x), 1);
        EXPECT_LE(std::abs(last.y - e[1].y), 1);
        EXPECT_NE(last, e[1]);
    }
}

TEST(LineDda, NearAndThroughAgreeWithTheWalk)
{
    // The shortcuts must give what walking every point gives.
    const qv::Point ends[][2] = {{{0, 0}, {17, 5}}, {{3, -4}, {-9, 20}}, {{10, 10}, {10, 10}}, {{0, 0}, {-12, 0}}};
    // The one-point line gives an empty walk, so every answer for it must be false. The last
    // rectangle is inverted, so the shortcut is held to whatever PtInRect says of it.
    const qv::Rect rects[] = {{0, 0, 5, 5}, {-3, 2, 1, 9}, {10, 10, 11, 11}, {5, 1, 8, 2}, {-12, -1, -11, 1}, {4, 4, 2, 2}};
    for (const auto& e : ends) {
        const qv::LineDda dda(e[0], e[1]);
        const auto points = walk(e[0], e[1]);
        // This grid reaches at least two units beyond every walked point, so a wrong answer just
        // outside a line would still show.
        for (int x = -15; x <= 20; ++x) {
            for (int y = -8; y <= 22; ++y) {
                bool near = false;
                for (const qv::Point& p : points)
                    near = near || (std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1);
                // Near means some walked point lies within 1 on both axes of the point asked
                // about.
                ASSERT_EQ(dda.PassesNear({x, y}, 1), near) << x << "," << y;
            }
        }
        for (const qv::Rect& r : rects) {
            bool through = false;
            for (const qv::Point& p : points)
                through = through || r.PtInRect(p);
            EXPECT_EQ(dda.PassesThrough(r), through) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        }
    }
}
