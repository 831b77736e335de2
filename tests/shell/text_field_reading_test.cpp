// Every text field the program shows, read as a screen reader reads it
// through Qt's accessibility, in the program as main() starts it and in both
// languages: the fields of its own dialogs, its spin boxes and editable
// drop-down lists, and those of Qt's dialogs it opens (open a page, print
// with its options, page setup, the print preview, fonts). Each field, holding
// each text (empty, a number, words, a path, Czech words and sentences),
// answers every query of a character, a word, a sentence, a paragraph, its
// line and the whole text at, before and after every offset at once (at the
// cursor too, standing at the end, inside or with the whole text selected),
// and each answer is what the field holds there: no query spins without end
// (a word asked at the end of the text did), none reads a character short.

#include "dialog_program.h"

#include "shell/command_ids.h"

#include "page/widgets/uml_link_property_dialog.h"
#include "support/accessibility_on.h"
#include "support/answer_deadline.h"
#include "support/modal_answer.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using shell_test::DialogProgram;

// What a field is made to hold: none, a number, words with blanks and marks,
// a file name and a path as the Open and Print dialogs show them, Czech
// letters in two sentences.
const char* const kTexts[] = {"", "20", "ab cd", "sample.qvb", "/home/user/print.pdf",
                              "Žluťoučký kůň  úpěl, ďábelské ódy. Šťastně?"};

struct Boundary {
    QAccessible::TextBoundaryType type;
    const char* name;
};
const Boundary kBoundaries[] = {
    {QAccessible::CharBoundary, "character"}, {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},       {QAccessible::NoBoundary, "whole text"},
};

enum class Place { At, Before, After };
const char* place_name(Place place)
{
    return place == Place::At ? "at" : place == Place::Before ? "before" : "after";
}

// Where the cursor stands while the field is read.
enum class Cursor { AtTheEnd, Inside, AllSelected };
const Cursor kCursors[] = {Cursor::AtTheEnd, Cursor::Inside, Cursor::AllSelected};
const char* cursor_name(Cursor cursor)
{
    return cursor == Cursor::AtTheEnd ? "cursor at the end" : cursor == Cursor::Inside ? "cursor inside" : "all selected";
}

struct Item {
    QString text;
    int start = -1;
    int end = -1;
};

Item ask(QAccessibleTextInterface& text, Place place, int offset, QAccessible::TextBoundaryType type)
{
    Item item;
    item.start = item.end = -7;
    switch (place) {
    case Place::At: item.text = text.textAtOffset(offset, type, &item.start, &item.end); break;
    case Place::Before: item.text = text.textBeforeOffset(offset, type, &item.start, &item.end); break;
    case Place::After: item.text = text.textAfterOffset(offset, type, &item.start, &item.end); break;
    }
    return item;
}

bool whole_line_kind(QAccessible::TextBoundaryType type)
{
    return type == QAccessible::ParagraphBoundary || type == QAccessible::LineBoundary || type == QAccessible::NoBoundary;
}

// What is wrong with the item the field answered at, before or after the
// position (an offset between characters, 0 to the length); `at` is the
// item at the position. Empty when nothing is.
std::string item_fault(const QString& shown, int position, QAccessible::TextBoundaryType type, Place place,
                       const Item& item, const Item& at)
{
    const int length = static_cast<int>(shown.size());
    if (item.start < 0 || item.start > item.end || item.end > length)
        return "the item lies outside the text";
    if (item.text != shown.mid(item.start, item.end - item.start))
        return "the item is not the text between its limits";
    if (place == Place::Before) {
        if (item.end != at.start || (item.start == item.end) != (at.start == 0))
            return "the item before is not the one that ends where the item at the offset starts";
        return {};
    }
    if (place == Place::After) {
        if (item.start != at.end || (item.start == item.end) != (at.end == length))
            return "the item after is not the one that starts where the item at the offset ends";
        return {};
    }
    if (whole_line_kind(type))
        return item.start == 0 && item.end == length ? std::string() : "not the whole line";
    if (type == QAccessible::CharBoundary) {
        const int end = position < length ? position + 1 : position;
        return item.start == position && item.end == end ? std::string() : "not the character at the offset";
    }
    if (position < length ? !(item.start <= position && position < item.end)
                          : !(item.end == length && (length == 0 || item.start < length)))
        return "the item does not hold the offset (at the end: is not the last)";
    if (type == QAccessible::WordBoundary && item.text.trimmed().contains(QLatin1Char(' ')))
        return "a word with blanks inside";
    return {};
}

// The field's text as a user edits it: a spin box's inner field.
QLineEdit* edited_part(QWidget& field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&field))
        return edit;
    return field.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// Every field of the window a screen reader reads as a text: its text fields
// (an editable drop-down list's among them) and its spin boxes, whose inner
// field is read through the spin box.
std::vector<QWidget*> text_fields(QWidget& window)
{
    std::vector<QWidget*> fields;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractSpinBox*>(w) != nullptr)
            fields.push_back(w);
        else if (qobject_cast<QLineEdit*>(w) != nullptr && qobject_cast<QAbstractSpinBox*>(w->parentWidget()) == nullptr)
            fields.push_back(w);
    }
    return fields;
}

std::string describe(const QWidget& field)
{
    std::string text = field.metaObject()->className();
    if (!field.objectName().isEmpty())
        text += " " + field.objectName().toStdString();
    const QString name = field.accessibleName();
    if (!name.isEmpty())
        text += " \"" + name.toStdString() + "\"";
    return text;
}

// The field holding one text read whole, by every query at every offset.
void expect_read_whole(QWidget& field, QLineEdit& edit, const QString& shown, Cursor cursor)
{
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(reader, nullptr) << "no accessible interface";
    EXPECT_EQ(reader->role(), qobject_cast<QAbstractSpinBox*>(&field) != nullptr ? QAccessible::SpinBox
                                                                                  : QAccessible::EditableText);
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_NE(text, nullptr) << "no accessible text";
    const int length = static_cast<int>(shown.size());
    qv_test::AnswerDeadline deadline(describe(field) + " holding \"" + shown.toStdString() + "\", "
                                     + cursor_name(cursor));
    if (edit.echoMode() != QLineEdit::Normal) {
        // A password is never read, only its length told.
        deadline.Asking("a password's word at its end");
        int start = 0;
        int end = 0;
        EXPECT_TRUE(text->textAtOffset(length, QAccessible::WordBoundary, &start, &end).isEmpty());
        EXPECT_TRUE(text->text(0, length).isEmpty());
        return;
    }
    EXPECT_EQ(text->characterCount(), length);
    EXPECT_EQ(text->text(0, length), shown);
    if (qobject_cast<QLineEdit*>(&field) != nullptr) {
        EXPECT_EQ(reader->text(QAccessible::Value), shown);
    }
    const int position = edit.cursorPosition();
    QString byCharacters;
    int faults = 0;
    for (const Boundary& boundary : kBoundaries) {
        // -1 is the end and -2 the cursor, as the accessibility bus asks;
        // where the cursor stands tells only at -2.
        const int last = cursor == Cursor::AtTheEnd ? length : -2;
        for (int offset = -2; offset <= last; ++offset) {
            const int at = offset == -1 ? length : offset == -2 ? position : offset;
            Item items[3];
            for (const Place place : {Place::At, Place::Before, Place::After}) {
                const std::string call = std::string("the ") + boundary.name + " " + place_name(place) + " offset "
                                         + std::to_string(offset);
                deadline.Asking(call);
                items[static_cast<int>(place)] = ask(*text, place, offset, boundary.type);
                const Item& item = items[static_cast<int>(place)];
                const std::string fault = item_fault(shown, at, boundary.type, place, item, items[0]);
                if (!fault.empty() && ++faults <= 5)
                    ADD_FAILURE() << "\"" << shown.toStdString() << "\", " << cursor_name(cursor) << ": " << call
                                  << ": " << fault << " (\"" << item.text.toStdString() << "\" " << item.start
                                  << " to " << item.end << ")";
            }
            if (boundary.type == QAccessible::CharBoundary && offset >= 0)
                byCharacters += items[0].text;
        }
    }
    if (cursor == Cursor::AtTheEnd) {
        EXPECT_EQ(byCharacters, shown) << describe(field) << ": read character by character";
    }
}

// Every field of the window, made to hold each text in turn, read whole;
// each field gets its own text back (and a spin box its value).
void expect_fields_read_whole(QWidget& window)
{
    const std::vector<QWidget*> fields = text_fields(window);
    EXPECT_FALSE(fields.empty()) << "no text field in " << window.metaObject()->className();
    for (QWidget* field : fields) {
        SCOPED_TRACE(describe(*field));
        QLineEdit* edit = edited_part(*field);
        ASSERT_NE(edit, nullptr) << "no field inside";
        const QString kept = edit->text();
        const QVariant value = field->property("value");
        for (const char* words : kTexts) {
            const QString shown = QString::fromUtf8(words);
            for (const Cursor cursor : kCursors) {
                edit->setText(shown);
                // A spin box keeps its suffix: what the field holds is read.
                const QString held = edit->text();
                if (cursor == Cursor::Inside)
                    edit->setCursorPosition(static_cast<int>(held.size()) / 2);
                else if (cursor == Cursor::AllSelected)
                    edit->selectAll();
                expect_read_whole(*field, *edit, held, cursor);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
        }
        edit->setText(kept);
        if (value.isValid())
            field->setProperty("value", value);
    }
}

// A dialog of the program: the element whose property dialog shows, or how
// the user opens the modal dialog; what the user opens in it before it is
// read.
struct DialogCase {
    const char* name;
    const char* element;
    std::function<void(DialogProgram&)> open;
    std::function<void(QWidget&)> prepare;
};

// The print dialog shows its copies and options once its Options button is
// pressed.
void open_print_options(QWidget& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QPrintDialog::tr("&Options >>"))
            button->click();
}

// The program's file choice as it shows it on a display: the dialog made as
// its own messages make it, over the main window (the messages show none on
// the tests' screen without a display).
class ShownFileChoice : public qv::QtDialogMessages {
public:
    std::optional<std::string> choose_file(const qv::FileChoice& choice) override
    {
        const std::unique_ptr<QFileDialog> dialog =
            qv::make_file_dialog(choice, true, file_dialog_texts(), QApplication::activeWindow());
        dialog->exec();
        return std::nullopt;
    }
};

void open_a_page(DialogProgram& p)
{
    ShownFileChoice shown;
    const qv::ScopedUserMessages choice(shown);
    p.App().OnFileOpen();
}

const DialogCase kDialogs[] = {
    {"the bit array's properties", "QvbI7", {}, {}},
    {"the export settings", nullptr, [](DialogProgram& p) { p.Frame().OnCommand(ID_EXPORT_SETTINGS); }, {}},
    {"open a page", nullptr, open_a_page, {}},
    {"print", nullptr, [](DialogProgram& p) { p.View()->OnFilePrint(); }, open_print_options},
    {"page setup", nullptr, [](DialogProgram& p) { p.App().OnFilePrintSetup(); }, {}},
    {"print preview", nullptr, [](DialogProgram& p) { p.View()->OnFilePrintPreview(); }, {}},
};

class FieldReading : public DialogProgram, public ::testing::TestWithParam<const char*> {
protected:
    // Reads the dialog the case opens, then closes it.
    void ReadDialog(const DialogCase& c)
    {
        SCOPED_TRACE(c.name);
        const auto read = [&c](QWidget& dialog) {
            if (c.prepare)
                c.prepare(dialog);
            expect_fields_read_whole(dialog);
        };
        if (c.element != nullptr) {
            CDiagramPropertyDlg* properties = ShowDialogOf(c.element);
            ASSERT_NE(properties, nullptr);
            read(*properties);
            properties->OnCancel();
            return;
        }
        qv_test::ModalAnswer<QDialog> opened([&](QDialog& dialog) {
            read(dialog);
            dialog.reject();
        });
        c.open(*this);
        EXPECT_EQ(opened.Seen(), 1) << "no dialog opened";
    }
};

TEST_P(FieldReading, EveryTextFieldAnswersEveryQueryOfItsText)
{
    const qv_test::AccessibilityOn screenReader;
    ASSERT_TRUE(StartOnSamplePage("sample.qvb", GetParam()));
    for (const DialogCase& c : kDialogs)
        ReadDialog(c);
    // The font dialog of a class diagram's link.
    SCOPED_TRACE("fonts");
    ASSERT_NE(App().OpenDocumentFile(CopyOfSamplePage("classes.qvb")), nullptr);
    auto* link = dynamic_cast<CUMLLinkPropertyDialog*>(ShowDialogOf("QvbI7"));
    ASSERT_NE(link, nullptr);
    qv_test::ModalAnswer<QDialog> fonts([](QDialog& shown) {
        expect_fields_read_whole(shown);
        shown.reject();
    });
    link->Page()->FontButton()->click();
    EXPECT_EQ(fonts.Seen(), 1) << "no font dialog opened";
    link->OnCancel();
}

INSTANTIATE_TEST_SUITE_P(Languages, FieldReading, ::testing::Values("EN", "CZ"));

} // namespace
