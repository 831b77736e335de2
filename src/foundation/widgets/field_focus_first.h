#pragma once
// A text field told focused before its text is told selected. A field that
// the keys reach (Tab, Shift+Tab, its label's access key) selects its text
// as it takes the focus, and Qt tells the selection at once but the focus
// only once the field has it; a screen reader then reads the field's value
// for the selection and again for the focus (it drops an earlier focus of
// the same field as a repeat). While a screen reader listens the field takes
// the focus without selecting and selects its text right after, once the
// focus is told: it is read once, with its label and its value selected.

namespace qv {

// Installs the rule on the application object; once is enough, again does
// nothing.
void tell_field_focus_first();
bool tells_field_focus_first();

} // namespace qv
