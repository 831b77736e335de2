#pragma once
// A drop-down list is read with the value it shows, one rule for every
// window of the program (its own and Qt's dialogs). Qt shows a drop-down
// list on Linux with its value as its name and its label through the
// label's link, but with no text of its own: a screen reader that says the
// label and then the list's text (Orca) says no value ("Font: combo box.").
// Each drop-down list is shown as Qt shows it (its role, name, state,
// actions and its list and text field as its children), and has its value
// as its text besides: the text of its field where it can be typed into,
// else the text of its current entry.

class QAccessibleInterface;
class QObject;
class QString;

namespace qv {

// Shows every drop-down list so; once is enough, again does nothing.
void read_combo_boxes_with_their_value();
// Whether drop-down lists are shown so.
bool combo_boxes_read_with_their_value();

} // namespace qv
