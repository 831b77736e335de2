#pragma once
// Running the programs of an installed (or unpacked) tree as a user does:
// through the commands in its bin/ folder, from another current folder,
// with no display and no library path of the build.

#include "support/shell_command.h"

#include <string>

namespace install_test {

// The id that names the desktop entry, the file type package and the metadata.
inline const std::string kAppId = QV_APP_ID;

// Runs bin/PROGRAM of the tree with the arguments (words of the shell) from
// the root folder, without a display (neither X11 nor Wayland nor a Qt
// platform asked for) and without LD_LIBRARY_PATH.
inline qv_test::ShellResult run_without_display(const std::string& tree, const std::string& program,
                                                const std::string& args)
{
    return qv_test::run_shell("cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH "
                              + qv_test::shell_quoted(tree + "/bin/" + program) + " " + args);
}

} // namespace install_test
