#pragma once
// The application object of a program with windows, made so that a start
// without a reachable display ends plainly. Qt ends a start whose window
// system cannot connect (no DISPLAY or WAYLAND_DISPLAY, or one that does not
// answer) with a fatal message and an abort that advises to reinstall the
// program. While a NoDisplayExit lives, that message ends the process with
// exit code 1 and no_display_message on stderr instead. The other messages
// of the time are held back, so that they do not stand before that message,
// and handed on when the object goes.

#include "foundation/no_display_message.h"
#include "foundation/program_options.h"

#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <string>

namespace qv {

class NoDisplayExit {
public:
    NoDisplayExit(std::string program, DisplayAttempt tried);
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;

    // The exit code of a start that reached no display.
    static constexpr int kExitCode = 1;

    // Once the application object is made: a window system that started but
    // found no screen (a frame buffer that is not there) ends the process
    // as one that could not connect, with what it said as the reasons, since
    // no window could open on it.
    void ExitUnlessScreen() const;

private:
    QtMessageHandler m_previous = nullptr;
};

// The program's application object (QApplication), made from the words of
// the command line before "--"; it keeps arguments for its life. Does not
// come back when no display can be reached.
template <class Application>
std::unique_ptr<Application> make_application(const char* program, ProgramArguments& arguments)
{
    const NoDisplayExit no_display(
        program, display_attempt(arguments.toolkit_argc(), arguments.toolkit_argv(), [](const char* name) {
            return static_cast<const char*>(std::getenv(name));
        }));
    auto application = std::make_unique<Application>(arguments.toolkit_argc(), arguments.toolkit_argv());
    no_display.ExitUnlessScreen();
    return application;
}

} // namespace qv
