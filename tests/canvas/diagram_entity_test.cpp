// The canvas object: its record, geometry and limits, hit test, selection and
// groups, object commands and the property-dialog hook. No application object needed.

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "canvas/property_dialog_hook.h"
#include "foundation/debug_assert.h"
#include "foundation/user_messages.h"
#include "plc/items/item_load_context.h"
#include "support/c_locale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CDiagramEntity> entity_at(double l, double t, double r, double b)
{
    auto e = std::make_unique<CDiagramEntity>();
    e->SetRect(l, t, r, b);
    return e;
}

struct Sides {
    double left, top, right, bottom;
};

Sides sides(const CDiagramEntity& e)
{
    return {e.GetLeft(), e.GetTop(), e.GetRight(), e.GetBottom()};
}

void expect_sides(const CDiagramEntity& e, Sides want)
{
    EXPECT_DOUBLE_EQ(e.GetLeft(), want.left);
    EXPECT_DOUBLE_EQ(e.GetTop(), want.top);
    EXPECT_DOUBLE_EQ(e.GetRight(), want.right);
    EXPECT_DOUBLE_EQ(e.GetBottom(), want.bottom);
}

// Records what the object asks of its property dialog.
class FakeDialog : public qv::PropertyDialogHook {
public:
    // The object last handed over through SetEntity; tests read it to see that SetPropertyDialog
    // registers the object and that a clone leaves the registration on its source.
    CDiagramEntity* entity = nullptr;
    // Whether a window exists. Create sets it to create_succeeds and DestroyWindow clears it, so
    // the object under test chooses between creating a window and only showing one.
    bool window = false;
    // Set to false to make Create fail, which drives the object into its cleanup path.
    bool create_succeeds = true;
    // Each hook call appended in order as a short text such as "create 245" or "page MEMITEM", so
    // a test can compare the whole call sequence at once.
    std::vector<std::string> calls;

    void SetEntity(CDiagramEntity* e) override { entity = e; }
    CDiagramEntity* GetEntity() const override { return entity; }
    bool HasWindow() const override { return window; }
    // Records the template id and reports success as create_succeeds says; the parent widget is
    // ignored.
    bool Create(unsigned templateId, QWidget*) override
    {
        calls.push_back("create " + std::to_string(templateId));
        window = create_succeeds;
        return create_succeeds;
    }
    void DestroyWindow() override
    {
        calls.push_back("destroy");
        window = false;
    }
    // Always reports success, so only the recorded "show" or "hide" tells calls apart.
    bool ShowWindow(bool show) override
    {
        calls.push_back(show ? "show" : "hide");
        return true;
    }
    void SetValues() override { calls.push_back("values"); }
    void SetFocus() override { calls.push_back("focus"); }
    void SelectPage(const std::string& key) override { calls.push_back("page " + key); }
};

} // namespace

// ---------------------------------------------------------------- record

TEST(DiagramEntityRecord, NewObjectWritesTheBaseRecord)
{
    CDiagramEntity e;
    // A fresh object writes VERSION, POSITION, DEF and MISC with their defaults and no STRARRAY
    // section; with no subclass data the base record equals the full one.
    EXPECT_EQ(e.GetString(), "basic$VERSION#0,1;POSITION#1,0,0,0,0,;DEF#0,,0;MISC#0,,;");
    EXPECT_EQ(e.GetBaseString(), e.GetString());
}

TEST(DiagramEntityRecord, WritesEveryFieldEscapedAndCoordinatesInShortForm)
{
    CDiagramEntity e;
    // Limits switched off so the inverted rectangle below (left 12.5 past right 0.1, bottom -3
    // above top) is stored as given instead of being widened.
    e.SetConstraints({-1, -1}, {-1, -1});
    // 1500000.0 is written as 1.5e+06 because six significant digits give it back exactly; 12.5,
    // 0.1 and -3 keep their plain short forms.
    e.SetRect(12.5, 1500000.0, 0.1, -3.0);
    // Every separator the record uses (comma, semicolon, dollar, hash, bar) appears here, so each
    // must come out as its own escape word.
    e.SetUserName("a,b;c$d#e|f");
    e.SetName("name,1");
    e.SetGroup(7);
    // The CR LF pair is written as a single \newline escape and read back as CR LF.
    e.SetMiscText1("line1\r\nline2");
    e.SetMiscText2("x;y");
    STRINGARRAY list;
    list.Add("one");
    list.Add("t,wo");
    // A non-empty list adds a STRARRAY section after POSITION, holding the count and then each
    // escaped text.
    e.SetStringArray(list);
    e.SetFormatVersion(3);
    EXPECT_EQ(e.GetString(),
              "basic$VERSION#0,3;POSITION#1,12.5,1.5e+06,0.1,-3,a\\commab\\semicolonc\\dolard\\hashe\\barf;"
              "STRARRAY#0,2,one,t\\commawo;DEF#0,name\\comma1,7;MISC#0,line1\\newlineline2,x\\semicolony;");

    CDiagramEntity back;
    ASSERT_TRUE(back.FromString(e.GetString()));
    // The inverted rectangle survives although back has the default 1x1 minimum, because
    // coordinates read from a record are stored without applying the limits.
    expect_sides(back, {12.5, 1500000.0, 0.1, -3.0});
    EXPECT_EQ(back.GetUserName(), "a,b;c$d#e|f");
    EXPECT_EQ(back.GetName(), "name,1");
    EXPECT_EQ(back.GetGroup(), 7);
    EXPECT_EQ(back.GetMiscText1(), "line1\r\nline2");
    EXPECT_EQ(back.GetMiscText2(), "x;y");
    EXPECT_EQ(back.GetStringArray().texts, (std::vector<std::string>{"one", "t,wo"}));
    EXPECT_EQ(back.GetLoadedFormatVersion(), 3);
    EXPECT_EQ(back.GetFormatVersion(), 1) << "the written version is the program's own";
}

TEST(DiagramEntityRecord, ReadsTheSectionsItFinds)
{
    // One record line and the fields expected after reading it; loaded is the VERSION value, 0
    // when that section is missing.
    struct Case {
        const char* line;
        Sides rect;
        const char* user;
        const char* name;
        int group;
        const char* misc1;
        int loaded;
    };
    const Case cases[] = {
        // No POSITION: SetRect(0, 0, 100, 100) under the limits.
        {"basic$DEF#0,n,2;", {0, 0, 100, 100}, "keep", "n", 2, "m", 0},
        // Version 0 has no user name: the one there stays.
        {"basic$POSITION#0,1,2,3,4;", {1, 2, 3, 4}, "keep", "", 0, "m", 0},
        {"basic$POSITION#1,1.5,2,3,4,who;", {1.5, 2, 3, 4}, "who", "", 0, "m", 0},
        // Sections in any order, blanks around the header trimmed.
        {"  basic  $ MISC#0,x,y;DEF#0,nm,5;VERSION#0,4;POSITION#1,5,6,7,8,u; ", {5, 6, 7, 8}, "u", "nm", 5, "x", 4},
        // An empty section counts as absent.
        {"basic$MISC#;POSITION#1,1,1,2,2,;", {1, 1, 2, 2}, "", "", 0, "m", 0},
        // Missing numbers read as 0, missing texts as empty.
        {"basic$POSITION#1,9;DEF#0;", {9, 0, 0, 0}, "", "", 0, "m", 0},
        // A tag preceded by a letter is not the section.
        {"basic$XPOSITION#1,1,2,3,4,;", {0, 0, 100, 100}, "keep", "", 0, "m", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CDiagramEntity e;
        // Preset so each case shows whether reading replaced these fields: a missing or empty
        // section keeps them, a present one replaces them even with an empty text, as
        // "POSITION#1,9;" does for the user name.
        e.SetUserName("keep");
        e.SetMiscText1("m");
        ASSERT_TRUE(e.FromString(c.line));
        expect_sides(e, c.rect);
        EXPECT_EQ(e.GetUserName(), c.user);
        EXPECT_EQ(e.GetName(), c.name);
        EXPECT_EQ(e.GetGroup(), c.group);
        EXPECT_EQ(e.GetMiscText1(), c.misc1);
        EXPECT_EQ(e.GetLoadedFormatVersion(), c.loaded);
    }
}

TEST(DiagramEntityRecord, NumbersIgnoreTheProcessLocale)
{
    // A decimal comma locale must not change what is written or read.
    const auto locale = qv_test::keep_c_locale(LC_NUMERIC);
    // Switches number formatting to a decimal-comma locale when one is installed.
    const bool czech = std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") != nullptr;
    CDiagramEntity e;
    e.SetRect(1.25, 2.5, 30.75, 40.5);
    // The write and the read happen before the skip check, under whatever locale setlocale left in
    // force; their results are checked only when the Czech locale was really set.
    const std::string line = e.GetString();
    CDiagramEntity back;
    const bool read = back.FromString("basic$POSITION#1,0.5,1.5,2.25,3.75,;");
    if (!czech)
        GTEST_SKIP() << "no Czech locale installed";
    EXPECT_EQ(line, "basic$VERSION#0,1;POSITION#1,1.25,2.5,30.75,40.5,;DEF#0,,0;MISC#0,,;");
    ASSERT_TRUE(read);
    expect_sides(back, {0.5, 1.5, 2.25, 3.75});
}

TEST(DiagramEntityRecord, RefusesLinesOfAnotherShape)
{
    const char* lines[] = {
        "a$b$c",                         // a second "$"
        "basic$POSITION#1,1,2,3,4,$x;",  // ... also inside the rest
        "Basic$POSITION#1,1,2,3,4,;",    // type compared case-sensitively
        "line$POSITION#1,1,2,3,4,;",     // another type
        "basic",                         // no header at all
        "",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        CDiagramEntity e;
        // Named so a refused line can be seen to leave the object untouched.
        e.SetName("untouched");
        EXPECT_FALSE(e.FromString(line));
        EXPECT_EQ(e.GetName(), "untouched");
        // CreateFromString gives no object for any line that FromString refuses.
        EXPECT_EQ(CDiagramEntity::CreateFromString(line), nullptr);
    }
    // A well-formed line yields a new object carrying the fields it read.
    auto made = CDiagramEntity::CreateFromString("basic$POSITION#1,1,2,3,4,u;");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetUserName(), "u");
}

TEST(DiagramEntityRecord, CoordinatesThatAreNotFiniteRefuseTheLine)
{
    const char* lines[] = {
        "basic$POSITION#1,nan,2,3,4,u;DEF#0,n,1;",
        "basic$POSITION#1,1,inf,3,4,u;DEF#0,n,1;",
        "basic$POSITION#1,1,2,-INFINITY,4,u;DEF#0,n,1;",
        "basic$POSITION#1,1,2,3,1e999,u;DEF#0,n,1;",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        CDiagramEntity e;
        // A non-finite value in any position (nan, inf, -INFINITY, or 1e999, which overflows a
        // double) refuses the whole line, so these sides and the name must stay as set.
        e.SetRect(10, 20, 30, 40);
        e.SetName("before");
        EXPECT_FALSE(e.FromString(line));
        expect_sides(e, {10, 20, 30, 40});
        EXPECT_EQ(e.GetName(), "before");
        // Still empty, so the "u" read from the same section was not applied either: the line is
        // taken whole or not at all.
        EXPECT_EQ(e.GetUserName(), "");
        EXPECT_EQ(CDiagramEntity::CreateFromString(line), nullptr);
    }
}

TEST(DiagramEntityRecord, HugeCoordinatesAreClampedToTheCanvasRange)
{
    CDiagramEntity e;
    // -1e300 and 1e12 are clamped to -kMaxCoordinate and kMaxCoordinate; 4e6 lies inside the range
    // and is kept as read.
    ASSERT_TRUE(e.FromString("basic$POSITION#1,-1e300,2,1e12,4e6,;"));
    expect_sides(e, {-qv::kMaxCoordinate, 2, qv::kMaxCoordinate, 4e6});
    const qv::Rect r = e.GetRect();
    EXPECT_EQ(r.left, -100000000);
    EXPECT_EQ(r.right, 100000000);
    // Everything derived from such an object stays in range.
    EXPECT_EQ(r.Width(), 200000000);
    EXPECT_EQ(e.GetHitCode({100, 500}), HitBody);
    // A point on the clamped bottom-right corner still finds its marker, so hit testing works at
    // the range's edge.
    EXPECT_EQ(e.GetHitCode({100000000, 4000000}), HitBottomRight);
}

TEST(DiagramEntityRecord, ReadCoordinatesKeepBreakingTheLimitsUntilTheNextSetRect)
{
    CDiagramEntity e;
    // Minimum 50 wide and 40 high, no maximum.
    e.SetConstraints({50, 40}, {-1, -1});
    ASSERT_TRUE(e.FromString("basic$POSITION#1,10,10,20,20,;"));
    // The read 10x10 rectangle stays below the minimum because reading does not apply limits.
    expect_sides(e, {10, 10, 20, 20});
    // A zero move still passes through the limits: width grows from 10 to 50 (right 20 to 60) and
    // height from 10 to 40 (bottom 20 to 50), while left and top stay.
    e.MoveRect(0, 0);
    expect_sides(e, {10, 10, 60, 50});
}

// Each coordinate reads back exactly as the object had it: in the C "%g"
// form with six significant digits where those give it back, and with as many
// more as it needs where they do not (beyond a million, and fractions of many
// digits), so a page read again has nothing moved by rounding.
TEST(DiagramEntityRecord, CoordinatesReadBackExactly)
{
    struct Case {
        // The value written to all four sides and the text each side must appear as.
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {12.5, "12.5"},
        {-3.25, "-3.25"},
        {999999.0, "999999"},
        {1500000.0, "1.5e+06"},
        {1e8, "1e+08"},
        {-1e8, "-1e+08"},
        {1234567.0, "1234567"},
        {1234564.0, "1234564"},
        {-49999872.0, "-49999872"},
        {99999680.0, "9.999968e+07"},
        {99999999.5, "99999999.5"},
        {-99999.96, "-99999.96"},
        {1.0000004, "1.0000004"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "1e-07"},
        {123456.789, "123456.789"},
        // Where six digits round up into the next power of ten.
        {999999.5, "999999.5"},
        {999999.96, "999999.96"},
        {-1e6, "-1e+06"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.0001234567, "0.0001234567"},
        {1.0 / 3.0, "0.3333333333333333"},
        // A power of two whose shortest digits (5.960464477539063e-08) lie
        // above it while as many digits rounded lie below, out of reach.
        {std::ldexp(1.0, -24), "5.9604644775390625e-08"},
        // Below the normal range six digits still give the value back.
        {5e-324, "4.94066e-324"},
        {1e-320, "9.99989e-321"},
        {2.225073858507201e-308, "2.225073858507201e-308"},
        {DBL_MIN, "2.2250738585072014e-308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDiagramEntity e;
        // Limits off, so four equal sides are stored unchanged instead of widened to the 1x1
        // minimum.
        e.SetConstraints({-1, -1}, {-1, -1});
        e.SetRect(c.value, c.value, c.value, c.value);
        const std::string line = e.GetString();
        const std::string text(c.text);
        // The four texts are followed by an empty user name, giving the trailing ",;".
        EXPECT_NE(line.find("POSITION#1," + text + "," + text + "," + text + "," + text + ",;"), std::string::npos)
            << line;
        CDiagramEntity back;
        ASSERT_TRUE(back.FromString(line));
        // Compared with EXPECT_EQ, not EXPECT_DOUBLE_EQ, so the value read must be the very double
        // written, not one a few ulps away.
        EXPECT_EQ(back.GetLeft(), c.value);
        EXPECT_EQ(back.GetTop(), c.value);
        EXPECT_EQ(back.GetRight(), c.value);
        EXPECT_EQ(back.GetBottom(), c.value);
        // Writing the object read gives the identical line, so saving a page again changes
        // nothing.
        EXPECT_EQ(back.GetString(), line);
    }
}

TEST(DiagramEntityRecord, NewerSectionVersionsWarnOncePerLoadAndReadAsNewest)
{
    qv::ScriptedUserMessages messages;
    // Installs a recording message sink; the load scope below groups the following FromString
    // calls into one page load, against which the one-warning rule is counted.
    qv::ScopedUserMessages installed(messages);
    qv::ItemLoadContext load;
    qv::ItemLoadScope scope(load);

    CDiagramEntity e;
    // POSITION version 7 is newer than the reader knows: it is read with the newest layout, the
    // trailing "extra" is ignored, and one warning is shown.
    ASSERT_TRUE(e.FromString("basic$POSITION#7,1,2,3,4,who,extra;"));
    expect_sides(e, {1, 2, 3, 4});
    EXPECT_EQ(e.GetUserName(), "who");
    EXPECT_EQ(messages.shown.size(), 1u);

    CDiagramEntity second;
    // Newer versions of POSITION, DEF, MISC and VERSION in the same load add no further warning,
    // and their fields are still read.
    ASSERT_TRUE(second.FromString("basic$POSITION#7,1,2,3,4,x;DEF#3,n,1;MISC#9,a,b;VERSION#2,5;"));
    EXPECT_EQ(messages.shown.size(), 1u) << "one warning per page load";
    EXPECT_EQ(second.GetName(), "n");
    EXPECT_EQ(second.GetMiscText2(), "b");
    EXPECT_EQ(second.GetLoadedFormatVersion(), 5);
}

TEST(DiagramEntityRecord, NegativeSectionVersionsAreReportedAndReadAsTheOldest)
{
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages installed(messages);
    // Each negative section version raises one debug assertion, so two are expected here, for
    // POSITION and DEF.
    const int before = qv::debug_assert_count();
    CDiagramEntity e;
    e.SetUserName("keep");
    ASSERT_TRUE(e.FromString("basic$POSITION#-1,1,2,3,4,who;DEF#-2,n,3;"));
    EXPECT_EQ(qv::debug_assert_count(), before + 2);
    expect_sides(e, {1, 2, 3, 4});
    // A negative version is read as version 0, whose POSITION layout has no user name, so the
    // preset one stays.
    EXPECT_EQ(e.GetUserName(), "keep") << "no user name below version 1";
    EXPECT_EQ(e.GetName(), "n");
    EXPECT_EQ(e.GetGroup(), 3);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(DiagramEntityRecord, CurrentVersionsDoNotWarn)
{
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages installed(messages);
    qv::ItemLoadContext load;
    qv::ItemLoadScope scope(load);
    CDiagramEntity e;
    // The exact record a new object writes reads without any warning.
    ASSERT_TRUE(e.FromString("basic$VERSION#0,1;POSITION#1,1,2,3,4,;DEF#0,,0;MISC#0,,;"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(DiagramEntityRecord, LoadFromStringLeavesTheRestForTheSubclass)
{
    CDiagramEntity e;
    // Passed by reference: on success the header is removed and the blanks around the rest
    // trimmed, leaving the sections, including the unknown OWN one, for a subclass to read.
    std::string text = " basic $ POSITION#1,1,2,3,4,;OWN#1,2; ";
    ASSERT_TRUE(e.LoadFromString(text));
    EXPECT_EQ(text, "POSITION#1,1,2,3,4,;OWN#1,2;");
    expect_sides(e, {1, 2, 3, 4});

    std::string other = "line$POSITION#1,1,2,3,4,;";
    // A record of another type is refused.
    EXPECT_FALSE(e.LoadFromString(other));
}

// ---------------------------------------------------------------- geometry

TEST(DiagramEntityGeometry, ConstructionAndClear)
{
    CDiagramEntity e;
    expect_sides(e, {0, 0, 0, 0});
    // Default limits are a 1x1 minimum and no maximum (-1), with 8x8 markers.
    EXPECT_EQ(e.GetMinimumSize(), (qv::Size{1, 1}));
    EXPECT_EQ(e.GetMaximumSize(), (qv::Size{-1, -1}));
    EXPECT_EQ(e.GetMarkerSize(), (qv::Size{8, 8}));
    EXPECT_EQ(e.GetType(), "basic");
    EXPECT_FALSE(e.IsSelected());
    EXPECT_EQ(e.GetParent(), nullptr);
    EXPECT_DOUBLE_EQ(e.GetZoom(), 1.0);

    // Clear sets the rectangle under the limits in force before it.
    e.SetTitle("title");
    // Title and group are set so the checks below show they survive Clear, while name, user name
    // and orientation are reset.
    e.SetGroup(4);
    e.SetName("n");
    e.SetUserName("u");
    e.GetLookItem().orientation = 1;
    e.SetRect(5, 5, 50, 50);
    e.Clear();
    // Clear brings the sides to zero and the 1x1 minimum then widens right and bottom to 1.
    expect_sides(e, {0, 0, 1, 1});
    EXPECT_EQ(e.GetTitle(), "title");
    EXPECT_EQ(e.GetGroup(), 4);
    EXPECT_EQ(e.GetName(), "");
    EXPECT_EQ(e.GetUserName(), "");
    EXPECT_EQ(e.GetLookItem().orientation, 0);
}

TEST(DiagramEntityGeometry, GetRectTruncatesTowardZero)
{
    struct Case {
        double value;
        int expected;
    };
    // -0.5 giving 0 and -1.9 giving -1 show truncation toward zero rather than rounding down.
    const Case cases[] = {{10.9, 10}, {-0.5, 0}, {-1.9, -1}, {0.99, 0}, {7.0, 7}};
    for (const Case& c : cases) {
        CDiagramEntity e;
        e.SetLeft(c.value);
        EXPECT_EQ(e.GetRect().left, c.expected) << c.value;
    }
}

TEST(DiagramEntityGeometry, SetRectHoldsTheSizeWithinTheLimits)
{
    struct Case {
        const char* what;
        qv::Size minimum, maximum;
        // in is passed to SetRect; out is what the sides must be after the limits are applied.
        Sides in, out;
    };
    // Worked cases: "too small" widens 5 to 30 and 5 to 20 from left and top; "inverted" gives
    // right 50 + 10 = 60; in the last, width 10.4 - 0.5 = 9.9 is compared as the truncated 10 - 0
    // = 10, which meets the minimum of 10, so nothing changes.
    const Case cases[] = {
        {"inside", {1, 1}, {-1, -1}, {10, 10, 50, 60}, {10, 10, 50, 60}},
        {"too small", {30, 20}, {-1, -1}, {10, 10, 15, 15}, {10, 10, 40, 30}},
        {"too large", {1, 1}, {100, 50}, {0, 0, 300, 300}, {0, 0, 100, 50}},
        {"no limits", {-1, -1}, {-1, -1}, {5, 5, 5, 5}, {5, 5, 5, 5}},
        {"inverted widened from the left", {10, 10}, {-1, -1}, {50, 50, 20, 20}, {50, 50, 60, 60}},
        {"fractions compared truncated", {10, 1}, {-1, -1}, {0.5, 0, 10.4, 5}, {0.5, 0, 10.4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramEntity e;
        e.SetConstraints(c.minimum, c.maximum);
        e.SetRect(c.in.left, c.in.top, c.in.right, c.in.bottom);
        expect_sides(e, c.out);
    }
}

TEST(DiagramEntityGeometry, RectFormNormalisesAndMoveKeepsLimits)
{
    CDiagramEntity e;
    // The integer form puts the smaller coordinates first: (50, 60, 10, 20) is stored as (10, 20,
    // 50, 60).
    e.SetRect(qv::Rect{50, 60, 10, 20});
    expect_sides(e, {10, 20, 50, 60});
    // MoveRect shifts every side by the given amounts, keeping the 40x40 size.
    e.MoveRect(2.5, -5);
    expect_sides(e, {12.5, 15, 52.5, 55});
}

TEST(DiagramEntityGeometry, TurnedObjectsExchangeTheirLimits)
{
    CDiagramEntity e;
    e.SetConstraints({40, 10}, {200, 30});
    // Turning alone does not exchange the limits; orientation_offered must also be set.
    e.GetLookItem().orientation = 1;
    EXPECT_EQ(e.GetMinimumSize(), (qv::Size{40, 10})) << "not turned while the option is not offered";
    e.GetLookItem().orientation_offered = 1;
    EXPECT_EQ(e.GetMinimumSize(), (qv::Size{10, 40}));
    EXPECT_EQ(e.GetMaximumSize(), (qv::Size{30, 200}));
    // With the exchanged limits (minimum 10x40, maximum 30x200) width 5 grows to 10 and height 500
    // shrinks to 200.
    e.SetRect(0, 0, 5, 500);
    expect_sides(e, {0, 0, 10, 200});
}

TEST(DiagramEntityGeometry, BodyInRectNeedsAnOverlappingArea)
{
    auto e = entity_at(10, 10, 20, 20);
    // True only when the interiors overlap; an argument given with its corners swapped is
    // normalised first.
    EXPECT_TRUE(e->BodyInRect({15, 15, 30, 30}));
    EXPECT_TRUE(e->BodyInRect({30, 30, 15, 15})) << "the argument is normalised";
    EXPECT_FALSE(e->BodyInRect({20, 10, 30, 20})) << "touching edges only";
    EXPECT_FALSE(e->BodyInRect({0, 0, 5, 5}));
}

// ---------------------------------------------------------------- hit test

TEST(DiagramEntityHitTest, MarkersWinOverTheBody)
{
    // 100 wide and 50 high with the default 8x8 markers.
    auto e = entity_at(100, 100, 200, 150);
    struct Case {
        qv::Point p;
        int code;
    };
    // Markers are tested before the body and each covers from 4 before its centre up to 3 after,
    // so (96,96) and (103,103) hit the top-left marker and (95,95) nothing; the body excludes the
    // bottom edge, so (160,150) beyond the bottom-middle marker hits nothing.
    const Case cases[] = {
        {{150, 125}, HitBody},       {{99, 125}, HitLeftMiddle}, {{100, 100}, HitTopLeft},
        {{150, 100}, HitTopMiddle},  {{200, 100}, HitTopRight},  {{100, 150}, HitBottomLeft},
        {{150, 150}, HitBottomMiddle}, {{200, 150}, HitBottomRight}, {{100, 125}, HitLeftMiddle},
        {{200, 125}, HitRightMiddle}, {{96, 96}, HitTopLeft},    {{95, 95}, HitNone},
        {{103, 103}, HitTopLeft},    {{104, 104}, HitBody},      {{199, 149}, HitBottomRight},
        {{160, 149}, HitBody},       {{205, 125}, HitNone},      {{204, 125}, HitNone},
        {{203, 125}, HitRightMiddle}, {{160, 150}, HitNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(e->GetHitCode(c.p), c.code) << c.p.x << "," << c.p.y;
}

TEST(DiagramEntityHitTest, OnASmallObjectTheHighestMarkerWins)
{
    // On an 8x8 object the markers overlap: at (4,4) the right-middle, bottom-middle and
    // bottom-right markers all cover the point and right-middle is returned; at (0,0) top-left,
    // top-middle and left-middle cover it and left-middle is returned.
    auto e = entity_at(0, 0, 8, 8);
    EXPECT_EQ(e->GetHitCode({4, 4}), HitRightMiddle);
    EXPECT_EQ(e->GetHitCode({0, 0}), HitLeftMiddle);
}

TEST(DiagramEntityHitTest, MarkerRectangles)
{
    CDiagramEntity e;
    const qv::Rect r{10, 20, 31, 41};
    // Each marker is centred on a corner or edge middle, with the middles found by integer
    // halving: 21 / 2 = 10 puts top-middle at x 20, giving (16, 16, 24, 24).
    EXPECT_EQ(e.GetSelectionMarkerRect(HitTopLeft, r), (qv::Rect{6, 16, 14, 24}));
    EXPECT_EQ(e.GetSelectionMarkerRect(HitTopMiddle, r), (qv::Rect{16, 16, 24, 24}));
    EXPECT_EQ(e.GetSelectionMarkerRect(HitBottomRight, r), (qv::Rect{27, 37, 35, 45}));
    EXPECT_EQ(e.GetSelectionMarkerRect(HitRightMiddle, r), (qv::Rect{27, 26, 35, 34}));
    EXPECT_EQ(e.GetSelectionMarkerRect(HitBody, r), (qv::Rect{}));
    // The body and an unknown code give an empty rectangle.
    EXPECT_EQ(e.GetSelectionMarkerRect(42, r), (qv::Rect{}));
    e.SetMarkerSize({5, 3});
    // Half sizes are integer-divided, so a 5x3 marker at (10, 20) spans 10 - 2 to 10 + 2 and 20 -
    // 1 to 20 + 1: (8, 19, 12, 21).
    EXPECT_EQ(e.GetSelectionMarkerRect(HitTopLeft, r), (qv::Rect{8, 19, 12, 21}));
}

TEST(DiagramEntityHitTest, CursorsAndPopup)
{
    CDiagramEntity e;
    // No cursor for HitNone or for any code past the markers, as 10 shows.
    EXPECT_EQ(e.GetCursor(HitNone), std::nullopt);
    EXPECT_EQ(e.GetCursor(HitBody), Qt::SizeAllCursor);
    EXPECT_EQ(e.GetCursor(HitTopLeft), Qt::SizeFDiagCursor);
    EXPECT_EQ(e.GetCursor(HitBottomRight), Qt::SizeFDiagCursor);
    EXPECT_EQ(e.GetCursor(HitTopRight), Qt::SizeBDiagCursor);
    EXPECT_EQ(e.GetCursor(HitBottomLeft), Qt::SizeBDiagCursor);
    EXPECT_EQ(e.GetCursor(HitTopMiddle), Qt::SizeVerCursor);
    EXPECT_EQ(e.GetCursor(HitBottomMiddle), Qt::SizeVerCursor);
    EXPECT_EQ(e.GetCursor(HitLeftMiddle), Qt::SizeHorCursor);
    EXPECT_EQ(e.GetCursor(HitRightMiddle), Qt::SizeHorCursor);
    EXPECT_EQ(e.GetCursor(10), std::nullopt);

    // The base object's popup list, compared entry by entry, including its two {0, 0} entries.
    const qv::PopupMenuItems expected{{100, 22112}, {101, 22113}, {102, 22114}, {0, 0}, {0, 0}, {103, 22115}};
    EXPECT_EQ(e.GetPopupMenuItems(), expected);
}

// ---------------------------------------------------------------- copy

TEST(DiagramEntityCopy, CopiesTheCanvasDataButNotTitleGroupOrDialog)
{
    CDiagramEntityContainer doc;
    FakeDialog dialog;
    CDiagramEntity* src = nullptr;
    {
        auto e = std::make_unique<CDiagramEntity>();
        src = e.get();
        doc.Add(std::move(e));
    }
    src->SetConstraints({20, 20}, {500, 400});
    src->SetRect(1, 2, 30, 40);
    src->SetTitle("title");
    src->SetTypeCaption("caption");
    src->SetName("name");
    src->SetUserName("user");
    src->SetMiscText1("m1");
    src->SetMiscText2("m2");
    src->SetDefaultSize({200, 20});
    src->SetMarkerSize({6, 6});
    src->GetLookItem().border_shown = 0;
    // The dialog hook is registered with the source only.
    src->SetPropertyDialog(&dialog, 245);
    src->Select(true);
    src->SetGroup(3);
    STRINGARRAY list;
    list.Add("t");
    src->SetStringArray(list);

    // The clone keeps the source's selection and parent pointer but is not added to the parent's
    // list.
    std::unique_ptr<CDiagramEntity> copy = src->Clone();
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_EQ(copy->GetParent(), &doc);
    expect_sides(*copy, sides(*src));
    EXPECT_EQ(copy->GetMinimumSize(), (qv::Size{20, 20}));
    EXPECT_EQ(copy->GetMaximumSize(), (qv::Size{500, 400}));
    EXPECT_EQ(copy->GetName(), "name");
    EXPECT_EQ(copy->GetUserName(), "user");
    EXPECT_EQ(copy->GetMiscText1(), "m1");
    EXPECT_EQ(copy->GetMiscText2(), "m2");
    EXPECT_EQ(copy->GetDefaultSize(), (qv::Size{200, 20}));
    EXPECT_EQ(copy->GetMarkerSize(), (qv::Size{6, 6}));
    EXPECT_EQ(copy->GetLookItem().border_shown, 0);
    EXPECT_EQ(copy->GetStringArray().texts, list.texts);
    // Title, type caption, group and property dialog are left at their defaults in the copy, and
    // the dialog still points at the source.
    EXPECT_EQ(copy->GetTitle(), "");
    EXPECT_EQ(copy->GetTypeCaption(), "");
    EXPECT_EQ(copy->GetGroup(), 0);
    EXPECT_EQ(copy->GetPropertyDialog(), nullptr);
    EXPECT_EQ(dialog.entity, src);
    EXPECT_EQ(doc.GetSize(), 1) << "a clone is in no document's list";
}

TEST(DiagramEntityCopy, CopyAppliesTheCopiedLimitsNotTheExchangedOnes)
{
    CDiagramEntity src;
    src.SetConstraints({40, 10}, {-1, -1});
    src.GetLookItem().orientation = 1;
    src.GetLookItem().orientation_offered = 1;
    // Turned with the option offered, the 40x10 minimum reads as 10x40, which the 10x40 rectangle
    // meets.
    src.SetRect(0, 0, 10, 40);
    CDiagramEntity dst;
    // Copy takes the stored 40x10 minimum together with the turned look item, so the copy's
    // minimum reads as 10x40 and its 10x40 rectangle needs no widening.
    dst.Copy(&src);
    EXPECT_EQ(dst.GetMinimumSize(), (qv::Size{10, 40})) << "turned with the copied look item";
    expect_sides(dst, {0, 0, 10, 40});
}

// ---------------------------------------------------------------- selection, commands

class EntityInDocument : public ::testing::Test {
protected:
    // Appends a 10x10 object at (l, t) in the given group; the document owns it and the returned
    // pointer stays valid only while it is in the list.
    CDiagramEntity* add(double l, double t, int group = 0)
    {
        auto e = entity_at(l, t, l + 10, t + 10);
        e->SetGroup(group);
        CDiagramEntity* raw = e.get();
        doc.Add(std::move(e));
        return raw;
    }
    // Selection flags in document order, one per object.
    std::vector<bool> selection() const
    {
        std::vector<bool> s;
        for (int i = 0; i < doc.GetSize(); ++i)
            s.push_back(doc.GetAt(i)->IsSelected());
        return s;
    }
    CDiagramEntityContainer doc;
};

TEST_F(EntityInDocument, SelectingAGroupMemberSelectsTheRestOfTheGroup)
{
    CDiagramEntity* a = add(0, 0, 3);
    add(20, 0, 3);
    add(40, 0, 0);
    add(60, 0, 4);
    CDiagramEntity* e = add(80, 0, 3);
    // Cleared so that a later modified flag shows the group selection went through the document.
    doc.SetModified(false);

    // Selecting a group 3 member also selects the other two group 3 members, but not the objects
    // in group 0 or group 4.
    a->Select(true);
    EXPECT_EQ(selection(), (std::vector<bool>{true, true, false, false, true}));
    EXPECT_TRUE(doc.IsModified()) << "the group command went through the document";

    doc.UnselectAll();
    doc.SetModified(false);
    doc.GetAt(2)->Select(true);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_FALSE(doc.IsModified()) << "group 0 sends nothing";

    doc.UnselectAll();
    // CommandSelectGroup selects the receiver only when the sender is another object in the same
    // non-zero group; it returns false even then.
    EXPECT_FALSE(e->DoMessage(CommandSelectGroup, e, nullptr)) << "sent to itself";
    EXPECT_FALSE(e->IsSelected());
    EXPECT_FALSE(e->DoMessage(CommandSelectGroup, nullptr, nullptr));
    EXPECT_FALSE(e->IsSelected());
    EXPECT_FALSE(e->DoMessage(CommandSelectGroup, doc.GetAt(3), nullptr)) << "another group";
    EXPECT_FALSE(e->IsSelected());
    EXPECT_FALSE(e->DoMessage(CommandSelectGroup, a, nullptr));
    EXPECT_TRUE(e->IsSelected());
    // The receiver does not send the command back, so the sender's selection stays as it was.
    EXPECT_FALSE(a->IsSelected()) << "no further message";
}

TEST_F(EntityInDocument, CommandsActOnlyOnASelectedObjectInADocument)
{
    CDiagramEntity* a = add(0, 0);
    CDiagramEntity* b = add(20, 0);
    CDiagramEntity* c = add(40, 0);

    // Every command from CommandCut to CommandBottom is refused while b is not selected, and the
    // list order stays as it was.
    for (unsigned command = CommandCut; command <= CommandBottom; ++command)
        EXPECT_FALSE(b->DoMessage(command, nullptr, nullptr)) << "unselected, command " << command;
    EXPECT_FALSE(b->DoMessage(99, nullptr, nullptr));
    EXPECT_EQ(doc.GetAt(1), b);

    b->Select(true);
    // Up moves b one place toward the end of the list (1 to 2); Bottom moves it to index 0, Front
    // to the last index, and Down one place back.
    EXPECT_TRUE(b->DoMessage(CommandUp, nullptr, nullptr));
    EXPECT_EQ(doc.GetAt(2), b);
    EXPECT_TRUE(b->DoMessage(CommandBottom, nullptr, nullptr));
    EXPECT_EQ(doc.GetAt(0), b);
    EXPECT_TRUE(b->DoMessage(CommandFront, nullptr, nullptr));
    EXPECT_EQ(doc.GetAt(2), b);
    EXPECT_TRUE(b->DoMessage(CommandDown, nullptr, nullptr));
    EXPECT_EQ(doc.GetAt(1), b);

    // The duplicate is appended offset by 10 and 10 from b's (20, 0, 30, 10), giving (30, 10, 40,
    // 20), and it takes the selection from b.
    EXPECT_TRUE(b->DoMessage(CommandDuplicate, nullptr, nullptr));
    ASSERT_EQ(doc.GetSize(), 4);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(doc.GetAt(3)->IsSelected()) << "the duplicate takes over the selection";
    expect_sides(*doc.GetAt(3), {30, 10, 40, 20});

    b->Select(true);
    // Copy puts the one selected object into the paste buffer.
    EXPECT_TRUE(b->DoMessage(CommandCopy, nullptr, nullptr));
    EXPECT_EQ(doc.ObjectsInPaste(), 1);
    // Cut removes b, so a and c move to indexes 0 and 1 and the duplicate to 2.
    EXPECT_TRUE(b->DoMessage(CommandCut, nullptr, nullptr));
    EXPECT_EQ(doc.GetSize(), 3);
    EXPECT_EQ(doc.Find(a), 0);
    EXPECT_EQ(doc.Find(c), 1);

    // Without a document only the properties command works.
    CDiagramEntity loose;
    loose.Select(true);
    EXPECT_FALSE(loose.DoMessage(CommandCut, nullptr, nullptr));
    EXPECT_FALSE(loose.DoMessage(CommandFront, nullptr, nullptr));
    EXPECT_TRUE(loose.DoMessage(CommandProperties, nullptr, nullptr));
}

// ---------------------------------------------------------------- property dialog

TEST(DiagramEntityProperties, TheDialogIsCreatedOnceAndThenShownAndHidden)
{
    CDiagramEntity e;
    // Without a dialog there is nothing to show, and the call still reports success.
    EXPECT_TRUE(e.ShowProperties(nullptr, true)) << "no dialog: nothing to do";

    FakeDialog dialog;
    // Hands the object to the hook and stores the template id used when the window is first
    // created.
    e.SetPropertyDialog(&dialog, 245);
    EXPECT_EQ(dialog.entity, &e);
    EXPECT_EQ(e.GetPropertyDialogTemplate(), 245u);

    // Hiding before any window exists makes no call on the hook.
    EXPECT_TRUE(e.ShowProperties(nullptr, false));
    EXPECT_TRUE(dialog.calls.empty()) << "no window to hide yet";

    // The first show creates the window from the template and then shows, fills and focuses it;
    // the second finds the window and skips creation; hiding only hides.
    EXPECT_TRUE(e.ShowProperties(nullptr, true));
    EXPECT_TRUE(e.ShowProperties(nullptr, true));
    EXPECT_TRUE(e.ShowProperties(nullptr, false));
    const std::vector<std::string> expected{"create 245", "show", "values", "focus",
                                            "show",       "values", "focus", "hide"};
    EXPECT_EQ(dialog.calls, expected);

    e.Select(true);
    dialog.calls.clear();
    // On a selected object, CommandProperties shows the dialog just as ShowProperties(nullptr,
    // true) does.
    EXPECT_TRUE(e.DoMessage(CommandProperties, nullptr, nullptr));
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"show", "values", "focus"}));
}

TEST(DiagramEntityProperties, AWindowThatCannotBeMadeIsCleanedUp)
{
    CDiagramEntity e;
    FakeDialog dialog;
    dialog.create_succeeds = false;
    e.SetPropertyDialog(&dialog, 7);
    // When Create fails, the window is destroyed and false is returned; ShowPropertiesOnPage below
    // takes the same path.
    EXPECT_FALSE(e.ShowProperties(nullptr, true));
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"create 7", "destroy"}));
    dialog.calls.clear();
    EXPECT_FALSE(e.ShowPropertiesOnPage(nullptr, nullptr));
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"create 7", "destroy"}));
}

TEST(DiagramEntityProperties, OnPageFillsOnlyANewWindowAndSelectsThePage)
{
    CDiagramEntity e;
    // Without a dialog this also succeeds and does nothing.
    EXPECT_TRUE(e.ShowPropertiesOnPage(nullptr, nullptr));
    FakeDialog dialog;
    e.SetPropertyDialog(&dialog, 245);
    CExportData message;
    message.page_key = "MEMITEM";
    // A new window is shown, filled, turned to the page named in the message, then focused.
    EXPECT_TRUE(e.ShowPropertiesOnPage(nullptr, &message));
    // With the window already there and no message, it is only shown and focused, without
    // refilling its values.
    EXPECT_TRUE(e.ShowPropertiesOnPage(nullptr, nullptr));
    const std::vector<std::string> expected{"create 245", "show", "values", "page MEMITEM", "focus",
                                            "show",       "focus"};
    EXPECT_EQ(dialog.calls, expected);
}

TEST(DiagramEntityContext, SymbolSetComesFromTheDocument)
{
    CDiagramEntity loose;
    // An object in no document has no symbol set.
    EXPECT_EQ(loose.GetSymbolSet(), nullptr);

    // Only the address counts: the symbol object is never looked into here.
    struct Page : CDiagramEntityContainer {
        int symbols = 0;
        // Returns the address of the int member cast to the symbol type; only pointer equality is
        // used on it.
        CProjectSymbols* GetSymbolSet() const override
        {
            return reinterpret_cast<CProjectSymbols*>(const_cast<int*>(&symbols));
        }
    } page;
    auto e = std::make_unique<CDiagramEntity>();
    CDiagramEntity* raw = e.get();
    page.Add(std::move(e));
    // An object in a document reports that document's symbol set.
    EXPECT_EQ(raw->GetSymbolSet(), page.GetSymbolSet());
    EXPECT_NE(raw->GetSymbolSet(), nullptr);
    // Exporting the base object gives a result with no entity.
    EXPECT_EQ(raw->Export(0).entity, nullptr);
    // Both path conversions report success for the base object.
    EXPECT_TRUE(raw->MakeRelativePaths("/x/page.qvb"));
    EXPECT_TRUE(raw->MakeAbsolutePaths("/x/page.qvb"));
}
