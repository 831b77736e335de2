// The texts-by-index settings of the widgets and the two MISC texts: how a
// text reads as a flag, number or mode, how the list grows when written, and
// how the colour pair and the state flag are split.

#include "canvas/diagram_entity.h"
#include "foundation/debug_assert.h"
#include "widgets/widget_color_pair.h"
#include "widgets/widget_property_strings.h"
#include "widgets/widget_state_flag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Replaces the entity's whole property string list with the given texts, so each case starts from
// exactly the listed entries and nothing left by the constructor.
void with_strings(CDiagramEntity& entity, const Strings& texts)
{
    STRINGARRAY list;
    list.texts = texts;
    entity.SetStringArray(list);
}

TEST(WidgetPropertyStrings, ReadsTextsAsNumbersFlagsAndModes)
{
    // Each case is one text and what every reader gives for it. GetInt's default of 55 never
    // appears, so a text that is present always reads as a number: "x1" and "" give 0, "7x" gives
    // 7, and "99999999999" is capped at the int maximum. The flag is true just where that number
    // is nonzero. The mode matches only the exact texts, so "modeb" and "modeA " give -1.
    struct Case {
        std::string text;
        int number;
        bool flag;
        int mode; // with -1 for "other"
    };
    const Case cases[] = {
        {"1", 1, true, -1},
        {"0", 0, false, -1},
        {"7x", 7, true, -1},
        {" 12", 12, true, -1},
        {"-3", -3, true, -1},
        {"x1", 0, false, -1},
        {"", 0, false, -1},
        {"modeA", 0, false, 0},
        {"modeB", 0, false, 1},
        {"modeAB", 0, false, 2},
        {"modeb", 0, false, -1},
        {"modeA ", 0, false, -1},
        {"99999999999", 2147483647, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        CDiagramEntity e;
        // A filler at index 0 puts the text under test at index 1, away from the start of the
        // list.
        with_strings(e, {"first", c.text});
        EXPECT_EQ(WidgetPropertyStrings::GetText(e, 1), c.text);
        EXPECT_EQ(WidgetPropertyStrings::GetInt(e, 1, 55), c.number);
        EXPECT_EQ(WidgetPropertyStrings::GetFlag(e, 1), c.flag);
        EXPECT_EQ(WidgetPropertyStrings::GetMode(e, 1, -1), c.mode);
    }
}

TEST(WidgetPropertyStrings, MissingEntriesGiveTheDefaults)
{
    CDiagramEntity e;
    with_strings(e, {"5"});
    // Negative indexes and indexes at or past the end count as missing. Every reader then returns
    // its default, and GetFlag returns false.
    for (int index : {-1, 1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(WidgetPropertyStrings::Has(e, index));
        EXPECT_EQ(WidgetPropertyStrings::GetText(e, index, "dflt"), "dflt");
        EXPECT_EQ(WidgetPropertyStrings::GetInt(e, index, 9), 9);
        EXPECT_FALSE(WidgetPropertyStrings::GetFlag(e, index));
        EXPECT_EQ(WidgetPropertyStrings::GetMode(e, index, 2), 2);
    }
    // Index 0 is present, so its "5" wins over the default 9.
    EXPECT_EQ(WidgetPropertyStrings::GetInt(e, 0, 9), 5);
}

TEST(WidgetPropertyStrings, SettersGrowTheListToWhatTheyWrite)
{
    // SetText pads the list with empty texts up to the index it writes and up to minimum_count,
    // and never shrinks it. With an empty list, index 1 and a minimum of 4, the result is "", "v",
    // "", "". With three entries, a minimum of 2 only replaces the middle one.
    struct Case {
        const char* what;
        Strings before;
        int index;
        int minimum_count;
        Strings after;
    };
    const Case cases[] = {
        {"into an empty list", {}, 0, 0, {"v"}},
        {"past the end", {"a"}, 2, 0, {"a", "", "v"}},
        {"to the full count", {}, 1, 4, {"", "v", "", ""}},
        {"within the list", {"a", "b", "c"}, 1, 2, {"a", "v", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramEntity e;
        with_strings(e, c.before);
        WidgetPropertyStrings::SetText(e, c.index, "v", c.minimum_count);
        EXPECT_EQ(e.GetStringArray().texts, c.after);
    }

    CDiagramEntity e;
    // SetFlag writes "1" or "0" and SetInt writes the decimal text. Gaps before them become empty
    // texts.
    WidgetPropertyStrings::SetFlag(e, 1, true);
    WidgetPropertyStrings::SetInt(e, 2, -40);
    EXPECT_EQ(e.GetStringArray().texts, (Strings{"", "1", "-40"}));
    WidgetPropertyStrings::SetFlag(e, 1, false);
    EXPECT_EQ(WidgetPropertyStrings::GetText(e, 1), "0");
    // EnsureCount only grows the list: asking for 2 when it holds 3 leaves 3.
    WidgetPropertyStrings::EnsureCount(e, 2);
    EXPECT_EQ(WidgetPropertyStrings::GetCount(e), 3);

    // A negative index raises one debug assertion and leaves the list as it was.
    const int asserts = qv::debug_assert_count();
    WidgetPropertyStrings::SetText(e, -1, "x");
    EXPECT_EQ(qv::debug_assert_count(), asserts + 1);
    EXPECT_EQ(e.GetStringArray().texts, (Strings{"", "0", "-40"}));
}

TEST(WidgetPropertyStrings, ModesWriteTheirTextsAndNothingElse)
{
    // SetMode writes the mode's text only for modes 0 to highest. With highest 1, mode 2 is
    // unknown, and with highest 2 it writes "modeAB". For an unknown mode, SetMode returns false
    // but still creates the entry with an empty text, so GetText returns "" rather than its
    // default.
    struct Case {
        int mode;
        int highest;
        const char* text;
        bool known;
    };
    const Case cases[] = {
        {0, 1, "modeA", true}, {1, 1, "modeB", true},  {2, 1, "", false},
        {-1, 1, "", false},    {2, 2, "modeAB", true}, {3, 2, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CDiagramEntity e;
        EXPECT_EQ(WidgetPropertyStrings::SetMode(e, 0, c.mode, c.highest), c.known);
        EXPECT_EQ(WidgetPropertyStrings::GetText(e, 0, "missing"), c.text);
    }
}

TEST(WidgetColorPair, SplitsFlagAndColourText)
{
    // Parse splits at the first "^^": the flag is 1 when the first character is a nonzero digit
    // ("10" gives 1), and the colour runs up to the next "^^" ("1^^a^^b" gives "a"). A single "^"
    // is no separator. With true, as the slider reads it, the colour is kept only when the text
    // starts with a digit. ToString writes any nonzero flag as "1".
    struct Case {
        std::string text;
        unsigned flag;
        std::string color;        // progress bar: colour read whenever present
        std::string slider_color; // slider: only after a digit
    };
    const Case cases[] = {
        {"0^^", 0, "", ""},
        {"1^^#ff0000", 1, "#ff0000", "#ff0000"},
        {"7^^rgb(0,0,255)", 1, "rgb(0,0,255)", "rgb(0,0,255)"},
        {"0^^red", 0, "red", "red"},
        {"x^^red", 0, "red", ""},
        {"^^red", 0, "red", ""},
        {"", 0, "", ""},
        {"1", 1, "", ""},
        {"10", 1, "", ""},
        {"1^^a^^b", 1, "a", "a"},
        {"1^red", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(WidgetColorPair::Parse(c.text, false), (WidgetColorPair{c.flag, c.color}));
        EXPECT_EQ(WidgetColorPair::Parse(c.text, true), (WidgetColorPair{c.flag, c.slider_color}));
    }
    EXPECT_EQ((WidgetColorPair{0, ""}).ToString(), WidgetColorPair::kNewWidgetText);
    EXPECT_EQ((WidgetColorPair{1, "#0a141e"}).ToString(), "1^^#0a141e");
    EXPECT_EQ((WidgetColorPair{5, "x"}).ToString(), "1^^x");
}

TEST(WidgetStateFlag, ReadsTheLeadingDigit)
{
    // Only the first character counts: "05" and " 1" give 0, while "70" and "1^^x" give 1.
    // ToString also writes any nonzero value as "1".
    const std::pair<std::string, int> cases[] = {
        {"0", 0}, {"1", 1}, {"7", 1}, {"70", 1}, {"05", 0}, {"a", 0}, {"", 0}, {"^^1", 0}, {"1^^x", 1}, {" 1", 0},
    };
    for (const auto& [text, flag] : cases)
        EXPECT_EQ(WidgetStateFlag::Parse(text), flag) << "\"" << text << "\"";
    EXPECT_EQ(WidgetStateFlag::ToString(7), "1");
    EXPECT_EQ(WidgetStateFlag::ToString(0), "0");
}

} // namespace
