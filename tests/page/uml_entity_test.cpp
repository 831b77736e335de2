// The widget base: construction, its line with the item records (older
// versions included), copy, title, link points, minimum size by font, the
// point-to-pixel rule, the check bridge and the drawing helpers (rendered
// offscreen into images).

#include "canvas/legacy_painter.h"
#include "page/uml_entity.h"

#include "canvas/diagram_entity_container.h"
#include "foundation/debug_assert.h"
#include "page/element_exporter.h"
#include "page/font_points.h"
#include "page/title_font.h"
#include "page/uml_entity_container.h"
#include "plc/items/font_item.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "support/c_locale.h"
#include "support/gui_application.h"
#include "support/image_ink.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// A line of the base type with the given canvas sections and item records.
std::string line_with(const std::string& versionSection, const std::string& items)
{
    // Varies only the version section, which goes before POSITION, and the item records, which go
    // after MISC; the rectangle is always 10,20 to 110,40. An empty versionSection gives a line
    // with no VERSION section at all.
    return "uml_entity$" + versionSection + "POSITION#1,10,20,110,40,user;DEF#0,Elem,0;MISC#0,,;" + items;
}

// A used binding, active for user 1, at the given PLC and address. The tests read addresses and
// PLC numbers back to tell which record landed in which slot.
MEMITEM binding(int plc, int address)
{
    MEMITEM item;
    item.SetUsed();
    item.plc = plc;
    item.address = address;
    item.active_user = 1;
    return item;
}

// A widget kind of its own: what a widget class keeps of the base.
class Widget : public CUMLEntity {
public:
    Widget()
    {
        // The element kind is what Export passes to the generator:
        // FormatTwoAsksTheInstalledGenerator logs "test:W1" for this class.
        SetType("uml_test");
        SetElementKind("test");
    }
    // Copying through the base Copy into a new Widget keeps the derived class in the clone;
    // CopiesItemsAndSettingsButNotKindOrStereotype checks this, and checks that the clone's
    // minimum-size hook ran.
    std::unique_ptr<CDiagramEntity> Clone() const override
    {
        auto clone = std::make_unique<Widget>();
        clone->Copy(this);
        return clone;
    }
    // Counts each call, so tests can see when the base runs this hook. The rule gives 10 plus half
    // the font size in width and the font size in height: 30 points give 25 by 30.
    void UpdateMinimumSize() override
    {
        ++updates;
        SetMinimumSizeByFont(10, 1, 2, 0, 1, 1);
    }
    // Lets the drawing tests switch the translucent-fill permission that DrawBackground consults.
    bool AllowsTranslucentFill() const override { return translucent; }

    int updates = 0;
    bool translucent = true;
};

// A kind that uses every item, as a widget's constructor would enable them.
class FullWidget : public CUMLEntity {
public:
    // Enables the same items that EveryItemRoundTrips fills, so reading a line back creates each
    // item the line holds and the rewritten line can equal the original.
    FullWidget()
    {
        SetType("uml_full");
        SetElementKind("full");
        SetConstraints({-1, -1}, {-1, -1});
        for (MEMITEM* m : {GetMemItem0(), GetMemItem1(), GetMemItem3()})
            m->SetUsed();
        GetShowFormat0()->SetUsed();
        GetShowFormat1()->SetUsed();
        EnableMinMax0();
        GetMinMax1()->SetUsed();
        EnableColorItem();
        EnableFontItem(true);
        EnableColorMinMax();
        EnableLookItem(1, 1, 1, 0);
    }
    // Reads the way a widget class does: a new object, FromString, and nullptr on refusal. The
    // line's type must therefore be "uml_full".
    static std::unique_ptr<FullWidget> CreateFromString(const std::string& line)
    {
        auto w = std::make_unique<FullWidget>();
        if (!w->FromString(line))
            return nullptr;
        return w;
    }
};

} // namespace

TEST(UmlEntity, ConstructionSetsTheDefaults)
{
    const CUMLEntity e;
    EXPECT_EQ(e.GetType(), "uml_entity");
    EXPECT_EQ(e.GetName(), "QvbI");
    EXPECT_EQ(e.GetFontName(), "ArialCE");
    EXPECT_EQ(e.GetFillColor(), 0xFFFFFFu);
    EXPECT_EQ(e.GetDisplayOptions(), 0);
    EXPECT_TRUE(e.GetPackage().empty());
    EXPECT_TRUE(e.GetElementKind().empty());
    EXPECT_EQ(e.GetRect(), (qv::Rect{0, 0, 0, 0}));
    EXPECT_EQ(e.GetMinimumSize(), (qv::Size{0, 0}));
    EXPECT_EQ(e.GetMaximumSize(), (qv::Size{0, 0}));
    // Only the enable binding is in use, in mode 0.
    EXPECT_TRUE(e.GetMemItem2()->IsValid());
    EXPECT_EQ(e.GetMemItem2()->mode, 0);
    EXPECT_FALSE(e.GetMemItem0()->IsValid());
    EXPECT_FALSE(e.GetMemItem3()->IsValid());
    EXPECT_FALSE(e.GetColorItem()->IsValid());
    EXPECT_FALSE(e.GetFontItem()->IsValid());
    EXPECT_FALSE(e.GetLookItem().IsValid());
}

TEST(UmlEntity, EnableCallsMarkItemsUsedWithTheirModes)
{
    CUMLEntity e;
    // EnableLookItem takes four flags, which the checks below map in order to orientation, border,
    // value and fourth offered.
    e.EnableMemItem0(1);
    e.EnableShowFormat0(2);
    e.EnableMinMax0();
    e.EnableColorMinMax();
    e.EnableMemItem3();
    e.EnableColorItem(0x123456, 0x654321);
    e.EnableFontItem(true);
    e.EnableLookItem(1, 0, 1, 1);

    EXPECT_TRUE(e.GetMemItem0()->IsValid());
    EXPECT_EQ(e.GetMemItem0()->mode, 1);
    EXPECT_EQ(e.GetShowFormat0()->mode, 2);
    EXPECT_TRUE(e.GetMinMax0()->IsValid());
    EXPECT_TRUE(e.GetColorMinMax()->IsValid());
    EXPECT_TRUE(e.GetMemItem3()->IsValid());
    // The colours are stored, but not marked as set.
    EXPECT_TRUE(e.GetColorItem()->IsValid());
    EXPECT_EQ(e.GetColorItem()->back_color, 0x123456u);
    EXPECT_EQ(e.GetColorItem()->fore_color, 0x654321u);
    EXPECT_EQ(e.GetColorItem()->back_set, 0);
    EXPECT_EQ(e.GetColorItem()->fore_set, 0);
    EXPECT_EQ(e.GetFontItem()->align_enabled, 1);
    const LOOKITEM& look = e.GetLookItem();
    EXPECT_TRUE(look.IsValid());
    EXPECT_EQ(look.orientation_offered, 1);
    EXPECT_EQ(look.border_offered, 0);
    EXPECT_EQ(look.value_offered, 1);
    EXPECT_EQ(look.fourth_offered, 1);
}

// --- the line -------------------------------------------------------------------

TEST(UmlEntityRecord, WritesTheItemRecordsInTheirFixedOrderWithoutTabs)
{
    CUMLEntity e;
    e.SetMemItem0(binding(1, 100));
    e.SetMemItem1(binding(2, 200));
    e.SetMemItem3(binding(3, 300));
    e.EnableShowFormat0(0);
    e.GetShowFormat1()->SetUsed();
    e.EnableMinMax0();
    e.GetMinMax1()->SetUsed();
    e.EnableColorItem();
    e.EnableFontItem(false);
    e.EnableColorMinMax();
    e.EnableLookItem(0, 1, 0, 0);
    // The tab inside "a\tb" is dropped when the line is written, so no tab appears anywhere in it
    // and the list text reads back as "ab".
    e.GetStringValueArray0()->Add("a\tb", 1.0f);

    const std::string line = e.GetString();
    EXPECT_EQ(line.find('\t'), std::string::npos);
    const std::vector<std::string> order{"MEMITEM[0]#", "MEMITEM[1]#",  "MEMITEM[2]#",   "MEMITEM[3]#",
                                         "DATAFORMAT[0]#", "DATAFORMAT[1]#", "MINMAX[0]#", "MINMAX[1]#",
                                         "COLORITEM#",  "FONTITEM#",    "COLORMINMAX#", "FILEARRAY[0]#",
                                         "FILEARRAY[1]#", "FILEARRAY[2]#", "LOOKITEM#"};
    // The search starts at MISC, the last canvas section, and each later key must lie after the
    // one found before it, so a single record out of place fails the test.
    std::size_t previous = line.find("MISC#");
    ASSERT_NE(previous, std::string::npos);
    for (const std::string& key : order) {
        const std::size_t at = line.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
    // The tab inside the list text is gone too.
    auto back = CUMLEntity::CreateFromString(line);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetStringValueArray0()->GetText(0), "ab");
}

TEST(UmlEntityRecord, EveryItemRoundTrips)
{
    FullWidget e;
    // The values test awkward cases: a fractional left edge of 5.5, a colour with bit 31 set, a
    // font face holding a comma, a list text holding a semicolon, and a NaN list value.
    e.SetRect(5.5, 6, 105, 46);
    e.SetUserName("Pump 1");
    e.SetMemItem0(binding(1, 100));
    e.SetMemItem1(binding(2, 200));
    MEMITEM enable = binding(4, 400);
    enable.active_user = 3;
    e.SetMemItem2(enable);
    e.SetMemItem3(binding(5, 500));
    e.EnableShowFormat0(0);
    e.GetShowFormat0()->prefix = "T=";
    e.GetShowFormat0()->suffix = " °C";
    e.GetShowFormat1()->SetUsed();
    e.GetShowFormat1()->precision = 3;
    e.EnableMinMax0();
    e.GetMinMax0()->minimum = -2.5;
    e.GetMinMax1()->SetUsed();
    e.GetMinMax1()->maximum = 1e6;
    e.EnableColorItem();
    e.GetColorItem()->back_set = 1;
    e.GetColorItem()->back_color = 0x80FF0000;
    e.EnableFontItem(true);
    e.GetFontItem()->size = 17;
    e.GetFontItem()->face = "Sans, bold";
    e.EnableColorMinMax();
    e.GetColorMinMax()->first_limit = 0.25;
    e.GetStringValueArray0()->Add("zero", 0.0f);
    e.GetStringValueArray1()->Add("jedna; dvě", 1.5f);
    // NaN never compares equal, so its read-back value is checked with isnan further down.
    e.GetStringValueArray2()->Add("n/a", std::numeric_limits<float>::quiet_NaN());
    e.EnableLookItem(1, 1, 1, 0);
    e.GetLookItem().value_shown = 0;

    const std::string line = e.GetString();
    auto back = FullWidget::CreateFromString(line);
    ASSERT_NE(back, nullptr);
    // A line that reads back and writes the same text shows that nothing was lost or reformatted,
    // even where texts hold the line's separators.
    EXPECT_EQ(back->GetString(), line);
    EXPECT_DOUBLE_EQ(back->GetLeft(), 5.5);
    EXPECT_DOUBLE_EQ(back->GetBottom(), 46);
    EXPECT_EQ(back->GetMemItem0()->address, 100);
    EXPECT_EQ(back->GetMemItem1()->plc, 2);
    EXPECT_EQ(back->GetMemItem2()->plc, 4);
    EXPECT_EQ(back->GetMemItem2()->active_user, 3);
    EXPECT_EQ(back->GetMemItem3()->address, 500);
    EXPECT_EQ(back->GetShowFormat0()->suffix, " °C");
    EXPECT_EQ(back->GetShowFormat1()->precision, 3);
    EXPECT_DOUBLE_EQ(back->GetMinMax0()->minimum, -2.5);
    EXPECT_EQ(back->GetColorItem()->back_color, 0x80FF0000u);
    EXPECT_EQ(back->GetFontItem()->face, "Sans, bold");
    EXPECT_EQ(back->GetStringValueArray1()->GetText(0), "jedna; dvě");
    EXPECT_TRUE(std::isnan(back->GetStringValueArray2()->GetValue(0)));
    EXPECT_EQ(back->GetLookItem().value_shown, 0);
    EXPECT_EQ(back->GetUserName(), "Pump 1");
}

TEST(UmlEntityRecord, NumbersAreTheSameUnderACzechLocale)
{
    CUMLEntity e;
    e.SetRect(1.5, 2.25, 100.5, 40.75);
    e.EnableMinMax0();
    e.GetMinMax0()->maximum = 12.5;
    // The line is written first under the locale now in force; below, it is written again under a
    // Czech locale, whose decimal separator is a comma, and the two must match.
    const std::string plain = e.GetString();

    const auto locale = qv_test::keep_c_locale();
    // Both usual spellings of the Czech UTF-8 locale are tried. When neither is installed, the
    // test is skipped rather than failed.
    if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr && std::setlocale(LC_ALL, "cs_CZ.utf8") == nullptr)
        GTEST_SKIP() << "no Czech locale installed";
    const std::string czech = e.GetString();
    auto back = CUMLEntity::CreateFromString(czech);

    EXPECT_EQ(czech, plain);
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->GetLeft(), 1.5);
    EXPECT_DOUBLE_EQ(back->GetMinMax0()->maximum, 12.5);
}

TEST(UmlEntityRecord, AVersionZeroLineReadsTheEnableBindingFromTheSecondRecord)
{
    // Four records written with indices 0 to 3 hold addresses 11, 22, 33 and 44. For version 0, or
    // with no VERSION section, the enable binding (slot 2) takes the record written as index 1,
    // address 22, and slot 3 is not read, keeping its default address and PLC 0. From version 1
    // on, each record goes to its own slot.
    const std::string records = binding(1, 11).GetString(0) + binding(2, 22).GetString(1) +
                                binding(3, 33).GetString(2) + binding(4, 44).GetString(3);
    struct Case {
        const char* what;
        std::string versionSection;
        int enableAddress;
        bool fourthRead;
    };
    const Case cases[] = {
        {"version 0", "VERSION#0,0;", 22, false},
        {"no VERSION section", "", 22, false},
        {"version 1", "VERSION#0,1;", 33, true},
    };
    for (const Case& c : cases) {
        auto e = CUMLEntity::CreateFromString(line_with(c.versionSection, records));
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e->GetMemItem0()->address, 11) << c.what;
        EXPECT_EQ(e->GetMemItem1()->address, 22) << c.what;
        EXPECT_EQ(e->GetMemItem2()->address, c.enableAddress) << c.what;
        // The expected value is compared with a default MEMITEM, so this check holds whatever that
        // default address is.
        EXPECT_EQ(e->GetMemItem3()->address, c.fourthRead ? 44 : MEMITEM{}.address) << c.what;
        EXPECT_EQ(e->GetMemItem3()->plc, c.fourthRead ? 4 : 0) << c.what;
    }
}

TEST(UmlEntityRecord, AnOldDisplayFormatMovesItsNumberFormatIntoTheMainBinding)
{
    // Version 0 of the display format: format, digits, sign.
    auto e = CUMLEntity::CreateFromString(line_with("VERSION#0,1;", "DATAFORMAT#0,2,5,1;"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetMemItem0()->display_format, 2);
    EXPECT_EQ(e->GetMemItem0()->decimals, 5);
    EXPECT_EQ(e->GetMemItem0()->signed_flag, 1);

    // A current record leaves the binding's format alone.
    CUMLEntity current;
    // The current display-format record is written with the binding, and the binding's
    // display_format of 3 must survive reading back.
    current.EnableShowFormat0(0);
    MEMITEM m = binding(1, 2);
    m.display_format = 3;
    current.SetMemItem0(m);
    auto back = CUMLEntity::CreateFromString(current.GetString());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetMemItem0()->display_format, 3);
}

TEST(UmlEntityRecord, LinesOfOtherTypesOrBrokenHeadersAreRefused)
{
    const std::string good = CUMLEntity().GetString();
    // Refused lines: an empty line, another type's header (the base reads only its own type), the
    // type in upper case, a doubled "$", a bare type with no sections, and a POSITION that holds
    // nan.
    const std::string cases[] = {
        "",
        "uml_label" + good.substr(good.find('$')),
        "UML_ENTITY" + good.substr(good.find('$')),
        "uml_entity$$" + good.substr(good.find('$') + 1),
        "uml_entity",
        "uml_entity$POSITION#1,nan,0,1,1,;",
    };
    for (const std::string& line : cases)
        EXPECT_EQ(CUMLEntity::CreateFromString(line), nullptr) << line;
    EXPECT_NE(CUMLEntity::CreateFromString(good), nullptr);
    // Item records out of order still read: each reader finds its own key.
    auto e = CUMLEntity::CreateFromString(line_with("", "LOOKITEM#2,0,1,1,0,0,,,0,0;" + binding(7, 70).GetString(0)));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetMemItem0()->plc, 7);
    EXPECT_EQ(e->GetLookItem().border_shown, 0);
}

// --- copy and title ---------------------------------------------------------------

TEST(UmlEntityCopy, CopiesItemsAndSettingsButNotKindOrStereotype)
{
    Widget src;
    src.SetName("Src7");
    src.SetRect(0, 0, 50, 20);
    src.SetMemItem0(binding(1, 10));
    src.SetMemItem3(binding(3, 30));
    src.GetMinMax1()->SetUsed();
    src.GetMinMax1()->maximum = 7;
    src.GetStringValueArray2()->Add("x", 2);
    src.SetPackage("pkg");
    src.SetFillColor(0x00112233);
    src.SetFontName("Mono");
    src.SetStereotype("stereo");
    src.SetDisplayOptions(5);

    // The destination's own element kind ("mine") must survive Copy, while name, items, package,
    // fill colour, font and display options come from the source; the copied name is also kept as
    // the source name.
    CUMLEntity dst;
    dst.SetElementKind("mine");
    dst.Copy(&src);
    EXPECT_EQ(dst.GetName(), "Src7");
    EXPECT_EQ(dst.GetSourceName(), "Src7");
    EXPECT_EQ(dst.GetMemItem0()->address, 10);
    EXPECT_EQ(dst.GetMemItem3()->address, 30);
    EXPECT_DOUBLE_EQ(dst.GetMinMax1()->maximum, 7);
    EXPECT_EQ(dst.GetStringValueArray2()->GetText(0), "x");
    EXPECT_EQ(dst.GetPackage(), "pkg");
    EXPECT_EQ(dst.GetFillColor(), 0x00112233u);
    EXPECT_EQ(dst.GetFontName(), "Mono");
    EXPECT_EQ(dst.GetDisplayOptions(), 5);
    EXPECT_EQ(dst.GetElementKind(), "mine");
    EXPECT_TRUE(dst.GetStereotype().empty());

    // A clone of a widget is its own class and ran its minimum-size rule.
    auto clone = src.Clone();
    auto* widget = dynamic_cast<Widget*>(clone.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_GE(widget->updates, 1);
    EXPECT_EQ(clone->GetString(), src.GetString());
}

TEST(UmlEntityCopy, FromAPlainCanvasObjectOnlyTheCanvasPartIsCopied)
{
    // From a plain canvas object only the canvas part is copied, the type "basic" included. The
    // destination's package and font stay, and its source name stays empty.
    CDiagramEntity plain;
    plain.SetName("plain");
    plain.SetRect(1, 2, 30, 40);
    CUMLEntity dst;
    dst.SetPackage("keep");
    dst.SetFontName("KeepFont");
    dst.Copy(&plain);
    EXPECT_EQ(dst.GetName(), "plain");
    EXPECT_EQ(dst.GetType(), "basic");
    EXPECT_EQ(dst.GetPackage(), "keep");
    EXPECT_EQ(dst.GetFontName(), "KeepFont");
    EXPECT_TRUE(dst.GetSourceName().empty());
}

TEST(UmlEntityTitle, PrefixTitleAndSuffixRunTogetherUnlessTheValueIsSwitchedOff)
{
    struct Case {
        int valueOffered;
        int valueShown;
        const char* want;
    };
    // GetTitle joins prefix, title and suffix. Only when the look item offers the value and has it
    // switched off (1, 0) is the title empty; when the value is not offered, value_shown is
    // ignored.
    const Case cases[] = {{0, 1, "<T>42 V"}, {0, 0, "<T>42 V"}, {1, 1, "<T>42 V"}, {1, 0, ""}};
    for (const Case& c : cases) {
        CUMLEntity e;
        e.SetTitle("42");
        e.GetShowFormat0()->prefix = "<T>";
        e.GetShowFormat0()->suffix = " V";
        e.GetLookItem().value_offered = c.valueOffered;
        e.GetLookItem().value_shown = c.valueShown;
        EXPECT_EQ(e.GetTitle(), c.want) << c.valueOffered << c.valueShown;
    }
}

// --- link points -------------------------------------------------------------------

TEST(UmlEntityLinks, LinkPositionsAreSideMidpointsAndCorners)
{
    CUMLEntity e;
    e.SetConstraints({-1, -1}, {-1, -1});
    // For the rectangle 10,10 to 31,20, the side points lie at y 15, and the top and bottom points
    // at x 21, so the midpoint 20.5 comes out as 21. LinkStart is the top-left corner and LinkEnd
    // the bottom-right. The codes 0 and 3 name no link point and give (-1,-1).
    e.SetRect(10, 10, 31, 20);
    struct Case {
        int type;
        qv::Point want;
    };
    const Case cases[] = {
        {LinkLeft, {10, 15}},  {LinkRight, {31, 15}}, {LinkTop, {21, 10}}, {LinkBottom, {21, 20}},
        {LinkStart, {10, 10}}, {LinkEnd, {31, 20}},   {0, {-1, -1}},       {3, {-1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(e.GetLinkPosition(c.type), c.want) << c.type;
    // Marker squares use the marker width (8) for both sides.
    e.SetMarkerSize({8, 20});
    // The square is centred on the top point (21,10) and reaches 4 pixels on each side, 17 to 25
    // by 6 to 14; the marker height of 20 plays no part.
    EXPECT_EQ(e.GetLinkMarkerRect(LinkTop), (qv::Rect{17, 6, 25, 14}));
}

TEST(UmlEntityLinks, LinkCodeTellsTheSideAPointLiesOn)
{
    CUMLEntity e;
    e.SetConstraints({-1, -1}, {-1, -1});
    // For the rectangle 10,10 to 50,30, a point counts as on a side when it is on it or one pixel
    // off it: y 9 and 11 are the top, y 8 is not, and x 51 is the right side while x 52 is not.
    // Points inside the rectangle and points far away give 0.
    e.SetRect(10, 10, 50, 30);
    struct Case {
        qv::Point point;
        int want;
    };
    const Case cases[] = {
        {{10, 10}, LinkLeft},  // a top corner is a side, not the top
        {{50, 30}, LinkRight}, // a bottom corner as well
        {{30, 10}, LinkTop},   {{30, 9}, LinkTop},     {{30, 11}, LinkTop}, {{30, 8}, 0},
        {{30, 30}, LinkBottom}, {{30, 31}, LinkBottom}, {{9, 20}, LinkLeft}, {{51, 20}, LinkRight},
        {{52, 20}, 0},          {{30, 20}, 0},          {{60, 10}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(e.GetLinkCode(c.point), c.want) << c.point.x << "," << c.point.y;
}

// --- sizes --------------------------------------------------------------------------

TEST(UmlEntitySizes, MinimumSizeFromTheFont)
{
    struct Case {
        int fontSize;
        int x, xNum, xDen, y, yNum, yDen;
        qv::Size want;
    };
    // The minimum size is x + size*xNum/xDen by y + size*yNum/yDen, in integer division that
    // truncates toward zero. For example, the progress bar at 12 points gives 10 + 12/3 = 14 by 4
    // + 48/5 = 13. A zero denominator counts as 1, and results are held to the int range.
    const Case cases[] = {
        {12, 8, 2, 1, 4, 1, 1, {32, 16}},  // bit array
        {30, 10, 1, 2, 0, 1, 1, {25, 30}}, // label at 30 points
        {8, 8, 2, 1, 4, 1, 1, {24, 12}},   // radio button at 8 points
        {12, 8, 5, 4, 5, 1, 1, {23, 17}},  // push button
        {12, 10, 1, 3, 4, 4, 5, {14, 13}}, // progress bar
        {12, 8, 5, 3, 5, 3, 4, {28, 14}},  // spin
        {-7, 10, 1, 2, 0, 1, 1, {7, -7}},  // truncation toward zero
        {12, 1, 1, 0, 1, 1, 0, {13, 13}},  // a zero denominator counts as 1
        {2147483647, 1, 4, 1, 1, 4, 1, {2147483647, 2147483647}}, // held in the int range
    };
    for (const Case& c : cases) {
        CUMLEntity e;
        e.GetFontItem()->size = c.fontSize;
        e.SetMinimumSizeByFont(c.x, c.xNum, c.xDen, c.y, c.yNum, c.yDen);
        EXPECT_EQ(e.GetMinimumSize(), c.want) << c.fontSize << " " << c.x << "/" << c.xDen;
    }
}

TEST(UmlEntitySizes, DisplayOptionsRunTheMinimumSizeHook)
{
    Widget w;
    const int before = w.updates;
    w.GetFontItem()->size = 30;
    // SetDisplayOptions runs UpdateMinimumSize once more, so the size follows the 30-point font:
    // 10 + 30/2 = 25 by 30.
    w.SetDisplayOptions(3);
    EXPECT_EQ(w.updates, before + 1);
    EXPECT_EQ(w.GetDisplayOptions(), 3);
    EXPECT_EQ(w.GetMinimumSize(), (qv::Size{25, 30}));
}

TEST(FontPoints, PointsBecomePixelsByTheRule)
{
    struct Case {
        int dpi;
        int points;
        int want;
    };
    // At 12 points the table matches plain scaling, 12 × 96 / 72 = 16, but larger sizes come out
    // lower: 20 points at 96 dpi give 26 and 56 give 64. At 72 dpi points equal pixels, a dpi of
    // zero or less gives 0, and negative points mirror positive ones.
    const Case cases[] = {
        {96, 12, 16}, {96, 20, 26},  {96, 56, 64},   {120, 12, 20}, {120, 20, 31}, {120, 56, 76},
        {96, 0, 0},   {96, -12, -16}, {72, 9, 9},    {0, 12, 0},    {-96, 12, 0},
        // Far beyond any font: no overflow, the correction wins.
        {96, 2147483647, -2147483647 - 1}, {1200, 1000000, -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font_points_to_pixels(c.dpi, c.points), c.want) << c.dpi << " dpi, " << c.points << " pt";
    // Without a device the screen's usual 96 dots per inch count.
    EXPECT_EQ(font_points_to_pixels(static_cast<const QPainter*>(nullptr), 20), 26);
}

// --- the check bridge ----------------------------------------------------------------

namespace {

class FakeExporter : public qv::ElementExporter {
public:
    explicit FakeExporter(std::vector<std::string>& log) : log_(log) {}
    // Logs "kind:name" for each call and fills the record with an Error about the element under
    // the key "MEMITEM", so the test can check that Export returns exactly what the generator
    // wrote.
    void GenerateElement(const std::string& kind, CUMLEntity* element, CExportData* out) override
    {
        log_.push_back(kind + ":" + element->GetName());
        out->kind = CExportData::Error;
        out->entity = element;
        out->page_key = "MEMITEM";
    }

private:
    std::vector<std::string>& log_;
};

} // namespace

TEST(UmlEntityExport, FormatTwoAsksTheInstalledGenerator)
{
    std::vector<std::string> log;
    bool asked = false;
    CUMLEntityContainer* seenPage = nullptr;
    // The maker is installed only for this scope, and it receives the element's page, which is
    // null here because the widget was never added to one.
    qv::ScopedElementExporterMaker maker([&](CUMLEntityContainer* page) {
        asked = true;
        seenPage = page;
        return std::make_unique<FakeExporter>(log);
    });
    Widget w;
    w.SetName("W1");
    // The assertion count is read before the call and compared after it, to show that format 2
    // raises no debug assertion.
    const int asserts = qv::debug_assert_count();
    const CExportData record = w.Export(2);
    EXPECT_EQ(qv::debug_assert_count(), asserts);
    EXPECT_EQ(record.kind, CExportData::Error);
    EXPECT_EQ(record.entity, &w);
    EXPECT_EQ(record.page_key, "MEMITEM");
    EXPECT_EQ(log, (std::vector<std::string>{"test:W1"}));
    EXPECT_TRUE(asked);
    EXPECT_EQ(seenPage, nullptr); // the element lies on no page
}

TEST(UmlEntityExport, OtherFormatsAndMissingPiecesAreReported)
{
    Widget w;
    int asserts = qv::debug_assert_count();
    // Any format other than 2 raises exactly one debug assertion and returns an empty record: kind
    // 0 and no message.
    const CExportData wrong = w.Export(1);
    EXPECT_EQ(qv::debug_assert_count(), asserts + 1);
    EXPECT_EQ(wrong.kind, 0);
    EXPECT_TRUE(wrong.message.empty());

    // No generator installed: the element checks clean.
    EXPECT_EQ(w.GetExportData().kind, CExportData::Information);

    // An element without a kind is a programming error.
    CUMLEntity bare;
    asserts = qv::debug_assert_count();
    bare.GetExportData();
    EXPECT_EQ(qv::debug_assert_count(), asserts + 1);
}

// --- drawing -------------------------------------------------------------------------

namespace {

// Opaque ARGB values, as QImage::pixel returns them for Format_RGB32 images.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kRed = 0xffff0000;

class UmlEntityDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qv_test::ensure_gui_application();
    }

    // Each drawing starts on pure white, so ink() finds exactly what was painted.
    static QImage image(int w = 80, int h = 60)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(kWhite);
        return img;
    }

    // The bounding box of the pixels that differ from white, or an empty box.
    static QRect ink(const QImage& img, const QRect& area) { return qv_test::ink_box(img, kWhite, area); }
};

} // namespace

TEST_F(UmlEntityDrawing, BackgroundAlphaFollowsTheColourBitTheKindAndTheEnableBinding)
{
    // Pure blue (0x00FF0000) with bit 31 set, drawn over white.
    struct Case {
        const char* what;
        bool translucentAllowed;
        int activeUser;
        int alpha;
    };
    // A disabling enable binding (active_user 3) gives alpha 20 whatever the kind allows.
    // Otherwise bit 31 gives alpha 60 when the kind allows translucency, and 255 when it does not.
    const Case cases[] = {
        {"translucent", true, 0, 60},
        {"kind keeps it opaque", false, 0, 255},
        {"disabled by the enable binding", true, 3, 20},
        {"disabled, opaque kind", false, 3, 20},
    };
    for (const Case& c : cases) {
        Widget w;
        w.translucent = c.translucentAllowed;
        w.GetMemItem2()->active_user = c.activeUser;
        w.SetFillColor(0x80FF0000);
        QImage img = image();
        {
            QPainter p(&img);
            w.DrawBackground(&p, {10, 10, 50, 40});
        }
        const QColor inside = QColor::fromRgb(img.pixel(30, 25));
        // Blue blended over white at alpha a leaves the red channel at 255 − a: for example 195
        // for the translucent case, while blue stays at 255.
        const int expectedRed = 255 - c.alpha; // white blended towards blue
        EXPECT_NEAR(inside.red(), expectedRed, 1) << c.what;
        EXPECT_EQ(inside.blue(), 255) << c.what;
        EXPECT_EQ(img.pixel(5, 5), kWhite) << c.what;
    }
}

TEST_F(UmlEntityDrawing, TheColourItemAndAGivenColourWinOverTheFillColour)
{
    // Colours are stored as 0x00BBGGRR. The colour item's green overrides the red fill colour, and
    // a given colour overrides both: green 0x0000FF00 shows as pixel 0xff00ff00, and blue
    // 0x00FF0000 as 0xff0000ff.
    Widget w;
    w.SetFillColor(0x000000FF); // red
    w.EnableColorItem();
    w.GetColorItem()->back_set = 1;
    w.GetColorItem()->back_color = 0x0000FF00; // green
    const std::uint32_t given = 0x00FF0000;    // blue
    QImage img = image();
    {
        QPainter p(&img);
        w.DrawBackground(&p, {0, 0, 20, 20});
        w.DrawBackground(&p, {30, 0, 50, 20}, &given);
    }
    EXPECT_EQ(img.pixel(10, 10), 0xff00ff00);
    EXPECT_EQ(img.pixel(40, 10), 0xff0000ff);
}

TEST_F(UmlEntityDrawing, TheBorderFollowsTheLookItem)
{
    struct Case {
        const char* what;
        int offered;
        int shown;
        int foreSet;
        QRgb border;
        Qt::PenStyle penAfter;
    };
    // Afterwards the caller's dashed pen is left in place, with two exceptions: a switched-off
    // border leaves NoPen, and a border that is offered without a foreground leaves a solid black
    // pen. The brush always ends white, the fill colour.
    const Case cases[] = {
        {"not offered: always black", 0, 0, 1, kBlack, Qt::SolidLine},
        {"shown without a foreground: black", 1, 1, 0, kBlack, Qt::SolidLine},
        {"shown with a foreground", 1, 1, 1, kRed, Qt::SolidLine},
        {"switched off: none, no pen", 1, 0, 1, 0, Qt::NoPen},
    };
    for (const Case& c : cases) {
        Widget w;
        w.SetFillColor(0x00FFFFFF);
        w.EnableColorItem();
        w.GetColorItem()->fore_set = c.foreSet;
        w.GetColorItem()->fore_color = 0x000000FF;
        w.GetLookItem().border_offered = c.offered;
        w.GetLookItem().border_shown = c.shown;
        QImage img = image();
        Qt::PenStyle penAfter = Qt::DashLine;
        QColor penColor;
        {
            QPainter p(&img);
            p.setPen(QPen(Qt::green, 0, Qt::DashLine));
            w.DrawBackground(&p, {10, 10, 50, 40});
            penAfter = p.pen().style();
            penColor = p.pen().color();
            EXPECT_EQ(p.brush().color(), QColor(Qt::white)) << c.what;
        }
        // (30,10) lies on the top edge and (10,25) on the left edge of the rectangle 10,10 to
        // 50,40.
        const QRgb edge = img.pixel(30, 10);
        if (c.border != 0) {
            EXPECT_EQ(edge, c.border) << c.what;
            EXPECT_EQ(img.pixel(10, 25), c.border) << c.what;
        } else {
            EXPECT_EQ(edge, kWhite) << c.what;
        }
        if (c.penAfter == Qt::NoPen) {
            EXPECT_EQ(penAfter, Qt::NoPen) << c.what;
        } else if (c.offered != 0 && c.foreSet == 0) {
            EXPECT_EQ(penAfter, Qt::SolidLine) << c.what; // the black pen is selected
            EXPECT_EQ(penColor, QColor(Qt::black)) << c.what;
        } else {
            EXPECT_EQ(penAfter, Qt::DashLine) << c.what; // the pen is left as it was
        }
    }
}

TEST_F(UmlEntityDrawing, EdgesUseTheCurrentPen)
{
    CUMLEntity e;
    QImage img = image();
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 0));
        e.DrawTopLeftEdge(&p, {10, 10, 30, 20});
        e.DrawBottomRightEdge(&p, {10, 10, 30, 20});
    }
    // Both edges lie one pixel inside the rectangle 10,10 to 30,20. The top-left edge runs down x
    // 11 to y 18 and along y 11 to x 27; the bottom-right edge runs along y 19 from x 12 to 29 and
    // up x 29 to y 12. The white pixels mark where each line stops.
    EXPECT_EQ(img.pixel(11, 11), kBlack);
    EXPECT_EQ(img.pixel(11, 17), kBlack);
    EXPECT_EQ(img.pixel(11, 18), kBlack);
    EXPECT_EQ(img.pixel(11, 19), kWhite);
    EXPECT_EQ(img.pixel(27, 11), kBlack);
    EXPECT_EQ(img.pixel(28, 11), kWhite);
    EXPECT_EQ(img.pixel(12, 19), kBlack);
    EXPECT_EQ(img.pixel(29, 19), kBlack);
    EXPECT_EQ(img.pixel(29, 12), kBlack);
    EXPECT_EQ(img.pixel(29, 11), kWhite);
}

TEST_F(UmlEntityDrawing, AlignedTextLandsWhereItsBitsSay)
{
    CUMLEntity e;
    const QRect area(0, 0, 200, 60);
    struct Case {
        unsigned align;
        bool left, right, top, bottom; // which edge the ink hugs
    };
    // Bit 2 aligns to the right, bit 8 to the bottom, and 0 to the top left; 1|4 centres both
    // ways. Ink that comes within 10 pixels of an edge counts as hugging it.
    const Case cases[] = {
        {0, true, false, true, false},
        {2, false, true, true, false},
        {8, true, false, false, true},
        {2 | 8, false, true, false, true},
        {1 | 4, false, false, false, false},
    };
    for (const Case& c : cases) {
        QImage img = image(200, 60);
        {
            QPainter p(&img);
            QFont font;
            font.setPixelSize(16);
            p.setFont(font);
            p.setPen(Qt::black);
            e.DrawAlignedText(&p, {0, 0, 200, 60}, "HHHH", false, c.align);
        }
        const QRect box = ink(img, area);
        ASSERT_FALSE(box.isEmpty()) << c.align;
        EXPECT_EQ(box.left() < 10, c.left) << c.align;
        EXPECT_EQ(box.right() > 189, c.right) << c.align;
        EXPECT_EQ(box.top() < 10, c.top) << c.align;
        EXPECT_EQ(box.bottom() > 49, c.bottom) << c.align;
        if (c.align == (1 | 4)) {
            EXPECT_NEAR(box.center().x(), 100, 3);
            EXPECT_NEAR(box.center().y(), 30, 4);
        }
    }
}

TEST_F(UmlEntityDrawing, VerticalTextReadsDownwardsAndIsClipped)
{
    CUMLEntity e;
    QImage img = image(60, 200);
    {
        QPainter p(&img);
        QFont font;
        font.setPixelSize(16);
        p.setFont(font);
        p.setPen(Qt::black);
        // Inside 10,10 to 50,190 the turned text must be more than twice as tall as it is wide,
        // centred near (30,100). The box measured below stops at y 195, so the clipped call's
        // strip does not enter it.
        e.DrawAlignedText(&p, {10, 10, 50, 190}, "HHHHHH", true, 1 | 4);
        // Clipped: nothing of a text drawn outside its rectangle shows.
        e.DrawAlignedText(&p, {0, 195, 60, 200}, "HHHHHH", false, 0);
    }
    const QRect box = ink(img, QRect(0, 0, 60, 195));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), box.width() * 2);
    EXPECT_NEAR(box.center().y(), 100, 4);
    EXPECT_NEAR(box.center().x(), 30, 4);
    const QRect clipped = ink(img, QRect(0, 195, 60, 5));
    EXPECT_TRUE(clipped.isEmpty() || clipped.top() >= 195);
}

TEST_F(UmlEntityDrawing, TitleTextUsesTheColourItemAndRestoresThePainter)
{
    CUMLEntity e;
    e.SetTitle("WWW");
    e.EnableColorItem();
    e.GetColorItem()->fore_set = 1;
    e.GetColorItem()->fore_color = 0x000000FF; // red
    e.GetFontItem()->style = 2;
    QImage img = image(120, 40);
    {
        QPainter p(&img);
        const QPen pen(Qt::green, 0, Qt::DashLine);
        p.setPen(pen);
        QFont font;
        font.setPixelSize(9);
        p.setFont(font);
        // std::nullopt draws the entity's own title; a given string, the empty one included, is
        // drawn instead of it.
        e.DrawTitleText(&p, {0, 0, 120, 40}, std::nullopt, false, false);
        EXPECT_EQ(p.pen(), pen);
        EXPECT_EQ(p.font().pixelSize(), 9);
    }
    const QRect box = ink(img, QRect(0, 0, 120, 40));
    ASSERT_FALSE(box.isEmpty());
    // The title is red, the colour item's foreground, and is centred because alignment is not
    // enabled. The pen and the 9-pixel font are restored, as checked inside the painter's scope.
    EXPECT_NEAR(box.center().x(), 60, 3); // centred: alignment not enabled
    bool red = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            red = red || img.pixel(x, y) == kRed;
    EXPECT_TRUE(red);

    // An empty title draws nothing.
    CUMLEntity empty;
    QImage blank = image(40, 20);
    {
        QPainter p(&blank);
        empty.DrawTitleText(&p, {0, 0, 40, 20}, std::nullopt, false, false);
        empty.DrawTitleText(&p, {0, 0, 40, 20}, std::string(), false, false);
    }
    EXPECT_TRUE(ink(blank, QRect(0, 0, 40, 20)).isEmpty());
}

TEST_F(UmlEntityDrawing, TitleAlignmentComesFromTheFontItemWhenEnabled)
{
    struct Case {
        int enabled;
        int alignment;
        int side; // -1 left, 0 centre, 1 right
    };
    // The value is used whole: 8 and 10 add the bottom bit to the centring
    // across the text, which the bottom wins.
    const Case cases[] = {{1, 0, -1}, {1, 1, 0}, {1, 2, 1}, {0, 0, 0}, {0, 2, 0}, {1, 8, -1}, {1, 10, 1}, {0, 8, 0}};
    for (const Case& c : cases) {
        CUMLEntity e;
        e.GetFontItem()->align_enabled = c.enabled;
        e.GetFontItem()->alignment = c.alignment;
        QImage img = image(200, 60);
        {
            QPainter p(&img);
            e.DrawTitleText(&p, {0, 0, 200, 60}, std::string("II"), false, false);
        }
        const QRect box = ink(img, QRect(0, 0, 200, 60));
        ASSERT_FALSE(box.isEmpty());
        if (c.side < 0)
            EXPECT_LT(box.left(), 10) << c.enabled << c.alignment;
        else if (c.side > 0)
            EXPECT_GT(box.right(), 189) << c.enabled << c.alignment;
        else
            EXPECT_NEAR(box.center().x(), 100, 4) << c.enabled << c.alignment;
        // With 8 set and alignment enabled, the ink must reach within 10 pixels of the bottom; in
        // every other case it stays near the middle height of 30.
        if (c.enabled != 0 && (c.alignment & 8) != 0)
            EXPECT_GT(box.bottom(), 49) << c.enabled << c.alignment;
        else
            EXPECT_NEAR(box.center().y(), 30, 5) << c.enabled << c.alignment;
    }
}

TEST_F(UmlEntityDrawing, SplitTitleDrawsEachHalfInItsOwnColour)
{
    CUMLEntity e;
    e.SetFillColor(0x00FF0000); // blue: the second colour
    QImage img = image(200, 30);
    {
        QPainter p(&img);
        // The first half of the split title is drawn in the fill colour, here blue, and the rest
        // in black; the halves meet near x 100, the middle of the 200-wide box.
        e.DrawTitleText(&p, {0, 0, 200, 30}, std::string("ŽŽ99"), true, false);
    }
    const QRect leftInk = ink(img, QRect(0, 0, 100, 30));
    const QRect rightInk = ink(img, QRect(100, 0, 100, 30));
    ASSERT_FALSE(leftInk.isEmpty());
    ASSERT_FALSE(rightInk.isEmpty());
    // The first half ends at the middle, the rest starts there.
    EXPECT_GT(leftInk.right(), 90);
    EXPECT_LT(rightInk.left(), 110);
    bool blueLeft = false;
    bool blackRight = false;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            const QColor c = QColor::fromRgb(img.pixel(x, y));
            if (x < 100 && c.blue() > 200 && c.red() < 60)
                blueLeft = true;
            if (x >= 100 && c.red() < 60 && c.blue() < 60)
                blackRight = true;
        }
    }
    EXPECT_TRUE(blueLeft);
    EXPECT_TRUE(blackRight);
}

TEST_F(UmlEntityDrawing, FittedSizeNeverGoesBelowTwelveAndKeepsItsShareAtAnyZoom)
{
    CUMLEntity e;
    e.GetFontItem()->default_size = 1;
    QImage img = image(400, 200);
    QPainter p(&img);
    // A box too small even for 12 points.
    EXPECT_EQ(e.GetFittedFontSize(&p, {0, 0, 10, 5}, "Text", false), 12);
    EXPECT_EQ(e.GetFittedFontSize(&p, {0, 0, 10, 5}, "Text", true), 12);

    e.SetZoom(1.0);
    // Doubling both the zoom and the box gives the same size within 1. Turning the box swaps its
    // sides, so a turned 40 by 150 box gives the size of a flat 150 by 40 one.
    const int atOne = e.GetFittedFontSize(&p, {0, 0, 150, 40}, "Text", false);
    e.SetZoom(2.0);
    const int atTwo = e.GetFittedFontSize(&p, {0, 0, 300, 80}, "Text", false);
    EXPECT_GT(atOne, 12);
    EXPECT_NEAR(atOne, atTwo, 1);

    // Turned, the box's sides are exchanged.
    e.SetZoom(1.0);
    EXPECT_EQ(e.GetFittedFontSize(&p, {0, 0, 40, 150}, "Text", true), atOne);
}

TEST_F(UmlEntityDrawing, HugeFontSizesFromAFileStayDrawable)
{
    // Sizes read from a file, far beyond any font: the height is held at its
    // bound (as an em height, the rule being negative there), and the text is
    // drawn at that size, so a full block covers the whole small box.
    QImage probe = image(1, 1);
    QPainter measure(&probe);
    // The largest, the smallest and 100000 all give the negative bound, and size 0 gives 1.
    for (const int size : {2147483647, -2147483647 - 1, 100000})
        EXPECT_EQ(qv::title_pixel_height(&measure, size), -qv::kMaximumTitlePixelHeight) << size;
    EXPECT_EQ(qv::title_pixel_height(&measure, 0), 1);
    // A zoom far beyond any print draws at the bound.
    EXPECT_EQ(qv::title_font(FONTITEM(), qv::title_pixel_height(&measure, 12), &measure, 1e12).Font().pixelSize(),
              qv::kMaximumTitlePixelHeight);
    measure.end();

    struct Case {
        int size;
        bool split, vertical;
    };
    // The plain case and a turned split case both draw at the bound, and the full blocks ink the
    // whole 40 by 40 box. The black fill colour makes the split title's second half black too.
    const Case cases[] = {{2147483647, false, false}, {-2147483647 - 1, true, true}};
    for (const Case& c : cases) {
        CUMLEntity e;
        e.SetTitle("\u2588\u2588"); // full blocks: ink over the whole cell
        e.SetFillColor(0x00000000);      // the second colour of a split title
        e.GetFontItem()->size = c.size;
        QImage img = image(40, 40);
        {
            QPainter p(&img);
            e.DrawTitleText(&p, {0, 0, 40, 40}, std::nullopt, c.split, c.vertical);
        }
        EXPECT_EQ(ink(img, QRect(0, 0, 40, 40)), QRect(0, 0, 40, 40)) << c.size;
        EXPECT_EQ(img.pixel(20, 20), kBlack) << c.size;
    }
}

TEST_F(UmlEntityDrawing, TitleFontHeightIsTheWholeCell)
{
    // 48 points at 96 dpi give 56 pixels by the rule: the cell, ascent plus
    // descent, not the em height, so "Hg" inks less than 56 pixels.
    CUMLEntity e;
    e.GetFontItem()->size = 48;
    QImage img = image(300, 100);
    // 3780 dots per metre is 96 dpi (3780 × 0.0254 = 96.0), so the rule turns 48 points into 56
    // pixels.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    {
        QPainter p(&img);
        ASSERT_EQ(font_points_to_pixels(&p, 48), 56);
        const QFont font = qv::title_font(*e.GetFontItem(), 56, &p).Font();
        // The font's full cell, ascent plus descent, fits within 56 pixels, which leaves its pixel
        // size below 52; the inked "Hg" is then between 41 and 51 pixels high.
        EXPECT_LE(QFontMetrics(font, &img).height(), 56);
        EXPECT_LT(font.pixelSize(), 52);
        e.DrawTitleText(&p, {0, 0, 300, 100}, std::string("Hg"), false, false);
    }
    const QRect box = ink(img, QRect(0, 0, 300, 100));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_LT(box.height(), 52);
    EXPECT_GT(box.height(), 40);

    // The bold text's cell is 12 pixels high.
    QImage bold = image(100, 30);
    {
        QPainter p(&bold);
        e.DrawBoldText(&p, {0, 0, 100, 30}, "Hg");
    }
    const QRect boldBox = ink(bold, QRect(0, 0, 100, 30));
    ASSERT_FALSE(boldBox.isEmpty());
    EXPECT_LE(boldBox.bottom(), 11);
}

TEST_F(UmlEntityDrawing, TextColourIsThePaintersOwnAndStaysAfterTheTitle)
{
    CUMLEntity e;
    e.EnableColorItem();
    e.GetColorItem()->fore_set = 1;
    e.GetColorItem()->fore_color = 0x000000FF; // red
    const auto colours = [&](const QImage& img, const QRect& area) {
        bool red = false;
        bool green = false;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = QColor::fromRgb(img.pixel(x, y));
                red = red || (c.red() > 200 && c.green() < 60);
                green = green || (c.green() > 200 && c.red() < 60);
            }
        }
        return std::make_pair(red, green);
    };
    QImage img = image(200, 40);
    {
        QPainter p(&img);
        // The session is held across all three calls. The first text inks black even though the
        // pen is green; the title then sets its red, which stays for the third text while the pen
        // is never changed.
        const qv::TextColorSession session(p);
        p.setPen(QPen(Qt::green, 0));
        // Before any title the painter's text colour is black, whatever the pen.
        e.DrawAlignedText(&p, {0, 0, 60, 20}, "WWW", false, 0);
        e.DrawTitleText(&p, {60, 0, 120, 20}, std::string("WWW"), false, false);
        EXPECT_EQ(p.pen().color(), QColor(Qt::green)) << "the pen is left alone";
        // After it the title's colour stays set for the next text.
        e.DrawAlignedText(&p, {120, 0, 200, 20}, "WWW", false, 0);
    }
    EXPECT_EQ(colours(img, QRect(0, 0, 60, 20)), std::make_pair(false, false));
    EXPECT_FALSE(ink(img, QRect(0, 0, 60, 20)).isEmpty());
    EXPECT_EQ(colours(img, QRect(60, 0, 60, 20)), std::make_pair(true, false));
    EXPECT_EQ(colours(img, QRect(120, 0, 80, 20)), std::make_pair(true, false));
}

TEST_F(UmlEntityDrawing, AmpersandsAreKeyMarksWhenMeasuredButDrawnAsTheyStand)
{
    // Right-aligned, "&&" is measured as "&", so its first "&" ends at the
    // right edge and the second falls beyond it; a lone "&" is measured as
    // nothing and falls beyond it whole; "A&" is measured as "A".
    // Left-aligned, both ampersands of "&&" are drawn.
    CUMLEntity e;
    // The text is drawn into a 100-wide rectangle on a 120-wide image, so ink falling beyond the
    // rectangle's right edge is still seen.
    const auto drawn = [&](const std::string& text, unsigned align) {
        QImage img = image(120, 30);
        {
            QPainter p(&img);
            QFont font;
            font.setPixelSize(16);
            p.setFont(font);
            e.DrawAlignedText(&p, {0, 0, 100, 30}, text, false, align);
        }
        return ink(img, QRect(0, 0, 120, 30));
    };
    const QRect one = drawn("&", 0);
    ASSERT_FALSE(one.isEmpty());
    const QRect rightTwo = drawn("&&", 2);
    EXPECT_GE(rightTwo.right(), 97);
    EXPECT_NEAR(rightTwo.width(), one.width(), 1);
    EXPECT_TRUE(drawn("&", 2).isEmpty());
    EXPECT_GT(drawn("&&", 0).width(), one.width() + 4);
    EXPECT_EQ(drawn("A&", 2).left(), drawn("A", 2).left());
}
TEST_F(UmlEntityDrawing, ProblemMarkerIsARedSquareWithAWhiteCross)
{
    CUMLEntity e;
    QImage img = image(40, 40);
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 0));
        // The marker sits at the rectangle's top-left and is far smaller than it: red at (14,21)
        // and (26,26), the outline at (13,13) in the caller's pen, the white cross at (16,16) and
        // (24,16), and white beyond it at (12,12) and (28,28). The pen is left white afterwards.
        e.DrawProblemMarker(&p, {10, 10, 60, 60});
        EXPECT_EQ(p.pen().color(), QColor(Qt::white));
    }
    EXPECT_EQ(img.pixel(14, 21), kRed);
    EXPECT_EQ(img.pixel(26, 26), kRed);
    EXPECT_EQ(img.pixel(13, 13), kBlack); // outlined with the current pen
    EXPECT_EQ(img.pixel(16, 16), kWhite); // the cross
    EXPECT_EQ(img.pixel(24, 16), kWhite);
    EXPECT_EQ(img.pixel(12, 12), kWhite); // outside
    EXPECT_EQ(img.pixel(28, 28), kWhite);
}

TEST_F(UmlEntityDrawing, BoldTextSitsTopRight)
{
    CUMLEntity e;
    QImage img = image(200, 60);
    {
        QPainter p(&img);
        p.setPen(Qt::black);
        const QFont before = p.font();
        // The text ends within 10 pixels of the right edge and starts near the top, and the
        // painter's font is restored.
        e.DrawBoldText(&p, {0, 0, 200, 60}, "Hi");
        EXPECT_EQ(p.font(), before);
    }
    const QRect box = ink(img, QRect(0, 0, 200, 60));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.right(), 189);
    EXPECT_LT(box.top(), 14);
}

TEST_F(UmlEntityDrawing, WithoutAPageDrawShowsNoMarker)
{
    Widget w;
    // With no page, no marker is drawn, whatever the maker would return. A null painter is also
    // accepted and draws nothing.
    qv::ScopedElementExporterMaker maker(
        [](CUMLEntityContainer*) -> std::unique_ptr<qv::ElementExporter> { return nullptr; });
    QImage img = image(40, 40);
    {
        QPainter p(&img);
        w.Draw(&p, {0, 0, 40, 40});
        w.Draw(nullptr, {0, 0, 40, 40});
    }
    EXPECT_TRUE(ink(img, QRect(0, 0, 40, 40)).isEmpty());
}

TEST_F(UmlEntityDrawing, OnAPageWithCheckMessagesAFailingElementShowsTheMarker)
{
    struct Case {
        const char* what;
        bool messages;
        int kind;
        bool marker;
    };
    // The marker shows only when the page holds at least one check message and the generator
    // reports Error or Warning. The generator is asked once, with the element's page, and only
    // when messages exist.
    const Case cases[] = {
        {"no check messages: nothing asked", false, CExportData::Error, false},
        {"messages, element fails", true, CExportData::Error, true},
        {"messages, element generates cleanly", true, CExportData::Information, false},
        {"messages, element only warned", true, CExportData::Warning, true},
    };
    for (const Case& c : cases) {
        int asked = 0;
        CUMLEntityContainer* seen = nullptr;
        class Exporter : public qv::ElementExporter {
        public:
            explicit Exporter(int k) : kind_(k) {}
            void GenerateElement(const std::string&, CUMLEntity*, CExportData* out) override { out->kind = kind_; }

        private:
            int kind_;
        };
        qv::ScopedElementExporterMaker maker([&](CUMLEntityContainer* page) {
            ++asked;
            seen = page;
            return std::make_unique<Exporter>(c.kind);
        });
        CUMLEntityContainer page;
        auto owned = std::make_unique<Widget>();
        Widget* w = owned.get();
        w->SetConstraints({-1, -1}, {-1, -1});
        w->SetRect(0, 0, 40, 40);
        page.Add(std::move(owned));
        if (c.messages)
            page.GetCheckMessages().push_back(std::make_unique<CExportData>());
        EXPECT_EQ(w->GetUMLContainer(), &page) << c.what;

        QImage img = image(40, 40);
        {
            QPainter p(&img);
            w->Draw(&p, {0, 0, 40, 40});
        }
        // (10,5) lies inside the marker at the top-left of the 40 by 40 widget, so a red pixel
        // there means the marker was drawn.
        EXPECT_EQ(img.pixel(10, 5) == kRed, c.marker) << c.what;
        EXPECT_EQ(asked, c.messages ? 1 : 0) << c.what;
        if (c.messages) {
            EXPECT_EQ(seen, &page) << c.what;
        }
    }
}
