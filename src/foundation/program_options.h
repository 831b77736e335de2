#pragma once
// The options a program answers before its application object exists, so
// that they need no display: "--help" prints the usage, "--version" the
// version, and any other option of the "--name" form ends the start with a
// message instead of being taken as a file. Qt's own options (in the "-name"
// or "--name" form, with the value that follows those that take one) and
// every argument after "--" are left to the program.

#include <iosfwd>
#include <optional>

namespace qv {

struct ProgramAbout {
    const char* name;    // the program's file name, as the messages name it
    const char* version; // printed by --version after the name
    const char* usage;   // printed by --help as it stands
};

// The exit code when the command line has been answered here: 0 after --help
// or --version (whichever comes first), 2 after an unknown option, which is
// named on err. nullopt when the program starts as usual.
std::optional<int> answer_early_options(int argc, const char* const* argv, const ProgramAbout& about,
                                        std::ostream& out, std::ostream& err);

} // namespace qv
