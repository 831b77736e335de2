// The own pages of the label, multi-text label, push button, link button, bit
// array, spin, radio button, dynamic string and clock, driven in their dialogs
// as the user drives them: what each writes on OK, what it refuses, what it
// enables, which changes mark it edited.

#include "support/english_texts.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/temp_folder.h"

#include "widget_dialog_fixture.h"
#include "widget_test_support.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "foundation/widgets/text_value_dlg.h"
#include "foundation/widgets/value_field.h"
#include "foundation/widgets/xp_style_button.h"
#include "page/uml_entity_container.h"
#include "widgets/qt/string_array_list_ctrl.h"
#include "widgets/qt/string_value_array_list_ctrl.h"
#include "widgets/qt/uml_entity_bit_array_property_dialog.h"
#include "widgets/qt/uml_entity_button_page.h"
#include "widgets/qt/uml_entity_button_url_page.h"
#include "widgets/qt/uml_entity_dstring_page.h"
#include "widgets/qt/uml_entity_label_multy_page.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/qt/uml_entity_radio_button_page.h"
#include "widgets/qt/uml_entity_rtc_page.h"
#include "widgets/qt/uml_entity_spin_page.h"
#include "widgets/qt/widget_dialogs.h"
#include "widgets/widget_dialog.h"
#include "widgets/widget_factories.h"
#include "widgets/widget_property_strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using qv_test::click;
using qv_test::pick;
using qv_test::retype;
using Strings = std::vector<std::string>;

// Fixture for the own-page tests. It adds helpers that fetch the typed first page, press OK, read
// the last user message and answer the text-and-value prompt. Every message the dialogs show is
// recorded in messages rather than displayed.
class OwnPages : public widget_test::WidgetDialogTest {
protected:
    template <class Page>
    static Page* own_page(CUMLEntityPropertyDialog* dialog)
    {
        // A page of another type gives null here. EXPECT_NE only records the failure and carries
        // on, so callers that use the page assert on it again.
        auto* page = dynamic_cast<Page*>(dialog->GetItemPage(0));
        EXPECT_NE(page, nullptr);
        return page;
    }

    // OK; true when the dialog closed (everything accepted).
    static bool ok(CUMLEntityPropertyDialog* dialog)
    {
        QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
        // A refused value leaves the dialog shown and adds a message to messages, so visibility
        // alone tells acceptance from refusal.
        return !dialog->isVisible();
    }

    // Gives an empty string when nothing was shown. Assertions stream it so that a failed OK
    // prints the refusal text.
    std::string last_message() const { return messages.shown.empty() ? std::string() : messages.shown.back().text; }

    static void set_strings(CDiagramEntity& w, const Strings& texts)
    {
        // Replaces the whole string list. An empty Strings leaves the widget with an empty list,
        // which some label cases rely on.
        STRINGARRAY list;
        list.texts = texts;
        w.SetStringArray(list);
    }

    // Answers the text-and-value prompt once it is open.
    void answer_prompt(const QString& text, const QString& value)
    {
        // text and value are copied into the callback because it runs later, during the Add click,
        // after this helper has returned. Arm it again before each Add.
        promptAnswer.Arm([text, value](CTextValueDlg& prompt) {
            retype(prompt.TextEdit(), text);
            retype(prompt.ValueField()->ValueEdit(), value);
            prompt.accept();
        });
    }

    // Collects each shown message. It is declared before scope, so scope is built after it and
    // destroyed before it, and routing never points at a dead collector.
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
    // Holds the armed answer for the next modal CTextValueDlg.
    qv_test::ModalAnswer<CTextValueDlg> promptAnswer;
};

TEST_F(OwnPages, EachOwnPageIsTheFirstTabUnderItsTitle)
{
    // Each case owns its widget, so the dialog it opens outlives the check on the tab text.
    struct Case {
        std::unique_ptr<CUMLEntity> widget;
        std::string title;
    };
    // Some kinds share a title: the multi-text label and the radio button, and also both buttons.
    Case cases[] = {
        {std::make_unique<CUMLEntityLabelMulty>(), lang_text(22178)},
        {std::make_unique<CUMLEntityButton>(), lang_text(22134)},
        {std::make_unique<CUMLEntityButtonURL>(), lang_text(22134)},
        {std::make_unique<CUMLEntityBitArray>(), lang_text(22099)},
        {std::make_unique<CUMLEntitySpin>(), lang_text(22209)},
        {std::make_unique<CUMLEntityRadioButton>(), lang_text(22178)},
        {std::make_unique<CUMLEntityDString>(), lang_text(22166)},
        {std::make_unique<CUMLEntityRTC>(), lang_text(22196)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.widget->GetType());
        CUMLEntityPropertyDialog* dialog = open(*c.widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTabs()->tabText(0).toStdString(), c.title);
        c.widget->ShowProperties(nullptr, false);
    }
    // The check message keys that open an own page.
    CUMLEntityLabelMulty multi;
    // FindPage maps a page key to its tab index, or -1 when no page answers to that key.
    EXPECT_EQ(open(multi)->FindPage("STRINGVALUEARRAY"), 0);
    CUMLEntityRadioButton radio;
    // The radio button's page answers to its own class name and not to STRINGVALUEARRAY, even
    // though it edits a value list like the multi-text label.
    EXPECT_EQ(open(radio)->FindPage("CUMLEntityRadioButtonPage"), 0);
    EXPECT_EQ(open(radio)->FindPage("STRINGVALUEARRAY"), -1);
    CUMLEntitySpin spin;
    EXPECT_EQ(open(spin)->FindPage("CUMLEntitySpinPage"), 0);
    CUMLEntityRTC clock;
    // The clock's page is tab 0 by the loop above, yet its class name is not a key that FindPage
    // knows, so -1 is expected.
    EXPECT_EQ(open(clock)->FindPage("CUMLEntityRTCPage"), -1);
}

// ------------------------------------------------------------------ every kind

// An untouched OK writes nothing of the own page: a new widget of each kind
// keeps its strings and its title as it was made, also where the page shows
// them otherwise (a short list, no row selected).
TEST_F(OwnPages, AnUntouchedOkKeepsEverySettingOfTheOwnPage)
{
    // Runs once for every kind that widget_test::kinds() lists. Each pass builds a fresh widget,
    // so no kind inherits another's edits.
    for (const widget_test::Kind& kind : widget_test::kinds()) {
        SCOPED_TRACE(kind.name);
        // Cleared per kind, so the message streamed on failure belongs to this kind alone.
        messages.shown.clear();
        std::unique_ptr<CUMLEntity> widget = kind.make();
        // Both are snapshotted before the dialog opens, so anything the page writes on OK shows up
        // as a difference.
        const std::string before = widget->GetString();
        const std::string title = widget->GetTitle();
        CUMLEntityPropertyDialog* dialog = open(*widget);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
        ASSERT_FALSE(dialog->isVisible()) << last_message();
        EXPECT_EQ(widget->GetString(), before);
        EXPECT_EQ(widget->GetTitle(), title);
    }
}

// The mode lists of the own pages mark the page edited (the Apply button)
// as every field does: the mode of the push button, the link action, the
// clock's lists; OK writes them.
TEST_F(OwnPages, ModeListsMarkThePageEdited)
{
    // make builds a fresh widget, pick drives one list on the open page, and check reads back the
    // value OK stored.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CUMLEntity>()> make;
        std::function<void(CUMLEntityPropertyDialog*)> pick;
        std::function<void(const CUMLEntity&)> check;
    };
    const Case cases[] = {
        {"push button mode", [] { return std::make_unique<CUMLEntityButton>(); },
         [](CUMLEntityPropertyDialog* d) {
             auto* page = own_page<CUMLEntityButtonPage>(d);
             // The second entry of the mode list becomes mode 1 on the widget, as check expects.
             pick(page->ModeList(), page->ModeList()->itemText(1));
         },
         [](const CUMLEntity& w) { EXPECT_EQ(dynamic_cast<const CUMLEntityButton&>(w).GetMode(), 1); }},
        {"link action", [] { return std::make_unique<CUMLEntityButtonURL>(); },
         [](CUMLEntityPropertyDialog* d) {
             auto* page = own_page<CUMLEntityButtonURLPage>(d);
             // The fifth entry of the link list is stored as the link mode "E".
             pick(page->LinkList(), page->LinkList()->itemText(4));
         },
         [](const CUMLEntity& w) { EXPECT_EQ(dynamic_cast<const CUMLEntityButtonURL&>(w).GetLinkMode(), "E"); }},
        {"clock mode", [] { return std::make_unique<CUMLEntityRTC>(); },
         [](CUMLEntityPropertyDialog* d) {
             auto* page = own_page<CUMLEntityRTCPage>(d);
             pick(page->ModeList(), page->ModeList()->itemText(1));
         },
         [](const CUMLEntity& w) { EXPECT_EQ(dynamic_cast<const CUMLEntityRTC&>(w).GetMode(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CUMLEntity> widget = c.make();
        CUMLEntityPropertyDialog* dialog = open(*widget);
        ASSERT_NE(dialog, nullptr);
        // Asserted before the pick, so an Apply button already enabled on opening cannot hide a
        // pick that fails to mark the page edited.
        ASSERT_FALSE(dialog->GetApplyButton()->isEnabled());
        c.pick(dialog);
        EXPECT_TRUE(dialog->GetApplyButton()->isEnabled());
        ASSERT_TRUE(ok(dialog)) << last_message();
        c.check(*widget);
    }
}

// ------------------------------------------------------------------ label

// The label's page writes the text, then the time and date flags, so its list
// holds text, date and time after every apply.
TEST_F(OwnPages, TheLabelKeepsItsTextWhenOnlyAFlagIsSet)
{
    // before preloads the string list; after is the whole list expected after OK; shown is what
    // GetShownText returns then.
    struct Case {
        const char* name;
        Strings before;
        std::function<void(CUMLEntityLabelPage*)> edit;
        Strings after;
        std::string shown;
    };
    // Traced from the cases, the label list holds entry 0 as the text, entry 1 as the date flag
    // and entry 2 as the time flag. A new label's text reads "Text", so ticking only the time
    // gives {"Text", "0", "1"}.
    const Case cases[] = {
        {"new label, time ticked", {}, [](CUMLEntityLabelPage* p) { click(p->ShowTimeCheck()); },
         {"Text", "0", "1"}, "Text 15:30:25"},
        {"new label, date ticked", {}, [](CUMLEntityLabelPage* p) { click(p->ShowDateCheck()); },
         {"Text", "1", "0"}, "Text 18.11.2012"},
        {"text and date", {},
         [](CUMLEntityLabelPage* p) {
             retype(p->TextEdit(), "Pump");
             click(p->ShowDateCheck());
         },
         {"Pump", "1", "0"}, "Pump 18.11.2012"},
        {"a text alone grows to three entries", {"Pump"}, [](CUMLEntityLabelPage* p) { click(p->ShowTimeCheck()); },
         {"Pump", "0", "1"}, "Pump 15:30:25"},
        {"both flags off again", {"Pump", "1", "1"},
         [](CUMLEntityLabelPage* p) {
             click(p->ShowDateCheck());
             click(p->ShowTimeCheck());
         },
         {"Pump", "0", "0"}, "Pump"},
        // An empty text entry shows nothing; the title stands in only while
        // the list is empty.
        {"text cleared", {}, [](CUMLEntityLabelPage* p) { retype(p->TextEdit(), ""); }, {"", "0", "0"}, ""},
        // Untouched, the list stays as it was.
        {"untouched", {}, [](CUMLEntityLabelPage*) {}, {}, "Text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUMLEntityLabel label;
        // An empty before leaves the label with no list, which is why an untouched OK keeps it
        // empty and still shows "Text".
        set_strings(label, c.before);
        CUMLEntityPropertyDialog* dialog = open(label);
        auto* page = own_page<CUMLEntityLabelPage>(dialog);
        ASSERT_NE(page, nullptr);
        c.edit(page);
        ASSERT_TRUE(ok(dialog)) << last_message();
        // The whole list is compared, so a missing or extra entry fails as well as a wrong flag.
        EXPECT_EQ(label.GetStringArray().texts, c.after);
        EXPECT_EQ(label.GetShownText(), c.shown);
    }
}

// ------------------------------------------------------------------ multi-text label and radio button

TEST_F(OwnPages, TheSelectedRowBecomesTheShownText)
{
    CUMLEntityLabelMulty label;
    // A new multi-text label takes this title while its value list is empty.
    EXPECT_EQ(label.GetTitle(), "Text 1");
    CUMLEntityPropertyDialog* dialog = open(label);
    auto* page = own_page<CUMLEntityLabelMultyPage>(dialog);
    ASSERT_NE(page, nullptr);

    // Remove with nothing selected: nothing happens, Apply stays disabled.
    click(page->RemoveButton());
    EXPECT_FALSE(dialog->GetApplyButton()->isEnabled());

    answer_prompt("Running", "1");
    click(page->AddButton());
    answer_prompt("Stopped", "0");
    click(page->AddButton());
    EXPECT_TRUE(dialog->GetApplyButton()->isEnabled());
    // After the two adds the list has exactly two rows, so row 1 is "Stopped". That row becomes
    // both the text and the title.
    page->ValueList()->SelectRow(1);
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(label.GetStringValueArray0()->GetSize(), 2);
    EXPECT_EQ(label.GetText(), "Stopped");
    EXPECT_EQ(label.GetTitle(), "Stopped");

    // With no row selected after an edit, the shown text is emptied.
    dialog = open(label);
    page = own_page<CUMLEntityLabelMultyPage>(dialog);
    // Remove acts only on the selected row, so row 1 is selected first. SelectRow(-1) then clears
    // the selection before OK.
    page->ValueList()->SelectRow(1);
    click(page->RemoveButton());
    page->ValueList()->SelectRow(-1);
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(label.GetStringValueArray0()->GetSize(), 1);
    EXPECT_EQ(label.GetText(), "");
}

TEST_F(OwnPages, RadioOptionsGetTheirValuesAndTwoEqualValuesAreRefused)
{
    CUMLEntityRadioButton radio;
    CUMLEntityPropertyDialog* dialog = open(radio);
    auto* page = own_page<CUMLEntityRadioButtonPage>(dialog);
    ASSERT_NE(page, nullptr);
    // A new radio button already holds three options, rows 0 to 2, so this one lands in row 3 and
    // the count becomes 4.
    answer_prompt("Auto#href=auto.html", "4");
    click(page->AddButton());
    // Selecting the new row makes its text, with the href part kept verbatim, the title.
    page->ValueList()->SelectRow(3);
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(radio.GetValueItemCount(), 4);
    EXPECT_EQ(radio.GetStringValueArray0()->GetValue(3), 4.0f);
    EXPECT_EQ(radio.GetTitle(), "Auto#href=auto.html");

    // The snapshot lets the refused OK be checked against a widget that is byte for byte
    // unchanged.
    const std::string before = radio.GetString();
    dialog = open(radio);
    page = own_page<CUMLEntityRadioButtonPage>(dialog);
    // Value 4 is already taken by row 3, so OK is refused with the duplicate-value message.
    answer_prompt("Again", "4");
    click(page->AddButton());
    EXPECT_FALSE(ok(dialog));
    EXPECT_EQ(last_message(), lang_text(22030));
    EXPECT_EQ(radio.GetString(), before);
}

TEST_F(OwnPages, BitArrayTextsAreTheirPositions)
{
    CUMLEntityBitArray bits;
    CUMLEntityPropertyDialog* dialog = open(bits);
    auto* page = own_page<CUMLEntityBitArrayTextsPage>(dialog);
    ASSERT_NE(page, nullptr);
    // A new bit array has three texts. Removing row 0 leaves two, and each remaining text is
    // renumbered to its position: "text1" moves to value 0 and the next text to value 1.
    page->TextList()->SelectRow(0);
    click(page->RemoveButton());
    ASSERT_TRUE(ok(dialog)) << last_message();
    ASSERT_EQ(bits.GetValueItemCount(), 2);
    EXPECT_EQ(bits.GetValueItem(0), "text1");
    EXPECT_EQ(bits.GetStringValueArray0()->GetValue(0), 0.0f);
    EXPECT_EQ(bits.GetStringValueArray0()->GetValue(1), 1.0f);
    // The bit array's title is not written.
    EXPECT_EQ(WidgetPropertyStrings::GetCount(bits), 0);
    EXPECT_EQ(bits.GetTitle(), "?");
}

// ------------------------------------------------------------------ push button

TEST_F(OwnPages, PushButtonStatesAndModes)
{
    CUMLEntityButton button;
    CUMLEntityPropertyDialog* dialog = open(button);
    auto* page = own_page<CUMLEntityButtonPage>(dialog);
    ASSERT_NE(page, nullptr);
    // These are a new push button's defaults. In mode 0 the off value can be edited.
    EXPECT_EQ(page->OnTextEdit()->text(), "ButtonON");
    EXPECT_EQ(page->OnValueEdit()->text(), "100");
    EXPECT_TRUE(page->OffValueEdit()->isEnabled());

    retype(page->OnTextEdit(), "Start");
    retype(page->OffValueEdit(), "-2.5");
    // Mode B disables the off value without clearing it; it is still stored.
    pick(page->ModeList(), page->ModeList()->itemText(1));
    EXPECT_FALSE(page->OffValueEdit()->isEnabled());
    EXPECT_EQ(page->OffValueEdit()->text(), "-2.5");
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(button.GetTitle(), "Start");
    // The on value was not touched, so the default 100 stays.
    EXPECT_EQ(button.GetOnValue(), 100.0f);
    EXPECT_EQ(button.GetOffValue(), -2.5f);
    EXPECT_EQ(button.GetMode(), 1);
    // The mode is also written as the first property string.
    EXPECT_EQ(WidgetPropertyStrings::GetText(button, 0), "modeB");

    // A value that is no number keeps the dialog open and writes nothing.
    const std::string before = button.GetString();
    dialog = open(button);
    page = own_page<CUMLEntityButtonPage>(dialog);
    retype(page->OnTextEdit(), "Go");
    retype(page->OnValueEdit(), "ten");
    EXPECT_FALSE(ok(dialog));
    EXPECT_FALSE(last_message().empty());
    EXPECT_EQ(button.GetString(), before);
}

TEST_F(OwnPages, AnOlderPushButtonLineSurvivesASaveAndReload)
{
    qv_test::TempFolder folder("qv-ownpages");
    const std::string file = folder / "old.qvb";
    CUMLEntityContainer page;
    // The line has no mode entry. STRARRAY gives the on and off texts, and MINMAX gives the range
    // 0 to 1, which the checks below read as off value 0 and on value 1, with mode 0.
    auto button = CUMLEntityButton::CreateFromString(
        "uml_button$VERSION#0,1;POSITION#1,10,10,90,30,;STRARRAY#0,2,Start,Stop;MINMAX#0,0,1;");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetOnText(), "Start");
    EXPECT_EQ(button->GetOnValue(), 1.0f);
    EXPECT_EQ(button->GetOffText(), "Stop");
    EXPECT_EQ(button->GetOffValue(), 0.0f);
    EXPECT_EQ(button->GetMode(), 0);
    // The button is moved into the container, so from here it is reached only through
    // page.GetAt(0).
    page.Add(std::move(button));
    ASSERT_TRUE(page.Save(file));
    CUMLEntityContainer loaded;
    ASSERT_TRUE(loaded.Load(file));
    ASSERT_EQ(loaded.GetSize(), 1);
    const auto* read = dynamic_cast<const CUMLEntityButton*>(loaded.GetAt(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetOnText(), "Start");
    EXPECT_EQ(read->GetOffText(), "Stop");
    EXPECT_EQ(read->GetOnValue(), 1.0f);
    EXPECT_EQ(read->GetOffValue(), 0.0f);
    // The reloaded line must equal the saved one exactly, so a save adds or drops nothing for an
    // old line.
    EXPECT_EQ(read->GetString(), page.GetAt(0)->GetString());
}

// ------------------------------------------------------------------ link button

TEST_F(OwnPages, LinkActionsWithoutAVariablePartKeepTheBinding)
{
    CUMLEntityButtonURL link;
    // std::as_const selects the const getter. The binding is copied, edited and set back whole.
    MEMITEM binding = *std::as_const(link).GetMemItem1();
    binding.kind = MEMITEM::KIND_MEMTEXT;
    // A memory-text binding with active_user 1 is what makes the page open with the variable check
    // ticked and the target edit disabled.
    binding.mem_text = "user;word[3];2;0x100";
    binding.active_user = 1;
    link.SetMemItem1(binding);
    // Taken before the dialog opens, so the check after OK proves that mode "E" left the binding
    // untouched.
    const std::string bindingBefore = std::as_const(link).GetMemItem1()->GetString(1);

    CUMLEntityPropertyDialog* dialog = open(link);
    auto* page = own_page<CUMLEntityButtonURLPage>(dialog);
    ASSERT_NE(page, nullptr);
    // A new link button's action list opens on an entry that starts with "B".
    EXPECT_TRUE(page->LinkList()->currentText().startsWith("B"));
    EXPECT_TRUE(page->UseVariableCheck()->isChecked());
    EXPECT_TRUE(page->BindingButton()->isEnabled());
    EXPECT_FALSE(page->TargetEdit()->isEnabled());

    // "E" has no variable part. Every binding-related control is disabled and the check is
    // cleared, yet OK still keeps the stored binding.
    pick(page->LinkList(), page->LinkList()->itemText(4)); // "E"
    EXPECT_FALSE(page->UseVariableCheck()->isChecked());
    EXPECT_FALSE(page->UseVariableCheck()->isEnabled());
    EXPECT_FALSE(page->BindingButton()->isEnabled());
    EXPECT_FALSE(page->TargetEdit()->isEnabled());
    EXPECT_FALSE(page->ExtraTextEdit()->isEnabled());
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(link.GetLinkMode(), "E");
    EXPECT_EQ(std::as_const(link).GetMemItem1()->GetString(1), bindingBefore);

    // Back to "A": the check shows the binding's flag again; clearing it
    // clears the flags of the binding and its list.
    dialog = open(link);
    page = own_page<CUMLEntityButtonURLPage>(dialog);
    pick(page->LinkList(), page->LinkList()->itemText(0));
    EXPECT_TRUE(page->UseVariableCheck()->isChecked());
    click(page->UseVariableCheck());
    // With the variable unticked, the target page is typed instead, so its edit becomes enabled.
    EXPECT_TRUE(page->TargetEdit()->isEnabled());
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(link.GetLinkMode(), "A");
    EXPECT_EQ(std::as_const(link).GetMemItem1()->active_user, 0);
    EXPECT_EQ(link.GetStringValueArray1()->flag, 0);
}

TEST_F(OwnPages, TargetPagesKeepTheirBackslashesDoubled)
{
    // Each pair is typed text and stored text. Runs that are already doubled stay, and a lone
    // backslash is doubled. For example, three backslashes become four: one pair is kept and one
    // single is doubled.
    const std::pair<std::string, std::string> cases[] = {
        {"pages\\boiler.html", "pages\\\\boiler.html"},
        {"pages\\\\boiler.html", "pages\\\\boiler.html"},
        {"a\\\\\\b", "a\\\\\\\\b"},
        {"plain.html", "plain.html"},
        {"\\", "\\\\"},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(CUMLEntityButtonURLPage::DoubledBackslashes(typed), stored) << typed;

    CUMLEntityButtonURL link;
    link.SetRect(qv::Rect{10, 10, 110, 40});
    CUMLEntityPropertyDialog* dialog = open(link);
    auto* page = own_page<CUMLEntityButtonURLPage>(dialog);
    retype(page->TargetEdit(), "pages\\boiler.html");
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(link.GetTargetPage(), "pages\\\\boiler.html");
    // A second untouched OK must leave the line identical, so stored text that is already doubled
    // is not doubled again.
    const std::string once = link.GetString();
    dialog = open(link);
    ASSERT_TRUE(ok(dialog));
    EXPECT_EQ(link.GetString(), once);
}

TEST_F(OwnPages, ShortPropertyListsGrowBeforeTheSettersWrite)
{
    // A link button line with two property strings and a clock line with one.
    auto link = CUMLEntityButtonURL::CreateFromString(
        "uml_buttonURL$VERSION#0,1;POSITION#1,0,0,80,20,;STRARRAY#0,2,x,Go;");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetTargetPage(), "");
    CUMLEntityPropertyDialog* dialog = open(*link);
    auto* page = own_page<CUMLEntityButtonURLPage>(dialog);
    retype(page->CaptionEdit(), "Next");
    ASSERT_TRUE(ok(dialog)) << last_message();
    // Entry 1 is the caption. The list grows to four entries, with the missing ones written empty,
    // before the caption is set.
    EXPECT_EQ(link->GetStringArray().texts, (Strings{"x", "Next", "", ""}));

    auto clock = CUMLEntityRTC::CreateFromString("uml_rtc$VERSION#0,1;POSITION#1,0,0,80,20,;STRARRAY#0,1,modeB;");
    ASSERT_NE(clock, nullptr);
    dialog = open(*clock);
    auto* clockPage = own_page<CUMLEntityRTCPage>(dialog);
    // The third last-unit entry is stored as 2 in entry 3. The missing entries 1 and 2 are filled
    // with "0", and entry 0 keeps "modeB".
    pick(clockPage->LastUnitList(), clockPage->LastUnitList()->itemText(2));
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(clock->GetStringArray().texts, (Strings{"modeB", "0", "0", "2"}));
}

// ------------------------------------------------------------------ spin

TEST_F(OwnPages, SpinStepsAndAMissingMinusStep)
{
    CUMLEntitySpin spin;
    // Cutting the step list to one entry leaves the minus step missing. The page then shows "+/-"
    // and 0 for it.
    STRINGVALUEARRAY steps = *spin.GetStringValueArray0();
    steps.entries.resize(1);
    spin.SetStringValueArray0(steps);
    CUMLEntityPropertyDialog* dialog = open(spin);
    auto* page = own_page<CUMLEntitySpinPage>(dialog);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PlusTextEdit()->text(), "+");
    EXPECT_EQ(page->PlusValueEdit()->text(), "1");
    EXPECT_EQ(page->MinusTextEdit()->text(), "+/-");
    EXPECT_EQ(page->MinusValueEdit()->text(), "0");

    retype(page->MinusTextEdit(), "down");
    retype(page->MinusValueEdit(), "-0.5");
    ASSERT_TRUE(ok(dialog)) << last_message();
    // OK writes the missing step at index 1 and keeps step 0 as it was.
    EXPECT_EQ(spin.GetStepText(1), "down");
    EXPECT_EQ(spin.GetStepValue(1), -0.5f);
    EXPECT_EQ(spin.GetStepText(0), "+");

    const std::string before = spin.GetString();
    dialog = open(spin);
    page = own_page<CUMLEntitySpinPage>(dialog);
    // 1e60 is beyond the float range, so OK is refused and the line stays as snapshotted.
    retype(page->PlusValueEdit(), "1e60");
    EXPECT_FALSE(ok(dialog));
    EXPECT_EQ(spin.GetString(), before);
}

// ------------------------------------------------------------------ dynamic string

TEST_F(OwnPages, DynamicStringLengthWithinOneToForty)
{
    struct Case {
        const char* typed;
        bool accepted;
        int length;
    };
    // Lengths from 1 to 40 are accepted. Any refusal, whether out of range, not a number or
    // negative, leaves the new widget's length at 40.
    const Case cases[] = {
        {"12", true, 12}, {"1", true, 1}, {"40", true, 40}, {"0", false, 40}, {"41", false, 40},
        {"abc", false, 40}, {"-3", false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared per case, so refusal reflects only this case's messages.
        messages.shown.clear();
        CUMLEntityDString text;
        CUMLEntityPropertyDialog* dialog = open(text);
        auto* page = own_page<CUMLEntityDStringPage>(dialog);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->LengthEdit()->text(), "40");
        retype(page->LengthEdit(), c.typed);
        EXPECT_EQ(ok(dialog), c.accepted);
        // A refusal tells why; the new binding's register asks nothing.
        const bool refusal = !messages.shown.empty();
        EXPECT_EQ(refusal, !c.accepted) << last_message();
        EXPECT_EQ(text.GetMaxLength(), c.length);
        // The binding's element count follows the accepted length, and it stays 40 on a refusal.
        EXPECT_EQ(text.GetMemItem0()->element_count, c.length);
        text.ShowProperties(nullptr, false);
    }
}

// ------------------------------------------------------------------ clock

TEST_F(OwnPages, ClockModesPreviewsAndUnitOrder)
{
    CUMLEntityRTC clock;
    // Four empty entries stand for a clock whose mode, units and format are all unset.
    set_strings(clock, {"", "", "", ""});
    CUMLEntityPropertyDialog* dialog = open(clock);
    auto* page = own_page<CUMLEntityRTCPage>(dialog);
    ASSERT_NE(page, nullptr);
    // An empty mode entry reads as the clock with date and time.
    EXPECT_EQ(page->ModeList()->currentIndex(), 0);
    EXPECT_EQ(page->Preview()->text(), "07.09.2018 11:03:42");
    EXPECT_TRUE(page->FormatList()->isEnabled());
    // The unit lists apply only to the mode-B clock, so they are disabled in mode 0.
    EXPECT_FALSE(page->FirstUnitList()->isEnabled());
    EXPECT_EQ(page->ModeList()->itemText(1).toStdString(), "B: " + lang_text(22198));

    // Switching to mode B swaps which lists are enabled: the format list is disabled and the unit
    // lists are enabled.
    pick(page->ModeList(), page->ModeList()->itemText(1));
    EXPECT_FALSE(page->FormatList()->isEnabled());
    EXPECT_TRUE(page->LastUnitList()->isEnabled());
    pick(page->FirstUnitList(), page->FirstUnitList()->itemText(1));
    pick(page->LastUnitList(), page->LastUnitList()->itemText(2));
    // This is the preview for the second first unit and the third last unit.
    EXPECT_EQ(page->Preview()->text(), "1234h 8m");
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(clock.GetMode(), 1);
    EXPECT_EQ(clock.GetFirstUnit(), 1);
    EXPECT_EQ(clock.GetLastUnit(), 2);

    // Seconds first and days last is refused, the focus on the first unit.
    dialog = open(clock);
    page = own_page<CUMLEntityRTCPage>(dialog);
    pick(page->FirstUnitList(), page->FirstUnitList()->itemText(3));
    pick(page->LastUnitList(), page->LastUnitList()->itemText(0));
    EXPECT_EQ(page->Preview()->text(), "???");
    EXPECT_FALSE(ok(dialog));
    EXPECT_EQ(last_message(), lang_text(22197));
    // After the refusal both units keep the values the previous OK stored.
    EXPECT_EQ(clock.GetFirstUnit(), 1);
    EXPECT_EQ(clock.GetLastUnit(), 2);
}

// ------------------------------------------------------------------ fonts

TEST_F(OwnPages, AnUntouchedOkKeepsDialogAndTheCaptionItsSize)
{
    CUMLEntityLabel label;
    label.SetText("Water temperature");
    label.SetRect(qv::Rect{0, 0, 180, 30});
    ASSERT_EQ(label.GetFontItem()->face, "Dialog");
    // The lambda captures the label by reference, so each call draws its current state. The image
    // is a little larger than the 180 by 30 rect, so any change in drawn size also shows as a
    // pixel difference.
    const auto picture = [&label] {
        QImage image(190, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        label.Draw(&painter, label.GetRect());
        return image;
    };
    const QImage before = picture();
    CUMLEntityPropertyDialog* dialog = open(label);
    ASSERT_TRUE(ok(dialog)) << last_message();
    EXPECT_EQ(label.GetFontItem()->face, "Dialog");
    // The whole pictures are compared, so a change of font face or size on the untouched OK fails
    // here.
    EXPECT_EQ(picture(), before);
}

} // namespace
