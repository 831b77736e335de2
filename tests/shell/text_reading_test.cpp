// Every text the program offers a screen reader, asked as a reader asks it
// over the accessibility bus, in the program as main() starts it and in both
// languages. Each window the program shows (the main window on both sample
// pages, every element's property dialog, the program's settings, the page's
// and the export's dialogs) and each of Qt's dialogs it opens (open a page,
// print with its options, page setup, the print preview, fonts) is walked as
// Qt's bridge serves it, from the window's accessible object down through
// its children; every object met that offers a text (a field, a spin box, a
// drop-down list, an editable one's field, a label, a multi-line text,
// whatever joins later) is asked everything: each character, word,
// sentence, line, paragraph and the whole text at, before and after every
// offset (-2, the cursor, and -1, the end, among them, and one past the
// end), and the run of attributes at every offset. Each query answers at
// once (a watchdog ends the run naming the one that does not), within the
// text and with the text between its limits, a word with the blanks after it
// (never the blanks alone, never two words), and the runs read from the
// start, as Orca reads a field, reach its end: the field is spoken whole.
// Each answers through the program's one accessible text (Qt's own misread
// a multi-line text and loop on a drop-down list's).
// A field that can be typed into is asked so again holding each of a few
// texts (empty, a number, words, a path, Czech sentences) with its cursor at
// the end, inside, and all of it selected.

#include "dialog_program.h"

#include "shell/command_ids.h"

#include "foundation/qt/accessible_text.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "support/accessibility_on.h"
#include "support/answer_deadline.h"
#include "support/modal_answer.h"
#include "uml/qt/uml_class_property_dialog.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QPrintDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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

// Where the cursor stands while a field is read.
enum class Cursor { AtTheEnd, Inside, AllSelected };
const Cursor kCursors[] = {Cursor::AtTheEnd, Cursor::Inside, Cursor::AllSelected};
const char* cursor_name(Cursor cursor)
{
    return cursor == Cursor::AtTheEnd ? "cursor at the end"
           : cursor == Cursor::Inside ? "cursor inside"
                                      : "all selected";
}

struct Item {
    QString text;
    int start = -7;
    int end = -7;
};

// A multi-line text holds lines too.
const char* const kLines = "První řádek, slova.\nDruhý řádek\n\nA poslední";

// How the test makes an object hold a text, its cursor placed, and puts back
// what it held.
struct Holder {
    std::function<void(const QString&, Cursor)> hold;
    std::function<void()> restore;
};

Item ask(QAccessibleTextInterface& text, Place place, int offset, QAccessible::TextBoundaryType type)
{
    Item item;
    switch (place) {
    case Place::At: item.text = text.textAtOffset(offset, type, &item.start, &item.end); break;
    case Place::Before: item.text = text.textBeforeOffset(offset, type, &item.start, &item.end); break;
    case Place::After: item.text = text.textAfterOffset(offset, type, &item.start, &item.end); break;
    }
    return item;
}

// Limits a reader can use: inside the text, or none at all (-1).
bool limits_valid(int start, int end, int length)
{
    return (start == -1 && end == -1) || (0 <= start && start <= end && end <= length);
}

// Whether a word's item holds another word: a letter or digit after the
// blanks that follow its own (the blanks and marks after a word are its own,
// the blanks before the first word an item of their own).
bool two_words(const QString& item)
{
    const QString word = item.trimmed();
    const auto blank = std::find_if(word.begin(), word.end(), [](QChar c) { return c.isSpace(); });
    return std::any_of(blank, word.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// What is wrong with the item the text answered at, before or after the
// position (an offset between characters, 0 to the length); `at` is the
// item at the position. One line: a line and a paragraph are the whole
// text. Empty when nothing is.
std::string item_fault(const QString& shown, int position, bool oneLine, QAccessible::TextBoundaryType type,
                       Place place, const Item& item, const Item& at)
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
    if (type == QAccessible::NoBoundary
        || (oneLine && (type == QAccessible::ParagraphBoundary || type == QAccessible::LineBoundary)))
        return item.start == 0 && item.end == length ? std::string() : "not the whole line";
    if (type == QAccessible::CharBoundary) {
        const int end = position < length ? position + 1 : position;
        return item.start == position && item.end == end ? std::string() : "not the character at the offset";
    }
    if (position < length ? !(item.start <= position && position < item.end)
                          : !(item.end == length && (length == 0 || item.start < length)))
        return "the item does not hold the offset (at the end: is not the last)";
    if (type == QAccessible::WordBoundary && item.start > 0 && item.text.trimmed().isEmpty())
        return "the blanks after a word are a word of their own";
    if (type == QAccessible::WordBoundary && two_words(item.text))
        return "two words in one";
    return {};
}

// What is wrong with the run of attributes answered at the position: it
// holds the character after it, at the end the last character (an empty
// text has the empty run at 0, or none).
std::string run_fault(int length, int position, int start, int end)
{
    if (length == 0 && start == -1 && end == -1)
        return {};
    if (start < 0 || start > end || end > length)
        return "the run lies outside the text";
    if (position < length ? !(start <= position && position < end)
                          : !(end == length && (length == 0 || start < length)))
        return "the run does not hold the offset (at the end: is not the last)";
    return {};
}

// An accessible object as a failure names it: its class, object name and
// accessible name.
std::string describe(QAccessibleInterface& object)
{
    std::string text = object.object() != nullptr ? object.object()->metaObject()->className() : "(no object)";
    if (object.object() != nullptr && !object.object()->objectName().isEmpty())
        text += " " + object.object()->objectName().toStdString();
    const QString name = object.text(QAccessible::Name);
    if (!name.isEmpty())
        text += " \"" + name.left(40).toStdString() + "\"";
    return text;
}

// Asks texts everything, reporting the first few faults of each.
class TextReader {
public:
    explicit TextReader(qv_test::AnswerDeadline& deadline) : m_deadline(deadline) {}

    // Everything asked of the object's text as it holds it now.
    void Read(QAccessibleInterface& object, const std::string& where)
    {
        QAccessibleTextInterface* text = object.textInterface();
        m_where = where;
        m_faults = 0;
        Asking("its length and text");
        const int length = text->characterCount();
        const QString shown = text->text(0, length);
        m_held = "\"" + shown.toStdString() + "\"";
        const QAccessible::State state = object.state();
        const bool secret = state.passwordEdit;
        if (secret ? !shown.isEmpty() : shown.size() != length)
            Fault(secret ? "a password's characters are read" : "its text is not as long as it says", shown);
        const int cursor = std::clamp(text->cursorPosition(), 0, length);
        // As Orca speaks it: from the start, run after run, up to the end of
        // the last.
        Asking("the runs from the start");
        int spoken = 0;
        for (int start = 0, end = 0; spoken < length; spoken = end) {
            text->attributes(spoken, &start, &end);
            if (end <= spoken)
                break;
        }
        if (!secret && spoken != length)
            Fault("spoken as \"" + shown.left(spoken).toStdString() + "\"", {});
        const auto position_of = [&](int offset) { return offset == -1 ? length : offset == -2 ? cursor : offset; };
        for (const Boundary& boundary : kBoundaries) {
            for (int offset = -2; offset <= length + 1; ++offset) {
                const int position = position_of(offset);
                Item items[3];
                for (const Place place : {Place::At, Place::Before, Place::After}) {
                    const std::string call = std::string("the ") + boundary.name + " " + place_name(place)
                                             + " offset " + std::to_string(offset);
                    Asking(call);
                    Item& item = items[static_cast<int>(place)];
                    item = ask(*text, place, offset, boundary.type);
                    std::string fault;
                    if (position > length || secret)
                        fault = !limits_valid(item.start, item.end, length) || !item.text.isEmpty()
                                    ? (secret ? "a password's item is read" : "the item past the end is read")
                                    : "";
                    else
                        fault = item_fault(shown, position, !state.multiLine, boundary.type, place, item, items[0]);
                    if (!fault.empty())
                        Fault(call + ": " + fault, item.text, item.start, item.end);
                }
            }
        }
        for (int offset = -2; offset <= length + 1; ++offset) {
            const std::string call = "the attributes at offset " + std::to_string(offset);
            Asking(call);
            int start = -7;
            int end = -7;
            text->attributes(offset, &start, &end);
            const int position = position_of(offset);
            const std::string fault = position <= length                   ? run_fault(length, position, start, end)
                                      : limits_valid(start, end, length) ? ""
                                                                         : "the run past the end is not empty";
            if (!fault.empty())
                Fault(call + ": " + fault, {}, start, end);
        }
    }

    // Read as it holds each of the texts, its cursor placed each way; put
    // back as it was.
    void ReadHolding(QAccessibleInterface& object, const Holder& holder, const std::string& where)
    {
        std::vector<const char*> texts(std::begin(kTexts), std::end(kTexts));
        if (object.state().multiLine)
            texts.push_back(kLines);
        for (const char* words : texts)
            for (const Cursor cursor : kCursors) {
                holder.hold(QString::fromUtf8(words), cursor);
                Read(object, where + ", made to hold \"" + words + "\", " + cursor_name(cursor));
            }
        holder.restore();
    }

private:
    void Asking(const std::string& call) { m_deadline.Asking(m_where + ": " + call); }

    void Fault(const std::string& what, const QString& answered, int start = -1, int end = -1)
    {
        if (++m_faults > 5)
            return;
        ADD_FAILURE() << m_where << " holding " << m_held << ": " << what << " (answered \""
                      << answered.toStdString() << "\" " << start << " to " << end << ")";
    }

    qv_test::AnswerDeadline& m_deadline;
    std::string m_where;
    std::string m_held;
    int m_faults = 0;
};

// The cursor of a field placed so.
void place(QLineEdit& edit, Cursor cursor)
{
    if (cursor == Cursor::Inside)
        edit.setCursorPosition(static_cast<int>(edit.text().size()) / 2);
    else if (cursor == Cursor::AllSelected)
        edit.selectAll();
}

void place(QPlainTextEdit& edit, Cursor cursor)
{
    QTextCursor at = edit.textCursor();
    if (cursor == Cursor::AtTheEnd)
        at.movePosition(QTextCursor::End);
    else if (cursor == Cursor::Inside)
        at.setPosition(edit.document()->characterCount() / 2);
    else
        at.select(QTextCursor::Document);
    edit.setTextCursor(at);
}

// The field a user types the object's text into (a text field, a spin
// box's field, an editable drop-down list's field, a multi-line text) made
// to hold a text, and put back; none where the user types nothing.
Holder holder_of(QAccessibleInterface& object)
{
    QObject* shown = object.object();
    QLineEdit* edit = qobject_cast<QLineEdit*>(shown);
    if (qobject_cast<QAbstractSpinBox*>(shown) != nullptr)
        edit = shown->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    else if (auto* combo = qobject_cast<QComboBox*>(shown))
        edit = combo->lineEdit();
    if (edit != nullptr) {
        const QVariant value = shown->property("value");
        return {[edit](const QString& text, Cursor cursor) {
                    edit->setText(text);
                    place(*edit, cursor);
                },
                [edit, shown, kept = edit->text(), value] {
                    edit->setText(kept);
                    if (value.isValid())
                        shown->setProperty("value", value);
                }};
    }
    if (auto* lines = qobject_cast<QPlainTextEdit*>(shown))
        return {[lines](const QString& text, Cursor cursor) {
                    lines->setPlainText(text);
                    place(*lines, cursor);
                },
                [lines, kept = lines->toPlainText()] { lines->setPlainText(kept); }};
    return {};
}

// The kinds of text a reader meets that the walk must reach, by the object
// that shows it.
std::string kind_of(QAccessibleInterface& object)
{
    QObject* shown = object.object();
    if (auto* combo = qobject_cast<QComboBox*>(shown))
        return combo->objectName() == QLatin1String("lookInCombo") ? "the Open dialog's \"Look in\""
               : combo->isEditable()                               ? "an editable drop-down list"
                                                                   : "a drop-down list";
    if (auto* edit = qobject_cast<QLineEdit*>(shown))
        return qobject_cast<QComboBox*>(edit->parentWidget()) != nullptr ? "an editable drop-down list's field"
                                                                          : "a text field";
    if (qobject_cast<QAbstractSpinBox*>(shown) != nullptr)
        return "a spin box";
    return {};
}

// Every object of the window, as Qt's bridge serves them, each text asked
// everything; the kinds of text met are added to `met`.
void read_every_text(QWidget& window, const std::string& name, std::set<std::string>& met)
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(root, nullptr) << name;
    qv_test::AnswerDeadline deadline(name);
    TextReader reader(deadline);
    std::set<QAccessibleInterface*> seen;
    std::function<void(QAccessibleInterface*, const std::string&)> walk = [&](QAccessibleInterface* object,
                                                                              const std::string& path) {
        if (object == nullptr || !object->isValid() || !seen.insert(object).second)
            return;
        if (object->textInterface() != nullptr) {
            const std::string where = path + " (" + describe(*object) + ")";
            // One answering code for every text: a text of another kind
            // joins through it.
            EXPECT_NE(dynamic_cast<qv::AccessibleText*>(object->textInterface()), nullptr)
                << where << " answers with a text interface that is not the program's";
            reader.Read(*object, where);
            if (const Holder holder = holder_of(*object); holder.hold)
                reader.ReadHolding(*object, holder, where);
            if (const std::string kind = kind_of(*object); !kind.empty())
                met.insert(kind);
        }
        const int children = object->childCount();
        for (int index = 0; index < children; ++index)
            walk(object->child(index), path + "/" + std::to_string(index));
    };
    walk(root, name);
}

// A window of the program: the element whose property dialog shows (on the
// page open then), or how the user opens the modal dialog; what the user
// opens in it before it is read.
struct WindowCase {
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

std::function<void(DialogProgram&)> command(unsigned id)
{
    return [id](DialogProgram& p) { p.Frame().OnCommand(id); };
}

const WindowCase kSamplePage[] = {
    {"the label's properties", "QvbI1", {}, {}},
    {"the monitor's properties", "QvbI2", {}, {}},
    {"the input box's properties", "QvbI3", {}, {}},
    {"the multi-text label's properties", "QvbI4", {}, {}},
    {"the button's properties", "QvbI5", {}, {}},
    {"the link button's properties", "QvbI6", {}, {}},
    {"the bit array's properties", "QvbI7", {}, {}},
    {"the spin box's properties", "QvbI8", {}, {}},
    {"the multi-state picture's properties", "QvbI9", {}, {}},
    {"the radio button's properties", "QvbI10", {}, {}},
    {"the note's properties", "QvbI11", {}, {}},
    {"the slider's properties", "QvbI12", {}, {}},
    {"the calendar's properties", "QvbI13", {}, {}},
    {"the text string's properties", "QvbI14", {}, {}},
    {"the clock's properties", "QvbI15", {}, {}},
    {"the page line's properties", "QvbI16", {}, {}},
    {"the page's properties", nullptr, command(ID_PAGE_PROPERTIES), {}},
    {"the page's background", nullptr, command(ID_PAGE_BACKGROUND), {}},
    {"the export settings", nullptr, command(ID_EXPORT_SETTINGS), {}},
    {"the program's settings", nullptr, command(ID_SETTINGS), {}},
    {"open a page", nullptr, open_a_page, {}},
    {"print", nullptr, [](DialogProgram& p) { p.View()->OnFilePrint(); }, open_print_options},
    {"page setup", nullptr, [](DialogProgram& p) { p.App().OnFilePrintSetup(); }, {}},
    {"print preview", nullptr, [](DialogProgram& p) { p.View()->OnFilePrintPreview(); }, {}},
};

// The property dialog of the active page's element, of its kind; null, and
// the case failed, when none shows.
template <class Dialog>
Dialog* dialog_of(DialogProgram& p, const char* element)
{
    auto* dialog = dynamic_cast<Dialog*>(p.ShowDialogOf(element));
    if (dialog == nullptr)
        ADD_FAILURE() << "no dialog of its kind for " << element;
    return dialog;
}

const WindowCase kClassPage[] = {
    {"the class's properties", "QvbI2", {}, {}},
    {"the class's new attribute", nullptr,
     [](DialogProgram& p) {
         if (auto* dialog = dialog_of<CUMLClassPropertyDialog>(p, "QvbI2"))
             dialog->OnAddAttribute();
     },
     {}},
    {"the class's new operation", nullptr,
     [](DialogProgram& p) {
         if (auto* dialog = dialog_of<CUMLClassPropertyDialog>(p, "QvbI2"))
             dialog->OnAddOperation();
     },
     {}},
    {"the interface's properties", "QvbI3", {}, {}},
    {"the link's properties", "QvbI9", {}, {}},
    {"the link's fonts", nullptr,
     [](DialogProgram& p) {
         if (auto* dialog = dialog_of<CUMLLinkPropertyDialog>(p, "QvbI7"))
             dialog->Page()->FontButton()->click();
     },
     {}},
};

class TextReading : public DialogProgram, public ::testing::TestWithParam<const char*> {
protected:
    // Reads the window the case shows, then closes it.
    void ReadWindow(const WindowCase& c)
    {
        SCOPED_TRACE(c.name);
        const auto read = [&](QWidget& window) {
            if (c.prepare)
                c.prepare(window);
            read_every_text(window, c.name, m_met);
        };
        if (!c.open) {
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
        if (CDiagramPropertyDlg* properties = CDiagramPropertyDlg::GetShownDialog(); properties != nullptr)
            properties->OnCancel();
    }

    std::set<std::string> m_met;
};

TEST_P(TextReading, EveryTextOfEveryWindowAnswersEveryQuery)
{
    const qv_test::AccessibilityOn screenReader;
    ASSERT_TRUE(StartOnSamplePage("sample.qvb", GetParam()));
    read_every_text(Frame(), "the main window on the sample page", m_met);
    for (const WindowCase& c : kSamplePage)
        ReadWindow(c);
    ASSERT_NE(App().OpenDocumentFile(CopyOfSamplePage("classes.qvb")), nullptr);
    read_every_text(Frame(), "the main window on the class diagram", m_met);
    for (const WindowCase& c : kClassPage)
        ReadWindow(c);
    // The walk reaches every kind of text a reader meets in these windows.
    for (const char* kind : {"a text field", "a spin box", "a drop-down list", "an editable drop-down list",
                             "an editable drop-down list's field", "the Open dialog's \"Look in\""})
        EXPECT_TRUE(m_met.contains(kind)) << "no text reached of " << kind;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextReading, ::testing::Values("EN", "CZ"));

} // namespace
