/*
 * Serves both text interfaces from this one object, cast to the matching base, and builds the
 * field's state from Qt's widget state.
 */
#include "foundation/widgets/editable_text_accessible.h"

void* qv::EditableTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State qv::EditableTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Exactly one of readOnly and editable is set, chosen by ReadOnly.
    if (ReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    if (Secret())
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}
