#pragma once
// Qt's own dialogs that the program opens (the font dialog, the print
// dialog, its preview and Page Setup) leave some of their fields without a
// name a screen reader reads, or name two alike: each such field is named
// after the label the eye sees beside it, a drop-down list gets its label
// linked (a label added where the dialog shows none), and a field without
// words gets a name in the interface's language ("qt dialogs" section).
//
// Called once the dialog is built, before it is shown; a dialog of another
// kind, or one whose parts are not found, is left as it is.

class QDialog;

namespace qv {

// Whether the dialog is one of those.
bool name_qt_dialog_parts(QDialog& dialog);

} // namespace qv
