#pragma once
// The X server's clock, the one that stamps its input events, read through a
// connection of the test's own: a read handles none of the program's events,
// so it may be made where the program's event loop is held. For tests that
// run on an X server (x_test_main.h sets DISPLAY).

#include "support/wait_until.h"

#include <xcb/xcb.h>

#include <QElapsedTimer>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>

namespace qv_test {

class XServerClock {
public:
    XServerClock() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection) != 0)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~XServerClock() { xcb_disconnect(m_connection); }
    XServerClock(const XServerClock&) = delete;
    XServerClock& operator=(const XServerClock&) = delete;

    // The server's time now: that of the notice of a change of a property of
    // a window of the clock's (an empty append changes nothing else).
    std::optional<std::uint32_t> Now()
    {
        if (m_window == 0)
            return std::nullopt;
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(m_connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            std::optional<std::uint32_t> time;
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
                time = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            if (time)
                return time;
        }
        return std::nullopt;
    }

    // Whether the clock has reached the time (on a clock that wraps).
    bool Reached(std::uint32_t time)
    {
        const std::optional<std::uint32_t> now = Now();
        return now && static_cast<std::int32_t>(*now - time) >= 0;
    }

    // Handles the program's events until the clock reaches the time.
    bool WaitFor(std::uint32_t time)
    {
        return wait_until([&] { return Reached(time); });
    }

    // Holds the program's event loop until the clock reaches the time, as a
    // busy program does: none of its events is handled meanwhile.
    bool HoldFor(std::uint32_t time)
    {
        QElapsedTimer clock;
        clock.start();
        while (!Reached(time)) {
            if (clock.elapsed() >= std::chrono::milliseconds(kWaitDeadline).count())
                return false;
            std::this_thread::yield();
        }
        return true;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

} // namespace qv_test
