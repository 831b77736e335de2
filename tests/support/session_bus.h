#pragma once
// A desktop session's message bus (D-Bus) of a test program's own: a
// dbus-daemon with the session's configuration, listening in a folder the
// test gives it. What a desktop starts on demand through it (the
// accessibility bus and its registry) comes up and goes with it. Ready once
// it has told its address; stopped when the object goes, and by the kernel
// when the program ends without that (an abort).

#include "support/child_program.h"
#include "support/wait_until.h"

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace qv_test {

class SessionBus {
public:
    // folder: where its socket lies; environment: "NAME=value" for the
    // services it starts (the display among them); unprivileged: it and they
    // run as the unprivileged user when the test runs as root (its clients
    // must run as that user too).
    SessionBus(const std::string& folder, const std::vector<std::string>& environment, bool unprivileged = false)
    {
        // The daemon writes its address to ready.
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            m_error = "pipe failed";
            return;
        }
        ChildStart start;
        start.args = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + folder + "/bus",
                      "--print-address=" + std::to_string(ready[1])};
        start.keepOpen = {ready[1]};
        start.environment = environment;
        start.unprivileged = unprivileged;
        m_pid = start_child(start, m_error);
        close(ready[1]);
        if (m_pid >= 0) {
            m_address = read_first_line(ready[0], kWaitDeadline);
            if (m_address.empty())
                m_error = "dbus-daemon told no address within " + std::to_string(kWaitDeadline.count()) + " s";
        }
        close(ready[0]);
    }

    ~SessionBus() { end_child(m_pid, kWaitDeadline); }

    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The address its clients take from DBUS_SESSION_BUS_ADDRESS; "" when
    // it did not come up.
    const std::string& Address() const { return m_address; }
    const std::string& Error() const { return m_error; }

private:
    pid_t m_pid = -1;
    std::string m_address;
    std::string m_error;
};

} // namespace qv_test
