#pragma once
// Enter in a dialog, one rule for every dialog of the programs: Enter (Return
// or the keypad's Enter) on a focused button (a push button, or a tool button
// used as one) presses that button; anywhere else it presses the dialog's OK,
// or nothing in a dialog without one. A control that needs Enter keeps it: a
// multi-line text, a list cell being edited, an open drop-down list. Escape
// stays the dialog's own.
//
// Qt alone would not do it: a tool button does not take Enter, a push button
// that is not an automatic default lets it go on to the dialog's default
// button, and a dialog without a named default makes its first push button
// the default.

class QAbstractButton;
class QWidget;

namespace qv {

// From now on Enter in the window follows the rule with ok as its OK (null:
// none). The push button that Enter presses is the one with the look of the
// default button, whichever had the focus before: the focused push button,
// else OK when it is a push button; where Enter presses no push button, none
// looks it. A dialog that makes its buttons again names its new OK the same
// way.
void take_enter_as_ok(QWidget* window, QAbstractButton* ok);

} // namespace qv
