#pragma once
// A multi-line text (a QPlainTextEdit, a QTextEdit and what derives from
// them, in the program's windows and in Qt's dialogs) read by a screen reader
// through the program's accessible text (foundation/qt/accessible_text.h):
// its lines as laid out, its cursor, selection and characters' boxes, edited
// as the user edits it. Qt's own reads the end (-1) as the cursor, a
// character past the end as one inside, and the first item as the one
// before it. Role, name and states as Qt gives them.

class QAccessibleInterface;
class QObject;

namespace qv {

// The accessible object of a multi-line text; null for anything else.
QAccessibleInterface* multi_line_field_accessible(QObject* object);

} // namespace qv
