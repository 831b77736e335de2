#pragma once
// The keys go back to the window that had them when a dialog of the program
// that has them closes (a file dialog, a message, a property dialog, modal or
// not; any modal window), for every one alike: that window is made the
// active one again, as a window manager makes it, and so is told active to a
// screen reader. Without it the window could be left with the keys but not
// active (with no window manager, or where the window system's focus reaches
// the program in an order it does not expect): a reader hears nothing of the
// keys typed there, and what waits for the window to have the keys (the
// reload question) waits on. Nothing is done when another shown window of the
// program is active by then, another modal window is open, a popup is, or no
// window of the program was active as the dialog showed.

class QWindow;

namespace qv {

// Installs the rule on the application object; once is enough, again does
// nothing. Goes with the application object.
void give_keys_back_after_dialogs();
// Whether the rule is installed on the application object.
bool gives_keys_back_after_dialogs();

// The user aimed the keys at the window (a click on it while a question was
// about to show or open): the dialog that closes next leaves them there.
void keys_aimed_at(QWindow& window);

} // namespace qv
