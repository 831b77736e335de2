/*
 * Builds the text shown when no display can be reached. display_attempt gathers what was tried
 * from the command line and the environment lookup, and no_display_message writes that out,
 * followed by one "Qt: " line per reason.
 */
#include "foundation/no_display_message.h"

#include "foundation/program_options.h"

namespace qv {
namespace {

// A null from the lookup gives nullopt, but a set empty value gives an empty string, so
// variable_text can tell "not set" from "is empty".
std::optional<std::string> variable(const EnvironmentLookup& environment, const char* name)
{
    const char* value = environment(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// "NAME=VALUE", "NAME is empty" or "NAME is not set".
std::string variable_text(std::string_view name, const std::optional<std::string>& value)
{
    std::string text(name);
    if (!value)
        return text + " is not set";
    if (value->empty())
        return text + " is empty";
    return text + "=" + *value;
}

} // namespace

DisplayAttempt display_attempt(int argc, const char* const* argv, const EnvironmentLookup& environment)
{
    DisplayAttempt tried;
    tried.display = variable(environment, "DISPLAY");
    tried.wayland_display = variable(environment, "WAYLAND_DISPLAY");
    tried.display_option = qt_option_value(argc, argv, "display");
    tried.platform = qt_option_value(argc, argv, "platform");
    // A -platform option wins over QT_QPA_PLATFORM; the flag lets the message name whichever
    // source was used.
    tried.platform_on_command_line = tried.platform.has_value();
    if (!tried.platform_on_command_line) {
        tried.platform = variable(environment, "QT_QPA_PLATFORM");
        if (tried.platform && tried.platform->empty())
            tried.platform.reset(); // an empty one leaves the choice to Qt
    }
    return tried;
}

std::string no_display_message(std::string_view program, const DisplayAttempt& tried,
                               const std::vector<std::string>& reasons)
{
    std::string what;
    if (tried.display_option)
        what += "-display " + *tried.display_option + ", ";
    // Example: with DISPLAY unset and WAYLAND_DISPLAY=wayland-0, this adds "DISPLAY is not set,
    // WAYLAND_DISPLAY=wayland-0".
    what += variable_text("DISPLAY", tried.display) + ", " + variable_text("WAYLAND_DISPLAY", tried.wayland_display);
    // Platform appears only when one was given; an empty QT_QPA_PLATFORM was already dropped.
    if (tried.platform)
        what += tried.platform_on_command_line ? ", -platform " + *tried.platform
                                               : ", " + variable_text("QT_QPA_PLATFORM", tried.platform);
    std::string message =
        std::string(program) + ": no display could be reached (" + what + "), so no window can open.\n";
    for (const std::string& reason : reasons)
        message += "Qt: " + reason + "\n";
    return message;
}

} // namespace qv
