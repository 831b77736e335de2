#pragma once
// The program's connection to the desktop's session manager (Qt's session
// management, through the session library over ICE) can break: the manager
// ends or is killed. The session library's own handler of such a break ends
// the program at once, modified pages unsaved. The program's handler lets it
// run on without a session instead, its pages as they were, every way of
// ending it asking its questions as before; and it turns off the socket
// notifier that Qt keeps on the broken connection, whose closed socket would
// otherwise wake the event loop on every pass (a busy loop).

namespace qv {

// Replaces the session library's handler of a broken connection (for the
// whole process).
void install_session_break_handler();
bool has_session_break_handler();

// How many connections to a session manager have broken since the start.
int session_breaks();

} // namespace qv
