#pragma once
// Tab into a group of radio buttons lands on its checked button, one rule for
// every window of the program (its own and Qt's dialogs), as in the desktop's
// own toolkits: of a group whose checked button Tab can reach (enabled and
// not hidden), only that button takes the focus by Tab, from before the group
// and from after it (Backtab); the arrow keys move inside the group and check
// the button they come to (Qt's own). Qt lets Tab land on the first button a
// group shows, whichever is checked. A group with no such checked button
// keeps Qt's way: Tab lands on its first button and the next Tab leaves it.
//
// A group is an exclusive button group, else the radio buttons that exclude
// one another by lying in one widget. Each button's Tab is taken again
// whenever a button of its group is checked, enabled, disabled, shown or
// hidden. A button whose own code gave it no Tab focus is left out.

namespace qv {

// Installs the rule on the application object; once is enough, again does
// nothing. Goes with the application object.
void tab_to_checked_radio_buttons();
// Whether the rule is installed on the application object.
bool tabs_to_checked_radio_buttons();

} // namespace qv
