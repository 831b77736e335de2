// The settings of each widget kind beyond the family table: its property
// strings read through its getters (with their defaults for missing and odd
// entries), its setters, the colour pair and state flag, and what reading a
// line adds (older push buttons, the calendar's derived settings).

#include "foundation/debug_assert.h"
#include "widget_test_support.h"
#include "widgets/widget_property_strings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Replaces the widget's whole property string list, as the first file's helper does for entities.
void set_strings(CDiagramEntity& w, const Strings& texts)
{
    STRINGARRAY list;
    list.texts = texts;
    w.SetStringArray(list);
}

// The line of a new widget of class W with the given property strings
// (an empty list writes no strings section).
template <class W>
std::string line_with_strings(const Strings& texts)
{
    // A default-built widget, so the line differs from the kind's defaults only in its strings.
    W w;
    set_strings(w, texts);
    // GetString writes the line that CreateFromString reads back in the tests below.
    return w.GetString();
}

class WidgetSettings : public ::testing::Test {
protected:
    // Loads the English texts once for the suite, so the defaults compared with lang_text below
    // resolve the same way in every test.
    static void SetUpTestSuite() { widget_test::load_english_texts(); }
};

TEST_F(WidgetSettings, LabelTextAndClockFlags)
{
    // Strings hold the text at index 0, the date flag at 1 and the time flag at 2, each read as in
    // WidgetPropertyStrings. So "5" shows the time, while "yes" shows nothing. An empty list gives
    // the default text "Text", and the title always equals the text.
    struct Case {
        Strings strings;
        std::string text;
        bool date;
        bool time;
    };
    const Case cases[] = {
        {{}, "Text", false, false},          {{"Hello"}, "Hello", false, false}, {{"", "1", "1"}, "", true, true},
        {{"A", "0", "5"}, "A", false, true}, {{"A", "yes"}, "A", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = CUMLEntityLabel::CreateFromString(line_with_strings<CUMLEntityLabel>(c.strings));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_EQ(label->GetTitle(), c.text);
        EXPECT_EQ(label->GetShowDate(), c.date);
        EXPECT_EQ(label->GetShowTime(), c.time);
    }

    // The flags' setters grow the list to all three entries; an empty text
    // entry then shows nothing (the title counts only while the list is empty).
    CUMLEntityLabel label;
    // On an empty list the setter writes all three entries, leaving the text entry empty.
    label.SetShowTime(true);
    EXPECT_EQ(label.GetStringArray().texts, (Strings{"", "", "1"}));
    EXPECT_EQ(label.GetTitle(), "");
    label.SetText("Hi");
    label.SetShowDate(true);
    EXPECT_EQ(label.GetStringArray().texts, (Strings{"Hi", "1", "1"}));

    // The multi-text label starts with "Text 1", and an empty text gives an empty title.
    CUMLEntityLabelMulty multi;
    EXPECT_EQ(multi.GetText(), "Text 1");
    multi.SetText("");
    EXPECT_EQ(multi.GetTitle(), "");
}

TEST_F(WidgetSettings, PushButtonModeAndStates)
{
    // The push button knows only modes 0 and 1. "modeAB", unknown texts and an empty list all read
    // as 0, and entries after index 0 are ignored.
    const std::pair<Strings, int> modes[] = {
        {{}, 0}, {{"modeA"}, 0}, {{"modeB"}, 1}, {{"modeAB"}, 0}, {{"x"}, 0}, {{"modeB", "junk"}, 1},
    };
    for (const auto& [strings, mode] : modes) {
        CUMLEntityButton button;
        set_strings(button, strings);
        EXPECT_EQ(button.GetMode(), mode) << (strings.empty() ? "" : strings[0]);
    }

    CUMLEntityButton button;
    // SetMode writes "modeB" for 1, and writes an empty text for 2, which reads back as mode 0.
    button.SetMode(1);
    EXPECT_EQ(button.GetStringArray().texts, (Strings{"modeB"}));
    button.SetMode(2);
    EXPECT_EQ(button.GetStringArray().texts, (Strings{""}));
    EXPECT_EQ(button.GetMode(), 0);

    // The title follows the on state's text, and SetTitle does not change it.
    button.SetOnState("Run", 7.5f);
    EXPECT_EQ(button.GetTitle(), "Run");
    button.SetTitle("ignored");
    EXPECT_EQ(button.GetTitle(), "Run");
    // With the value list emptied, the on text reads "no init!" and the off value reads 0.
    button.GetStringValueArray0()->entries.clear();
    EXPECT_EQ(button.GetOnText(), "no init!");
    EXPECT_EQ(button.GetOffValue(), 0.0f);
}

TEST_F(WidgetSettings, OlderPushButtonLinesGetTheirStatesFromTextsAndRange)
{
    struct Case {
        const char* what;
        std::string line;
        std::string on_text;
        float on_value;
        std::string off_text;
        float off_value;
    };
    // Lines without a mode text take both states from the first two strings. The range gives the
    // on value as its maximum and the off value as its minimum, defaulting to 100 and 0. Where the
    // line lists one entry, that entry supplies the on state, and the off state still comes from
    // the second text and the range's minimum. A range beyond float is capped at plus or minus the
    // float maximum.
    const Case cases[] = {
        {"texts and range, no list",
         "uml_button$VERSION#0,1;POSITION#1,0,0,80,20,;STRARRAY#0,2,Start,Stop;MINMAX#0,0,1;", "Start", 1.0f,
         "Stop", 0.0f},
        {"no range: its defaults", "uml_button$VERSION#0,1;POSITION#1,0,0,80,20,;STRARRAY#0,2,On,Off;", "On",
         100.0f, "Off", 0.0f},
        {"one entry listed",
         "uml_button$POSITION#1,0,0,80,20,;STRARRAY#0,2,a,b;MINMAX#0,-4,9;FILEARRAY#1,1,-1,X,3,1;", "X", 3.0f, "b",
         -4.0f},
        {"nothing at all", "uml_button$", "", 100.0f, "", 0.0f},
        {"a range beyond float", "uml_button$STRARRAY#0,2,a,b;MINMAX#0,-1e300,1e300;", "a",
         std::numeric_limits<float>::max(), "b", -std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto button = CUMLEntityButton::CreateFromString(c.line);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetOnText(), c.on_text);
        EXPECT_FLOAT_EQ(button->GetOnValue(), c.on_value);
        EXPECT_EQ(button->GetOffText(), c.off_text);
        EXPECT_FLOAT_EQ(button->GetOffValue(), c.off_value);
        // Every such line reads as mode 0 with exactly two state entries.
        EXPECT_EQ(button->GetMode(), 0);
        EXPECT_EQ(button->GetStringValueArray0()->GetSize(), 2);
    }
}

TEST_F(WidgetSettings, LinkButtonTextsAndShortLists)
{
    // A new link button has these default texts, a caption that is also its title, an inactive
    // second binding and a value list flag of 0.
    CUMLEntityButtonURL link;
    EXPECT_EQ(link.GetExtraText(), lang_text(22154) + "...");
    EXPECT_EQ(link.GetCaption(), lang_text(22155));
    EXPECT_EQ(link.GetTargetPage(), "index2.html");
    EXPECT_EQ(link.GetLinkMode(), "B");
    EXPECT_EQ(link.GetTitle(), link.GetCaption());
    EXPECT_EQ(link.GetMemItem1()->active_user, 0);
    EXPECT_EQ(link.GetStringValueArray1()->flag, 0);

    // A line with fewer strings reads them as they are; a setter then grows
    // the list to all four without touching the others.
    auto read = CUMLEntityButtonURL::CreateFromString(line_with_strings<CUMLEntityButtonURL>({"x", "Go"}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCaption(), "Go");
    EXPECT_EQ(read->GetTargetPage(), "");
    EXPECT_EQ(read->GetLinkMode(), "");
    read->SetLinkMode("D");
    EXPECT_EQ(read->GetStringArray().texts, (Strings{"x", "Go", "", "D"}));
}

TEST_F(WidgetSettings, ValueListsOfBitArrayRadioButtonAndSpin)
{
    // Three default value items. An index past them reads "no init!". Setting index 5 grows the
    // list to six, leaving index 4 empty. The title reads "?" until string 0 is set.
    CUMLEntityBitArray bits;
    EXPECT_EQ(bits.GetValueItemCount(), 3);
    EXPECT_EQ(bits.GetValueItem(1), "text1");
    EXPECT_EQ(bits.GetValueItem(3), "no init!");
    bits.SetValueItem(5, "b5", 5.0f);
    EXPECT_EQ(bits.GetValueItemCount(), 6);
    EXPECT_EQ(bits.GetValueItem(4), "");
    EXPECT_EQ(bits.GetTitle(), "?");
    WidgetPropertyStrings::SetText(bits, 0, "Inputs");
    EXPECT_EQ(bits.GetTitle(), "Inputs");

    CUMLEntityRadioButton radio;
    EXPECT_EQ(radio.GetValueItem(2), "3");
    EXPECT_EQ(radio.GetTitle(), "?");

    // A spin whose list lost its minus step shows its title there.
    CUMLEntitySpin spin;
    // Removing index 1 leaves only the plus step, so the line read back has one entry where the
    // minus step was.
    spin.GetStringValueArray0()->RemoveAt(1);
    auto read = CUMLEntitySpin::CreateFromString(spin.GetString());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetStepText(0), "+");
    EXPECT_FLOAT_EQ(read->GetStepValue(0), 1.0f);
    EXPECT_EQ(read->GetStepText(1), "+/-");
    EXPECT_FLOAT_EQ(read->GetStepValue(1), 0.0f);
    // Setting step 3 grows the list to four entries.
    read->SetStep(3, "far", 9.0f);
    EXPECT_EQ(read->GetStringValueArray0()->GetSize(), 4);
}

TEST_F(WidgetSettings, LinkLinesFindNoSideOnTheTextWidgets)
{
    // Every kind is placed at 400 by 400 and probed at the middle of its left edge. Bit arrays,
    // labels, multi-text labels and radio buttons answer LinkNone, and every other kind answers
    // LinkLeft.
    for (const auto& k : widget_test::kinds()) {
        SCOPED_TRACE(k.name);
        auto w = k.make();
        w->SetRect(qv::Rect{0, 0, 400, 400});
        const qv::Rect r = w->GetRect();
        const qv::Point left_middle{r.left, r.top + r.Height() / 2};
        const bool refuses = k.type == typeid(CUMLEntityBitArray) || k.type == typeid(CUMLEntityLabel) ||
                             k.type == typeid(CUMLEntityLabelMulty) || k.type == typeid(CUMLEntityRadioButton);
        EXPECT_EQ(w->GetLinkCode(left_middle), refuses ? LinkNone : LinkLeft);
    }
}

TEST_F(WidgetSettings, DynamicStringLengthAndItsElementCount)
{
    // SetMaxLength stores the length as string 0 and also sets the first binding's element count.
    CUMLEntityDString text;
    text.SetMaxLength(12);
    EXPECT_EQ(text.GetMaxLength(), 12);
    EXPECT_EQ(text.GetMemItem0()->element_count, 12);
    EXPECT_EQ(text.GetStringArray().texts, (Strings{"12"}));

    // A line read with another length gets the count when its export record is built.
    auto read = CUMLEntityDString::CreateFromString(line_with_strings<CUMLEntityDString>({"12"}));
    // Reading keeps the length but leaves the element count at 40 until GetExportData copies the
    // length into it.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetMaxLength(), 12);
    EXPECT_EQ(read->GetMemItem0()->element_count, 40);
    read->GetExportData();
    EXPECT_EQ(read->GetMemItem0()->element_count, 12);

    // A length above 40 raises one debug assertion and is stored as 40.
    const int asserts = qv::debug_assert_count();
    text.SetMaxLength(41);
    EXPECT_EQ(qv::debug_assert_count(), asserts + 1);
    EXPECT_EQ(text.GetMaxLength(), 40);
    EXPECT_EQ(text.GetMemItem0()->element_count, 40);

    CUMLEntityDString empty;
    // With no strings the length reads 40, and setting it writes a single entry again.
    set_strings(empty, {});
    EXPECT_EQ(empty.GetMaxLength(), 40);
    empty.SetMaxLength(5);
    EXPECT_EQ(empty.GetStringArray().texts, (Strings{"5"}));

    // Whatever a page file gives, the length and so the export's element
    // count stay within 1 to 40.
    const std::pair<Strings, int> stored[] = {
        {{"17"}, 17}, {{"0"}, 1}, {{"-5"}, 1}, {{"41"}, 40}, {{"99999999999999"}, 40}, {{"abc"}, 1}, {{}, 40},
    };
    for (const auto& [strings, length] : stored) {
        auto line = CUMLEntityDString::CreateFromString(line_with_strings<CUMLEntityDString>(strings));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetMaxLength(), length) << (strings.empty() ? "(none)" : strings[0]);
        line->GetExportData();
        EXPECT_EQ(line->GetMemItem0()->element_count, length);
    }
}

TEST_F(WidgetSettings, ClockModeFormatAndUnits)
{
    // Index 0 is the mode, and only "modeB" gives 1, since the clock reads "modeAB" as 0. Index 1
    // is the format, 2 the first unit and 3 the last unit. Empty, non-numeric or missing entries
    // read 0.
    struct Case {
        Strings strings;
        int mode, format, first, last;
    };
    const Case cases[] = {
        {{"", "", "", ""}, 0, 0, 0, 0},
        {{"modeB", "2", "1", "2"}, 1, 2, 1, 2},
        {{"modeA", "1"}, 0, 1, 0, 0},
        {{"modeAB", "x", "3", "7"}, 0, 0, 3, 7},
        {{}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CUMLEntityRTC clock;
        set_strings(clock, c.strings);
        EXPECT_EQ(clock.GetMode(), c.mode);
        EXPECT_EQ(clock.GetClockFormat(), c.format);
        EXPECT_EQ(clock.GetFirstUnit(), c.first);
        EXPECT_EQ(clock.GetLastUnit(), c.last);
    }

    CUMLEntityRTC clock;
    set_strings(clock, {"modeB"});
    // Writing index 3 pads the list to four entries.
    clock.SetLastUnit(2);
    EXPECT_EQ(clock.GetStringArray().texts, (Strings{"modeB", "", "", "2"}));
    // Mode 2 is outside the clock's modes and writes an empty text, while mode 0 writes "modeA".
    clock.SetMode(2);
    EXPECT_EQ(clock.GetStringArray().texts[0], "");
    clock.SetMode(0);
    EXPECT_EQ(clock.GetStringArray().texts[0], "modeA");
}

TEST_F(WidgetSettings, CalendarSettingsAndWhatReadingDerives)
{
    // A new calendar uses its binding, has flag 5 set and flag 6 clear, and shows a language text.
    CUMLEntityKalendar calendar;
    EXPECT_EQ(calendar.GetUseBinding(), 1);
    EXPECT_EQ(calendar.GetFlag5(), 1);
    EXPECT_EQ(calendar.GetFlag6(), 0);
    EXPECT_EQ(calendar.GetText(), lang_text(22169));

    // Strings that stop after index 3 read as mode AB with an empty text.
    auto short_line =
        CUMLEntityKalendar::CreateFromString(line_with_strings<CUMLEntityKalendar>({"1", "0", "0", "1"}));
    ASSERT_NE(short_line, nullptr);
    EXPECT_EQ(short_line->GetMode(), 2);
    EXPECT_EQ(short_line->GetText(), "");
    EXPECT_EQ(short_line->GetFlag3(), 1);
    // SetText pads the list to eight entries to reach index 7.
    short_line->SetText("T");
    EXPECT_EQ(short_line->GetStringArray().texts, (Strings{"1", "0", "0", "1", "", "", "", "T"}));

    // Reading sets both value-list flags again to the values read: the lists'
    // use follows them, and their strings become "1" or "0", a short list
    // growing to three entries.
    struct Case {
        // The stored strings are written by the source widget, and the read strings are what the
        // read widget holds. Index 1 switches value list 1 and index 2 switches value list 2. Any
        // nonzero number becomes "1", so "7", "2" and "-3" all give "1". A two-entry list gains a
        // "0" at index 2.
        Strings stored;
        Strings read;
        bool list1;
        bool list2;
    };
    const Case cases[] = {
        {{"0", "7", "0", "0", "modeB", "0", "1", "x"}, {"0", "1", "0", "0", "modeB", "0", "1", "x"}, true, false},
        {{"1", "2"}, {"1", "1", "0"}, true, false},
        {{"1", "0", "-3", "1"}, {"1", "0", "1", "1"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        auto calendar_read = CUMLEntityKalendar::CreateFromString(line_with_strings<CUMLEntityKalendar>(c.stored));
        ASSERT_NE(calendar_read, nullptr);
        EXPECT_EQ(calendar_read->GetStringArray().texts, c.read);
        EXPECT_EQ(calendar_read->GetStringValueArray1()->IsValid(), c.list1);
        EXPECT_EQ(calendar_read->GetStringValueArray2()->IsValid(), c.list2);
    }
    // As the page file writes it back.
    auto grown = CUMLEntityKalendar::CreateFromString(line_with_strings<CUMLEntityKalendar>({"1", "2"}));
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown->GetString().find("STRARRAY#0,3,1,1,0;"), std::string::npos) << grown->GetString();

    // The source's second binding is switched off before writing. Because index 1 is nonzero, the
    // read widget switches it back on, keeps the listed entry and reads mode 1 from "modeB".
    CUMLEntityKalendar source;
    source.GetStringValueArray1()->Add("one", 1.0f);
    set_strings(source, {"0", "7", "0", "0", "modeB", "0", "1", "x"});
    source.GetMemItem1()->active_user = 0;
    auto read = CUMLEntityKalendar::CreateFromString(source.GetString());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetStringValueArray1()->GetText(0), "one");
    EXPECT_EQ(read->GetMode(), 1);
    EXPECT_EQ(read->GetMemItem1()->active_user, 1);

    // Turning a list off keeps its entries; turning it on again brings them back.
    read->SetUseValueList1(0);
    // Turning the list off leaves its one entry in place.
    EXPECT_FALSE(read->GetStringValueArray1()->IsValid());
    EXPECT_EQ(read->GetStringValueArray1()->GetSize(), 1);
    read->SetUseValueList1(1);
    EXPECT_TRUE(read->GetStringValueArray1()->IsValid());
    // Turning it on again writes "1" at index 1.
    EXPECT_EQ(read->GetStringArray().texts[1], "1");

    // Mode 5 raises one debug assertion and writes an empty mode text, which reads as mode 2, as a
    // missing one does.
    const int asserts = qv::debug_assert_count();
    read->SetMode(5);
    EXPECT_EQ(qv::debug_assert_count(), asserts + 1);
    EXPECT_EQ(read->GetStringArray().texts[4], "");
    EXPECT_EQ(read->GetMode(), 2);
}

TEST_F(WidgetSettings, CalendarSecondBindingFollowsTheFirstAddressOnly)
{
    CUMLEntityKalendar calendar;
    MEMITEM* first = calendar.GetMemItem0();
    // Every address field of the first binding is given a value that differs from its default, and
    // both bindings get distinct display settings, to show which fields reading copies.
    first->kind = MEMITEM::KIND_CHANNEL;
    first->plc = 4;
    first->area = 2;
    first->address = 999;
    first->size = 4;
    first->symbol_name = "Clock";
    first->mem_text = "R1";
    first->byte_order = 0;
    first->channel.Set(4, "a.b", "ch", "sym");
    first->display_format = 3;
    MEMITEM* second = calendar.GetMemItem1();
    second->display_format = 2;
    second->decimals = 1;

    auto read = CUMLEntityKalendar::CreateFromString(calendar.GetString());
    ASSERT_NE(read, nullptr);
    const MEMITEM* bound = read->GetMemItem1();
    // After reading, the second binding holds the first one's kind, PLC, area, address, size,
    // names, byte order and channel, with element size 2.
    EXPECT_EQ(bound->kind, MEMITEM::KIND_CHANNEL);
    EXPECT_EQ(bound->plc, 4);
    EXPECT_EQ(bound->area, 2);
    EXPECT_EQ(bound->address, 999);
    EXPECT_EQ(bound->size, 4);
    EXPECT_EQ(bound->symbol_name, "Clock");
    EXPECT_EQ(bound->mem_text, "R1");
    EXPECT_EQ(bound->byte_order, 0);
    EXPECT_EQ(bound->channel.variable_path, "a.b");
    EXPECT_EQ(bound->element_size, 2);
    // Its own: display format, element count, mode and switch.
    EXPECT_EQ(bound->display_format, 2);
    EXPECT_EQ(bound->decimals, 1);
    EXPECT_EQ(bound->element_count, 1);
    EXPECT_EQ(bound->mode, 2);
    EXPECT_EQ(bound->active_user, 1);
    // Copying does not change the first binding's own display format.
    EXPECT_EQ(read->GetMemItem0()->display_format, 3);
}

TEST_F(WidgetSettings, ColourPairOfProgressBarAndSliderFromTheirLines)
{
    struct Case {
        std::string misc;
        unsigned flag;
        std::string bar_color;
        std::string slider_color;
    };
    // The progress bar keeps any colour after "^^", and the slider keeps it only when the text
    // starts with a digit, so "x^^red" gives the slider no colour.
    const Case cases[] = {
        {"1^^#ff0000", 1, "#ff0000", "#ff0000"},
        {"x^^red", 0, "red", ""},
        {"", 0, "", ""},
        {"7^^rgb(10,20,30)", 1, "rgb(10,20,30)", "rgb(10,20,30)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.misc);
        CUMLEntityProgressBar bar_source;
        bar_source.SetMiscText2(c.misc);
        auto bar = CUMLEntityProgressBar::CreateFromString(bar_source.GetString());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetColorFlag(), c.flag);
        EXPECT_EQ(bar->GetColorText(), c.bar_color);
        // The bar allows a translucent fill exactly when the flag is set.
        EXPECT_EQ(bar->AllowsTranslucentFill(), c.flag != 0);
        // Read as it was, written back as it was.
        EXPECT_EQ(bar->GetString(), bar_source.GetString());

        CUMLEntitySlider slider_source;
        slider_source.SetMiscText2(c.misc);
        auto slider = CUMLEntitySlider::CreateFromString(slider_source.GetString());
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetColorFlag(), c.flag);
        EXPECT_EQ(slider->GetColorText(), c.slider_color);
    }

    CUMLEntitySlider slider;
    // A new slider has no flag set, so it does not allow a translucent fill.
    EXPECT_FALSE(slider.AllowsTranslucentFill());
    // Any nonzero flag is written as "1", and Clone copies the misc text.
    slider.SetColorPair(3, "#0000ff");
    EXPECT_EQ(slider.GetMiscText2(), "1^^#0000ff");
    EXPECT_TRUE(slider.AllowsTranslucentFill());
    EXPECT_EQ(slider.Clone()->GetMiscText2(), "1^^#0000ff");
}

TEST_F(WidgetSettings, MultiStateFlagFromItsLine)
{
    // The state flag is 1 only when the misc text starts with a nonzero digit.
    const std::pair<std::string, int> cases[] = {{"0", 0}, {"1", 1}, {"7", 1}, {"a", 0}, {"", 0}, {"1^^x", 1}};
    for (const auto& [misc, flag] : cases) {
        CUMLEntityNState source;
        source.SetMiscText2(misc);
        auto read = CUMLEntityNState::CreateFromString(source.GetString());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetStateFlag(), flag) << misc;
    }
    CUMLEntityNState state;
    // Any nonzero value is written as "1".
    state.SetStateFlag(4);
    EXPECT_EQ(state.GetMiscText2(), "1");
    state.SetStateFlag(0);
    EXPECT_EQ(state.GetMiscText2(), "0");
}

} // namespace
