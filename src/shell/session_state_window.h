#pragma once
// The program's state for the desktop session's record (session_state.h), as
// the main window shows it, and the start that puts it back.
//
// The state is taken once the recovery copies of the changed pages were
// written: a page with unsaved changes is listed with its copy (a page whose
// changes the user dropped counts as unchanged by then); a page never saved
// that has no copy is left out, it has nothing to come back from. The restart
// reopens each page in its order, a saved one from its file, a changed one
// from its copy (marked modified, under its own path); a copy that has gone
// since (recovered, saved or discarded in another run) leaves the page as its
// file holds it, without a word; a page that cannot be opened is named on
// standard error and the rest still come.

#include "shell/session_state.h"

#include <QStringList>

#include <string>

class CQuillvaneApp;
class CQuillvaneDoc;

namespace qv {

// What the session's record holds of the running program.
SessionState take_session_state(CQuillvaneApp& app);

// Reopens the pages of the record and the window's geometry; the active page
// last. Before the main window is shown.
void restore_session_state(CQuillvaneApp& app, const SessionState& state);

// The name of the record of a save: the session's id and the save's key, as
// Qt reads them back from -session when the session restarts the program.
std::string session_record_name(const QString& sessionId, const QString& sessionKey);

// The command that starts the program again in the session: the program by its
// absolute path, -session and the record's name; without a name ("": no
// record could be written), the program alone.
QStringList session_restart_command(const std::string& name);
// The command that removes the record when the session discards it; none
// without a name.
QStringList session_discard_command(const std::string& name);

} // namespace qv
