#pragma once
// A window that closes while it has the keys (a dialog, a message, a
// question, Qt's own questions inside its dialogs) hands them to the window it
// stood over: its owner, or the owner's owner where that one is gone too.
// A window manager does not always: one may leave them on its own window
// (openbox after a question that two windows close at once), and no access
// key works until a click. A window closed while another window had the keys
// (a question put off by a click elsewhere) leaves them where they are.
// A dialog that closes over a popup of its own (a completion list, a
// drop-down's list) leaves the window that got the keys told active once the
// popup is gone: Qt takes no activation while a popup is open.
// One rule for all windows, installed by each program's start-up.

namespace qv {

// Installs the rule for the life of the application (once, however often it
// is called).
void hand_keys_to_owners();

} // namespace qv
