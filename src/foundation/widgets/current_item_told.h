#pragma once
// A list, a tree or a table that the keys reach (Tab, Shift+Tab, a label's
// access key, its window coming back) is told to a screen reader with its
// current row, one rule for every window of the program: Qt tells the view
// focused, and its current item only when the current item changes, so the
// reader says "Texts tree." and not which row the keys are on. Once Qt has
// told the view, its current item is told focused. A click tells the item it
// makes current as before (Qt does); a drop-down's list and a completion
// list, which show in a popup, are told by their owners.

namespace qv {

// Installs the rule on the application object; once is enough, again does
// nothing. Goes with the application object.
void tell_current_items();
// Whether the rule is installed on the application object.
bool tells_current_items();

} // namespace qv
