#pragma once
// An X server of a test program's own: an Xvfb on a display it picks itself
// (-displayfd), stopped when the object goes and by the kernel when the
// program ends without that (an abort), so no server outlives a test run;
// its output is kept in memory, so it leaves no file behind either; and
// environment variables set for a scope, to point the program at it.

#include "support/child_program.h"
#include "support/scoped_env.h"
#include "support/scoped_value.h"
#include "support/wait_until.h"

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

namespace qv_test {

class XServer {
public:
    // screen: WIDTHxHEIGHTxDEPTH of its one screen.
    explicit XServer(const std::string& screen = "1280x1024x24")
    {
        // Xvfb's output, for the message when it does not come up: a file
        // in memory that goes with its last descriptor.
        m_log = memfd_create("qv-xvfb-log", MFD_CLOEXEC);
        // Xvfb writes its display to ready.
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            m_error = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        // -noreset: a server that resets when its last client leaves refuses
        // the clients that come during the reset (one program after another).
        ChildStart start;
        start.args = {"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp", "-noreset", "-screen", "0",
                      screen};
        start.output = m_log;
        start.keepOpen = {ready[1]};
        m_pid = start_child(start, m_error);
        close(ready[1]);
        if (m_pid < 0) {
            close(ready[0]);
            return;
        }
        m_display = read_display(ready[0]);
        close(ready[0]);
        if (m_display.empty())
            m_error = "Xvfb reported no display within " + std::to_string(kWaitDeadline.count())
                      + " s; its output:\n" + output_text(m_log);
    }

    // Asks the server to end and waits for it, at most the deadline; one
    // that is still there then is killed.
    ~XServer()
    {
        end_child(m_pid, kWaitDeadline);
        close_fd(m_log);
    }

    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N" once the server accepts clients, else "".
    const std::string& Display() const { return m_display; }
    const std::string& Error() const { return m_error; }

private:
    static void close_fd(int fd)
    {
        if (fd >= 0)
            close(fd);
    }

    // Xvfb writes its display number and a line end once it listens.
    static std::string read_display(int fd)
    {
        const std::string number = read_first_line(fd, kWaitDeadline);
        return number.empty() ? std::string() : ":" + number;
    }

    int m_log = -1;
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
};

} // namespace qv_test
