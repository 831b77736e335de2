// The item records: every key written and read back, the older versions, the default
// records byte for byte, broken and newer records, and the locale independence.

#include "plc/items/color_item.h"
#include "plc/items/color_min_max.h"
#include "plc/items/font_item.h"
#include "plc/items/item_load_context.h"
#include "plc/items/item_records.h"
#include "plc/items/look_item.h"
#include "plc/items/mem_item.h"
#include "plc/items/min_max.h"
#include "plc/items/show_format.h"
#include "plc/items/string_array.h"
#include "plc/items/string_value_array.h"

#include "foundation/debug_assert.h"
#include "foundation/user_messages.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The widget base removes every TAB from its line before storing it.
std::string stored(std::string record)
{
    std::erase(record, '\t');
    return record;
}

// Every test runs inside one page load, with the messages recorded.
class ItemRecords : public ::testing::Test {
protected:
    // Member order matters: each scope is built after the object it takes and destroyed before it,
    // so messages and load outlive the scopes that point at them.
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages messages_scope{messages};
    qv::ItemLoadContext load;
    qv::ItemLoadScope load_scope{load};
};

// The stored fields of each item, for comparing an item with what came back.
auto fields_of(const MEMITEM& m)
{
    // channel.state and the old channel fields are left out, so round trips do not compare them.
    return std::make_tuple(m.plc, m.area, m.address, m.size, m.kind, m.mem_text, m.display_format,
                           m.decimals, m.signed_flag, m.subset_mask, m.subset_position,
                           m.predefined_format, m.active_user, m.reset_event, m.byte_order,
                           m.symbol_name, m.channel.plc, m.channel.variable_path,
                           m.channel.channel_name, m.channel.channel_symbol);
}
auto fields_of(const SHOWFORMAT& s)
{
    return std::make_tuple(s.plus_sign, s.format_mode, s.precision, s.prefix, s.suffix, s.width,
                           s.text_flag, s.text);
}
auto fields_of(const MINMAX& m) { return std::make_tuple(m.minimum, m.maximum); }
auto fields_of(const COLORITEM& c)
{
    return std::make_tuple(c.back_set, c.back_color, c.fore_set, c.fore_color);
}
auto fields_of(const COLORMINMAX& c)
{
    // tuple_cat flattens the two limits and both colour items into one tuple, so a single
    // comparison covers all ten fields.
    return std::tuple_cat(std::make_tuple(c.first_limit, c.second_limit), fields_of(c.first),
                          fields_of(c.second));
}
auto fields_of(const FONTITEM& f)
{
    return std::make_tuple(f.face, f.size, f.style, f.default_size, f.alignment, f.second_value);
}
auto fields_of(const STRINGARRAY& a) { return a.texts; }
auto fields_of(const STRINGVALUEARRAY& v)
{
    std::vector<std::tuple<std::string, std::uint32_t>> entries;
    for (const auto& e : v.entries)
        entries.emplace_back(e.text, std::bit_cast<std::uint32_t>(e.value));
    return std::make_tuple(v.selected, v.flag, entries);
}
auto fields_of(const LOOKITEM& l)
{
    return std::make_tuple(l.border_shown, l.orientation, l.value_shown, l.fourth_option);
}

// Writing an item, reading the stored record into a fresh item and writing that again
// must give the same text and the same fields.
template <class Item>
void expect_round_trip(const std::string& label, const Item& item, int index)
{
    std::string first;
    Item back;
    // An unused item writes nothing, so the fresh item is enabled to make its second write
    // comparable.
    back.Enable(0);
    // The requires expression picks the indexed GetString and FromString for items that take an
    // index, and the plain ones otherwise.
    if constexpr (requires { item.GetString(index); }) {
        first = stored(item.GetString(index));
        ASSERT_FALSE(first.empty()) << label;
        // Wrapping the record in other text checks that FromString finds its record inside a
        // longer line and stops at the record's own ';'.
        ASSERT_TRUE(back.FromString("head$" + first + "tail#1;", index)) << label << ": " << first;
        EXPECT_EQ(stored(back.GetString(index)), first) << label;
    } else {
        first = stored(item.GetString());
        ASSERT_FALSE(first.empty()) << label;
        ASSERT_TRUE(back.FromString("head$" + first + "tail#1;")) << label << ": " << first;
        EXPECT_EQ(stored(back.GetString()), first) << label;
    }
    // Equal text alone is not enough; the fields read back must also equal those of the original.
    EXPECT_EQ(fields_of(back), fields_of(item)) << label << ": " << first;
}

template <class Item>
using Edit = std::pair<const char*, std::function<void(Item&)>>;

// Holds the separators and escapes a record could trip over: '$', ';', ',', '|', '#', CR LF,
// backslash and ':'.
const std::string awkward = "a$b;c,d|e#f\r\ng\\h:i";

// ---------------------------------------------------------------------------------------
// Default records and what is written at all

TEST_F(ItemRecords, DefaultRecordsByteForByte)
{
    MEMITEM mem;
    SHOWFORMAT format;
    MINMAX range;
    COLORITEM color;
    COLORMINMAX color_range;
    FONTITEM font;
    LOOKITEM look;
    // Enable(0) marks each item as used, so it writes its full default record.
    for (BASEITEM* item : std::initializer_list<BASEITEM*>{&mem, &format, &range, &color,
                                                           &color_range, &font, &look})
        item->Enable(0);
    // The state list writes without Enable, while the text list needs at least one text.
    STRINGVALUEARRAY states;
    STRINGARRAY texts;
    texts.Add("a");
    texts.Add("b,c");

    // This is raw GetString output, TABs included. The two MEMITEM records differ only in the key,
    // and their channel part is 0x1F-separated. 12632256 is 0xC0C0C0, the 192,192,192 background.
    // The comma in "b,c" is written as "\comma".
    const std::pair<std::string, std::string> cases[] = {
        {mem.GetString(0), std::string("MEMITEM[0]#8,0,0,128,2,0,,0,0,0,9,,0,0,0,0,0,1,,0\x1F-1\x1F\x1F\x1F;")},
        {mem.GetString(3), std::string("MEMITEM[3]#8,0,0,128,2,0,,0,0,0,9,,0,0,0,0,0,1,,0\x1F-1\x1F\x1F\x1F;")},
        {format.GetString(1), "DATAFORMAT[1]#4,\t\t\t\t\t0,\t\t\t\t\t1,-1,\t\t\t\t\t,,\t\t\t\t\t-1,\t\t\t\t\t0,;"},
        {range.GetString(0), "MINMAX[0]#0,0,100;"},
        {color.GetString(), "COLORITEM#0,\t\t\t\t\t 0,12632256,\t\t\t\t\t 0,0;"},
        {color_range.GetString(), "COLORMINMAX#0,\t\t\t\t0,0,12632256,0,0,\t\t\t\t0,0,12632256,0,0;"},
        {font.GetString(), "FONTITEM#1,\t\t\t\t\tDialog,12,0,0,\t\t\t\t\t1,1;"},
        {look.GetString(), "LOOKITEM#2,1,0,1,0,0,,,0,0;"},
        {states.GetString(2), "FILEARRAY[2]#1,\t\t\t\t\t0,\t\t\t\t\t-1,1;"},
        {texts.GetString(), "STRARRAY#0,2,a,b\\commac;"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

TEST_F(ItemRecords, UnusedItemsWriteNothingButTheListsFollowTheirOwnRule)
{
    EXPECT_EQ(MEMITEM().GetString(0), "");
    EXPECT_EQ(SHOWFORMAT().GetString(0), "");
    EXPECT_EQ(MINMAX().GetString(0), "");
    EXPECT_EQ(COLORITEM().GetString(), "");
    EXPECT_EQ(COLORMINMAX().GetString(), "");
    EXPECT_EQ(FONTITEM().GetString(), "");
    EXPECT_EQ(LOOKITEM().GetString(), "");
    // The text list is written whenever it holds a text, the state list always.
    STRINGARRAY texts;
    EXPECT_EQ(texts.GetString(), "");
    texts.Add("");
    EXPECT_EQ(texts.GetString(), "STRARRAY#0,1,;");
    // Once stored removes the TABs, the default state list is left: version 1, no entries,
    // selected -1 and flag 1.
    EXPECT_EQ(stored(STRINGVALUEARRAY().GetString(0)), "FILEARRAY[0]#1,0,-1,1;");
}

// ---------------------------------------------------------------------------------------
// Round trips, one table per key

TEST_F(ItemRecords, MemItemRoundTrip)
{
    const std::vector<Edit<MEMITEM>> edits = {
        {"defaults", [](MEMITEM&) {}},
        {"plc", [](MEMITEM& m) { m.plc = 31; }},
        {"area", [](MEMITEM& m) { m.area = 2; }},
        {"address", [](MEMITEM& m) { m.address = -7; }},
        {"size", [](MEMITEM& m) { m.size = 255; }},
        {"kind", [](MEMITEM& m) { m.kind = 1; }},
        {"memory text", [](MEMITEM& m) { m.mem_text = "user;word[3];2;0x100"; }},
        {"display format", [](MEMITEM& m) { m.display_format = 3; }},
        {"decimals", [](MEMITEM& m) { m.decimals = 255; }},
        {"signed", [](MEMITEM& m) { m.signed_flag = 1; }},
        {"mask", [](MEMITEM& m) { m.subset_mask = -16; }},
        {"position", [](MEMITEM& m) { m.subset_position = 12; }},
        {"predefined", [](MEMITEM& m) { m.predefined_format = 2; }},
        {"active user", [](MEMITEM& m) { m.active_user = 3; }},
        {"reset event", [](MEMITEM& m) { m.reset_event = 1; }},
        {"byte order", [](MEMITEM& m) { m.byte_order = 0; }},
        {"symbol name", [](MEMITEM& m) { m.symbol_name = awkward; }},
        {"channel", [](MEMITEM& m) { m.channel.Set(12, "Var.member[2]", "Channel A", "SYM_A"); }},
        {"channel texts with separators",
         [](MEMITEM& m) { m.channel.Set(0, "a,b;c", "x|y#z", "s$;t"); }},
        {"extremes", [](MEMITEM& m) {
             // The extreme int values must survive the text conversion in both directions.
             m.plc = std::numeric_limits<int>::max();
             m.address = std::numeric_limits<int>::min();
         }},
    };
    for (const auto& [label, edit] : edits) {
        MEMITEM m;
        m.Enable(0);
        edit(m);
        // Every edit is checked under indexes 0 to 3, so the "[n]" key is written and found for
        // each of them.
        for (int index = 0; index < 4; ++index)
            expect_round_trip(label, m, index);
    }
    // None of these records is newer than the reader, so no warning is shown.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ItemRecords, ShowFormatRoundTrip)
{
    const std::vector<Edit<SHOWFORMAT>> edits = {
        {"defaults", [](SHOWFORMAT&) {}},
        {"plus", [](SHOWFORMAT& s) { s.plus_sign = 1; }},
        {"mode", [](SHOWFORMAT& s) { s.format_mode = 2; }},
        {"precision", [](SHOWFORMAT& s) { s.precision = 127; }},
        {"width", [](SHOWFORMAT& s) { s.width = -128; }},
        {"prefix", [](SHOWFORMAT& s) { s.prefix = awkward; }},
        {"suffix", [](SHOWFORMAT& s) { s.suffix = " kWh;"; }},
        {"text", [](SHOWFORMAT& s) {
             s.text_flag = 1;
             s.text = "#,##0";
         }},
    };
    for (const auto& [label, edit] : edits) {
        SHOWFORMAT s;
        s.Enable(0);
        edit(s);
        expect_round_trip(label, s, 0);
        expect_round_trip(label, s, 1);
    }
}

TEST_F(ItemRecords, MinMaxRoundTrip)
{
    // Every value has at most six significant digits, so the "%g" text reads back exactly. The
    // rounding of longer values is checked further down.
    const std::pair<double, double> cases[] = {
        {0, 100}, {-2.5, 1e+10}, {123456, 0.000125}, {-0.0, 1e-300}, {-1e+300, 65535}};
    for (const auto& [minimum, maximum] : cases) {
        MINMAX m;
        m.Enable(0);
        m.minimum = minimum;
        m.maximum = maximum;
        // std::to_string(minimum) only labels the case.
        expect_round_trip(std::to_string(minimum), m, 0);
        expect_round_trip(std::to_string(minimum), m, 1);
    }
}

TEST_F(ItemRecords, ColorItemRoundTrip)
{
    const std::vector<Edit<COLORITEM>> edits = {
        {"defaults", [](COLORITEM&) {}},
        {"background", [](COLORITEM& c) {
             c.back_set = 1;
             c.back_color = 0x00123456;
         }},
        {"foreground", [](COLORITEM& c) {
             c.fore_set = 1;
             c.fore_color = 0x00FFFFFF;
         }},
        {"bit 31", [](COLORITEM& c) {
             // Bit 31 is set here without the set flags. Both colours must come back with that
             // bit, which is written as a negative number, as a later test shows.
             c.back_color = 0x80C0C0C0;
             c.fore_color = 0xFFFFFFFF;
         }},
    };
    for (const auto& [label, edit] : edits) {
        COLORITEM c;
        c.Enable(0);
        edit(c);
        expect_round_trip(label, c, 0);
    }
}

TEST_F(ItemRecords, ColorMinMaxRoundTrip)
{
    const std::vector<Edit<COLORMINMAX>> edits = {
        {"defaults", [](COLORMINMAX&) {}},
        {"limits", [](COLORMINMAX& c) {
             c.first_limit = -12.75;
             c.second_limit = 3.5e+07;
         }},
        {"first colours", [](COLORMINMAX& c) {
             c.first.back_set = 1;
             c.first.back_color = 0x000000FF;
             c.first.fore_set = 1;
             // 0x80000000 alone is written as the lowest signed 32-bit value.
             c.first.fore_color = 0x80000000;
         }},
        {"second colours", [](COLORMINMAX& c) {
             c.second.back_set = 1;
             c.second.back_color = 0x8000FF00;
             c.second.fore_set = 1;
             c.second.fore_color = 0x00FF0000;
         }},
    };
    for (const auto& [label, edit] : edits) {
        COLORMINMAX c;
        c.Enable(0);
        edit(c);
        expect_round_trip(label, c, 0);
    }
}

TEST_F(ItemRecords, FontItemRoundTrip)
{
    // The face with ',', ';' and '#' must be escaped to survive, and the other fields after it
    // must still be read in place.
    const std::vector<Edit<FONTITEM>> edits = {
        {"defaults", [](FONTITEM&) {}},
        {"face", [](FONTITEM& f) { f.face = "Times New Roman"; }},
        {"face with separators", [](FONTITEM& f) { f.face = "Font, Bold; Cond #2"; }},
        {"size", [](FONTITEM& f) { f.size = 72; }},
        {"style", [](FONTITEM& f) { f.style = 3; }},
        {"default size", [](FONTITEM& f) { f.default_size = 1; }},
        {"alignment", [](FONTITEM& f) { f.alignment = 2; }},
        {"second value", [](FONTITEM& f) { f.second_value = 0; }},
    };
    for (const auto& [label, edit] : edits) {
        FONTITEM f;
        f.Enable(0);
        edit(f);
        expect_round_trip(label, f, 0);
    }
}

TEST_F(ItemRecords, StringArrayRoundTrip)
{
    // Two empty texts and texts with separators are included; each label is the first text, which
    // is empty in the second case.
    const std::vector<std::vector<std::string>> cases = {
        {"one"}, {"", ""}, {awkward, "plain"}, {"x; y", "z$"}};
    for (const auto& texts : cases) {
        STRINGARRAY a;
        a.texts = texts;
        expect_round_trip(texts.front(), a, 0);
    }
}

TEST_F(ItemRecords, StringValueArrayRoundTrip)
{
    // NoValue must come back with the same bits, not merely as some NaN, since the values are
    // compared bit for bit.
    const std::vector<Edit<STRINGVALUEARRAY>> edits = {
        {"empty", [](STRINGVALUEARRAY&) {}},
        {"entries", [](STRINGVALUEARRAY& v) {
             v.Add("off", 0);
             v.Add("on", 1);
             // -0.5 is exact in six digits and survives as written.
             v.Add("half", -0.5f);
         }},
        {"selected and flag", [](STRINGVALUEARRAY& v) {
             v.Add("a", 1);
             v.selected = 0;
             v.flag = 0;
         }},
        {"texts with separators", [](STRINGVALUEARRAY& v) { v.Add(awkward, 2); }},
        {"no value", [](STRINGVALUEARRAY& v) { v.Add("none", STRINGVALUEARRAY::NoValue()); }},
        {"large and small", [](STRINGVALUEARRAY& v) {
             // Both values already have six significant digits, so the float read back has the
             // bits that were written.
             v.Add("big", 3.40282e+38f);
             v.Add("small", 1.17549e-38f);
         }},
    };
    for (const auto& [label, edit] : edits) {
        STRINGVALUEARRAY v;
        edit(v);
        // The state lists are checked under indexes 0 to 2.
        for (int index = 0; index < 3; ++index)
            expect_round_trip(label, v, index);
    }
}

TEST_F(ItemRecords, LookItemRoundTrip)
{
    const std::vector<Edit<LOOKITEM>> edits = {
        {"defaults", [](LOOKITEM&) {}},
        {"border", [](LOOKITEM& l) { l.border_shown = 0; }},
        {"orientation", [](LOOKITEM& l) { l.orientation = 1; }},
        {"value", [](LOOKITEM& l) { l.value_shown = 0; }},
        {"fourth", [](LOOKITEM& l) { l.fourth_option = 1; }},
    };
    for (const auto& [label, edit] : edits) {
        LOOKITEM l;
        l.Enable(0);
        edit(l);
        expect_round_trip(label, l, 0);
    }
}

TEST_F(ItemRecords, AWholeWidgetLineReadsEveryRecordBack)
{
    MEMITEM mem[4];
    SHOWFORMAT format[2];
    MINMAX range[2];
    STRINGVALUEARRAY states[3];
    COLORITEM color;
    FONTITEM font;
    COLORMINMAX color_range;
    LOOKITEM look;
    // Builds a line as the widget base stores it: a header record, then the records of every item
    // in turn.
    std::string line = "uml_monitor$VERSION#0,1;";
    for (int i = 0; i < 4; ++i) {
        mem[i].Enable(0);
        mem[i].address = 100 + i;
        // Addresses 100 to 103 tell the four MEMITEM records apart on reading.
        line += mem[i].GetString(i);
    }
    for (int i = 0; i < 2; ++i) {
        format[i].Enable(0);
        format[i].prefix = "p" + std::to_string(i);
        line += format[i].GetString(i);
    }
    for (int i = 0; i < 2; ++i) {
        range[i].Enable(0);
        range[i].maximum = 10 + i;
        line += range[i].GetString(i);
    }
    color.Enable(0);
    color.back_set = 1;
    font.Enable(0);
    font.size = 20;
    color_range.Enable(0);
    color_range.second_limit = 50;
    // The colour, font and colour-range records are written once each, without an index.
    line += color.GetString() + font.GetString() + color_range.GetString();
    for (int i = 0; i < 3; ++i) {
        states[i].Add("s" + std::to_string(i), static_cast<float>(i));
        line += states[i].GetString(i);
    }
    look.Enable(0);
    look.orientation = 1;
    line += look.GetString();
    // The TABs are removed, as the widget base removes them before storing.
    line = stored(line);

    for (int i = 0; i < 4; ++i) {
        MEMITEM m;
        // Each index finds its own [i] record among the others in the one line.
        ASSERT_TRUE(m.FromString(line, i)) << i;
        EXPECT_EQ(m.address, 100 + i);
    }
    for (int i = 0; i < 2; ++i) {
        SHOWFORMAT s;
        ASSERT_TRUE(s.FromString(line, i));
        EXPECT_EQ(s.prefix, format[i].prefix);
        MINMAX r;
        // "MINMAX#" is also the end of "COLORMINMAX#": index 0 still finds its own record.
        ASSERT_TRUE(r.FromString(line, i));
        EXPECT_EQ(r.maximum, 10 + i);
    }
    for (int i = 0; i < 3; ++i) {
        STRINGVALUEARRAY v;
        ASSERT_TRUE(v.FromString(line, i));
        // GetText(0) of each list shows which FILEARRAY record it read.
        EXPECT_EQ(v.GetText(0), "s" + std::to_string(i));
    }
    COLORITEM c;
    FONTITEM f;
    COLORMINMAX cr;
    LOOKITEM l;
    // The unindexed items each find their own key in the line.
    ASSERT_TRUE(c.FromString(line) && f.FromString(line) && cr.FromString(line) && l.FromString(line));
    EXPECT_EQ(c.back_set, 1);
    EXPECT_EQ(f.size, 20);
    EXPECT_EQ(cr.second_limit, 50);
    EXPECT_EQ(l.orientation, 1);
}

TEST_F(ItemRecords, RecordsWithTheirTabsStillReadTheirNumbers)
{
    COLORITEM c;
    c.Enable(0);
    c.fore_set = 1;
    c.fore_color = 0x80000001;
    COLORITEM back;
    // c.GetString() is read here with its TABs left in, and the numbers after them still parse.
    ASSERT_TRUE(back.FromString(c.GetString()));
    EXPECT_EQ(fields_of(back), fields_of(c));

    SHOWFORMAT s;
    s.Enable(0);
    s.plus_sign = 1;
    s.width = 4;
    s.text_flag = 1;
    SHOWFORMAT sback;
    // The same holds for SHOWFORMAT's TAB-padded fields.
    ASSERT_TRUE(sback.FromString(s.GetString(0), 0));
    EXPECT_EQ(sback.plus_sign, 1);
    EXPECT_EQ(sback.width, 4);
    EXPECT_EQ(sback.text_flag, 1);
}

// ---------------------------------------------------------------------------------------
// Keys and indexes

TEST_F(ItemRecords, IndexZeroAlsoReadsTheKeyWithoutBrackets)
{
    // A version-5 record keyed "MEMITEM#" with no index; its fourteenth field, the predefined
    // format, is 1.
    const std::string line = "MEMITEM#5,3,1,200,4,0,,0,0,0,9,,1,2,1;";
    MEMITEM first;
    ASSERT_TRUE(first.FromString(line, 0));
    EXPECT_EQ(first.plc, 3);
    EXPECT_EQ(first.predefined_format, 1);
    MEMITEM second;
    // Index 1 finds no "MEMITEM[1]#" and does not fall back to the unbracketed key, so the item
    // keeps its defaults.
    EXPECT_FALSE(second.FromString(line, 1));
    EXPECT_EQ(fields_of(second), fields_of(MEMITEM()));

    SHOWFORMAT s;
    // DATAFORMAT and MINMAX records without an index are likewise read for index 0.
    EXPECT_TRUE(s.FromString("DATAFORMAT#4,1,2,3,a,b,4,0,;", 0));
    EXPECT_EQ(s.format_mode, 2);
    MINMAX r;
    EXPECT_TRUE(r.FromString("MINMAX#0,1,2;", 0));
    EXPECT_EQ(r.maximum, 2);
    STRINGVALUEARRAY v;
    EXPECT_TRUE(v.FromString("FILEARRAY#1,1,0,a,1,0;", 0));
    // "FILEARRAY#1,1,0,a,1,0" is version 1 with one entry, selected 0 and flag 0.
    EXPECT_EQ(v.GetSize(), 1);
}

TEST_F(ItemRecords, AbsentRecordsLeaveTheItemsButEmptyTheStateList)
{
    // The line holds a header and one FILEARRAY[0] record, nothing else.
    const std::string line = "uml_label$VERSION#0,1;FILEARRAY[0]#1,1,-1,a,1,1;";
    MEMITEM m;
    m.plc = 7;
    // A missing record returns false and leaves every field as it was.
    EXPECT_FALSE(m.FromString(line, 0));
    EXPECT_EQ(m.plc, 7);
    STRINGARRAY a;
    a.Add("kept");
    EXPECT_FALSE(a.FromString(line));
    EXPECT_EQ(a.GetSize(), 1);
    FONTITEM f;
    f.face = "Arial";
    EXPECT_FALSE(f.FromString(line));
    EXPECT_EQ(f.face, "Arial");

    // The second state list has no record: it is emptied, its other fields stay.
    STRINGVALUEARRAY v;
    v.Add("x", 1);
    v.selected = 0;
    v.flag = 0;
    // Index 1 has no record, so the list loses its entries but keeps selected and flag.
    EXPECT_FALSE(v.FromString(line, 1));
    EXPECT_EQ(v.GetSize(), 0);
    EXPECT_EQ(v.selected, 0);
    EXPECT_EQ(v.flag, 0);
}

// ---------------------------------------------------------------------------------------
// Older versions

TEST_F(ItemRecords, MemItemOlderVersionsReadTheirSmallerFieldSets)
{
    // Fields 1..17 of a version-7 record; version v carries the first count[v] of them.
    const std::vector<std::string> values = {"1", "2", "300", "1", "1", "user\\semicolonword",
                                             "2", "5", "0", "4", "chan.path", "15", "3", "1",
                                             "1", "0", "1"};
    // count[v] is how many of the values a version-v record carries. A field whose since is above
    // v keeps its sentinel value.
    const int count[] = {5, 6, 9, 11, 13, 14, 16, 17};
    struct Field {
        const char* name;
        int since;
        std::function<std::string(const MEMITEM&)> get;
        const char* read, *kept;
    };
    const auto str = [](auto v) { return std::to_string(v); };
    // From version 1, the escaped "user\semicolonword" reads back as "user;word". From version 3,
    // the channel plc field also lands in old_channel_plc.
    const std::vector<Field> table = {
        {"plc", 0, [&](const MEMITEM& m) { return str(m.plc); }, "1", "30"},
        {"area", 0, [&](const MEMITEM& m) { return str(m.area); }, "2", "1"},
        {"address", 0, [&](const MEMITEM& m) { return str(m.address); }, "300", "999"},
        {"size", 0, [&](const MEMITEM& m) { return str(m.size); }, "1", "4"},
        {"kind", 1, [&](const MEMITEM& m) { return str(m.kind); }, "1", "2"},
        {"memory text", 1, [](const MEMITEM& m) { return m.mem_text; }, "user;word", "old"},
        {"display format", 2, [&](const MEMITEM& m) { return str(m.display_format); }, "2", "3"},
        {"decimals", 2, [&](const MEMITEM& m) { return str(m.decimals); }, "5", "7"},
        {"signed", 2, [&](const MEMITEM& m) { return str(m.signed_flag); }, "0", "1"},
        {"channel plc", 3, [&](const MEMITEM& m) { return str(m.channel.plc); }, "4", "6"},
        {"channel path", 3, [](const MEMITEM& m) { return m.channel.variable_path; }, "chan.path", "cp"},
        {"old channel plc", 3, [&](const MEMITEM& m) { return str(m.old_channel_plc); }, "4", "5"},
        {"old channel path", 3, [](const MEMITEM& m) { return m.old_channel_path; }, "", ""},
        {"mask", 4, [&](const MEMITEM& m) { return str(m.subset_mask); }, "15", "240"},
        {"position", 4, [&](const MEMITEM& m) { return str(m.subset_position); }, "3", "4"},
        {"predefined", 5, [&](const MEMITEM& m) { return str(m.predefined_format); }, "1", "2"},
        {"active user", 6, [&](const MEMITEM& m) { return str(m.active_user); }, "1", "3"},
        {"reset event", 6, [&](const MEMITEM& m) { return str(m.reset_event); }, "0", "2"},
        {"byte order", 7, [&](const MEMITEM& m) { return str(m.byte_order); }, "1", "0"},
        {"symbol name", 8, [](const MEMITEM& m) { return m.symbol_name; }, "-", "sym"},
        {"channel name", 8, [](const MEMITEM& m) { return m.channel.channel_name; }, "-", "cn"},
    };
    // Each sentinel value differs from what a record would carry, so a field that was read can be
    // told apart from one that was kept.
    MEMITEM sentinel;
    sentinel.plc = 30;
    sentinel.area = 1;
    sentinel.address = 999;
    sentinel.size = 4;
    sentinel.kind = 2;
    sentinel.mem_text = "old";
    sentinel.display_format = 3;
    sentinel.decimals = 7;
    sentinel.signed_flag = 1;
    sentinel.old_channel_plc = 5;
    sentinel.subset_mask = 240;
    sentinel.subset_position = 4;
    sentinel.predefined_format = 2;
    sentinel.active_user = 3;
    sentinel.reset_event = 2;
    sentinel.byte_order = 0;
    sentinel.symbol_name = "sym";
    sentinel.channel.Set(6, "cp", "cn", "cs");
    sentinel.channel.state = 0;

    for (int version = 0; version <= 7; ++version) {
        std::string record = "MEMITEM#" + std::to_string(version);
        // The version comes first, then the first count[version] values, each after a comma.
        for (int i = 0; i < count[version]; ++i)
            record += "," + values[static_cast<std::size_t>(i)];
        MEMITEM m = sentinel;
        ASSERT_TRUE(m.FromString(record + ";", 0)) << record;
        for (const Field& f : table)
            EXPECT_EQ(f.get(m), version >= f.since ? f.read : f.kept)
                << "version " << version << ", " << f.name;
        EXPECT_EQ(m.channel.state, 0) << "only a version-8 record reads the reference";
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ItemRecords, ShowFormatOlderVersions)
{
    SHOWFORMAT sentinel;
    sentinel.plus_sign = 0;
    sentinel.format_mode = 0;
    sentinel.precision = 9;
    sentinel.width = 9;
    sentinel.prefix = "P";
    sentinel.suffix = "S";
    sentinel.text_flag = 1;
    sentinel.text = "T";
    sentinel.old_present = 1;

    SHOWFORMAT v0 = sentinel;
    // A version-0 record fills only the old_ fields (format 2, digits 3, sign 1) and sets
    // old_present; the current fields keep the sentinel values.
    ASSERT_TRUE(v0.FromString("DATAFORMAT[0]#0,2,3,1;", 0));
    EXPECT_EQ(std::make_tuple(v0.old_format, v0.old_digits, v0.old_sign, v0.old_present),
              std::make_tuple(2, std::uint8_t{3}, 1, 1));
    EXPECT_EQ(fields_of(v0), fields_of(sentinel));

    const int asserts = qv::debug_assert_count();
    SHOWFORMAT v1 = sentinel;
    // Version 1 raises one debug assertion but still reads the plus sign, the three old fields,
    // the format mode and the precision. Prefix, width and text keep their sentinel values.
    ASSERT_TRUE(v1.FromString("DATAFORMAT[1]#1,1,2,3,1,2,4;", 1));
    EXPECT_EQ(qv::debug_assert_count(), asserts + 1) << "a version-1 record is reported";
    EXPECT_EQ(std::make_tuple(v1.plus_sign, v1.old_format, v1.old_digits, v1.old_sign,
                              v1.old_present, v1.format_mode, v1.precision),
              std::make_tuple(1, 2, std::uint8_t{3}, 1, 1, 2, std::int8_t{4}));
    EXPECT_EQ(std::make_tuple(v1.prefix, v1.width, v1.text), std::make_tuple("P", std::int8_t{9}, "T"));

    SHOWFORMAT v2 = sentinel;
    // Version 2 clears old_present and adds the prefix and suffix, without undoing "\comma".
    ASSERT_TRUE(v2.FromString("DATAFORMAT[0]#2,1,2,4,p\\commax,s;", 0));
    EXPECT_EQ(v2.old_present, 0);
    EXPECT_EQ(std::make_tuple(v2.plus_sign, v2.format_mode, v2.precision, v2.prefix, v2.suffix),
              std::make_tuple(1, 2, std::int8_t{4}, "p\\commax", "s"))
        << "version 2 texts are taken as they are";
    EXPECT_EQ(std::make_tuple(v2.width, v2.text_flag, v2.text), std::make_tuple(std::int8_t{9}, 1, "T"));

    SHOWFORMAT v3 = sentinel;
    // Version 3 adds the width; the text flag and text still come only from version 4, the version
    // GetString writes.
    ASSERT_TRUE(v3.FromString("DATAFORMAT[0]#3,1,2,4,p,s,6;", 0));
    EXPECT_EQ(v3.width, 6);
    EXPECT_EQ(std::make_tuple(v3.text_flag, v3.text), std::make_tuple(1, "T"));
}

TEST_F(ItemRecords, OtherOlderVersions)
{
    FONTITEM font;
    font.alignment = 2;
    font.second_value = 7;
    // A version-0 font record has face, size, style and default size, so alignment and second
    // value keep their earlier 2 and 7.
    ASSERT_TRUE(font.FromString("FONTITEM#0,Arial,14,2,1;"));
    EXPECT_EQ(fields_of(font), std::make_tuple(std::string("Arial"), 14, 2, 1, 2, 7));

    STRINGVALUEARRAY states;
    states.flag = 0;
    // A version-0 state list holds count 2, selected 1 and two text/value pairs, with no flag
    // after them.
    ASSERT_TRUE(states.FromString("FILEARRAY#0,2,1,a,1,b,2;", 0));
    ASSERT_EQ(states.GetSize(), 2);
    EXPECT_EQ(states.GetText(1), "b");
    EXPECT_EQ(states.GetValue(1), 2.0f);
    EXPECT_EQ(states.selected, 1);
    EXPECT_EQ(states.flag, 0) << "version 0 has no flag";

    // Versions 0 and 1 of the look record read the same four fields.
    for (const char* record : {"LOOKITEM#0,0,1,0,1;", "LOOKITEM#1,0,1,0,1;"}) {
        LOOKITEM look;
        ASSERT_TRUE(look.FromString(record));
        EXPECT_EQ(fields_of(look), std::make_tuple(0, 1, 0, 1)) << record;
    }
}

// ---------------------------------------------------------------------------------------
// Newer and broken records

TEST_F(ItemRecords, NewerVersionWarnsOncePerLoadAndReadsAsNewest)
{
    MEMITEM m;
    // Version 9 is newer than the reader. The fields it knows are read, the extra ",future" is
    // skipped, and one warning is shown.
    ASSERT_TRUE(m.FromString("MEMITEM[0]#9,4,0,128,2,0,,0,0,0,9,,0,0,0,1,0,1,sym,0\x1F"
                             "2\x1Fp\x1F\x1F,future;",
                             0));
    EXPECT_EQ(m.plc, 4);
    EXPECT_EQ(m.active_user, 1);
    EXPECT_EQ(m.symbol_name, "sym");
    EXPECT_EQ(m.channel.plc, 2);
    ASSERT_EQ(messages.shown.size(), 1u);

    // Further newer records of the same load, of every kind, stay quiet.
    MEMITEM again;
    SHOWFORMAT s;
    MINMAX r;
    COLORITEM c;
    COLORMINMAX cr;
    FONTITEM f;
    STRINGARRAY a;
    STRINGVALUEARRAY v;
    LOOKITEM l;
    // Every kind of newer record still reads, but this load has already warned, so the count stays
    // at one.
    EXPECT_TRUE(again.FromString("MEMITEM[1]#12,1;", 1));
    EXPECT_TRUE(s.FromString("DATAFORMAT[0]#5,1,2,3,a,b,4,1,t,new;", 0));
    EXPECT_TRUE(r.FromString("MINMAX[0]#1,5,6;", 0));
    EXPECT_TRUE(c.FromString("COLORITEM#1,1,255,0,0;"));
    EXPECT_TRUE(cr.FromString("COLORMINMAX#3,1,0,0,0,0,2,0,0,0,0;"));
    EXPECT_TRUE(f.FromString("FONTITEM#2,Arial,9,0,0,2,1;"));
    EXPECT_TRUE(a.FromString("STRARRAY#1,1,x;"));
    EXPECT_TRUE(v.FromString("FILEARRAY[0]#2,1,0,a,1,0;", 0));
    EXPECT_TRUE(l.FromString("LOOKITEM#3,0,1,0,1;"));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(s.text, "t");
    EXPECT_EQ(r.maximum, 6);
    EXPECT_EQ(c.back_color, 255u);
    EXPECT_EQ(f.alignment, 2);
    EXPECT_EQ(a.GetAt(0), "x");
    // The FILEARRAY version-2 record "1,0,a,1,0" gives one entry, selected 0 and the flag 0 after
    // it.
    EXPECT_EQ(v.flag, 0);
    EXPECT_EQ(l.orientation, 1);

    // The next page load warns again.
    qv::ItemLoadContext next_load;
    // A nested scope with a new context counts as a new page load, so it warns again.
    qv::ItemLoadScope next_scope(next_load);
    EXPECT_TRUE(r.FromString("MINMAX[0]#1,5,6;", 0));
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(ItemRecords, NegativeVersionsAreRefusedAndLeaveTheItem)
{
    const int asserts = qv::debug_assert_count();
    MEMITEM m;
    m.mem_text = "user;word;1;0";
    m.plc = 3;
    const MEMITEM m_before = m;
    // None of the refused record is applied, neither the numbers 9 nor the text "other".
    EXPECT_FALSE(m.FromString("MEMITEM[0]#-1,9,9,9,9,1,other;", 0));
    EXPECT_EQ(fields_of(m), fields_of(m_before)) << "the memory text is kept too";

    SHOWFORMAT s;
    s.prefix = "p";
    EXPECT_FALSE(s.FromString("DATAFORMAT[0]#-2,1,2,3,x;", 0));
    EXPECT_EQ(s.prefix, "p");
    MINMAX r;
    EXPECT_FALSE(r.FromString("MINMAX[0]#-1,5,6;", 0));
    EXPECT_EQ(fields_of(r), fields_of(MINMAX()));
    COLORITEM c;
    EXPECT_FALSE(c.FromString("COLORITEM#-1,1,1,1,1;"));
    EXPECT_EQ(fields_of(c), fields_of(COLORITEM()));
    COLORMINMAX cr;
    EXPECT_FALSE(cr.FromString("COLORMINMAX#-1,1,1,1,1,1;"));
    EXPECT_EQ(fields_of(cr), fields_of(COLORMINMAX()));
    FONTITEM f;
    EXPECT_FALSE(f.FromString("FONTITEM#-1,Arial,9;"));
    EXPECT_EQ(fields_of(f), fields_of(FONTITEM()));
    STRINGARRAY a;
    a.Add("kept");
    EXPECT_FALSE(a.FromString("STRARRAY#-1,1,x;"));
    EXPECT_EQ(a.texts, std::vector<std::string>{"kept"});
    LOOKITEM l;
    EXPECT_FALSE(l.FromString("LOOKITEM#-1,0,1,0,1;"));
    EXPECT_EQ(fields_of(l), fields_of(LOOKITEM()));
    STRINGVALUEARRAY v;
    v.Add("gone", 1);
    v.selected = 0;
    EXPECT_FALSE(v.FromString("FILEARRAY[0]#-1,1,5,a,1,0;", 0));
    EXPECT_EQ(v.GetSize(), 0) << "the state list is emptied before its record is looked for";
    EXPECT_EQ(v.selected, 0);

    // Each of the nine refused records raises one debug assertion, and none of them shows a
    // message.
    EXPECT_EQ(qv::debug_assert_count(), asserts + 9);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ItemRecords, BrokenChannelReferenceIsReportedAndReadingGoesOn)
{
    const int asserts = qv::debug_assert_count();
    MEMITEM m;
    // "garbage" stands where the 0x1F-separated channel reference belongs.
    ASSERT_TRUE(m.FromString("MEMITEM[0]#8,1,0,128,2,2,,0,0,0,9,,0,0,0,1,0,1,sym,garbage;", 0));
    // The bad reference raises one assertion and sets channel.state to -1, while the fields before
    // it are still read.
    EXPECT_EQ(qv::debug_assert_count(), asserts + 1);
    EXPECT_EQ(m.symbol_name, "sym");
    EXPECT_EQ(m.active_user, 1);
    EXPECT_EQ(m.channel.state, -1);
}

TEST_F(ItemRecords, ListCountsNeverExceedTheRecordsFields)
{
    struct Case {
        const char* line;
        std::vector<std::string> texts;
    };
    // The count never reads past the record's fields. 2000000000 yields the two texts present, a
    // negative count yields none, and a count of 1 stops after "a". A record with no count empties
    // the list, "old" included.
    const Case text_cases[] = {
        {"STRARRAY#0,2000000000,a,b;", {"a", "b"}},
        {"STRARRAY#0,-5,a;", {}},
        {"STRARRAY#0,1,a,b;", {"a"}},
        {"STRARRAY#0;", {}},
    };
    for (const Case& c : text_cases) {
        STRINGARRAY a;
        a.Add("old");
        ASSERT_TRUE(a.FromString(c.line)) << c.line;
        EXPECT_EQ(a.texts, c.texts) << c.line;
    }

    struct StateCase {
        const char* line;
        int size;
        const char* last_text;
        int flag; // from 5: the flag is the field after the entries read
    };
    // Only whole pairs present are read, even for 4294967295 or -1, and a trailing half pair is
    // dropped, so "a,1,b" keeps one entry. A version-1 record without a flag after its entries
    // sets flag 0, while the version-0 record leaves the 5.
    const StateCase state_cases[] = {
        {"FILEARRAY[0]#1,4294967295,0,a,1,b,2,0;", 2, "b", 0},
        {"FILEARRAY[0]#0,-1,0,a,1,b,2;", 2, "b", 5},
        {"FILEARRAY[0]#1,3,0;", 0, "", 0},
        {"FILEARRAY[0]#1,2,0,a,1,b,2,1;", 2, "b", 1},
        // A record that lacks its flag still gives every whole pair.
        {"FILEARRAY[0]#1,2,0,a,1,b,2;", 2, "b", 0},
        {"FILEARRAY[0]#1,9,0,a,1,b;", 1, "a", 0},
    };
    for (const StateCase& c : state_cases) {
        STRINGVALUEARRAY v;
        v.flag = 5;
        ASSERT_TRUE(v.FromString(c.line, 0)) << c.line;
        ASSERT_EQ(v.GetSize(), c.size) << c.line;
        if (c.size > 0) {
            EXPECT_EQ(v.GetText(c.size - 1), c.last_text) << c.line;
        }
        EXPECT_EQ(v.flag, c.flag) << c.line;
    }
}

// ---------------------------------------------------------------------------------------
// Escaping of the channel texts and the font face

TEST_F(ItemRecords, SeparatorsInChannelTextsAndFontFaceNoLongerCutTheRecord)
{
    MEMITEM m;
    m.Enable(0);
    m.kind = 2;
    // The path and symbol contain ',' and ';'. Written, these become "\comma" and "\semicolon", so
    // the only ';' left is the record's last character.
    m.channel.Set(3, "Motor,1;speed", "Drives", "DRV;1");
    m.byte_order = 0;
    const std::string record = stored(m.GetString(1));
    EXPECT_EQ(record.find(';'), record.size() - 1) << record;
    EXPECT_NE(record.find("Motor\\comma1\\semicolonspeed"), std::string::npos) << record;
    MEMITEM back;
    // A LOOKITEM record appended after it shows that reading stops at the record's own ';'.
    ASSERT_TRUE(back.FromString(record + "LOOKITEM#2,0,0,0,0;", 1));
    EXPECT_EQ(back.channel.variable_path, "Motor,1;speed");
    EXPECT_EQ(back.channel.channel_symbol, "DRV;1");

    FONTITEM f;
    f.Enable(0);
    // A face with ',' and ';' comes back unchanged, and the size after it, 12, is still read in
    // place.
    f.face = "Narrow, Bold;";
    FONTITEM fback;
    ASSERT_TRUE(fback.FromString(stored(f.GetString())));
    EXPECT_EQ(fback.face, f.face);
    EXPECT_EQ(fback.size, 12);
}

TEST_F(ItemRecords, OldRecordsWithPlainChannelTextsReadAsBefore)
{
    MEMITEM m;
    // A version-8 record with its channel path and symbol written plain; "\comma" in the name is
    // still undone.
    ASSERT_TRUE(m.FromString("MEMITEM[0]#8,0,0,128,2,2,,0,0,0,9,,0,0,0,1,0,1,,0\x1F"
                             "3\x1FPump.state[2]\x1F" "Chan\\commaA\x1FPUMP_1;",
                             0));
    EXPECT_EQ(m.channel.state, 0);
    EXPECT_EQ(m.channel.plc, 3);
    EXPECT_EQ(m.channel.variable_path, "Pump.state[2]");
    EXPECT_EQ(m.channel.channel_name, "Chan,A");
    EXPECT_EQ(m.channel.channel_symbol, "PUMP_1");

    FONTITEM f;
    ASSERT_TRUE(f.FromString("FONTITEM#1,Courier New,10,0,0,0,1;"));
    EXPECT_EQ(f.face, "Courier New");
}

// ---------------------------------------------------------------------------------------
// Numbers: "%g", NaN and colours with bit 31

TEST_F(ItemRecords, FormatGMatchesCPrintf)
{
    // The values cover zeros of both signs, values at the switch between fixed and exponent form,
    // both infinities and the smallest denormal.
    const double values[] = {0.0,     -0.0,       1.0,      100.0,       0.1,     1234567.0,
                             123456.0, 1e-5,      1e+16,    -2.5e-300,   3.14159265358979,
                             65535.0, 0.0001,     999999.5, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 4.9e-324};
    for (double value : values) {
        char expected[64];
        // snprintf's "%g" gives the reference text for each value.
        std::snprintf(expected, sizeof expected, "%g", value);
        EXPECT_EQ(qv::format_g(value), expected) << expected;
    }
}

TEST_F(ItemRecords, LimitsAndStateValuesKeepSixSignificantDigits)
{
    MINMAX r;
    r.Enable(0);
    r.minimum = 1234567.0;
    r.maximum = 0.123456789;
    // Values keep six significant digits: 1234567 is written 1.23457e+06 and reads back as
    // 1234570, and 0.123456789 becomes 0.123457.
    EXPECT_EQ(r.GetString(0), "MINMAX[0]#0,1.23457e+06,0.123457;");
    MINMAX back;
    ASSERT_TRUE(back.FromString(r.GetString(0), 0));
    EXPECT_EQ(back.minimum, 1234570.0);
    EXPECT_EQ(back.maximum, 0.123457);

    COLORMINMAX cr;
    cr.Enable(0);
    cr.first_limit = 2.718281828;
    COLORMINMAX crback;
    ASSERT_TRUE(crback.FromString(cr.GetString()));
    // The colour-range limits are rounded the same way, so 2.718281828 becomes 2.71828.
    EXPECT_EQ(crback.first_limit, 2.71828);

    STRINGVALUEARRAY v;
    v.Add("pi", 3.14159265f);
    STRINGVALUEARRAY vback;
    ASSERT_TRUE(vback.FromString(v.GetString(0), 0));
    // State values are floats with the same rounding, so 3.14159265f reads back as 3.14159f.
    EXPECT_EQ(vback.GetValue(0), 3.14159f);
}

TEST_F(ItemRecords, NanStateValuesTravelAsNan)
{
    STRINGVALUEARRAY v;
    v.Add("none", STRINGVALUEARRAY::NoValue());
    v.Add("quiet", std::numeric_limits<float>::quiet_NaN());
    const std::string record = stored(v.GetString(0));
    // NoValue and a quiet NaN are both written as the word NAN.
    EXPECT_EQ(record, "FILEARRAY[0]#1,2,-1,none,NAN,quiet,NAN,1;");
    STRINGVALUEARRAY back;
    ASSERT_TRUE(back.FromString(record, 0));
    ASSERT_EQ(back.GetSize(), 2);
    // Read back, NAN gives the all-ones pattern, whichever NaN was written.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.GetValue(0)), 0xFFFFFFFFu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.GetValue(1)), 0xFFFFFFFFu);

    // Only the upper-case word is the marker; "nan" goes through strtof.
    ASSERT_TRUE(back.FromString("FILEARRAY[0]#1,2,-1,a,nan,b,NaN,1;", 0));
    EXPECT_TRUE(std::isnan(back.GetValue(0)));
    EXPECT_NE(std::bit_cast<std::uint32_t>(back.GetValue(0)), 0xFFFFFFFFu);
    EXPECT_NE(std::bit_cast<std::uint32_t>(back.GetValue(1)), 0xFFFFFFFFu);
}

TEST_F(ItemRecords, ColoursWithBit31AreWrittenSignedAndSurvive)
{
    COLORITEM c;
    c.Enable(0);
    c.back_set = 1;
    c.back_color = 0x80C0C0C0;
    c.fore_color = 0xFFFFFFFF;
    // Bit 31 makes the colour negative as a signed 32-bit number: 0x80C0C0C0 = 2160115904, less
    // 2^32, gives -2134851392, and 0xFFFFFFFF gives -1. The spaces before the set flags remain
    // after the TABs are stripped.
    EXPECT_EQ(stored(c.GetString()), "COLORITEM#0, 1,-2134851392, 0,-1;");
    COLORITEM back;
    ASSERT_TRUE(back.FromString(stored(c.GetString())));
    EXPECT_EQ(back.back_color, 0x80C0C0C0u);
    EXPECT_EQ(back.fore_color, 0xFFFFFFFFu);
}

// ---------------------------------------------------------------------------------------
// Locale independence

class CzechLocale {
public:
    // setlocale's result is copied into a string at once, since a later setlocale call may
    // overwrite the text it points to.
    CzechLocale() : previous_(std::setlocale(LC_ALL, nullptr))
    {
        // active_ is true only if this system accepts the locale name.
        active_ = std::setlocale(LC_ALL, "cs_CZ.UTF-8") != nullptr;
    }
    // Restores the locale saved on construction, whether or not the change succeeded.
    ~CzechLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

TEST_F(ItemRecords, RecordsReadAndWriteTheSameUnderACzechLocale)
{
    MINMAX r;
    r.Enable(0);
    r.minimum = -0.5;
    r.maximum = 1234.75;
    COLORMINMAX cr;
    cr.Enable(0);
    cr.first_limit = 0.25;
    cr.second_limit = 1e-7;
    STRINGVALUEARRAY v;
    v.Add("half", 0.5f);
    v.Add("none", STRINGVALUEARRAY::NoValue());
    // The expected records use '.' and "NAN" whatever the locale.
    const std::string expected[] = {"MINMAX[0]#0,-0.5,1234.75;",
                                    "COLORMINMAX#0,0.25,0,12632256,0,0,1e-07,0,12632256,0,0;",
                                    "FILEARRAY[0]#1,2,-1,half,0.5,none,NAN,1;"};

    CzechLocale czech;
    if (!czech.active())
        GTEST_SKIP() << "no Czech locale installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 0.5);
    // Confirms that the locale really changed "%g" output to a decimal comma, so the records are
    // tested under a locale they must not follow.
    ASSERT_STREQ(probe, "0,5") << "the locale uses a decimal comma";

    EXPECT_EQ(stored(r.GetString(0)), expected[0]);
    EXPECT_EQ(stored(cr.GetString()), expected[1]);
    EXPECT_EQ(stored(v.GetString(0)), expected[2]);

    MINMAX rback;
    ASSERT_TRUE(rback.FromString(expected[0], 0));
    // Values written under the comma locale read back unchanged.
    EXPECT_EQ(fields_of(rback), fields_of(r));
    COLORMINMAX crback;
    ASSERT_TRUE(crback.FromString(expected[1]));
    EXPECT_EQ(fields_of(crback), fields_of(cr));
    STRINGVALUEARRAY vback;
    ASSERT_TRUE(vback.FromString(expected[2], 0));
    EXPECT_EQ(fields_of(vback), fields_of(v));
}

} // namespace
