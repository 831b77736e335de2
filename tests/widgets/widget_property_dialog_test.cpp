// The widget property dialog: which tabs each of the fifteen kinds gets and in
// which order, opening a page by its key, the marks of check messages, the
// all-or-nothing apply with one refused page, the display format judged by
// the bound variable, and a label edited through every tab and saved.

#include "support/english_texts.h"
#include "support/page_controls.h"
#include "support/page_canvas_window.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "support/widget_events.h"

#include "widget_dialog_fixture.h"
#include "widget_test_support.h"

#include "canvas/export_data.h"
#include "foundation/lang_strings.h"
#include "foundation/qt/resource_icons.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "page/uml_entity_container.h"
#include "plc/project_symbols.h"
#include "widgets/qt/colour_page.h"
#include "widgets/qt/script_page.h"
#include "widgets/qt/event_page.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/font_page.h"
#include "widgets/qt/look_page.h"
#include "widgets/qt/value_range_page.h"
#include "widgets/qt/position_page.h"
#include "widgets/qt/display_format_page.h"
#include "widgets/qt/list_item_page.h"
#include "widgets/qt/state_list_ctrl.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"
#include "widgets/qt/widget_dialogs.h"
#include "widgets/widget_dialog.h"
#include "widgets/widget_factories.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Page keys.
const std::string kOwnLabel = "CUMLEntityLabelPage";
const std::string kOwnLabelMulty = "CUMLEntityLabelMultyPage";
const std::string kOwnButton = "CUMLEntityButtonPage";
const std::string kOwnButtonURL = "CUMLEntityButtonURLPage";
const std::string kOwnBitArray = "idlgCStringArray";
const std::string kOwnSpin = "CUMLEntitySpinPage";
const std::string kOwnRadio = "CUMLEntityRadioButtonPage";
const std::string kOwnDString = "CUMLEntityDStringPage";
const std::string kOwnClock = "CUMLEntityRTCPage";
// Keys from here on name pages that each edit one item of a widget (or its position and script);
// the keys above name a page that a single kind owns.
const std::string kBinding = "MEMITEM";
const std::string kFormat = "SHOWFORMAT";
const std::string kRange = "MINMAX";
const std::string kColour = "COLORITEM";
const std::string kColourRange = "COLORMINMAX";
const std::string kFont = "FONTITEM";
const std::string kLook = "LOOKITEM";
const std::string kEvent = "idlgCEvent";
const std::string kPosition = "idlgCPosition";
const std::string kScript = "idlgCElemSpecials";

using qv_test::click;
using qv_test::pick;

// Replaces the field's text as the user types it over.
void type_into(QLineEdit* field, const QString& text)
{
    // The field's old text is dropped first, unlike QTest::keyClicks, which adds to what is
    // already there.
    qv_test::retype(field, text);
}

template <class Page>
Page* page_of(CUMLEntityPropertyDialog* dialog, const std::string& key)
{
    // A missing page and a page of another class both give nullptr from qobject_cast; the key is
    // recorded in a non-fatal failure and nullptr is returned.
    auto* page = qobject_cast<Page*>(dialog->FindItemPage(key));
    EXPECT_NE(page, nullptr) << key;
    return page;
}

// The fixture restores two folder settings after each test and collects every user message shown,
// so tests can compare the last message with an expected text.
class PropertyDialog : public widget_test::WidgetDialogTest {
protected:
    qv_test::ScopedSetting<std::string> lookupFolder{GetCommonSymbolFolder, SetCommonSymbolFolder};
    // This setting gets the samples/plant folder under the source tree as its value while the test
    // runs, so bindings can be looked up in a known set of variables.
    qv_test::ScopedSetting<std::string> pageFolder{idlgCFixRegisterList::GetCommonSymbolFolder,
                                                   idlgCFixRegisterList::SetCommonSymbolFolder,
                                                   std::string(QV_SOURCE_DIR) + "/samples/plant"};


    static std::vector<std::string> tab_keys(const CUMLEntityPropertyDialog* dialog)
    {
        std::vector<std::string> keys;
        // Pages are read by index until GetItemPage gives nullptr, so the keys come out in tab
        // order.
        for (int i = 0; dialog->GetItemPage(i) != nullptr; ++i)
            keys.push_back(dialog->GetItemPage(i)->GetPageKey());
        return keys;
    }

    // An empty string when nothing was shown, so a comparison with an expected message fails with
    // a readable value.
    std::string last_message() const { return messages.shown.empty() ? std::string() : messages.shown.back().text; }

    qv::ScriptedUserMessages messages;
    // The scope is declared after the messages it refers to, so it is destroyed first and never
    // outlives them.
    qv::ScopedUserMessages scope{messages};
};

// ------------------------------------------------------------------ tabs

TEST_F(PropertyDialog, EachKindGetsTheTabsOfItsItemsInTheFixedOrder)
{
    // The expected tab keys for each kind, found by kind name; .at throws if a kind is missing
    // from the map.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"monitor", {kBinding, kFormat, kColour, kColourRange, kFont, kLook, kPosition, kScript}},
        {"input box", {"CUMLEntityInputBoxPage", kBinding, kFormat, kRange, kColour, kFont, kPosition, kScript}},
        {"label", {kOwnLabel, kColour, kFont, kLook, kPosition, kScript}},
        {"multi-text label", {kOwnLabelMulty, kBinding, kColour, kColourRange, kFont, kLook, kPosition, kScript}},
        {"push button", {kOwnButton, kBinding, kColour, kColourRange, kFont, kPosition, kScript}},
        {"link button", {kOwnButtonURL, kColour, kFont, kEvent, kPosition, kScript}},
        {"bit array", {kOwnBitArray, kBinding, kColour, kFont, kLook, kPosition, kScript}},
        {"spin", {kOwnSpin, kBinding, kRange, kColour, kFont, kLook, kPosition, kScript}},
        {"multi-state", {"STRINGVALUEARRAY", kBinding, kPosition, kScript}},
        {"radio button", {kOwnRadio, kBinding, kColour, kFont, kLook, kPosition, kScript}},
        {"progress bar", {kBinding, kFormat, kRange, kColour, kColourRange, kFont, kLook, kPosition, kScript}},
        {"slider", {kBinding, kRange, kColour, kColourRange, kLook, kPosition, kScript}},
        {"calendar", {"CUMLEntityKalendarPage", kBinding, kPosition, kScript}},
        {"dynamic string", {kOwnDString, kBinding, kColour, kFont, kLook, kPosition, kScript}},
        {"clock", {kOwnClock, kBinding, kColour, kFont, kLook, kPosition, kScript}},
    };
    // Equal sizes together with .at for every kind make sure the map and the kinds list name the
    // same fifteen kinds.
    ASSERT_EQ(expected.size(), widget_test::kinds().size());
    for (const widget_test::Kind& kind : widget_test::kinds()) {
        std::unique_ptr<CUMLEntity> widget = kind.make();
        CUMLEntityPropertyDialog* dialog = open(*widget);
        ASSERT_NE(dialog, nullptr) << kind.name;
        const std::vector<std::string> keys = tab_keys(dialog);
        EXPECT_EQ(keys, expected.at(kind.name)) << kind.name;

        // The same order follows from the items the widget uses: one tab per
        // valid item in the fixed order, after the widget's own page.
        const CUMLEntity& w = *widget;
        std::vector<std::string> fromItems;
        // The rows follow the fixed tab order; position and script are always present. For a label
        // only the colour, font and look items are valid, so with its own page first this gives
        // own, colour, font, look, position, script.
        const std::pair<bool, std::string> rows[] = {
            {w.GetMemItem0()->IsValid(), kBinding},   {w.GetShowFormat0()->IsValid(), kFormat},
            {w.GetMinMax0()->IsValid(), kRange},      {w.GetColorItem()->IsValid(), kColour},
            {w.GetColorMinMax()->IsValid(), kColourRange}, {w.GetFontItem()->IsValid(), kFont},
            {w.GetLookItem().IsValid(), kLook},       {w.GetMemItem3()->IsValid(), kEvent},
            {true, kPosition},                        {true, kScript},
        };
        // An own page is one that edits no item of this list (the
        // multi-state image's own page edits its state list).
        if (!keys.empty() && std::none_of(std::begin(rows), std::end(rows),
                                          [&keys](const auto& row) { return row.second == keys.front(); }))
            fromItems.push_back(keys.front());
        // A monitor's first key is MEMITEM, which is one of the rows, so it gets no own page and
        // its list starts with the binding.
        for (const auto& [valid, key] : rows)
            if (valid)
                fromItems.push_back(key);
        EXPECT_EQ(keys, fromItems) << kind.name;
        // Closes this widget's dialog before the next kind is opened.
        widget->ShowProperties(nullptr, false);
    }
}

TEST_F(PropertyDialog, TheLabelsTabsCarryTheirTitles)
{
    CUMLEntityLabel label;
    CUMLEntityPropertyDialog* dialog = open(label);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> titles;
    for (int i = 0; i < dialog->GetTabs()->count(); ++i)
        titles.push_back(dialog->GetTabs()->tabText(i).toStdString());
    // The own page is titled "Text", the script page "viz.JS", and the four item pages take their
    // titles from the language texts.
    EXPECT_EQ(titles, (std::vector<std::string>{"Text", lang_text(22188), lang_text(22190), lang_text(22191),
                                                lang_text(22193), "viz.JS"}));
    EXPECT_EQ(dialog->windowTitle().toStdString(), lang_text(22123) + " Text");
}

TEST_F(PropertyDialog, AKeyOpensThePageOfItsItemAndAnUnknownKeyNothing)
{
    CUMLEntityLabel label;
    CUMLEntityPropertyDialog* labelDialog = open(label);
    ASSERT_NE(labelDialog, nullptr);
    // The label's tabs are own, colour, font, look, position and script, so index 2 is the font
    // tab.
    labelDialog->GetTabs()->setCurrentIndex(2);
    // Keys of items the label lacks, the own page's key, the position key and an empty key are all
    // expected to leave the font tab shown.
    for (const std::string key : {"MINMAX", "MEMITEM", "CUMLEntityLabelPage", "idlgCPosition", ""}) {
        labelDialog->SelectPage(key);
        EXPECT_EQ(labelDialog->GetTabs()->currentIndex(), 2) << key;
    }
    labelDialog->SelectPage("LOOKITEM");
    // LOOKITEM is the label's fourth tab, index 3.
    EXPECT_EQ(labelDialog->GetTabs()->currentIndex(), 3);

    CUMLEntityMonitor monitor;
    CUMLEntityPropertyDialog* monitorDialog = open(monitor);
    ASSERT_NE(monitorDialog, nullptr);
    monitorDialog->GetTabs()->setCurrentIndex(4);
    monitorDialog->SelectPage("MEMITEM");
    // The monitor's tabs start MEMITEM, SHOWFORMAT, COLORITEM, COLORMINMAX, so its binding is
    // index 0 and COLORMINMAX is index 3.
    EXPECT_EQ(monitorDialog->GetTabs()->currentIndex(), 0);
    EXPECT_EQ(monitorDialog->FindPage("COLORMINMAX"), 3);
    // The script page is on the monitor too, yet FindPage is expected to give -1 for its key.
    EXPECT_EQ(monitorDialog->FindPage("idlgCElemSpecials"), -1);
}

TEST_F(PropertyDialog, TabsNamedByThisWidgetsCheckMessagesAreMarked)
{
    // Two labels on one page; each check message names the widget it is about and the key of the
    // page it points to.
    CUMLEntityContainer page;
    auto own = std::make_unique<CUMLEntityLabel>();
    auto other = std::make_unique<CUMLEntityLabel>();
    CUMLEntityLabel* label = own.get();
    CUMLEntityLabel* neighbour = other.get();
    page.Add(std::move(own));
    page.Add(std::move(other));
    const auto message = [&](CUMLEntity* about, const std::string& key) {
        auto record = std::make_unique<CExportData>();
        record->kind = CExportData::Warning;
        record->entity = about;
        record->page_key = key;
        page.GetCheckMessages().push_back(std::move(record));
    };
    message(neighbour, kColour); // another widget's: marks nothing here
    message(label, kFont);
    message(label, kBinding); // a page the label does not have

    CUMLEntityPropertyDialog* dialog = open(*label);
    ASSERT_NE(dialog, nullptr);
    CTabCtrlSSL* tabs = dialog->GetTabs();
    std::vector<int> marks;
    for (int i = 0; i < tabs->count(); ++i)
        marks.push_back(tabs->GetTabImage(i));
    // Only the font tab (index 2) is marked: the neighbour's colour message and the message about
    // a binding the label has no tab for mark nothing.
    EXPECT_EQ(marks, (std::vector<int>{0, 0, 2, 0, 0, 0}));

    // With messages still on the page a mark stays; with none, all go.
    page.GetCheckMessages().erase(page.GetCheckMessages().begin() + 1);
    // The dialog is closed and shown again, and the test keeps reading the same tabs pointer,
    // expecting the same dialog to come back.
    label->ShowProperties(nullptr, false);
    label->ShowProperties(nullptr, true);
    EXPECT_EQ(tabs->GetTabImage(2), 2);
    page.GetCheckMessages().clear();
    label->ShowProperties(nullptr, false);
    label->ShowProperties(nullptr, true);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->GetTabImage(i), 0) << i;
}

// ------------------------------------------------------------------ applying

// One refused page among edited ones: nothing reaches the widget until the
// refusal is mended, then everything does.
struct RefusalCase {
    const char* name;
    std::function<std::unique_ptr<CUMLEntity>()> make;
    std::function<void(CUMLEntityPropertyDialog*)> edit;
    std::function<void(CUMLEntityPropertyDialog*)> refuse;
    std::string message;
    std::function<void(CUMLEntityPropertyDialog*)> mend;
    std::function<void(const CUMLEntity&)> check;
};

TEST_F(PropertyDialog, ApplyWritesNothingWhileAnyPageRefuses)
{
    const RefusalCase cases[] = {
        {"empty memory-item text", [] { return std::make_unique<CUMLEntityMonitor>(); },
         [](CUMLEntityPropertyDialog* d) {
             // keyClicks adds to the text already in the field, so the prefix becomes exactly "T="
             // only if it was empty.
             QTest::keyClicks(page_of<idlgCShowFormat>(d, kFormat)->PrefixEdit(), "T=");
             pick(page_of<idlgCFont>(d, kFont)->SizeList(), "20");
         },
         [](CUMLEntityPropertyDialog* d) {
             auto* binding = page_of<idlgCFixRegisterList>(d, kBinding);
             click(binding->KindRadio(1));
             // With the second kind radio chosen and the memory text emptied, the binding page
             // refuses.
             type_into(binding->MemTextEdit(), "");
         },
         lang_text(22019),
         [](CUMLEntityPropertyDialog* d) {
             type_into(page_of<idlgCFixRegisterList>(d, kBinding)->MemTextEdit(), "user;word[3];2;0x100");
         },
         [](const CUMLEntity& w) {
             EXPECT_EQ(w.GetShowFormat0()->prefix, "T=");
             EXPECT_EQ(w.GetFontItem()->size, 20);
             EXPECT_EQ(w.GetMemItem0()->mem_text, "user;word[3];2;0x100");
         }},
        {"range without room", [] { return std::make_unique<CUMLEntitySpin>(); },
         [](CUMLEntityPropertyDialog* d) {
             auto* binding = page_of<idlgCFixRegisterList>(d, kBinding);
             click(binding->FormatRadio(0));
             // The digits and the vertical look are valid edits; they must still not reach the
             // spin while the range page refuses.
             pick(binding->DigitsList(), "2");
             click(page_of<idlgCLook>(d, kLook)->VerticalRadio());
         },
         [](CUMLEntityPropertyDialog* d) {
             auto* range = page_of<idlgCMinmax>(d, kRange);
             // A minimum equal to the maximum leaves no room, so the range is refused; raising the
             // maximum to 10 mends it.
             type_into(range->MinimumEdit(), "5");
             type_into(range->MaximumEdit(), "5");
         },
         lang_text(22004),
         [](CUMLEntityPropertyDialog* d) { type_into(page_of<idlgCMinmax>(d, kRange)->MaximumEdit(), "10"); },
         [](const CUMLEntity& w) {
             EXPECT_EQ(w.GetMemItem0()->decimals, 2);
             EXPECT_EQ(w.GetLookItem().orientation, 1);
             EXPECT_EQ(w.GetMinMax0()->minimum, 5.0);
             EXPECT_EQ(w.GetMinMax0()->maximum, 10.0);
         }},
        {"name with a blank", [] { return std::make_unique<CUMLEntityLabel>(); },
         [](CUMLEntityPropertyDialog* d) {
             // The label's default text is "Text", and keyClicks adds to it, which is why the
             // check expects "Text!".
             QTest::keyClicks(page_of<CUMLEntityLabelPage>(d, kOwnLabel)->TextEdit(), "!");
             click(page_of<idlgCColor>(d, kColour)->Background().UsedCheck());
             QTest::keyClicks(page_of<idlgCElemSpecials>(d, kScript)->ScriptEdit(), "go();");
         },
         [](CUMLEntityPropertyDialog* d) { type_into(page_of<idlgCPosition>(d, kPosition)->NameEdit(), "a b"); },
         lang_text(22067) + ": [0-9][A-Z][a-z]-_@",
         [](CUMLEntityPropertyDialog* d) { type_into(page_of<idlgCPosition>(d, kPosition)->NameEdit(), "ab"); },
         [](const CUMLEntity& w) {
             EXPECT_EQ(dynamic_cast<const CUMLEntityLabel&>(w).GetText(), "Text!");
             EXPECT_EQ(w.GetColorItem()->back_set, 1);
             EXPECT_EQ(w.GetMiscText1(), "go();");
             EXPECT_EQ(w.GetUserName(), "ab");
         }},
        {"event flag with an accented name", [] { return std::make_unique<CUMLEntityButtonURL>(); },
         [](CUMLEntityPropertyDialog* d) {
             click(page_of<idlgCEvent>(d, kEvent)->UsedCheck());
             QTest::keyClicks(page_of<idlgCElemSpecials>(d, kScript)->ScriptEdit(), "x");
         },
         [](CUMLEntityPropertyDialog* d) {
             // The accented letter is not in the allowed set either, so this name is refused with
             // the same message.
             type_into(page_of<idlgCPosition>(d, kPosition)->NameEdit(), QString::fromUtf8("čerpadlo"));
         },
         lang_text(22067) + ": [0-9][A-Z][a-z]-_@",
         [](CUMLEntityPropertyDialog* d) { type_into(page_of<idlgCPosition>(d, kPosition)->NameEdit(), "pump"); },
         [](const CUMLEntity& w) {
             EXPECT_NE(w.GetMemItem3()->active_user, 0);
             EXPECT_EQ(w.GetMiscText1(), "x");
             EXPECT_EQ(w.GetUserName(), "pump");
         }},
        {"floating point on a word", [] { return std::make_unique<CUMLEntityMonitor>(); },
         [](CUMLEntityPropertyDialog* d) {
             QTest::keyClicks(page_of<idlgCShowFormat>(d, kFormat)->SuffixEdit(), " bar");
             auto* binding = page_of<idlgCFixRegisterList>(d, kBinding);
             click(binding->KindRadio(1));
             type_into(binding->MemTextEdit(), "user;word[3];2;0x100");
         },
         [](CUMLEntityPropertyDialog* d) {
             // Format radio 2 on the word[3] variable gives the refusal; radio 0 mends it.
             click(page_of<idlgCFixRegisterList>(d, kBinding)->FormatRadio(2));
         },
         lang_text(22032),
         [](CUMLEntityPropertyDialog* d) {
             click(page_of<idlgCFixRegisterList>(d, kBinding)->FormatRadio(0));
         },
         [](const CUMLEntity& w) {
             EXPECT_EQ(w.GetShowFormat0()->suffix, " bar");
             EXPECT_EQ(w.GetMemItem0()->display_format, 0);
             EXPECT_EQ(w.GetMemItem0()->kind, 1);
         }},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so last_message can only show this case's refusal.
        messages.shown.clear();
        std::unique_ptr<CUMLEntity> widget = c.make();
        // The widget's whole text before any apply; it must stay the same while any page refuses.
        const std::string before = widget->GetString();
        CUMLEntityPropertyDialog* dialog = open(*widget);
        ASSERT_NE(dialog, nullptr);
        c.edit(dialog);
        c.refuse(dialog);
        // Apply is expected to stay enabled, both before and after the refusal, so the user can
        // mend the page and retry.
        EXPECT_TRUE(dialog->GetApplyButton()->isEnabled());
        QTest::mouseClick(dialog->GetApplyButton(), Qt::LeftButton);
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(widget->GetString(), before);
        EXPECT_TRUE(dialog->GetApplyButton()->isEnabled());

        // OK refuses the same way and keeps the dialog open.
        QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(widget->GetString(), before);

        c.mend(dialog);
        // Counting the messages before the final OK makes any new message after mending fail the
        // test.
        const std::size_t shown = messages.shown.size();
        QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(messages.shown.size(), shown) << last_message(); // the new binding's register is found
        c.check(*widget);
    }
}

TEST_F(PropertyDialog, TheDisplayFormatIsJudgedByTheResolvedVariableOrItsElementSize)
{
    // refusal holds the language text number of the expected message.
    struct Case {
        const char* memText;
        int elementSize;
        int format;
        int refusal; // 0: accepted
    };
    // The word[3] variable is refused with format 2 and accepted with format 1, and the longword
    // the other way round.
    const Case cases[] = {
        {"user;word[3];2;0x100", 0, 2, 22032},  {"user;longword;2;0x100", 0, 2, 0},
        {"user;longword;2;0x100", 0, 1, 22031}, {"user;word[3];2;0x100", 0, 1, 0},
        // Words of a long variable: the element size stands for the variable.
        {"user;longword;2;0x100", 2, 1, 0},     {"user;longword;2;0x100", 2, 2, 22032},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.memText) + " format " + std::to_string(c.format));
        messages.shown.clear();
        CUMLEntityMonitor monitor;
        MEMITEM binding = *monitor.GetMemItem0();
        binding.kind = MEMITEM::KIND_MEMTEXT;
        binding.mem_text = c.memText;
        binding.element_size = c.elementSize;
        // One element when an element size is given, none otherwise.
        binding.element_count = c.elementSize > 0 ? 1 : 0;
        binding.display_format = c.format;
        monitor.SetMemItem0(binding);
        const std::string before = monitor.GetString();
        CUMLEntityPropertyDialog* dialog = open(monitor);
        ASSERT_NE(dialog, nullptr);
        // A small edit on the format page gives the apply something to write, so success can be
        // seen in the prefix.
        QTest::keyClicks(page_of<idlgCShowFormat>(dialog, kFormat)->PrefixEdit(), "v");
        // ApplyValues is expected to return true exactly when the case has no refusal.
        EXPECT_EQ(dialog->ApplyValues(), c.refusal == 0);
        if (c.refusal != 0) {
            EXPECT_EQ(last_message(), lang_text(c.refusal));
            EXPECT_EQ(monitor.GetString(), before);
            // On a refusal the dialog shows tab 0, which for a monitor is the binding page.
            EXPECT_EQ(dialog->GetTabs()->currentIndex(), 0);
        } else {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(monitor.GetShowFormat0()->prefix, "v");
        }
        monitor.ShowProperties(nullptr, false);
    }
}

// Once applied, opening a dialog and confirming it without an edit changes
// nothing, even where a page shows a stored value it has no control for: a
// binding it can only show as "???", display-format numbers the lists lack,
// digits and a predefined format the binding page's lists lack. (The first
// apply writes every setting of the widget's own page, see the own pages'
// tests.)
TEST_F(PropertyDialog, ConfirmingWithoutAnEditLeavesEveryKindAsItWas)
{
    for (const widget_test::Kind& kind : widget_test::kinds()) {
        SCOPED_TRACE(kind.name);
        messages.shown.clear();
        std::unique_ptr<CUMLEntity> widget = kind.make();
        CUMLEntityPropertyDialog* first = open(*widget);
        ASSERT_NE(first, nullptr);
        // The first OK writes every setting of the widget's own page, so the comparison below
        // starts from a widget that has already been applied once.
        QTest::mouseClick(first->GetOkButton(), Qt::LeftButton);
        // The last message is printed if OK did not close the dialog, since a refusal is what
        // keeps it open.
        ASSERT_FALSE(first->isVisible()) << last_message();
        widget->SetUserName("Unit_7");
        widget->SetMiscText1("refresh();");
        // Each setting is changed only when the widget has that item, so every kind gets the edits
        // that fit it.
        if (widget->GetMemItem0()->IsValid()) {
            MEMITEM unknown = *std::as_const(*widget).GetMemItem0();
            unknown.kind = MEMITEM::KIND_DIRECT;
            unknown.area = 0;
            unknown.size = 1; // a byte register has no name
            unknown.address = 130;
            unknown.decimals = 7;
            unknown.predefined_format = 5;
            widget->SetMemItem0(unknown);
        }
        if (widget->GetShowFormat0()->IsValid()) {
            SHOWFORMAT format = *widget->GetShowFormat0();
            // A precision and width of 20 are values the display-format lists do not offer.
            format.precision = 20;
            format.width = 20;
            widget->SetShowFormat0(format);
        }
        if (widget->GetMinMax0()->IsValid()) {
            MINMAX range = *widget->GetMinMax0();
            range.minimum = -12.5;
            range.maximum = 1e6;
            widget->SetMinMax0(range);
        }
        if (widget->GetFontItem()->IsValid()) {
            FONTITEM font = *widget->GetFontItem();
            font.face = "Times New Roman"; // a face the page offers
            font.size = 72;                // a size the list lacks
            // An alignment the widget does not use is read back as the
            // alignment list's empty selection.
            if (font.align_enabled == 0)
                font.alignment = -1;
            widget->SetFontItem(font);
        }
        // A colour pair in the form OK writes back (an empty colour text
        // stands for the default colour, which OK writes out).
        if (auto* paired = dynamic_cast<qv::ColorPairWidget*>(widget.get()))
            paired->SetColorPair(1, "#336699");
        // The calendar's second variable follows the first, as after reading.
        if (auto* calendar = dynamic_cast<CUMLEntityKalendar*>(widget.get()))
            calendar->BindSecondVariable();
        // The minimum size follows the font, so the rectangle comes after it.
        widget->SetRect(20, 20, 1020, 220);
        // Taken after every stored value is set, so OK must write each of them back as it was.
        const std::string before = widget->GetString();
        CUMLEntityPropertyDialog* dialog = open(*widget);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible()) << last_message();
        for (const qv::ShownMessage& m : messages.shown) // only the name question of the "???" binding
            EXPECT_EQ(m.buttons, qv::MessageButtons::YesNo) << m.text;
        // Confirming without an edit must leave the widget's text the same for every kind.
        EXPECT_EQ(widget->GetString(), before);
    }
}

TEST_F(PropertyDialog, OkCarriesTheTickAndTheConfirmingTextAndCancelTheCrossAndTheDiscardingOne)
{
    CUMLEntityLabel label;
    CUMLEntityPropertyDialog* dialog = open(label);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetOkButton()->toolTip().toStdString(), "Apply the changes and close.");
    EXPECT_EQ(dialog->GetCancelButton()->toolTip().toStdString(), "Discard the changes and close.");
    // Icons are compared by drawing both at 16 by 16 and comparing the images, since QIcon itself
    // cannot be compared.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const auto drawing = [](const char* file) {
        return QIcon(QString::fromStdString(resource_icon_folder() + "/" + file));
    };
    // A missing file would give two empty images that compare equal, so the tick must load before
    // the comparison counts.
    ASSERT_FALSE(drawing("ok_tick.svg").isNull());
    EXPECT_EQ(picture(dialog->GetOkButton()->icon()), picture(drawing("ok_tick.svg")));
    EXPECT_EQ(picture(dialog->GetCancelButton()->icon()), picture(drawing("cancel_cross.svg")));
}

// ------------------------------------------------------------------ Enter and Escape

enum class KeyOutcome { Applied, Discarded, StaysOpen };

struct KeyCase {
    const char* name;
    std::function<std::unique_ptr<CUMLEntity>()> make;
    // Brings up the control's page; the control the key is pressed in.
    std::function<QWidget*(CUMLEntityPropertyDialog*)> control;
    // The key and modifiers pressed in the control; Qt::KeypadModifier marks the Enter key of the
    // number pad.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyOutcome outcome;
    // What the control did with the key, where it kept it.
    std::function<void(QWidget*)> check = {};
};

// OK, Cancel and Apply are tool buttons, which Qt never makes a dialog's
// default button: Enter is OK all the same wherever the focused control does
// not need it itself, and a focused button is the one it presses.
TEST_F(PropertyDialog, EnterIsOkWhereTheControlDoesNotNeedItAndEscapeCancels)
{
    const auto label = [] { return std::make_unique<CUMLEntityLabel>(); };
    // Wraps a control lookup so the control's page is selected first, and the control is on the
    // shown tab before it takes focus.
    const auto on = [](const std::string& key, auto control) {
        return [key, control](CUMLEntityPropertyDialog* dialog) -> QWidget* {
            dialog->SelectPage(key);
            return control(dialog);
        };
    };
    const auto name = on(kPosition, [](CUMLEntityPropertyDialog* d) {
        return page_of<idlgCPosition>(d, kPosition)->NameEdit();
    });
    // The font page's drop-down list of faces.
    const auto faces = [](CUMLEntityPropertyDialog* d) { return page_of<idlgCFont>(d, kFont)->FaceList(); };
    const KeyCase cases[] = {
        {"ReturnInALineEdit", label, name, Qt::Key_Return, Qt::NoModifier, KeyOutcome::Applied},
        {"KeypadEnterInALineEdit", label, name, Qt::Key_Enter, Qt::KeypadModifier, KeyOutcome::Applied},
        {"ReturnOnACheckBox", label,
         on(kOwnLabel, [](CUMLEntityPropertyDialog* d) {
             return page_of<CUMLEntityLabelPage>(d, kOwnLabel)->ShowDateCheck();
         }),
         Qt::Key_Return, Qt::NoModifier, KeyOutcome::Applied},
        {"ReturnInAClosedDropDownList", label, on(kFont, faces), Qt::Key_Return, Qt::NoModifier,
         KeyOutcome::Applied},
        {"ReturnOnTheCancelButton", label, [](CUMLEntityPropertyDialog* d) { return d->GetCancelButton(); },
         Qt::Key_Return, Qt::NoModifier, KeyOutcome::Discarded},
        {"EscapeInALineEdit", label, name, Qt::Key_Escape, Qt::NoModifier, KeyOutcome::Discarded},
        {"ReturnInTheMultiLineScript", label,
         on(kScript, [](CUMLEntityPropertyDialog* d) { return page_of<idlgCElemSpecials>(d, kScript)->ScriptEdit(); }),
         Qt::Key_Return, Qt::NoModifier, KeyOutcome::StaysOpen,
         [](QWidget* script) {
             // Return in the empty script adds one line break, so its whole text is exactly "\n".
             EXPECT_EQ(static_cast<QPlainTextEdit*>(script)->toPlainText(), "\n") << "a new line of the script";
         }},
        {"ReturnInAnOpenDropDownList", label,
         on(kFont,
            [faces](CUMLEntityPropertyDialog* d) -> QWidget* {
                // The list is opened and the key goes to its view, the widget that has the
                // keyboard while the list is open.
                faces(d)->showPopup();
                return faces(d)->view();
            }),
         Qt::Key_Return, Qt::NoModifier, KeyOutcome::StaysOpen,
         [](QWidget* list) { EXPECT_FALSE(list->isVisible()) << "the list closes on its entry"; }},
        {"ReturnInATextList", [] { return std::make_unique<CUMLEntityBitArray>(); },
         on(kOwnBitArray,
            [](CUMLEntityPropertyDialog* d) {
                // The bit array's own page is a CListItemPage; its list control keeps Return for
                // itself.
                return static_cast<CListItemPage*>(d->FindItemPage(kOwnBitArray))->ListControl();
            }),
         Qt::Key_Return, Qt::NoModifier, KeyOutcome::StaysOpen},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        std::unique_ptr<CUMLEntity> widget = c.make();
        const std::string before = widget->GetUserName();
        CUMLEntityPropertyDialog* dialog = open(*widget);
        ASSERT_NE(dialog, nullptr);
        // The edit that OK writes and Cancel drops.
        dialog->SelectPage(kPosition);
        type_into(page_of<idlgCPosition>(dialog, kPosition)->NameEdit(), "Entered");
        QWidget* control = c.control(dialog);
        ASSERT_NE(control, nullptr);
        control->setFocus();
        // The key goes to the focused control, as if the user pressed it there.
        QTest::keyClick(control, c.key, c.modifiers);
        if (c.check)
            c.check(control);
        switch (c.outcome) {
        case KeyOutcome::Applied:
            EXPECT_FALSE(dialog->isVisible()) << last_message();
            EXPECT_EQ(widget->GetUserName(), "Entered");
            break;
        case KeyOutcome::Discarded:
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(widget->GetUserName(), before);
            break;
        case KeyOutcome::StaysOpen:
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(widget->GetUserName(), before);
            // The dialog is closed with Cancel so the next case opens a fresh dialog.
            dialog->GetCancelButton()->click();
            break;
        }
        // No key case, whether it closes the dialog or not, may show a message.
        EXPECT_TRUE(messages.shown.empty()) << last_message();
    }
}

// ------------------------------------------------------------------ round trip

TEST_F(PropertyDialog, ALabelOfTheSamplePageEditedThroughEveryTabIsSavedWithEachChange)
{
    // The window shows the page in a view, so the label can be opened by a double click as a user
    // would.
    qv_test::PageCanvasWindow window;
    CUMLEntityContainer& page = window.page;
    ASSERT_TRUE(page.Load(std::string(QV_SOURCE_DIR) + "/samples/pages/sample.qvb"));
    CUMLEntityLabel* label = nullptr;
    // The first label of the sample page is the one edited.
    for (int i = 0; i < page.GetSize() && label == nullptr; ++i)
        label = dynamic_cast<CUMLEntityLabel*>(page.GetAt(i));
    ASSERT_NE(label, nullptr);
    // The name finds the same label in the reloaded page; the border before the edit gives the
    // expected toggled value.
    const std::string name = label->GetName();
    const int borderBefore = label->GetLookItem().border_shown;

    // A double click on the label in the page canvas opens its dialog.
    const qv::Rect place = label->GetRect();
    // Double-clicks the middle of the label's rectangle.
    qv_test::mouse_double_click(window.view(), {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
    auto* dialog = dynamic_cast<CUMLEntityPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWidget(), label);
    EXPECT_TRUE(dialog->isVisible());
    // One scripted edit per tab; a tab without one fails the test.
    const std::map<std::string, std::function<void()>> edits = {
        {kOwnLabel,
         [&] {
             auto* own = page_of<CUMLEntityLabelPage>(dialog, kOwnLabel);
             type_into(own->TextEdit(), QString::fromUtf8("Teplota kotle"));
             click(own->ShowDateCheck());
             click(own->ShowTimeCheck());
         }},
        {kColour,
         [&] {
             auto* colours = page_of<idlgCColor>(dialog, kColour);
             click(colours->Background().UsedCheck());
             // The box's chooser is replaced with a function that returns 0x3366CC, so the click
             // sets that colour and no chooser window is opened.
             colours->Background().Box()->SetColorChooser(
                 [](std::uint32_t, std::uint32_t*, QWidget*) { return std::optional<std::uint32_t>(0x3366CC); });
             QTest::mouseClick(colours->Background().Box(), Qt::LeftButton);
             click(colours->Foreground().UsedCheck());
             click(colours->Foreground().TransparentCheck());
         }},
        {kFont,
         [&] {
             auto* font = page_of<idlgCFont>(dialog, kFont);
             pick(font->FaceList(), "Courier New");
             // The third entry is picked by its text, which is expected to be saved as index 2.
             pick(font->StyleList(), font->StyleList()->itemText(2));
             pick(font->SizeList(), "20");
             pick(font->AlignmentList(), font->AlignmentList()->itemText(2));
         }},
        {kLook, [&] { click(page_of<idlgCLook>(dialog, kLook)->BorderCheck()); }},
        {kPosition,
         [&] {
             auto* position = page_of<idlgCPosition>(dialog, kPosition);
             // Left 40, top 70, width 180 and height 50 give the rectangle 40, 70, 220, 120
             // checked below.
             type_into(position->LeftEdit(), "40");
             type_into(position->TopEdit(), "70");
             type_into(position->WidthEdit(), "180");
             type_into(position->HeightEdit(), "50");
             type_into(position->NameEdit(), "BoilerTemp");
         }},
        {kScript,
         [&] { QTest::keyClicks(page_of<idlgCElemSpecials>(dialog, kScript)->ScriptEdit(), "vizRefresh();"); }},
    };
    // The edits are made in tab order, and an ASSERT stops the test on any tab the map lacks.
    for (const std::string& key : tab_keys(dialog)) {
        ASSERT_TRUE(edits.count(key)) << "no edit for the tab " << key;
        dialog->SelectPage(key);
        edits.at(key)();
    }
    QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
    ASSERT_FALSE(dialog->isVisible()) << (messages.shown.empty() ? "" : messages.shown.back().text);

    qv_test::TempFolder folder("qv-propdlg");
    const std::string file = folder / "edited.qvb";
    ASSERT_TRUE(page.Save(file));
    CUMLEntityContainer loaded;
    ASSERT_TRUE(loaded.Load(file));
    const CUMLEntityLabel* saved = nullptr;
    // The reloaded label is found by the name it had before the edits.
    for (int i = 0; i < loaded.GetSize() && saved == nullptr; ++i) {
        auto* candidate = dynamic_cast<const CUMLEntityLabel*>(loaded.GetAt(i));
        if (candidate != nullptr && candidate->GetName() == name)
            saved = candidate;
    }
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetText(), "Teplota kotle");
    EXPECT_TRUE(saved->GetShowDate());
    EXPECT_TRUE(saved->GetShowTime());
    EXPECT_EQ(saved->GetColorItem()->back_set, 1);
    EXPECT_EQ(saved->GetColorItem()->back_color, 0x3366CCu);
    EXPECT_EQ(saved->GetColorItem()->fore_set, 1);
    // With the foreground's transparent box ticked, the test expects the top bit of fore_color to
    // be set.
    EXPECT_EQ(saved->GetColorItem()->fore_color & 0x80000000u, 0x80000000u);
    EXPECT_EQ(saved->GetFontItem()->face, "Courier New");
    EXPECT_EQ(saved->GetFontItem()->style, 2);
    EXPECT_EQ(saved->GetFontItem()->size, 20);
    EXPECT_EQ(saved->GetFontItem()->alignment, 2);
    // The border check was clicked once, so the saved value is the opposite of the one before.
    EXPECT_EQ(saved->GetLookItem().border_shown, 1 - borderBefore);
    EXPECT_EQ(saved->GetRect(), (qv::Rect{40, 70, 220, 120}));
    EXPECT_EQ(saved->GetUserName(), "BoilerTemp");
    EXPECT_EQ(saved->GetMiscText1(), "vizRefresh();");
    // The whole saved text must also equal the edited label's text in memory, so nothing outside
    // the checked fields changed on the way.
    EXPECT_EQ(saved->GetString(), label->GetString());
}

} // namespace
