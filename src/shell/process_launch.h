#pragma once
// Starting an outside program (the export packer, later the text editor and
// the browser) as a separate process that nobody waits for. The program gets
// its arguments as a list, never as a command line for a shell, so a path
// with blanks, quotes or shell characters reaches it as it is.

#include <functional>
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

// Starts the program detached; false when it could not be started.
bool start_detached(const ProcessLaunch& launch);

// Replaces what start_detached does (tests record the launches); an empty
// function restores the real start.
using ProcessStarter = std::function<bool(const ProcessLaunch&)>;
void set_process_starter(ProcessStarter starter);

} // namespace qv
