#pragma once
// Alt with a key, one rule for every window of the program: a key pressed
// with Alt held that no access key or shortcut of the active window took
// types nothing. Qt would hand it on to the focused control, and a text field
// would insert its letter (Alt+F in a dialog, meant for a menu of another
// window, made "Motor" "Motorf" and counted as an edit); a drop-down list
// would move to the item of that letter.
//
// Access keys and shortcuts are unchanged: Qt tries them before the key
// reaches a control. Keys with Alt that type no character (Alt+Left,
// Alt+Backspace, Alt+Down on a drop-down list) still reach the control. AltGr
// is no Alt: Qt reports the characters typed with it (Czech "@", "&") without
// the Alt modifier, or with the group switch one, so they still go in. Menus
// keep Alt with a letter: an open menu chooses its item by it.

namespace qv {

// Installs the rule on the application object; once is enough, again does
// nothing. Goes with the application object.
void drop_unmatched_alt_keys();
// Whether the rule is installed on the application object.
bool drops_unmatched_alt_keys();

} // namespace qv
