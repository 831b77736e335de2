#pragma once
// Enter in a dialog whose OK is a tool button. Qt makes only a push button a
// dialog's default, so in such a dialog Enter would do nothing; here Enter
// (Return or the keypad's Enter) that no control of the dialog takes for
// itself presses OK, or the focused button itself, as Enter does in every
// dialog. A control that needs Enter keeps it: a multi-line text, a list cell
// being edited, an open drop-down list. Escape stays the dialog's own.

class QAbstractButton;
class QWidget;

namespace qv {

// From now on Enter in the dialog presses the button; a dialog that makes
// its buttons again names its new OK the same way.
void take_enter_as_ok(QWidget* dialog, QAbstractButton* ok);

} // namespace qv
