#pragma once
// A modifier's press that comes after the keys pressed with it, one rule for
// every window of the program. A screen reader that listens for keys sees
// each key press before the program: the accessibility bridge holds the
// press and hands it back once the reader answered. Shortcuts do not wait:
// the window system's key is offered to them at once. Alt+F typed briskly
// opens the File menu by its F while the Alt press is still with the
// reader; handed back, the Alt press reached the open menu, which closed as
// at an Alt pressed alone.
//
// A modifier (Shift, Ctrl, Alt, AltGr, Meta) pressed together with another
// key does nothing by its own press: the other key carries it. So a
// modifier's press handed back after another key was pressed on the
// keyboard is dropped, and so is the offer to the shortcuts that Qt makes
// of a press handed back before it delivers it: the menu bar takes an Alt's
// offer for Alt pressed alone, and at the Alt's release became active under
// the dialog Alt+Enter had opened. A modifier pressed alone (Alt to the menu
// bar, Alt in an open menu) still arrives, as do all keys without a reader.

namespace qv {

// Installs the rule on the application object; once is enough, again does
// nothing. Goes with the application object.
void drop_overtaken_modifier_presses();
// Whether the rule is installed on the application object.
bool drops_overtaken_modifier_presses();

} // namespace qv
