#pragma once
// The text fields a screen reader reads (a QLineEdit, also those of Qt's own
// dialogs and of an editable drop-down list, a spin box with the field
// inside it, and a multi-line text: multi_line_field_accessible.h) with the
// program's accessible text (foundation/qt/accessible_text.h): every query
// of its items answers at once and reads what the field holds, and its one
// run of attributes is the whole text. Qt 6.4's own spins forever on a word
// or a sentence asked at the end of the text, the program with it.
// Everything else is as Qt gives it: the role, the name, the states, the
// value of a spin box, a password field's text kept from the reader (a field
// the keys reach is told focused before its selection: field_focus_first.h).

namespace qv {

// Installs the fields' accessible text for the whole program; once is
// enough, again does nothing.
void read_text_fields_whole();
bool text_fields_read_whole();

} // namespace qv
