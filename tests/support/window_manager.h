#pragma once
// A window manager of a test program's own (openbox) on its X server (see
// x_server.h): it frames the program's windows as a desktop does. Ready once
// it has taken over the screen; stopped when the object goes, and by the
// kernel when the program ends without that (an abort).

#include "support/child_program.h"
#include "support/wait_until.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv_test {

class WindowManager {
public:
    explicit WindowManager(const std::string& display)
    {
        ChildStart start;
        start.args = {"openbox", "--sm-disable"};
        start.environment = {"DISPLAY=" + display};
        m_pid = start_child(start, m_error);
        if (m_pid < 0)
            return;
        if (!TookOver(display))
            m_error = "openbox did not take over the screen within " + std::to_string(kWaitDeadline.count()) + " s";
    }

    ~WindowManager() { end_child(m_pid, kWaitDeadline); }

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // "" once the window manager runs, else what went wrong.
    const std::string& Error() const { return m_error; }

private:
    struct FreeReply {
        void operator()(void* reply) const { std::free(reply); }
    };

    // Waits until the root window names the window manager's check window
    // (_NET_SUPPORTING_WM_CHECK), which a manager sets once it manages the
    // screen, at most the deadline; false when it ended or the time is up.
    bool TookOver(const std::string& display)
    {
        xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(c) != 0) {
            xcb_disconnect(c);
            return false;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_SUPPORTING_WM_CHECK";
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr));
        const auto end = std::chrono::steady_clock::now() + kWaitDeadline;
        bool managed = false;
        while (atom != nullptr && xcb_connection_has_error(c) == 0 && waitpid(m_pid, nullptr, WNOHANG) == 0) {
            const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
            managed = reply != nullptr && xcb_get_property_value_length(reply.get()) >= 4;
            if (managed)
                break;
            // A property of the root changed since: look again.
            bool changed = false;
            while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                std::free(event);
                changed = true;
            }
            if (changed)
                continue;
            // Else until the next change, or the time is up.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
                break;
        }
        xcb_disconnect(c);
        return managed;
    }

    pid_t m_pid = -1;
    std::string m_error;
};

} // namespace qv_test
