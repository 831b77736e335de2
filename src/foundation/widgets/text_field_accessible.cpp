/*
 * Gives Qt's line edits and spin boxes accessible interfaces through one factory installed for the
 * whole program. TextFieldAccessible holds a function that maps the accessible object to the
 * QLineEdit it reads: the object itself for a line edit, or the spin box's direct child edit.
 * Every text, selection, cursor and edit query goes through that function and answers empty or
 * does nothing when no edit is found. Edits from an assistive client pass through SetText, which
 * respects read-only and the validator. qv::multi_line_field_accessible is asked about each object
 * before any of this.
 */
#include "foundation/widgets/text_field_accessible.h"

#include "foundation/widgets/editable_text_accessible.h"
#include "foundation/widgets/field_focus_first.h"
#include "foundation/widgets/multi_line_field_accessible.h"
#include "foundation/widgets/spin_box_selection.h"

#include <QAbstractSpinBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace {

// A field read as text, as Qt shows it, and edited as the user edits it:
// the line edit of its own or inside it.
class TextFieldAccessible : public qv::EditableTextAccessible {
public:
    // The edit is looked up through field on every query and never stored.
    TextFieldAccessible(QWidget* shown, QAccessible::Role role, QLineEdit* (*field)(QObject*))
        : EditableTextAccessible(shown, role), m_field(field)
    {
    }

    QString Shown() const override { return Field() != nullptr ? Field()->text() : QString(); }
    // Nothing of a password is read.
    bool Secret() const override { return Field() != nullptr && Field()->echoMode() != QLineEdit::Normal; }
    bool ReadOnly() const override { return Field() != nullptr && Field()->isReadOnly(); }

    // Only the Value text is an edit of the field; a name or description set through the interface
    // goes to Qt's widget handling.
    void setText(QAccessible::Text kind, const QString& words) override
    {
        if (kind == QAccessible::Value)
            SetText(words);
        else
            QAccessibleWidget::setText(kind, words);
    }

    // There is at most selection 0; its end comes from the selected text's length: in "hello" with
    // "ell" selected, start 1 and end 4.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index != 0 || Field() == nullptr || !Field()->hasSelectedText())
            return;
        *start = Field()->selectionStart();
        *end = *start + static_cast<int>(Field()->selectedText().size());
    }
    int selectionCount() const override { return Field() != nullptr && Field()->hasSelectedText() ? 1 : 0; }
    // The edit holds a single selection, so adding one replaces the one already there.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0 && Field() != nullptr)
            Field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0 || Field() == nullptr)
            return;
        // QLineEdit takes a start and a length, so start 2 and end 5 select 3 characters.
        Field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Field() != nullptr ? Field()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (Field() != nullptr)
            Field()->setCursorPosition(position);
    }

    // The character's box on the screen: its middle is where a click puts
    // the cursor after it rather than before it.
    QRect characterRect(int offset) const override
    {
        QLineEdit* field = Field();
        // Offsets outside the text give an empty rectangle.
        if (field == nullptr || offset < 0 || offset >= field->text().size())
            return {};
        // The box is one character's advance wide in the field's font.
        const int width = QFontMetrics(field->font()).horizontalAdvance(field->text().at(offset));
        // Every probe is made along the field's vertical middle.
        const int y = field->height() / 2;
        int low = 0;
        int high = field->width();
        // If even the right edge leaves the cursor at or before offset, the character's middle is
        // not within the visible width, so there is no box.
        if (field->cursorPositionAt(QPoint(high, y)) <= offset)
            return {};
        // Binary search for the smallest x whose cursor position lies past offset, i.e. the
        // character's middle: with 10-pixel characters from x 0, offset 2 gives about 25.
        while (low < high) {
            const int middle = (low + high) / 2;
            if (field->cursorPositionAt(QPoint(middle, y)) > offset)
                high = middle;
            else
                low = middle + 1;
        }
        // The box is centred on that middle, spans the contents' height and is mapped to screen
        // coordinates.
        const QRect box(low - width / 2, field->contentsRect().top(), width, field->contentsRect().height());
        return QRect(field->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        QLineEdit* field = Field();
        // The point arrives in screen coordinates; with no field the answer is -1.
        return field != nullptr ? field->cursorPositionAt(field->mapFromGlobal(point)) : -1;
    }
    // Only start is used: the cursor is moved there.
    void scrollToSubstring(int start, int /*end*/) override { setCursorPosition(start); }

    void replaceText(int start, int end, const QString& text) override
    {
        QLineEdit* field = Field();
        if (field == nullptr || field->isReadOnly())
            return;
        QString changed = field->text();
        // A reversed or out-of-range span changes nothing; "abcdef" with start 1, end 3 and "XY"
        // becomes "aXYdef".
        if (start < 0 || start > end || end > changed.size())
            return;
        changed.replace(start, end - start, text);
        // Through SetText, so the validator judges the whole resulting text, not just the inserted
        // part.
        SetText(changed);
    }

    // Sets the field's text if its validator accepts it whole.
    void SetText(QString text)
    {
        QLineEdit* field = Field();
        if (field == nullptr || field->isReadOnly())
            return;
        // The text is taken by value because validate takes a modifiable string; Intermediate
        // counts as refusal just like Invalid.
        if (const QValidator* validator = field->validator()) {
            int position = 0;
            if (validator->validate(text, position) != QValidator::Acceptable)
                return;
        }
        field->setText(text);
    }

protected:
    // object() is the widget the interface was made for; the result is null when the mapping finds
    // no edit.
    QLineEdit* Field() const { return m_field(object()); }

private:
    QLineEdit* (*m_field)(QObject*);
};

QLineEdit* line_edit_itself(QObject* object)
{
    return qobject_cast<QLineEdit*>(object);
}

// Only a direct child QLineEdit counts as the spin box's edit; the first one found is taken.
QLineEdit* line_edit_of_spin_box(QObject* object)
{
    auto* box = qobject_cast<QAbstractSpinBox*>(object);
    return box != nullptr ? box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// A text field: its value the text, or a star a character of a password.
class LineEditAccessible : public TextFieldAccessible {
public:
    explicit LineEditAccessible(QLineEdit* field)
        : TextFieldAccessible(field, QAccessible::EditableText, line_edit_itself)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        QString words;
        if (kind == QAccessible::Value) {
            const QLineEdit* field = Field();
            // Password echo gives one star per character ("abc" reads "***"); NoEcho leaves words
            // empty, so the base text is used instead.
            if (field->echoMode() == QLineEdit::Normal)
                words = field->text();
            else if (field->echoMode() != QLineEdit::NoEcho)
                words = QString(field->text().size(), QLatin1Char('*'));
        }
        if (words.isEmpty())
            words = QAccessibleWidget::text(kind);
        // An empty description falls back to the placeholder, so the hint is still read.
        if (words.isEmpty() && kind == QAccessible::Description)
            words = Field()->placeholderText();
        return words;
    }
    using TextFieldAccessible::text;
};

// A spin box: its value, the steps up and down, and the text of the field
// inside it, whose cursor and selection it tells as its own.
class SpinBoxAccessible : public TextFieldAccessible, public QAccessibleValueInterface {
public:
    explicit SpinBoxAccessible(QAbstractSpinBox* box)
        : TextFieldAccessible(box, QAccessible::SpinBox, line_edit_of_spin_box)
    {
        // Integer and double boxes declare different signatures; only a signal the box's class
        // declares is registered, and a class with neither registers none.
        for (const char* signal : {"valueChanged(int)", "valueChanged(double)"})
            if (box->metaObject()->indexOfSignal(signal) >= 0)
                addControllingSignal(QLatin1String(signal));
        qv::tell_spin_box_selection(*box);
    }

    QString text(QAccessible::Text kind) const override
    {
        // The value read is the box's whole shown text, prefix and suffix included, not its
        // number.
        if (kind == QAccessible::Value)
            return Box()->text();
        return QAccessibleWidget::text(kind);
    }
    using TextFieldAccessible::text;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Adds the value interface on top of the base's text interfaces.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return TextFieldAccessible::interface_cast(type);
    }

    // The properties are read by name, so one code path serves integer and double boxes; a class
    // without the property gives an invalid QVariant.
    QVariant currentValue() const override { return Box()->property("value"); }
    void setCurrentValue(const QVariant& value) override { Box()->setProperty("value", value); }
    QVariant maximumValue() const override { return Box()->property("maximum"); }
    QVariant minimumValue() const override { return Box()->property("minimum"); }
    QVariant minimumStepSize() const override { return Box()->property("singleStep"); }

    QStringList actionNames() const override
    {
        // The step actions come after the widget's own actions.
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        if (name == increaseAction())
            Box()->stepUp();
        else if (name == decreaseAction())
            Box()->stepDown();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // widget() is the spin box given to the constructor, so the static cast holds.
    QAbstractSpinBox* Box() const { return static_cast<QAbstractSpinBox*>(widget()); }
};

// Qt's classes whose accessible text is the program's; a class of the
// program's own derived from one gets it too unless its own factory answers
// first.
QAccessibleInterface* text_field_factory(const QString& className, QObject* object)
{
    // Any object the multi-line factory claims is answered there before the class name is looked
    // at.
    if (QAccessibleInterface* lines = qv::multi_line_field_accessible(object))
        return lines;
    if (className == QLatin1String("QLineEdit")) {
        auto* field = qobject_cast<QLineEdit*>(object);
        // The field of a spin box is read through the spin box, as Qt does.
        if (field == nullptr || field->objectName() == QLatin1String("qt_spinbox_lineedit"))
            return nullptr;
        return new LineEditAccessible(field);
    }
    // Matched by exact class name; the cast then makes sure the object really is a spin box.
    static const QLatin1String kSpinBoxes[] = {QLatin1String("QAbstractSpinBox"), QLatin1String("QSpinBox"),
                                               QLatin1String("QDoubleSpinBox"), QLatin1String("QDateTimeEdit"),
                                               QLatin1String("QDateEdit"), QLatin1String("QTimeEdit")};
    for (const QLatin1String& spinBox : kSpinBoxes)
        if (className == spinBox)
            if (auto* box = qobject_cast<QAbstractSpinBox*>(object))
                return new SpinBoxAccessible(box);
    return nullptr;
}

// Set once the factory is installed, so later calls do not install it again.
bool g_installed = false;

} // namespace

void qv::read_text_fields_whole()
{
    // Told focused before selected, once the application object is there.
    tell_field_focus_first();
    // tell_field_focus_first runs on every call; only the factory installation is guarded.
    if (g_installed)
        return;
    QAccessible::installFactory(text_field_factory);
    g_installed = true;
}

bool qv::text_fields_read_whole()
{
    return g_installed;
}
