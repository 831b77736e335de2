// The property list editor: lines from the properties, adding, replacing and
// deleting lines, a click loading a line, OK turning the lines back into
// properties with the key merge, and the refused characters.

#include "uml/qt/property_list_editor_dialog.h"

#include "uml/qt/ex_list_box.h"

#include "member_dialog_support.h"
#include "support/widget_events.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace {

using member_dialogs::refusal_text;
using member_dialogs::string_text;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Adds the pairs in the order given, one Add per pair, so the dialog's list shows them in that
// order; a key given twice is passed to Add twice.
CPropertyContainer properties_of(const Pairs& pairs)
{
    CPropertyContainer properties;
    for (const auto& [key, value] : pairs)
        properties.Add(key, value);
    return properties;
}

// Reads each property's key and value in container order, so comparing the result also checks the
// order that OK produced.
Pairs pairs_of(const CPropertyContainer& properties)
{
    Pairs pairs;
    for (const auto& property : properties)
        pairs.emplace_back(property->key, property->value);
    return pairs;
}

class PropertyListEditor : public member_dialogs::DialogTest {
protected:
    // Properties must be set before OnInitDialog, which fills the list from them. Showing the
    // dialog and processing events lets clicks, drags and key presses reach visible widgets. Tests
    // that loop call Open again on the same dialog and expect the list rebuilt from the new pairs
    // only.
    void Open(const Pairs& pairs)
    {
        dialog.SetProperties(properties_of(pairs));
        dialog.OnInitDialog();
        dialog.show();
        QApplication::processEvents();
    }

    // Collects the text of every row of the list box; a row is the key alone when the value is
    // empty, otherwise the key, a tab and the value.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.List()->GetCount(); ++i)
            lines.push_back(dialog.List()->GetText(i).toStdString());
        return lines;
    }

    // Sets both edits the way a user would before a command; an empty key is allowed here so that
    // refusals can be tested.
    void Type(const char* key, const char* value)
    {
        dialog.KeyEdit()->setText(key);
        dialog.ValueEdit()->setText(value);
    }

    CPropertyListEditorDialog dialog;
};

// An empty value gives a line with no trailing tab, and accepting at once gives back the same
// pairs in the same order.
TEST_F(PropertyListEditor, OneLinePerPropertyAndAnEmptyValueShowsTheKeyAlone)
{
    Open({{"persistent", ""}, {"table", "motors"}});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"persistent", "table\tmotors"}));
    dialog.accept();
    EXPECT_EQ(pairs_of(dialog.GetProperties()), (Pairs{{"persistent", ""}, {"table", "motors"}}));
}

// Adding is checked both by a real click on the button and by calling the slot directly. Each
// successful add clears both edits and shows no message.
TEST_F(PropertyListEditor, AddAppendsTheLineAndEmptiesTheTexts)
{
    Open({{"a", "1"}});
    Type("b", "2");
    QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    Type("readonly", "");
    dialog.OnAdd();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a\t1", "b\t2", "readonly"}));
    EXPECT_EQ(dialog.KeyEdit()->text(), "");
    EXPECT_EQ(dialog.ValueEdit()->text(), "");
    EXPECT_TRUE(Shown().empty());
}

// The refusal shows message 210 and leaves the list alone, and the value edit keeps what was typed
// so only the key needs to change.
TEST_F(PropertyListEditor, AddWithAnEmptyKeyIsRefused)
{
    Open({{"a", "1"}});
    Type("", "2");
    dialog.OnAdd();
    EXPECT_EQ(Shown(), (std::vector<std::string>{string_text(210)}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a\t1"}));
    EXPECT_EQ(dialog.ValueEdit()->text(), "2");
}

// Replace needs a selected line; with row 1 selected it swaps that line in place and keeps row 1
// selected. Unlike Add, it accepts an empty key.
TEST_F(PropertyListEditor, ReplacePutsTheTypedPairInPlaceOfTheSelectedLine)
{
    Open({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    Type("x", "9");
    dialog.OnReplace();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a\t1", "b\t2", "c\t3"})) << "nothing without a selection";
    dialog.List()->SetCurSel(1);
    Type("x", "9");
    QTest::mouseClick(dialog.ReplaceButton(), Qt::LeftButton);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a\t1", "x\t9", "c\t3"}));
    EXPECT_EQ(dialog.List()->GetCurSel(), 1);
    // Replace takes an empty key, which becomes a property with an empty key.
    Type("", "v");
    dialog.OnReplace();
    dialog.accept();
    EXPECT_EQ(pairs_of(dialog.GetProperties()), (Pairs{{"a", "1"}, {"", "v"}, {"c", "3"}}));
}

TEST_F(PropertyListEditor, DeletingALine)
{
    struct Case {
        const char* name;
        int selected;
        std::vector<std::string> lines;
        int selectedAfter;
        const char* keyAfter;
        const char* valueAfter;
    };
    // Deleting the last line leaves no selection and the texts as typed;
    // deleting another loads the line that moved up into its place.
    const Case cases[] = {
        {"last line", 2, {"a\t1", "b"}, -1, "typed", "text"},
        {"first line", 0, {"b", "c\t3"}, 0, "b", ""},
        {"middle line", 1, {"a\t1", "c\t3"}, 1, "c", "3"},
        {"no selection", -1, {"a\t1", "b", "c\t3"}, -1, "typed", "text"},
    };
    // Each case reopens the dialog with three properties; "b" has an empty value, so its line is
    // just "b". That is why the first-line case loads key "b" and an empty value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({{"a", "1"}, {"b", ""}, {"c", "3"}});
        // Selection -1 stands for no selected line, for the case where Delete should change
        // nothing.
        dialog.List()->SetCurSel(c.selected);
        Type("typed", "text");
        dialog.OnDelete();
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(dialog.List()->GetCurSel(), c.selectedAfter);
        EXPECT_EQ(dialog.KeyEdit()->text().toStdString(), c.keyAfter);
        EXPECT_EQ(dialog.ValueEdit()->text().toStdString(), c.valueAfter);
    }
}

// The Delete key on the list acts like OnDelete: row 0 goes, and "b", which moved up into its
// place, is loaded into the key edit.
TEST_F(PropertyListEditor, DeleteKeyInTheListDeletesTheSelectedLine)
{
    Open({{"a", "1"}, {"b", "2"}});
    dialog.List()->SetCurSel(0);
    QTest::keyClick(dialog.List(), Qt::Key_Delete);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"b\t2"}));
    EXPECT_EQ(dialog.KeyEdit()->text(), "b");
}

// Clicks go to the viewport at the centre of each item's rectangle. Clicking "readonly" first and
// "a" second shows that each click overwrites both edits, including an empty value.
TEST_F(PropertyListEditor, APlainClickLoadsTheLineIntoTheTexts)
{
    Open({{"a", "1"}, {"readonly", ""}});
    QListWidgetItem* second = dialog.List()->item(1);
    qv_test::mouse_click(dialog.List()->viewport(), dialog.List()->visualItemRect(second).center());
    EXPECT_EQ(dialog.KeyEdit()->text(), "readonly");
    EXPECT_EQ(dialog.ValueEdit()->text(), "");
    QListWidgetItem* first = dialog.List()->item(0);
    qv_test::mouse_click(dialog.List()->viewport(), dialog.List()->visualItemRect(first).center());
    EXPECT_EQ(dialog.KeyEdit()->text(), "a");
    EXPECT_EQ(dialog.ValueEdit()->text(), "1");
}

// Dragging row 2 onto row 0 moves "c" to the top and also loads it into the edits; OK then writes
// the properties in the order shown.
TEST_F(PropertyListEditor, DraggedOrderIsThePropertyOrder)
{
    Open({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    CExListBox* list = dialog.List();
    qv_test::mouse_drag(list->viewport(), list->visualItemRect(list->item(2)).center(),
                        list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dialog.KeyEdit()->text(), "c");
    dialog.accept();
    EXPECT_EQ(pairs_of(dialog.GetProperties()), (Pairs{{"c", "3"}, {"a", "1"}, {"b", "2"}}));
}

TEST_F(PropertyListEditor, OkMergesKeysGivenTwice)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> typed;
        Pairs result;
    };
    // A key given twice keeps its first place and takes the later value.
    const Case cases[] = {
        {"later value wins", {{"a", "1"}, {"b", "2"}, {"a", "3"}}, {{"a", "3"}, {"b", "2"}}},
        {"same value", {{"a", "1"}, {"a", "1"}}, {{"a", "1"}}},
        {"empty value later", {{"query", "true"}, {"query", ""}}, {{"query", ""}}},
        {"empty value first", {{"k", ""}, {"x", "y"}, {"k", "v"}}, {{"k", "v"}, {"x", "y"}}},
    };
    // Each case starts from an empty dialog and adds every pair through OnAdd, so a repeated key
    // shows as two separate lines until OK merges them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({});
        for (const auto& [key, value] : c.typed) {
            Type(key, value);
            dialog.OnAdd();
        }
        dialog.accept();
        EXPECT_EQ(pairs_of(dialog.GetProperties()), c.result);
    }
}

// With a typed key, AddAndClose adds the pair and accepts. The second dialog has only a value: it
// still accepts, adds nothing and shows no message, unlike OnAdd, which refuses an empty key with
// a message.
TEST_F(PropertyListEditor, AddAndCloseAddsATypedKeyAndConfirms)
{
    Open({{"a", "1"}});
    Type("b", "2");
    dialog.OnAddAndClose();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(pairs_of(dialog.GetProperties()), (Pairs{{"a", "1"}, {"b", "2"}}));

    CPropertyListEditorDialog second;
    second.SetProperties(properties_of({{"a", "1"}}));
    second.OnInitDialog();
    second.ValueEdit()->setText("ignored");
    QTest::mouseClick(second.AddAndCloseButton(), Qt::LeftButton);
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(pairs_of(second.GetProperties()), (Pairs{{"a", "1"}}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PropertyListEditor, EnterAddsTheTypedPairAndConfirms)
{
    CPropertyListEditorDialog editor;
    editor.SetProperties(properties_of({{"a", "1"}}));
    qv_test::ModalAnswer<CPropertyListEditorDialog> editorAnswer([](CPropertyListEditorDialog& open) {
        open.KeyEdit()->setText("b");
        open.ValueEdit()->setFocus();
        QTest::keyClicks(open.ValueEdit(), "2");
        // Return in the value edit should add "b"/"2" and accept. If the dialog is still open
        // afterwards, rejecting it makes exec return Rejected and the expectation fail.
        QTest::keyClick(open.ValueEdit(), Qt::Key_Return);
        if (open.isVisible())
            open.reject();
    });
    EXPECT_EQ(editor.exec(), QDialog::Accepted);
    EXPECT_EQ(pairs_of(editor.GetProperties()), (Pairs{{"a", "1"}, {"b", "2"}}));
}

// Each of Add, Replace and AddAndClose refuses the same text with the same message, so three
// messages are expected. The list keeps its one line and AddAndClose leaves the dialog open.
TEST_F(PropertyListEditor, KeysAndValuesWithReservedCharactersAreRefused)
{
    struct Case {
        const char* key;
        const char* value;
    };
    // "=" and "#" would split the property's record when it is read back.
    for (const Case& c : {Case{"a=b", ""}, Case{"a#b", "1"}, Case{"key", "x=y"}, Case{"key", "1#2"}}) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.value);
        // The recorded messages are cleared before each case so that the count of three belongs to
        // that case alone.
        messages.shown.clear();
        Open({{"a", "1"}});
        // Row 0 is selected so Replace has a line to act on; without a selection it does nothing.
        dialog.List()->SetCurSel(0);
        for (auto command : {&CPropertyListEditorDialog::OnAdd, &CPropertyListEditorDialog::OnReplace}) {
            // Both texts are typed again before each command so that every command sees the
            // reserved text.
            Type(c.key, c.value);
            (dialog.*command)();
        }
        Type(c.key, c.value);
        dialog.OnAddAndClose();
        EXPECT_EQ(Shown(), std::vector<std::string>(3, refusal_text("property_reserved")));
        EXPECT_EQ(Lines(), (std::vector<std::string>{"a\t1"}));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    }
}

// The add and the cancel take place while the modal dialog runs; afterwards the container passed
// to SetProperties still holds exactly its one pair.
TEST_F(PropertyListEditor, CancelLeavesTheCallersPropertiesAlone)
{
    const CPropertyContainer original = properties_of({{"a", "1"}});
    CPropertyListEditorDialog editor;
    editor.SetProperties(original);
    qv_test::ModalAnswer<CPropertyListEditorDialog> editorAnswer([](CPropertyListEditorDialog& open) {
        open.KeyEdit()->setText("b");
        open.OnAdd();
        open.reject();
    });
    EXPECT_EQ(editor.exec(), QDialog::Rejected);
    EXPECT_EQ(pairs_of(original), (Pairs{{"a", "1"}}));
}

} // namespace
