#pragma once
// Starting an outside program (the export packer, the text editor, the Java
// runtime of the applet preview) as a separate process that nobody waits
// for. The program gets its arguments as a list, never as a command line for
// a shell, so a path with blanks, quotes or shell characters reaches it as it
// is.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct ProcessLaunch {
    std::string program;
    std::vector<std::string> arguments;
    // The new process's current folder; empty: the program's own.
    std::string workingFolder;

    bool operator==(const ProcessLaunch&) const = default;
};

// Starts the program detached through the installed starter; false when it
// could not be started. Without a starter the user is told that the start is
// missing (a program start-up fault).
bool start_detached(const ProcessLaunch& launch);

// The real start (QProcess::startDetached with the program and its argument
// list), which the program's start-up installs.
bool start_process_detached(const ProcessLaunch& launch);

// What start_detached does: the start-up installs start_process_detached,
// tests may put a recorder in its place; an empty function removes it.
using ProcessStarter = std::function<bool(const ProcessLaunch&)>;
void set_process_starter(ProcessStarter starter);
bool has_process_starter();
ProcessStarter process_starter();

// Starting a program that is not waited for, but whose end is heard of: ended
// gets its exit code, or nothing when it did not exit normally (a crash).
// False when it could not be started; ended is not called then.
using ProcessEnded = std::function<void(std::optional<int> exitCode)>;
bool start_watched(const ProcessLaunch& launch, ProcessEnded ended);

// The real watched start (a QProcess that lives until the program ends),
// which the program's start-up installs.
bool start_process_watched(const ProcessLaunch& launch, ProcessEnded ended);

// What start_watched does; tests may put a recorder in its place, an empty
// function removes it.
using ProcessWatcher = std::function<bool(const ProcessLaunch&, ProcessEnded)>;
void set_process_watcher(ProcessWatcher watcher);
bool has_process_watcher();
ProcessWatcher process_watcher();

} // namespace qv
