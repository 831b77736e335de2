#pragma once
// A field a screen reader reads and edits as text (a text field, a spin box,
// a multi-line text): its text as the program's accessible text gives it
// (foundation/qt/accessible_text.h), editable unless read-only, its text
// selectable, a password told as one. Role, name and the rest as Qt gives
// them for a widget.

#include "foundation/qt/accessible_text.h"

#include <QAccessibleWidget>

namespace qv {

class EditableTextAccessible : public QAccessibleWidget,
                               public AccessibleText,
                               public QAccessibleEditableTextInterface {
public:
    EditableTextAccessible(QWidget* shown, QAccessible::Role role) : QAccessibleWidget(shown, role) {}

    // Whether the user may not change the text.
    virtual bool ReadOnly() const = 0;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    using QAccessibleWidget::text;
    QString text(int start, int end) const override { return AccessibleText::text(start, end); }

    // Deleting and inserting are replacing (replaceText, each field's own).
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
};

} // namespace qv
