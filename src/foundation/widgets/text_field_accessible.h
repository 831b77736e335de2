#pragma once
// The text fields a screen reader reads (a QLineEdit, also those of Qt's own
// dialogs and of an editable drop-down list, and a spin box with the field
// inside it) with an accessible text of the program's own: every query of a
// character, word, sentence or line at, before or after an offset answers at
// once (text_items.h) and reads what the field holds. Qt 6.4's own spins
// forever on a word or a sentence asked at the end of the text, the program
// with it. Everything else is as Qt gives it: the role, the name, the
// states, the value of a spin box, a password field's text kept from the
// reader.

namespace qv {

// Installs the fields' accessible text for the whole program; once is
// enough, again does nothing.
void read_text_fields_whole();
bool text_fields_read_whole();

} // namespace qv
