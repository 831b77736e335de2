#pragma once
// What a program with windows says when no display can be reached, in place
// of the window system's abort: one plain line that names what was tried (the
// display variables, and the display or window system asked for on the
// command line or in QT_QPA_PLATFORM), then the reasons the window system gave.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct DisplayAttempt {
    std::optional<std::string> display;         // DISPLAY, when set
    std::optional<std::string> wayland_display; // WAYLAND_DISPLAY, when set
    std::optional<std::string> display_option;  // "-display NAME" on the command line
    // The window system asked for: "-platform NAME" on the command line, else
    // QT_QPA_PLATFORM; none for Qt's own choice.
    std::optional<std::string> platform;
    bool platform_on_command_line = false;
};

// An environment variable's value, or null when it is not set (getenv's way).
using EnvironmentLookup = std::function<const char*(const char*)>;

// What a start with this command line (the program's name first) and this
// environment tries; read before the application object takes its options
// out of the command line.
DisplayAttempt display_attempt(int argc, const char* const* argv, const EnvironmentLookup& environment);

// The message, ending in a line end: "PROGRAM: no display could be reached
// (...), so no window can open." and a line "Qt: REASON" for each reason.
std::string no_display_message(std::string_view program, const DisplayAttempt& tried,
                               const std::vector<std::string>& reasons);

} // namespace qv
