// The fifteen widget kinds as a family: what each constructor sets (type,
// element kind, sizes, fill colour, items with their modes, look options,
// titles, captions, initial lists and property strings), the object factory
// finding each kind by its type, and every kind saving, reading and saving
// again to the same line with every setting away from its default.

#include "foundation/debug_assert.h"
#include "page/uml_control_factory.h"
#include "widgets/widget_factories.h"
#include "widgets/widget_property_strings.h"
#include "widget_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using widget_test::kinds;

// The used items of a widget with their modes, in the record's order:
// "M0:0" binding 0 in mode 0 ("u1" when switched on), "S1:0" display format,
// "R0:0" range, "COL", "FONT a1" (alignment choosable), "CMM", "L0:0/1"
// value list 0 in mode 0 with list mode 1 ("f0" when its flag is 0), and
// "LOOK obvs" with the four offered options.
std::string item_signature(const CUMLEntity& w)
{
    std::string s;
    // A space is added only between parts, so the signature has no leading blank.
    const auto add = [&s](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
    const MEMITEM* mems[] = {w.GetMemItem0(), w.GetMemItem1(), w.GetMemItem2(), w.GetMemItem3()};
    for (int i = 0; i < 4; ++i) {
        // Only used bindings appear; the "u" suffix is added only when active_user is nonzero, as
        // in the calendar's "M1:2u1".
        if (mems[i]->IsValid())
            add("M" + std::to_string(i) + ":" + std::to_string(mems[i]->mode) +
                (mems[i]->active_user != 0 ? "u" + std::to_string(mems[i]->active_user) : ""));
    }
    const SHOWFORMAT* formats[] = {w.GetShowFormat0(), w.GetShowFormat1()};
    for (int i = 0; i < 2; ++i) {
        if (formats[i]->IsValid())
            add("S" + std::to_string(i) + ":" + std::to_string(formats[i]->mode));
    }
    const MINMAX* ranges[] = {w.GetMinMax0(), w.GetMinMax1()};
    for (int i = 0; i < 2; ++i) {
        if (ranges[i]->IsValid())
            add("R" + std::to_string(i) + ":" + std::to_string(ranges[i]->mode));
    }
    if (w.GetColorItem()->IsValid())
        add("COL");
    if (w.GetFontItem()->IsValid())
        add("FONT a" + std::to_string(w.GetFontItem()->align_enabled));
    if (w.GetColorMinMax()->IsValid())
        add("CMM");
    const STRINGVALUEARRAY* lists[] = {w.GetStringValueArray0(), w.GetStringValueArray1(),
                                       w.GetStringValueArray2()};
    for (int i = 0; i < 3; ++i) {
        // The "f0" suffix marks a list whose flag is 0, as in the link button's "L1:0/0f0".
        if (lists[i]->IsValid())
            add("L" + std::to_string(i) + ":" + std::to_string(lists[i]->mode) + "/" +
                std::to_string(lists[i]->list_mode) + (lists[i]->flag == 0 ? "f0" : ""));
    }
    const LOOKITEM& look = w.GetLookItem();
    // The four digits are the offered orientation, border, value and fourth option, in that order:
    // the bit array's "1001" offers orientation and the fourth option.
    if (look.IsValid())
        add("LOOK " + std::to_string(look.orientation_offered) + std::to_string(look.border_offered) +
            std::to_string(look.value_offered) + std::to_string(look.fourth_offered));
    return s;
}

using Entries = std::vector<std::pair<std::string, float>>;

Entries entries_of(const STRINGVALUEARRAY& list)
{
    Entries out;
    // The list is flattened into pairs so whole lists can be compared with a single EXPECT_EQ.
    for (const auto& e : list.entries)
        out.emplace_back(e.text, e.value);
    return out;
}

struct Text {
    const char* literal;
    int id;
    // A non-null literal wins; otherwise the language text with that id is fetched, so rows using
    // ids depend on the English texts being loaded.
    std::string get() const { return literal != nullptr ? literal : lang_text(id); }
};

struct FamilyRow {
    const char* type;
    const char* element_kind;
    qv::Size default_size;
    qv::Size minimum_new;    // minimum of a new widget
    qv::Size minimum_placed; // after its rectangle is first set ({0, 0}: from the measured text)
    // Written as 0xRRGGBB and compared directly with GetFillColor.
    std::uint32_t fill;
    const char* items;
    Text title; // the canvas object's title
    Text shown; // what GetTitle gives a new widget
    Text caption;
    Entries list0;
    bool border_shown;
    const char* misc2;
};

// Rows in factory order.
const std::vector<FamilyRow>& family()
{
    // clang-format off
    static const std::vector<FamilyRow> rows{
        {"uml_monitor", "monitor", {80, 20}, {14, 12}, {14, 12}, 0xF6F6D8,
         "M0:0 M2:0 S0:0 COL FONT a1 CMM LOOK 0100",
         {"1234", 0}, {"1234", 0}, {nullptr, 22179}, {}, true, ""},
        {"uml_inputbox", "textfield", {100, 24}, {40, 14}, {0, 0}, 0xB2B2B2,
         "M0:0 M2:0 S0:1 R0:0 COL FONT a0",
         {nullptr, 22168}, {nullptr, 22168}, {nullptr, 22167}, {}, true, ""},
        {"uml_label", "label", {80, 20}, {16, 12}, {16, 12}, 0xCCCCCC,
         "M2:0 COL FONT a1 LOOK 0100",
         {"Text", 0}, {"Text", 0}, {"Text", 0}, {}, false, ""},
        {"uml_labelmulty", "labelmulty", {80, 20}, {16, 12}, {16, 12}, 0xCCCCCC,
         "M0:0 M2:0 COL FONT a1 CMM L0:0/0 LOOK 0100",
         {"Text 1", 0}, {"Text 1", 0}, {nullptr, 22177}, {}, false, ""},
        {"uml_button", "button", {80, 20}, {16, 12}, {23, 17}, 0xB2B2B2,
         "M0:0 M2:0 COL FONT a0 CMM L0:0/0",
         {"", 0}, {"ButtonON", 0}, {nullptr, 22152}, {{"ButtonON", 100.0f}, {"ButtonOFF", 0.0f}}, true, ""},
        {"uml_buttonURL", "buttonURL", {80, 20}, {16, 12}, {23, 17}, 0xB2B2B2,
         "M1:0 M2:0 M3:0 COL FONT a0 L1:0/0f0",
         {"", 0}, {nullptr, 22155}, {nullptr, 22153}, {}, true, ""},
        {"uml_bitarray", "bitarray", {200, 20}, {32, 16}, {32, 16}, 0xCCCCCC,
         "M0:0 M2:0 COL FONT a0 L0:0/0 LOOK 1001",
         {"?", 0}, {"?", 0}, {nullptr, 22151}, {{"text0", 0.0f}, {"text1", 1.0f}, {"text2", 2.0f}}, true, ""},
        {"uml_spin", "spin", {80, 16}, {24, 12}, {28, 14}, 0xCCCCCC,
         "M0:0 M2:0 R0:0 COL FONT a0 L0:0/0 LOOK 1000",
         {"+/-", 0}, {"+/-", 0}, {nullptr, 22209}, {{"+", 1.0f}, {"-", -1.0f}}, true, ""},
        {"uml_nstate", "nstate", {100, 100}, {100, 100}, {100, 100}, 0xF6F6D8,
         "M0:0 M2:0 L0:0/1",
         {nullptr, 22182}, {nullptr, 22182}, {nullptr, 22181}, {}, true, "0"},
        {"uml_radiobutton", "radiobutton", {150, 20}, {32, 16}, {32, 16}, 0xCCCCCC,
         "M0:0 M2:0 COL FONT a0 L0:0/0 LOOK 1000",
         {"?", 0}, {"?", 0}, {nullptr, 22194}, {{"1", 1.0f}, {"2", 2.0f}, {"3", 3.0f}}, true, ""},
        {"uml_note", "progressbar", {72, 24}, {14, 13}, {14, 13}, 0xF6F6D8,
         "M0:0 M2:0 S0:0 R0:0 COL FONT a0 CMM LOOK 1110",
         {"1234", 0}, {"1234", 0}, {nullptr, 22180}, {}, true, "0^^"},
        {"uml_slider", "slider", {104, 48}, {42, 36}, {42, 36}, 0xF0F0F0,
         "M0:0 M2:0 R0:0 COL CMM LOOK 1011",
         {"", 0}, {"", 0}, {nullptr, 22205}, {}, true, "0^^"},
        {"uml_kalendar", "kalendar", {300, 150}, {250, 75}, {250, 75}, 0xB79777,
         "M0:1 M1:2u1 M2:0 S1:0 R1:0",
         {"", 0}, {"", 0}, {nullptr, 22169}, {}, true, ""},
        {"uml_dstring", "dstring", {80, 20}, {14, 12}, {14, 12}, 0xF6F6D8,
         "M0:1 M2:0 COL FONT a1 LOOK 0100",
         {"Abcd", 0}, {"Abcd", 0}, {nullptr, 22165}, {}, true, ""},
        {"uml_rtc", "displejrtc", {80, 20}, {16, 12}, {16, 12}, 0xF6F6D8,
         "M0:1 M2:0 COL FONT a1 LOOK 0100",
         {"10:20", 0}, {"10:20", 0}, {nullptr, 22195}, {}, true, ""},
    };
    // clang-format on
    return rows;
}

// Property strings of a new widget.
const std::vector<std::vector<std::string>>& initial_strings()
{
    // Built once by an immediately called lambda. There are 15 entries indexed like the family
    // rows; most kinds start with no strings.
    static const std::vector<std::vector<std::string>> strings = [] {
        std::vector<std::vector<std::string>> s(15);
        // Index 5 is the link button. Its second string is text 22155, which is also what its row
        // expects GetTitle to show.
        s[5] = {lang_text(22154) + "...", lang_text(22155), "index2.html", "B"};
        s[12] = {"1", "0", "0", "0", "modeA", "1", "", lang_text(22169)};
        // Index 13 is the dynamic string; "40" is the same count that BindingSizesOfTheDataWidgets
        // expects on its first binding.
        s[13] = {"40"};
        s[14] = {"", "", "", ""};
        return s;
    }();
    return strings;
}

class WidgetFamily : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        widget_test::load_english_texts();
        widget_test::ensure_gui_application();
        // The factories are registered so CUMLControlFactory can find each kind by its type.
        register_widget_factories();
    }
};

TEST_F(WidgetFamily, EachConstructorSetsItsRowOfTheFamily)
{
    // kinds(), family() and initial_strings() run in parallel by index, so their lengths must
    // agree.
    ASSERT_EQ(kinds().size(), family().size());
    for (std::size_t i = 0; i < kinds().size(); ++i) {
        const FamilyRow& row = family()[i];
        SCOPED_TRACE(kinds()[i].name);
        auto w = kinds()[i].make();
        EXPECT_EQ(w->GetType(), row.type);
        EXPECT_EQ(w->GetElementKind(), row.element_kind);
        EXPECT_EQ(w->GetDefaultSize(), row.default_size);
        EXPECT_EQ(w->GetMinimumSize(), row.minimum_new);
        EXPECT_EQ(w->GetMaximumSize(),
                  (row.type == std::string("uml_nstate") ? qv::Size{100, 100} : qv::Size{-1, -1}));
        EXPECT_EQ(w->GetFillColor(), row.fill);
        EXPECT_EQ(item_signature(*w), row.items);
        // The qualified call reaches the canvas object's own title, skipping the widget's GetTitle
        // override that is checked on the next line.
        EXPECT_EQ(w->CDiagramEntity::GetTitle(), row.title.get());
        EXPECT_EQ(w->GetTitle(), row.shown.get());
        EXPECT_EQ(w->GetTypeCaption(), row.caption.get());
        EXPECT_FALSE(w->GetTypeCaption().empty());
        EXPECT_EQ(entries_of(*w->GetStringValueArray0()), row.list0);
        EXPECT_EQ(w->GetLookItem().border_shown != 0, row.border_shown);
        EXPECT_EQ(w->GetStringArray().texts, initial_strings()[i]);
        EXPECT_EQ(w->GetMiscText2(), row.misc2);
        EXPECT_EQ(w->GetName(), CUMLEntity::kDefaultName);

        // Placing it holds it to the minimum in force, then updates the minimum
        // (which binds from the next change).
        if (row.minimum_placed == qv::Size{0, 0})
            continue;
        // A 2 x 2 rectangle is smaller than any minimum, so the width and height grow to the new
        // widget's minimum. Only after that does the minimum change, e.g. from 16 x 12 to 23 x 17
        // for the button.
        w->SetRect(qv::Rect{10, 10, 12, 12});
        EXPECT_EQ(w->GetRect().Width(), row.minimum_new.cx);
        EXPECT_EQ(w->GetRect().Height(), row.minimum_new.cy);
        EXPECT_EQ(w->GetMinimumSize(), row.minimum_placed);
    }
}

TEST_F(WidgetFamily, BindingSizesOfTheDataWidgets)
{
    CUMLEntityDString text;
    // The dynamic string binds 40 elements of one byte each.
    EXPECT_EQ(text.GetMemItem0()->element_size, 1);
    EXPECT_EQ(text.GetMemItem0()->element_count, 40);
    CUMLEntityKalendar calendar;
    // The calendar's first binding holds 174 two-byte elements, and its second binding a single
    // one.
    EXPECT_EQ(calendar.GetMemItem0()->element_size, 2);
    EXPECT_EQ(calendar.GetMemItem0()->element_count, 174);
    EXPECT_EQ(calendar.GetMemItem1()->element_size, 2);
    EXPECT_EQ(calendar.GetMemItem1()->element_count, 1);
    // Value lists 1 and 2 start unused; the round-trip test turns them on through SetUseValueList1
    // and SetUseValueList2.
    EXPECT_FALSE(calendar.GetStringValueArray1()->IsValid());
    EXPECT_FALSE(calendar.GetStringValueArray2()->IsValid());
    EXPECT_EQ(calendar.GetMode(), 0);
}

TEST_F(WidgetFamily, FactoryFindsEveryKindByItsTypeOnly)
{
    for (const auto& k : kinds()) {
        SCOPED_TRACE(k.name);
        const std::string line = k.make()->GetString();
        // The factory must choose the class from the type alone, since every kind's line is built
        // the same way.
        auto made = CUMLControlFactory::CreateFromString(line);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(widget_test::type_of(*made), k.type);
        // Every other class refuses the line without a word.
        for (const auto& other : kinds()) {
            if (other.type != k.type) {
                // Each class reads only lines of its own type and returns null for any other,
                // without raising a debug assert.
                EXPECT_EQ(other.create_from_string(line), nullptr) << other.name;
            }
        }
    }
}

TEST_F(WidgetFamily, FactoryRefusesLinesNoWidgetReads)
{
    const std::string label = CUMLEntityLabel().GetString();
    const std::string link = CUMLEntityButtonURL().GetString();
    std::string upper_link = link;
    // Only the case of the type changes, so this line is refused because type matching is
    // case-sensitive.
    upper_link.replace(0, std::string("uml_buttonURL").size(), "uml_buttonurl");
    // The lines in order: empty, a type with nothing after it, an unknown type, a type in the
    // wrong case, a position containing "inf", a record with "$" before POSITION, and a valid body
    // followed by a trailing "$".
    const std::string lines[] = {
        "",
        "uml_label",
        "uml_dummy$VERSION#0,1;",
        upper_link,
        "uml_label$POSITION#1,inf,0,10,10,;",
        "uml_label$VERSION#0,1;$POSITION#1,0,0,10,10,;",
        " uml_label " + label.substr(label.find('$')) + "$",
    };
    // The count of debug asserts is read before and after, so refusing these lines must not
    // trigger any.
    const int asserts = qv::debug_assert_count();
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        for (const auto& k : kinds())
            EXPECT_EQ(k.create_from_string(line), nullptr) << k.name;
    }
    EXPECT_EQ(qv::debug_assert_count(), asserts);

    // Blanks around the type are allowed; the progress bar's type is "uml_note".
    EXPECT_NE(CUMLEntityLabel::CreateFromString(" uml_label\t" + label.substr(label.find('$'))), nullptr);
    // This line has no "$" before POSITION, unlike the refused label line, and it is read as a
    // progress bar.
    auto note = CUMLControlFactory::CreateFromString("uml_note$VERSION#0,1;POSITION#1,0,0,72,24,;");
    EXPECT_NE(dynamic_cast<CUMLEntityProgressBar*>(note.get()), nullptr);
}

// --- every kind round-trips through its line -------------------------------

void set_binding(MEMITEM& m, int i)
{
    // Every field is moved off its default; i makes the four bindings differ from each other.
    m.active_user = 3;
    m.reset_event = 1;
    m.kind = MEMITEM::KIND_MEMTEXT;
    m.plc = 5 + i;
    m.area = 1;
    m.address = 300 + i;
    m.size = 4;
    // The texts hold ";", ",", "$", "#", "|" and "\\", so they only survive if saving escapes
    // them.
    m.symbol_name = "Sym;bol,$#" + std::to_string(i);
    m.mem_text = "R" + std::to_string(i) + ".b3|x";
    m.byte_order = 0;
    m.channel.Set(3, "path.a", "ch, one", "sym");
    m.display_format = 2;
    m.decimals = 3;
    m.signed_flag = 1;
    m.predefined_format = 2;
    m.subset_mask = 0xF0;
    m.subset_position = 4;
}

void set_format(SHOWFORMAT& f, int i)
{
    f.plus_sign = 1;
    f.format_mode = 2;
    // 3 + i fits easily in the int8_t field.
    f.precision = static_cast<std::int8_t>(3 + i);
    f.width = 5;
    f.prefix = "<" + std::to_string(i);
    f.suffix = " kW;";
    f.text_flag = 1;
    // A line break and a comma inside the text must not break the saved line.
    f.text = "t,x\r\ny";
}

void set_list(STRINGVALUEARRAY& list, int i)
{
    // Non-ASCII text, separator characters, an empty text and a NaN value. Because NaN never
    // equals itself, the round trip is checked by comparing saved lines, not values.
    list.entries = {{"Žluťoučký kůň " + std::to_string(i), 1.5f}, {"a;b,c$d#e|f\\", -2.25f}, {"", std::nanf("")}};
    list.selected = 1;
    list.flag = 0;
}

// Every item away from its default; which items are used stays as the
// constructor set it.
void set_every_item(CUMLEntity& w)
{
    // Every item is written, even the unused ones, because their validity comes from the
    // constructor and stays as it was.
    set_binding(*w.GetMemItem0(), 0);
    set_binding(*w.GetMemItem1(), 1);
    set_binding(*w.GetMemItem2(), 2);
    set_binding(*w.GetMemItem3(), 3);
    set_format(*w.GetShowFormat0(), 0);
    set_format(*w.GetShowFormat1(), 1);
    w.GetMinMax0()->minimum = -12.5;
    w.GetMinMax0()->maximum = 250.25;
    w.GetMinMax1()->minimum = 3.0;
    w.GetMinMax1()->maximum = 7.75;
    COLORITEM* colors = w.GetColorItem();
    colors->back_color = 0x123456;
    colors->back_set = 1;
    // The top byte of the foreground colour is set too, so it must survive saving.
    colors->fore_color = 0x80ABCDEF;
    colors->fore_set = 1;
    FONTITEM* font = w.GetFontItem();
    font->size = 18;
    font->face = "Courier New";
    font->style = 3;
    font->alignment = 2;
    font->second_value = 0;
    font->default_size = 1;
    COLORMINMAX* ranges = w.GetColorMinMax();
    ranges->first.back_color = 0x0000FF;
    ranges->first.back_set = 1;
    ranges->second.fore_color = 0x00FF00;
    ranges->second.fore_set = 1;
    ranges->first_limit = 10.5;
    ranges->second_limit = 90.25;
    set_list(*w.GetStringValueArray0(), 0);
    set_list(*w.GetStringValueArray1(), 1);
    set_list(*w.GetStringValueArray2(), 2);
    LOOKITEM& look = w.GetLookItem();
    look.orientation = 1;
    look.value_shown = 0;
    look.border_shown = 0;
    look.fourth_option = 1;
    // The names contain separators as well; the round-trip test checks both after reading the line
    // back.
    w.SetName("Motor 7");
    w.SetUserName("User, name; $1");
    w.SetMiscText1("m1$;,");
    w.SetMiscText2("free, text");
}

// The kind's own settings away from their defaults, and a check that they
// read back.
struct OwnSettings {
    // These hold type-erased callbacks, so settings for kinds of different classes fit in a single
    // vector.
    std::function<void(CUMLEntity&)> set;
    std::function<void(const CUMLEntity&)> check;
};

// The typed lambdas are wrapped behind a dynamic_cast to a reference; if settings and kinds fall
// out of order, the cast throws std::bad_cast.
template <class W>
OwnSettings own(std::function<void(W&)> set, std::function<void(const W&)> check)
{
    return {[set](CUMLEntity& w) { set(dynamic_cast<W&>(w)); },
            [check](const CUMLEntity& w) { check(dynamic_cast<const W&>(w)); }};
}

const std::vector<OwnSettings>& own_settings()
{
    // The order must match kinds(), because the round-trip test pairs the two by index.
    static const std::vector<OwnSettings> settings{
        own<CUMLEntityMonitor>([](auto&) {}, [](const auto&) {}),
        own<CUMLEntityInputBox>([](auto& w) { w.SetText("Set point;°C"); },
                                [](const auto& w) { EXPECT_EQ(w.GetText(), "Set point;°C"); }),
        own<CUMLEntityLabel>(
            [](auto& w) {
                w.SetText("Hello, world\r\n$2");
                w.SetShowDate(true);
                w.SetShowTime(true);
            },
            [](const auto& w) {
                EXPECT_EQ(w.GetText(), "Hello, world\r\n$2");
                EXPECT_TRUE(w.GetShowDate());
                EXPECT_TRUE(w.GetShowTime());
            }),
        own<CUMLEntityLabelMulty>([](auto& w) { w.SetText("Selected #"); },
                                  [](const auto& w) { EXPECT_EQ(w.GetTitle(), "Selected #"); }),
        own<CUMLEntityButton>(
            [](auto& w) {
                w.SetMode(1);
                w.SetOnState("Go", 42.5f);
                w.SetOffState("Stop", -1.5f);
            },
            [](const auto& w) {
                EXPECT_EQ(w.GetMode(), 1);
                EXPECT_EQ(w.GetTitle(), "Go");
                EXPECT_EQ(w.GetOffText(), "Stop");
                EXPECT_FLOAT_EQ(w.GetOnValue(), 42.5f);
                EXPECT_FLOAT_EQ(w.GetOffValue(), -1.5f);
            }),
        own<CUMLEntityButtonURL>(
            [](auto& w) {
                w.SetExtraText("Wait...");
                w.SetCaption("Next, page");
                w.SetTargetPage("sub\\\\page.html");
                w.SetLinkMode("E");
            },
            [](const auto& w) {
                EXPECT_EQ(w.GetExtraText(), "Wait...");
                EXPECT_EQ(w.GetTitle(), "Next, page");
                EXPECT_EQ(w.GetTargetPage(), "sub\\\\page.html");
                EXPECT_EQ(w.GetLinkMode(), "E");
            }),
        own<CUMLEntityBitArray>(
            [](auto& w) {
                // Property string 0 is the bit array's title, as the check on GetTitle shows.
                WidgetPropertyStrings::SetText(w, 0, "Bits");
                // Index 4 lies past the three default entries, and the list grows to five.
                w.SetValueItem(4, "b4", 4.0f);
            },
            [](const auto& w) {
                EXPECT_EQ(w.GetTitle(), "Bits");
                EXPECT_EQ(w.GetValueItemCount(), 5);
                EXPECT_EQ(w.GetValueItem(4), "b4");
            }),
        own<CUMLEntitySpin>(
            [](auto& w) {
                w.SetStep(0, "Up", 5.0f);
                w.SetStep(1, "Down", -5.0f);
            },
            [](const auto& w) {
                EXPECT_EQ(w.GetStepText(1), "Down");
                EXPECT_FLOAT_EQ(w.GetStepValue(0), 5.0f);
            }),
        own<CUMLEntityNState>([](auto& w) { w.SetStateFlag(1); },
                              [](const auto& w) { EXPECT_EQ(w.GetStateFlag(), 1); }),
        own<CUMLEntityRadioButton>([](auto& w) { WidgetPropertyStrings::SetText(w, 0, "2"); },
                                   [](const auto& w) { EXPECT_EQ(w.GetTitle(), "2"); }),
        own<CUMLEntityProgressBar>([](auto& w) { w.SetColorPair(1, "rgb(10,20,30)"); },
                                   [](const auto& w) {
                                       EXPECT_EQ(w.GetColorFlag(), 1u);
                                       EXPECT_EQ(w.GetColorText(), "rgb(10,20,30)");
                                   }),
        own<CUMLEntitySlider>([](auto& w) { w.SetColorPair(1, "#ff0000"); },
                              [](const auto& w) {
                                  EXPECT_EQ(w.GetColorFlag(), 1u);
                                  EXPECT_EQ(w.GetColorText(), "#ff0000");
                              }),
        own<CUMLEntityKalendar>(
            [](auto& w) {
                w.SetUseBinding(0);
                w.SetUseValueList1(1);
                w.SetUseValueList2(1);
                w.SetFlag3(1);
                w.SetMode(1);
                w.SetFlag5(0);
                w.SetFlag6(1);
                w.SetText("Plan; week");
                // The second binding follows the first, and is always on.
                w.GetMemItem1()->active_user = 1;
                w.BindSecondVariable();
            },
            [](const auto& w) {
                EXPECT_EQ(w.GetUseBinding(), 0);
                EXPECT_EQ(w.GetUseValueList1(), 1);
                EXPECT_TRUE(w.GetStringValueArray1()->IsValid());
                EXPECT_TRUE(w.GetStringValueArray2()->IsValid());
                EXPECT_EQ(w.GetFlag3(), 1);
                EXPECT_EQ(w.GetMode(), 1);
                EXPECT_EQ(w.GetFlag5(), 0);
                EXPECT_EQ(w.GetFlag6(), 1);
                EXPECT_EQ(w.GetText(), "Plan; week");
                EXPECT_EQ(w.GetMemItem1()->address, 300);
            }),
        own<CUMLEntityDString>([](auto& w) { w.SetMaxLength(12); },
                               [](const auto& w) { EXPECT_EQ(w.GetMaxLength(), 12); }),
        own<CUMLEntityRTC>(
            [](auto& w) {
                w.SetMode(1);
                w.SetClockFormat(2);
                w.SetFirstUnit(1);
                w.SetLastUnit(3);
            },
            [](const auto& w) {
                EXPECT_EQ(w.GetMode(), 1);
                EXPECT_EQ(w.GetClockFormat(), 2);
                EXPECT_EQ(w.GetFirstUnit(), 1);
                EXPECT_EQ(w.GetLastUnit(), 3);
            }),
    };
    return settings;
}

TEST_F(WidgetFamily, EveryKindRoundTripsThroughItsLineWithEverySetting)
{
    ASSERT_EQ(own_settings().size(), kinds().size());
    for (std::size_t i = 0; i < kinds().size(); ++i) {
        SCOPED_TRACE(kinds()[i].name);
        auto w = kinds()[i].make();
        // All items are set before the kind's own settings, so the kind's setters have the last
        // word on anything they share.
        set_every_item(*w);
        own_settings()[i].set(*w);
        // The rectangle is large enough that no minimum size changes it.
        w->SetRect(qv::Rect{10, 20, 300, 200});
        const std::string line = w->GetString();
        // The saved line must contain no tab, even though the texts put into it hold CR, LF and
        // separators.
        EXPECT_EQ(line.find('\t'), std::string::npos);

        auto read = CUMLControlFactory::CreateFromString(line);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(widget_test::type_of(*read), kinds()[i].type);
        // Saving the widget that was read back must give the same line byte for byte; this also
        // covers the NaN list values.
        EXPECT_EQ(read->GetString(), line);
        EXPECT_EQ(read->GetName(), "Motor 7");
        EXPECT_EQ(read->GetUserName(), "User, name; $1");
        // Only kinds that use a font item are checked for the face.
        if (read->GetFontItem()->IsValid()) {
            EXPECT_EQ(read->GetFontItem()->face, "Courier New");
        }
        own_settings()[i].check(*read);

        // A clone carries the same line.
        auto clone = read->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(widget_test::type_of(*clone), kinds()[i].type);
        EXPECT_EQ(clone->GetString(), line);
    }
}

TEST_F(WidgetFamily, FactoryKeepsTheNameReadFromTheLine)
{
    CUMLEntityMonitor monitor;
    // Creating from the line keeps the name stored in it, the default one here, rather than
    // setting a name of its own.
    EXPECT_EQ(CUMLControlFactory::CreateFromString(monitor.GetString())->GetName(), "QvbI");
    monitor.SetName("Pump");
    EXPECT_EQ(CUMLControlFactory::CreateFromString(monitor.GetString())->GetName(), "Pump");
}

} // namespace
