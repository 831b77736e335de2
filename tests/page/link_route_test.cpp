// The way a link drawn by keys takes between two elements: one straight leg
// where they lie side by side or one above the other, two legs where they lie
// diagonally apart, none where they overlap or touch; the legs join end to
// start, run along an axis, leave and enter by the sides that face, and cross
// neither element.

#include "page/link_route.h"
#include "page/uml_entity.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

using qv::Rect;

struct LinkRouteCase {
    const char* what;
    Rect from;
    Rect to;
    // Expected legs (empty: no route) and sides.
    std::vector<Rect> legs;
    int startSide;
    int endSide;
};

const Rect kRouteFrom{100, 100, 200, 150};

const LinkRouteCase kLinkRouteCases[] = {
    {"right of it, rows shared", kRouteFrom, {300, 120, 380, 200}, {{200, 135, 300, 135}}, LinkRight, LinkLeft},
    {"left of it", kRouteFrom, {0, 80, 50, 110}, {{100, 105, 50, 105}}, LinkLeft, LinkRight},
    {"below it, columns shared", kRouteFrom, {150, 300, 250, 340}, {{175, 150, 175, 300}}, LinkBottom, LinkTop},
    {"above it", kRouteFrom, {20, 10, 120, 40}, {{110, 100, 110, 40}}, LinkTop, LinkBottom},
    {"right and below", kRouteFrom, {300, 300, 400, 360}, {{200, 125, 350, 125}, {350, 125, 350, 300}}, LinkRight, LinkTop},
    {"left and above", kRouteFrom, {0, 0, 40, 20}, {{100, 125, 20, 125}, {20, 125, 20, 20}}, LinkLeft, LinkBottom},
    {"drawn from its bottom right corner (not normalised)", {200, 150, 100, 100}, {300, 120, 380, 200},
     {{200, 135, 300, 135}}, LinkRight, LinkLeft},
    {"overlapping", kRouteFrom, {150, 120, 260, 200}, {}, 0, 0},
    {"inside it", kRouteFrom, {120, 110, 130, 120}, {}, 0, 0},
    {"touching its right side", kRouteFrom, {200, 100, 260, 150}, {}, 0, 0},
};

class LinkRouteTable : public ::testing::TestWithParam<LinkRouteCase> {};

TEST_P(LinkRouteTable, LegsJoinTheFacingSides)
{
    const LinkRouteCase& c = GetParam();
    const std::optional<qv::LinkRoute> route = qv::link_route(c.from, c.to);
    if (c.legs.empty()) {
        EXPECT_FALSE(route.has_value());
        return;
    }
    ASSERT_TRUE(route.has_value());
    ASSERT_EQ(route->legs.size(), c.legs.size());
    for (std::size_t i = 0; i < c.legs.size(); ++i) {
        const Rect& leg = route->legs[i];
        const Rect& want = c.legs[i];
        EXPECT_TRUE(leg.left == want.left && leg.top == want.top && leg.right == want.right && leg.bottom == want.bottom)
            << "leg " << i << ": " << leg.left << "," << leg.top << " - " << leg.right << "," << leg.bottom;
        EXPECT_TRUE(leg.left == leg.right || leg.top == leg.bottom) << "leg " << i << " runs slanted";
        if (i > 0) {
            const Rect& before = route->legs[i - 1];
            EXPECT_TRUE(before.right == leg.left && before.bottom == leg.top) << "leg " << i << " is not joined";
        }
    }
    EXPECT_EQ(route->startSide, c.startSide);
    EXPECT_EQ(route->endSide, c.endSide);
}

INSTANTIATE_TEST_SUITE_P(Places, LinkRouteTable, ::testing::ValuesIn(kLinkRouteCases),
                         [](const ::testing::TestParamInfo<LinkRouteCase>& row) {
                             std::string name;
                             for (const char* c = row.param.what; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
