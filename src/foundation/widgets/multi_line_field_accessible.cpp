/*
 * Gives a screen reader an interface to a multi-line text field of either Qt kind, a plain-text
 * edit or a rich-text edit; multi_line_field_accessible picks the kind from the widget's type. One
 * template serves both kinds. It reads and moves the field's own text cursor, so a reader's caret
 * or selection shows in the field, and the user's editing shows to the reader. Offsets are
 * document positions. Lines are the wrapped lines on screen, not paragraphs.
 */
#include "foundation/widgets/multi_line_field_accessible.h"

#include "foundation/widgets/editable_text_accessible.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace {

// A multi-line text of either of Qt's kinds (they share no base that has
// their cursor).
template <class Edit>
class MultiLineFieldAccessible : public qv::EditableTextAccessible {
public:
    explicit MultiLineFieldAccessible(Edit* edit) : EditableTextAccessible(edit, QAccessible::EditableText) {}

    bool ReadOnly() const override { return Field()->isReadOnly(); }
    QAccessible::State state() const override
    {
        QAccessible::State state = EditableTextAccessible::state();
        state.multiLine = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? Shown() : QAccessibleWidget::text(kind);
    }
    using EditableTextAccessible::text;

    // The plain text has a character for each of the document's positions.
    QString Shown() const override { return Field()->toPlainText(); }
    std::vector<int> LineStarts() const override
    {
        std::vector<int> starts;
        // Each block adds the start of each of its wrapped lines. For example, a block at position
        // 10 whose lines start at 0 and 25 within it adds 10 and 35. A block with no layout adds
        // nothing.
        for (QTextBlock block = Field()->document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int line = 0; layout != nullptr && line < layout->lineCount(); ++line)
                starts.push_back(block.position() + layout->lineAt(line).textStart());
        }
        return starts;
    }

    int cursorPosition() const override { return Field()->textCursor().position(); }
    void setCursorPosition(int position) override { Field()->setTextCursor(CursorAt(position)); }
    int selectionCount() const override { return Field()->textCursor().hasSelection() ? 1 : 0; }
    // The field holds at most one selection, the cursor's, at index 0. Both outputs are zeroed
    // first, so any other index, or no selection, reports 0 and 0.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        const QTextCursor cursor = Field()->textCursor();
        if (index != 0 || !cursor.hasSelection())
            return;
        *start = cursor.selectionStart();
        *end = cursor.selectionEnd();
    }
    // Adding a selection replaces the one the field has.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = Field()->textCursor();
        cursor.clearSelection();
        Field()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            Field()->setTextCursor(Span(start, end));
    }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        // A cursor rect is only as wide as the caret, so the width is the character's advance in
        // the field's font. The top-left goes from viewport to screen coordinates.
        const QRect at = Field()->cursorRect(CursorAt(offset));
        const int width = QFontMetrics(Field()->font()).horizontalAdvance(Shown().at(offset));
        return QRect(Field()->viewport()->mapToGlobal(at.topLeft()), QSize(width, at.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Field()->cursorForPosition(Field()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int /*end*/) override
    {
        // Moving the caret to the start drops any selection, and the field then scrolls it into
        // view.
        setCursorPosition(start);
        Field()->ensureCursorVisible();
    }

    void replaceText(int start, int end, const QString& text) override
    {
        // A reversed or out-of-range span changes nothing; it is not clamped. Inserting over the
        // span replaces its text.
        if (Field()->isReadOnly() || start < 0 || start > end || end > characterCount())
            return;
        Span(start, end).insertText(text);
    }

private:
    Edit* Field() const { return static_cast<Edit*>(widget()); }

    // A cursor of the document at the offset, kept inside it.
    QTextCursor CursorAt(int offset) const
    {
        QTextCursor cursor(Field()->document());
        // Offsets are clamped to the document: -3 gives 0, and anything past the end gives
        // characterCount().
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        return cursor;
    }
    QTextCursor Span(int start, int end) const
    {
        QTextCursor cursor = CursorAt(start);
        // The anchor stays at start and the position moves to end, so a start after end selects
        // backwards.
        cursor.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
        return cursor;
    }
};

} // namespace

QAccessibleInterface* qv::multi_line_field_accessible(QObject* object)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(object))
        return new MultiLineFieldAccessible<QPlainTextEdit>(plain);
    if (auto* rich = qobject_cast<QTextEdit*>(object))
        return new MultiLineFieldAccessible<QTextEdit>(rich);
    // Any object of neither kind gets null.
    return nullptr;
}
