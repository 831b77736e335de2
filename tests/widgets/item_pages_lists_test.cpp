// The list controls and the list pages of text-and-value lists: the texts a
// row shows (cut at the front to fit, extensions in lower case, values
// without trailing zeros), header sorting, the value check, the text list's
// numbering, and the pages' add, edit and remove through their prompts.

#include "support/modal_answer.h"
#include "support/page_controls.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/text_dlg.h"
#include "foundation/widgets/text_value_dlg.h"
#include "foundation/widgets/value_field.h"
#include "foundation/widgets/xp_style_button.h"
#include "page/uml_entity.h"
#include "widgets/qt/text_list_page.h"
#include "widgets/qt/value_list_page.h"
#include "widgets/qt/state_list_texts.h"
#include "widgets/qt/string_array_list_ctrl.h"
#include "widgets/qt/string_value_array_list_ctrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Marks an entry without a value. It is displayed as "default", and the checks treat two such
// entries as equal.
const float kNone = STRINGVALUEARRAY::NoValue();

struct Entry {
    const char* text;
    float value;
};

// Entries are added in the given order. A selected index of -1 means no row is selected.
STRINGVALUEARRAY list_of(std::initializer_list<Entry> entries, int selected = -1)
{
    STRINGVALUEARRAY list;
    list.SetUsed();
    for (const Entry& e : entries)
        list.Add(e.text, e.value);
    list.selected = selected;
    return list;
}

// texts() and values() flatten a list so that its order can be compared as a whole vector.
std::vector<std::string> texts(const STRINGVALUEARRAY& list)
{
    std::vector<std::string> out;
    for (const auto& entry : list.entries)
        out.push_back(entry.text);
    return out;
}

std::vector<float> values(const STRINGVALUEARRAY& list)
{
    std::vector<float> out;
    for (const auto& entry : list.entries)
        out.push_back(entry.value);
    return out;
}

// ------------------------------------------------------------------ shown texts

class ListTexts : public qv_test::PageTestBase, public ::testing::Test {
protected:
    // The metrics passed to shown_entry_text and used for the width assertions, so both measure
    // with the same font.
    QFontMetrics metrics{QApplication::font()};
};

struct ExtensionCase {
    const char* text;
    const char* shown;
};

TEST_F(ListTexts, AFileExtensionIsShownInLowerCase)
{
    // Only the part after the last dot is lowered: "Tank.Level.GIF" becomes "Tank.Level.gif". A
    // trailing dot, a leading dot and an empty text leave the text unchanged.
    const ExtensionCase cases[] = {
        {"PUMP.PNG", "PUMP.png"}, {"Tank.Level.GIF", "Tank.Level.gif"}, {"NOEXT", "NOEXT"},
        // The last "." the last or the only one the first character: unchanged.
        {"VALUE.", "VALUE."},     {".HIDDEN", ".HIDDEN"},                 {"", ""},
    };
    // A width of 10000 is wide enough that no cutting happens, so only the extension rule is
    // exercised.
    for (const ExtensionCase& c : cases)
        EXPECT_EQ(qv::shown_entry_text(c.text, 10000, metrics), c.shown) << c.text;
}

TEST_F(ListTexts, ALongTextKeepsItsEndBehindThreeDots)
{
    // "Valve_" plus 52 x's plus "END" gives 61 characters, far wider than the column below.
    const QString text = QString::fromLatin1("Valve_%1").arg(QString(52, QLatin1Char('x'))) + "END";
    // extra is the width of the dots plus 12 pixels. The assertions add this allowance to the
    // width of the kept tail.
    const int extra = metrics.horizontalAdvance("...") + 12;
    // The column leaves room for roughly "xxxxEND" after the allowance, so the tail must end in
    // "END" and be short.
    const int column = metrics.horizontalAdvance("xxxxEND") + extra;
    const QString shown = qv::shown_entry_text(text, column, metrics);
    ASSERT_TRUE(shown.startsWith("...")) << shown.toStdString();
    const QString tail = shown.mid(3);
    EXPECT_TRUE(text.endsWith(tail));
    EXPECT_TRUE(tail.endsWith("END"));
    // As much of the end as fits, and no more.
    EXPECT_LE(metrics.horizontalAdvance(tail) + extra, column);
    // Taking one more character from the end of the text would overflow the column, which proves
    // the kept tail is the longest one that fits.
    EXPECT_GT(metrics.horizontalAdvance(text.right(tail.size() + 1)) + extra, column);

    // A text that fits is shown whole.
    EXPECT_EQ(qv::shown_entry_text("Pump", 10000, metrics), "Pump");
}

TEST_F(ListTexts, AColumnTooNarrowForTheDotsShowsOnlyTheDots)
{
    // Columns of 0, 5 and -20 cannot hold the dots. Every text, even one character, then becomes
    // just "...", and negative widths behave the same.
    for (int column : {0, 5, -20}) {
        EXPECT_EQ(qv::shown_entry_text("Temperature", column, metrics), "...") << column;
        EXPECT_EQ(qv::shown_entry_text("x", column, metrics), "...") << column;
    }
}

struct ValueTextCase {
    float value;
    const char* shown;
};

TEST_F(ListTexts, ValuesAreShownWithoutTrailingZerosAndMissingOnesAsDefault)
{
    // Trailing zeros are dropped ("3", "100") and tiny values round to "0", as 1e-7f does. A large
    // whole float stays whole ("1234567"), and kNone is displayed as "default".
    const ValueTextCase cases[] = {
        {2.5f, "2.5"}, {3.0f, "3"},   {-0.125f, "-0.125"}, {100.0f, "100"},     {0.1f, "0.1"},
        {0.0f, "0"},   {1e-7f, "0"},  {1234567.0f, "1234567"}, {kNone, "default"},
    };
    for (const ValueTextCase& c : cases)
        EXPECT_EQ(qv::shown_value_text(c.value), c.shown) << c.value;
}

TEST_F(ListTexts, RepeatedValuesAreFoundWithMissingValuesCountingAsEqual)
{
    struct Case {
        std::vector<float> values;
        int repeated;
    };
    // The result is the index of the later entry of a repeated pair, or -1 if there is none. {1,
    // 2, 1} gives 2 and {kNone, 1, kNone} gives 2, while a single kNone repeats nothing. {0,
    // -0.0f} gives 1 because the two compare equal as floats.
    const Case cases[] = {
        {{1, 2, 3}, -1}, {{1, 2, 1}, 2}, {{kNone, 1, kNone}, 2}, {{kNone, 1}, -1}, {{}, -1}, {{0, -0.0f}, 1},
    };
    for (const Case& c : cases) {
        std::vector<STRINGVALUEARRAY::STATE_ITEM> entries;
        // Every entry gets the same text, so only the values can make a repeat.
        for (float v : c.values)
            entries.push_back({"t", v});
        EXPECT_EQ(qv::find_repeated_value(entries), c.repeated);
    }
}

// ------------------------------------------------------------------ value list page

class ValueListPage : public qv_test::PageTestBase, public ::testing::Test {
protected:
    // The page is sized and shown so that header sections and column widths have real geometry.
    // click_header and the column-width checks depend on this.
    ValueListPage()
    {
        page.resize(420, 300);
        page.show();
        page.activateWindow();
    }

    CStringValueArrayListCtrl* list() const { return page.ValueList(); }

    void click_header(int column)
    {
        QHeaderView* header = list()->header();
        // Clicks the horizontal middle of the section, measured in header viewport coordinates.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    // Answers the text-and-value prompt once it is open; an empty value
    // text checks the no-value box.
    void answer_prompt(const QString& text, const QString& value, bool confirm = true)
    {
        // The answer runs inside the open prompt. It first records the caption and the text and
        // value the prompt showed, so tests can check what an edit presented, then types the
        // answer.
        promptAnswer.Arm([this, text, value, confirm](CTextValueDlg& dialog) {
            caption = dialog.windowTitle().toStdString();
            shownText = dialog.TextEdit()->text().toStdString();
            shownValue = dialog.ValueField()->ValueEdit()->text().toStdString();
            qv_test::retype(dialog.TextEdit(), text);
            if (value.isEmpty()) {
                dialog.ValueField()->NoValueCheck()->setChecked(true);
                dialog.ValueField()->UpdateValueEdit();
            } else {
                dialog.ValueField()->NoValueCheck()->setChecked(false);
                dialog.ValueField()->UpdateValueEdit();
                qv_test::retype(dialog.ValueField()->ValueEdit(), value);
            }
            // Rejecting takes the cancel path, whose result must leave the list unchanged.
            if (confirm)
                dialog.accept();
            else
                dialog.reject();
        });
    }

    qv::ScriptedUserMessages messages;
    // Declared before page, so the message scope is installed before the page is built and,
    // because members are destroyed in reverse order, outlives it.
    qv::ScopedUserMessages scope{messages};
    idlgCStringValueArray page{0};
    std::string caption, shownText, shownValue;
    qv_test::ModalAnswer<CTextValueDlg> promptAnswer;
};

TEST_F(ValueListPage, ShowsEveryEntryAndItsSelection)
{
    page.SetItem(list_of({{"Off", 0}, {"On", 1}, {"Fault", kNone}}, 1));
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    EXPECT_EQ(list()->ShownText(2, 0), "Fault");
    EXPECT_EQ(list()->ShownText(2, 1), "default");
    EXPECT_EQ(list()->SelectedRow(), 1);
    EXPECT_EQ(list()->headerItem()->text(0).toStdString(), lang_text(22011));
    EXPECT_EQ(list()->headerItem()->text(1).toStdString(), lang_text(22018));
    // The text column fills the width but the value column and a margin.
    EXPECT_EQ(list()->columnWidth(0), list()->viewport()->width() - 84);
    EXPECT_EQ(list()->columnWidth(1), 80);
    EXPECT_TRUE(page.IsPageKey("STRINGVALUEARRAY"));
}

struct ValueCheckCase {
    std::vector<float> values;
    bool accepted;
};

TEST_F(ValueListPage, AValueMayStandOnlyOnceAndOneEntryMayLackIt)
{
    // Repeated values are refused, and so is a second missing value. A single missing value is
    // allowed, and so are a single entry and an empty list.
    const ValueCheckCase cases[] = {
        {{0, 1, 2}, true},
        {{kNone, 1}, true},
        {{kNone}, true},
        {{kNone, kNone}, false},
        {{1, 2, 1}, false},
        {{5}, true},
        {{}, true},
    };
    for (const ValueCheckCase& c : cases) {
        STRINGVALUEARRAY item = list_of({});
        for (float v : c.values)
            item.Add("s", v);
        page.SetItem(item);
        messages.shown.clear();
        EXPECT_EQ(page.Validate(), c.accepted) << c.values.size();
        if (c.accepted) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, lang_text(22030));
            // A refused check leaves every row in place.
            EXPECT_EQ(list()->topLevelItemCount(), static_cast<int>(c.values.size()));
        }
    }
}

TEST_F(ValueListPage, AddingAndEditingGoThroughTheValuePrompt)
{
    page.SetItem(list_of({{"Off", 0}}));
    QSignalSpy edits(&page, &CItemPage::pageModified);

    // Insert opens the add prompt. Its caption is text 22017, and the new entry is appended after
    // "Off" with one edit signalled.
    answer_prompt("On", "1");
    QTest::keyClick(list(), Qt::Key_Insert);
    EXPECT_EQ(caption, lang_text(22017));
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"Off", "On"}));
    EXPECT_EQ(edits.size(), 1);

    // The same value again is refused when the page is checked.
    answer_prompt("Also on", "1.0");
    // A value equal to one already present ("1.0" against 1) is accepted by the add itself and
    // only refused later by Validate.
    page.AddButton()->click();
    EXPECT_FALSE(page.Validate());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, lang_text(22030));

    // Edit the last entry: the prompt shows it; no value is allowed.
    list()->SelectRow(2);
    // An empty value ticks the no-value box. The entry then shows "default", and the list passes
    // the check because only one value is missing.
    answer_prompt("Fault", "");
    page.EditButton()->click();
    EXPECT_EQ(caption, lang_text(22016));
    EXPECT_EQ(shownText, "Also on");
    EXPECT_EQ(shownValue, "1");
    EXPECT_EQ(list()->ShownText(2, 1), "default");
    EXPECT_TRUE(page.Validate());

    // A cancelled prompt changes nothing.
    const int before = edits.size();
    answer_prompt("ignored", "7", false);
    page.AddButton()->click();
    EXPECT_EQ(list()->topLevelItemCount(), 3);
    EXPECT_EQ(edits.size(), before);
}

TEST_F(ValueListPage, EditWithoutASelectionAndDeleteWithoutOneDoNothing)
{
    page.SetItem(list_of({{"Off", 0}, {"On", 1}}));
    // -1 clears the selection. Delete and the edit button then do nothing and signal nothing.
    list()->SelectRow(-1);
    QSignalSpy edits(&page, &CItemPage::pageModified);
    QTest::keyClick(list(), Qt::Key_Delete);
    page.EditButton()->click(); // no prompt opens
    EXPECT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_TRUE(edits.isEmpty());

    list()->SelectRow(0);
    // With row 0 selected, Delete removes "Off" and signals one edit.
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"On"}));
    EXPECT_EQ(edits.size(), 1);
}

TEST_F(ValueListPage, HeaderClicksSortEachColumnOneWayThenTheOther)
{
    page.SetItem(list_of({{"b", 2}, {"A", kNone}, {"c", -1}, {"a", 10}}, 0));
    // Ascending by value: c(-1), b(2), a(10), then A, which has no value and sorts last.
    click_header(1);
    EXPECT_EQ(values(page.GetEditedItem())[0], -1.0f);
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"c", "b", "a", "A"})); // no value last
    // The second click reverses the order, so the entry without a value comes first.
    click_header(1);
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"A", "a", "b", "c"}));
    // Texts sort without regard to case: "A" and "a" keep their order.
    click_header(0);
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"A", "a", "b", "c"}));
    click_header(0);
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"c", "b", "A", "a"}));
}

TEST_F(ValueListPage, TheSortedOrderAndTheSelectedRowReachTheWidget)
{
    CUMLEntity widget;
    STRINGVALUEARRAY stored = list_of({{"three", 3}, {"one", 1}, {"two", 2}}, 0);
    stored.flag = 0;
    stored.list_mode = 1;
    widget.SetStringValueArray0(stored);
    // Round trip through Load and Store. After sorting by value the selection follows "three" from
    // row 0 to row 2, and flag and list_mode pass through unchanged.
    page.Load(widget);
    click_header(1);
    ASSERT_TRUE(page.Validate());
    page.Store(widget);
    const STRINGVALUEARRAY& out = *std::as_const(widget).GetStringValueArray0();
    EXPECT_EQ(texts(out), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(out.selected, 2); // "three" stays selected
    EXPECT_EQ(out.flag, 0);
    EXPECT_EQ(out.list_mode, 1);
}

TEST_F(ValueListPage, ANewListSortsAscendingFirst)
{
    page.SetItem(list_of({{"b", 2}, {"a", 1}}));
    // This page's next click would sort descending, but the second page below must still start
    // ascending, so the sort direction is not shared between pages.
    click_header(1); // ascending; the next click would sort descending
    idlgCStringValueArray other(1);
    other.SetItem(list_of({{"b", 2}, {"a", 1}}));
    other.show();
    QHeaderView* header = other.ValueList()->header();
    // Clicks 10 pixels into the value column's section.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    EXPECT_EQ(texts(other.GetEditedItem()), (std::vector<std::string>{"a", "b"}));
}

// ------------------------------------------------------------------ text list page

class TextListPage : public qv_test::PageTestBase, public ::testing::Test {
protected:
    TextListPage()
    {
        // Shown so that key clicks and header clicks reach the list.
        page.show();
        page.activateWindow();
    }

    CStringArrayListCtrl* list() const { return page.TextList(); }

    void answer_prompt(const QString& text)
    {
        // Records the caption and the text the plain prompt showed, types the new text and always
        // confirms.
        promptAnswer.Arm([this, text](CTextDlg& dialog) {
            caption = dialog.windowTitle().toStdString();
            shownText = dialog.TextEdit()->text().toStdString();
            qv_test::retype(dialog.TextEdit(), text);
            dialog.accept();
        });
    }

    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
    idlgCStringArray page{0};
    std::string caption, shownText;
    qv_test::ModalAnswer<CTextDlg> promptAnswer;
};

TEST_F(TextListPage, EntriesAreNumberedByTheirPlaceAfterEveryChange)
{
    page.SetItem(list_of({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}}));
    EXPECT_EQ(list()->headerItem()->text(1).toStdString(), lang_text(22012));

    // Deleting row 1 renumbers the rest 0, 1, 2 and keeps row 1 selected, which is now "c".
    list()->SelectRow(1);
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(values(page.GetEditedItem()), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(list()->SelectedRow(), 1);

    // Inserted after the selected entry.
    answer_prompt("x");
    page.AddButton()->click();
    EXPECT_EQ(caption, lang_text(22017));
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"a", "c", "x", "d"}));
    EXPECT_EQ(values(page.GetEditedItem()), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(list()->SelectedRow(), 2);

    // With nothing selected, at the end.
    list()->SelectRow(-1);
    answer_prompt("end");
    QTest::keyClick(list(), Qt::Key_Insert);
    EXPECT_EQ(texts(page.GetEditedItem()).back(), "end");
    EXPECT_EQ(values(page.GetEditedItem()).back(), 4.0f);

    // Removing the last entry leaves no row selected.
    list()->SelectRow(4);
    page.RemoveButton()->click();
    EXPECT_EQ(list()->topLevelItemCount(), 4);
    EXPECT_EQ(list()->SelectedRow(), -1);
    EXPECT_TRUE(page.Validate());
}

TEST_F(TextListPage, EnterEditsTheSelectedTextAndKeepsItsValue)
{
    page.SetItem(list_of({{"text0", 0}, {"text1", 1}}));
    list()->SelectRow(1);
    QSignalSpy edits(&page, &CItemPage::pageModified);
    answer_prompt("Motor on");
    // Return edits the selected row with caption 22016. The text changes, the row's number stays
    // 1, and one edit is signalled.
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(caption, lang_text(22016));
    EXPECT_EQ(shownText, "text1");
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"text0", "Motor on"}));
    EXPECT_EQ(values(page.GetEditedItem()), (std::vector<float>{0, 1}));
    EXPECT_EQ(edits.size(), 1);
    // Unlike the value-list page, the text-list page does not answer to the STRINGVALUEARRAY key.
    EXPECT_FALSE(page.IsPageKey("STRINGVALUEARRAY"));
}

TEST_F(TextListPage, HeaderClicksDoNotSortAndTheCheckOrdersByPlace)
{
    page.SetItem(list_of({{"b", 1}, {"a", 0}}));
    QHeaderView* header = list()->header();
    // A click on the first header section leaves the order untouched.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, header->height() / 2));
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"b", "a"}));
    // The check puts the rows in the order of their values.
    EXPECT_TRUE(page.Validate());
    EXPECT_EQ(texts(page.GetEditedItem()), (std::vector<std::string>{"a", "b"}));

    // Two rows with the same number are refused with the repeated-value text.
    page.SetItem(list_of({{"a", 0}, {"b", 0}}));
    EXPECT_FALSE(page.Validate());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, lang_text(22030));
}

// ------------------------------------------------------------------ stored selection

// Filling a list page with a stored selected index: the value list shows that
// row again, the text list shows none; each writes the row selected when the
// page is read (-1 for none), after its check.
struct StoredSelectionCase {
    // what names each instantiated case. textList picks the page, stored is the index loaded,
    // shown is the row then selected, and written is the selected index after the check.
    const char* what;
    bool textList;
    int stored;
    int shown;
    int written;
};

class ListSelection : public qv_test::PageTestBase, public ::testing::TestWithParam<StoredSelectionCase> {};

TEST_P(ListSelection, StoredSelectionShownAndWritten)
{
    const StoredSelectionCase& c = GetParam();
    const STRINGVALUEARRAY stored = list_of({{"a", 0}, {"b", 1}, {"c", 2}}, c.stored);
    idlgCStringValueArray values{0};
    idlgCStringArray texts{0};
    // Both pages are built, and the case picks one. The static_cast gives the conditional operator
    // a common type.
    CListItemPage& page = c.textList ? static_cast<CListItemPage&>(texts) : values;
    CStateListCtrl* list = c.textList ? static_cast<CStateListCtrl*>(texts.TextList()) : values.ValueList();
    page.SetItem(stored);
    page.show();
    EXPECT_EQ(list->SelectedRow(), c.shown);
    // The selection is read only after Validate, which is where the page writes its row.
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(page.GetEditedItem().selected, c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListSelection,
    ::testing::Values(StoredSelectionCase{"ValueListRestoresIt", false, 1, 1, 1},
                      StoredSelectionCase{"ValueListWithoutOne", false, -1, -1, -1},
                      StoredSelectionCase{"ValueListPastTheEnd", false, 5, -1, -1},
                      StoredSelectionCase{"TextListShowsNone", true, 1, -1, -1},
                      StoredSelectionCase{"TextListWithoutOne", true, -1, -1, -1}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(TextListPage, ARowTheUserSelectedIsWrittenAfterTheCheck)
{
    // The text list shows no stored selection, but a row picked by the user is written out after
    // the check.
    page.SetItem(list_of({{"a", 0}, {"b", 1}, {"c", 2}}));
    list()->SelectRow(2);
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(page.GetEditedItem().selected, 2);
}

} // namespace
