#pragma once
// The record of the program's state that a desktop session keeps: when the
// session asks the program to save its state, the open pages (each by its own
// path and, when it has unsaved changes, by its recovery copy), the active
// page and the main window's geometry are written under the name the session
// restarts the program with (quillvane -session NAME). The restarted program
// reads them back and reopens the pages as they were.
//
// The records live in the user's state folder beside the recovery copies,
// $XDG_STATE_HOME/quillvane/sessions (~/.local/state when XDG_STATE_HOME is
// unset or not absolute), one file per name. A record is a small text file written with the safe save, so
// a program killed while writing leaves the previous record whole:
//
//     quillvane session 1
//     window <the window's geometry as hexadecimal bytes>
//     active <index of the active page, -1 for none>
//     page <path><TAB><recovery copy>
//
// with a path's TAB, CR, LF and backslash written in C's escapes (\t, \r, \n,
// \\) and its other bytes below 32 or above 127 as \xHH.

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct SessionPage {
    // The page's own file; "" for a page never saved.
    std::string path;
    // Its recovery copy, which holds its unsaved changes; "" for none.
    std::string copy;

    bool operator==(const SessionPage&) const = default;
};

struct SessionState {
    // In the order of their windows.
    std::vector<SessionPage> pages;
    // The index of the active page; -1 for none.
    int active = -1;
    // The main window's geometry as the window saved it.
    std::string window;

    bool operator==(const SessionState&) const = default;
};

// The folder of the session records (not made here); "" when neither
// XDG_STATE_HOME nor HOME tells the state folder.
std::string session_records_folder();

// Whether a session's name can name its record: letters, digits, ".", "_",
// "-", at most 200 characters, not starting with ".". The name comes from the
// command line, so it must never reach outside the folder.
bool is_session_name(const std::string& name);

// The record's file for the name ("" when it is no session name).
std::string session_record_path(const std::string& name);

// The record as text, and read back; nothing (with the reason in error) for a
// text that is no record.
std::string session_state_text(const SessionState& state);
std::optional<SessionState> read_session_state_text(const std::string& text, std::string& error);

// Writes the record of the name (its folder made when missing) with the safe
// save; false with the system's reason in error.
bool write_session_state(const std::string& name, const SessionState& state, std::string& error);
// Reads the record of the name; nothing, with the reason in error, when there
// is none or it cannot be read.
std::optional<SessionState> read_session_state(const std::string& name, std::string& error);

} // namespace qv
