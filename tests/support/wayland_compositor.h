#pragma once
// A Wayland compositor of a test program's own: weston on its headless
// output (a screen in memory, no display needed), its socket in a runtime
// folder of its own (made 0700, as clients and compositor require), stopped
// when the object goes and by the kernel when the program ends without that
// (an abort). Its log is kept in memory, for the message when it does not
// come up.
//
// And the main() of a test program whose tests run through Qt's Wayland
// platform on such a compositor:
//
//     int main(int argc, char** argv) { return qv_test::run_tests_on_wayland(argc, argv, "my_test", {620, 370, 2}); }
//
// Where weston cannot start or Qt has no Wayland platform, the tests run on
// Qt's offscreen platform and each skips (wayland_unavailable() says why).

#include "support/child_program.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv_test {

// The output in the windows' units; its pixels are as many times more as
// its scale says (620 x 370 at 2: 1240 x 740 pixels).
struct WaylandOutput {
    int width = 1240;
    int height = 740;
    int scale = 1;
};

class WaylandCompositor {
public:
    explicit WaylandCompositor(const WaylandOutput& output)
        : m_socket("qv-wayland-" + std::to_string(getpid()))
    {
        m_log = memfd_create("qv-weston-log", MFD_CLOEXEC);
        ChildStart start;
        start.args = {"weston",
                      "--backend=headless-backend.so",
                      "--width=" + std::to_string(output.width),
                      "--height=" + std::to_string(output.height),
                      "--scale=" + std::to_string(output.scale),
                      "--socket=" + m_socket,
                      "--no-config",
                      "--idle-time=0"};
        start.output = m_log;
        start.environment = {"XDG_RUNTIME_DIR=" + m_runtime.path()};
        m_pid = start_child(start, m_error);
        if (m_pid < 0) {
            m_cannotStart = true;
            return;
        }
        WaitForSocket();
    }

    ~WaylandCompositor()
    {
        end_child(m_pid, kWaitDeadline);
        if (m_log >= 0)
            close(m_log);
    }

    WaylandCompositor(const WaylandCompositor&) = delete;
    WaylandCompositor& operator=(const WaylandCompositor&) = delete;

    // Whether it accepts clients.
    bool Running() const { return m_error.empty(); }
    // Whether weston cannot start here: not installed, or it ends at once.
    bool CannotStart() const { return m_cannotStart; }
    const std::string& Error() const { return m_error; }
    const std::string& RuntimeFolder() const { return m_runtime.path(); }
    const std::string& Socket() const { return m_socket; }

private:
    // Until a client can connect to the socket, at most the deadline; weston
    // that ends before is reported with its log.
    void WaitForSocket()
    {
        const std::string path = m_runtime / m_socket;
        bool ended = false;
        const bool up = wait_until([&] {
            ended = waitpid(m_pid, nullptr, WNOHANG) == m_pid;
            return ended || Connects(path);
        });
        if (ended) {
            m_pid = -1;
            m_cannotStart = true;
            m_error = "weston ended before it took clients; its log:\n" + output_text(m_log);
        } else if (!up) {
            m_error = "weston took no clients within " + std::to_string(kWaitDeadline.count()) + " s; its log:\n"
                      + output_text(m_log);
        }
    }

    static bool Connects(const std::string& path)
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return connected;
    }

    TempFolder m_runtime{"qv-wayland-runtime"};
    std::string m_socket;
    int m_log = -1;
    pid_t m_pid = -1;
    bool m_cannotStart = false;
    std::string m_error;
};

// Why the tests of this program cannot run on Wayland here; empty when they can.
inline std::string& wayland_unavailable()
{
    static std::string reason;
    return reason;
}

// Starts the compositor, points Qt at it, runs every test in one
// QApplication and stops it. Where weston cannot start (not installed, or it
// ends at once), or Qt has no Wayland platform, the tests skip (see
// wayland_unavailable()), but not in CI (CI=true), which installs both: there
// the program fails, as it does when weston does not come up.
inline int run_tests_on_wayland(int argc, char** argv, const char* program, const WaylandOutput& output)
{
    ::testing::InitGoogleTest(&argc, argv);
    const WaylandCompositor compositor(output);
    const bool mustRun = qgetenv("CI") == "true";
    if (!compositor.Running() && (mustRun || !compositor.CannotStart())) {
        std::cerr << program << ": " << compositor.Error() << "\n";
        return 1;
    }
    wayland_unavailable() = compositor.Error();
    const auto runtime = scoped_env("XDG_RUNTIME_DIR", compositor.RuntimeFolder());
    const auto display = scoped_env("WAYLAND_DISPLAY", compositor.Socket());
    // Qt's Wayland platform; else (not installed) the offscreen one, where the tests skip.
    const auto platform = scoped_env("QT_QPA_PLATFORM", compositor.Running() ? "wayland;offscreen" : "offscreen");
    // The headless output has no seat, so no keyboard: Qt's Wayland input
    // context (text-input) would look for one as a key the test sends to a
    // field is handled. Keys go through the compose context, as on X11.
    const auto inputContext = scoped_env("QT_IM_MODULE", "compose");
    int result = 1;
    {
        QApplication app(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        if (compositor.Running() && !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            wayland_unavailable() = "Qt's Wayland platform is not installed (scripts/install-deps.sh installs qt6-wayland)";
            if (mustRun) {
                std::cerr << program << ": " << wayland_unavailable() << "\n";
                return 1;
            }
        }
        result = RUN_ALL_TESTS();
    }
    return result;
}

} // namespace qv_test
