#pragma once
// The program's connection to the desktop's session manager (Qt's session
// management, through the session library over ICE) can break: the manager
// ends or is killed. The session library's own handler of such a break ends
// the program at once, modified pages unsaved. The program's handler lets it
// run on without a session instead, its pages as they were, every way of
// ending it asking its questions as before; and it turns off the socket
// notifier that Qt keeps on the broken connection, whose closed socket would
// otherwise wake the event loop on every pass (a busy loop).
//
// The program also counts the messages the manager sends it. Qt tells the
// program of some of them only (a save, the session's end) and not of the
// ones that close a save ("save complete" after a checkpoint, "shutdown
// cancelled"); the count tells whether the end came as the manager's very
// next message after a save, as it does after the save of a shutdown only.
// Qt takes one message each time the connection's socket is ready, so each
// of those wakes counts one.

#include <cstdint>

namespace qv {

// Replaces the session library's handler of a broken connection (for the
// whole process).
void install_session_break_handler();
bool has_session_break_handler();

// How many connections to a session manager have broken since the start.
int session_breaks();

// Counts the session manager's messages from now on (for the whole process;
// once the application object exists).
void count_session_messages();
bool counts_session_messages();
// How many messages of a session manager the program has taken since the
// start; a message that is being handled counts already.
std::uint64_t session_messages();

} // namespace qv
