#pragma once
// The main() of a test program whose tests run on an X server of their own
// (an Xvfb, see x_server.h) through Qt's xcb platform, whatever platform the
// environment names. Include it in the one source file of such a program and
// call it from main():
//
//     int main(int argc, char** argv) { return qv_test::run_tests_on_x_server(argc, argv, "my_test"); }
//
// A program may name the size of the screen, and a window manager that frames
// the windows (window_manager.h):
//
//     return qv_test::run_tests_on_x_server<qv_test::WindowManager>(argc, argv, "my_test", "800x600x24");

#include "support/x_server.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <string>

// Qt's xcb platform reads the keyboard map through libxkbcommon-x11, which
// copies atom names with strndup: they are counted, not ended by a zero, and
// strndup reads no further than the count. The sanitizers' strict string
// checks would read on to a zero and report the copy; such a program leaves
// the copies of strndup unchecked.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_strndup=0";
}

namespace qv_test {

// The screen that the program's --screen=WIDTHxHEIGHTxDEPTH option names (ctest
// runs one program on screens of several sizes), else the given one.
inline std::string screen_option(int argc, char** argv, const std::string& otherwise)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--screen=", 9) == 0)
            return argv[i] + 9;
    return otherwise;
}

// No window manager: the tests read what the windows ask of one.
struct NoWindowManager {
    explicit NoWindowManager(const std::string& /*display*/) {}
    std::string Error() const { return {}; }
};

// Starts the X server with its screen (WIDTHxHEIGHTxDEPTH) and the window
// manager, points Qt at it, runs every test in one QApplication and stops
// them; 1 when the server or the manager does not come up.
template <class Manager = NoWindowManager>
int run_tests_on_x_server(int argc, char** argv, const char* program, const std::string& screen = "1280x1024x24")
{
    ::testing::InitGoogleTest(&argc, argv);
    const XServer server(screen);
    if (server.Display().empty()) {
        std::cerr << program << ": " << server.Error() << "\n";
        return 1;
    }
    const Manager manager(server.Display());
    if (!manager.Error().empty()) {
        std::cerr << program << ": " << manager.Error() << "\n";
        return 1;
    }
    const auto display = scoped_env("DISPLAY", server.Display());
    const auto platform = scoped_env("QT_QPA_PLATFORM", "xcb");
    int result = 1;
    {
        QApplication app(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        result = RUN_ALL_TESTS();
    }
    return result;
}

} // namespace qv_test
