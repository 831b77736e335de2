#pragma once
// Checks of a program's windows on a screen of a test's own, under a window
// manager that frames them (x_test_main.h, window_manager.h): the frame lies
// within the screen's free area, and so does every button, whole; a
// dialog stands centred over its owner; the window manager has caught up.

#include "support/wait_until.h"
#include "support/x_window_facts.h"

#include <QAbstractButton>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace shell_test {

inline std::string text_of(const QRect& r)
{
    return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

inline QRect free_area(const QWidget& window)
{
    return window.screen()->availableGeometry();
}

inline QRect place_of(const QWidget& w)
{
    return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}

// A rectangle in the X server's pixels in the window's own (with Qt's scale
// factor, see QT_SCALE_FACTOR), each edge rounded to the nearest.
inline QRect in_window_units(const QRect& pixels, const QWidget& window)
{
    const qreal scale = window.devicePixelRatioF();
    const auto unit = [scale](int edge) { return qRound(edge / scale); };
    return QRect(QPoint(unit(pixels.left()), unit(pixels.top())),
                 QPoint(unit(pixels.right() + 1) - 1, unit(pixels.bottom() + 1) - 1));
}

// Whether two places differ by no more than the rounding of a scale factor.
inline bool same_place(const QRect& a, const QRect& b, const QWidget& window)
{
    const int slack = window.devicePixelRatioF() == 1.0 ? 0 : 1;
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack
           && std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

// The window's frame once the window manager has put it on and the window
// has settled within the screen's free area (the X server has the window
// where the program has it, so the places of its controls are the ones the
// screen shows); else a failure naming where it lies. In the window's units.
inline ::testing::AssertionResult framed_within_screen(QWidget& window, QRect* frame = nullptr)
{
    const char* name = window.metaObject()->className();
    if (!qv_test::wait_until([&] { return window.isVisible() && qv_test::frame_extents(window).has_value(); }))
        return ::testing::AssertionFailure() << "the window manager put no frame on " << name;
    QRect framed;
    const auto settled = [&] {
        const QRect place = qv_test::place_on_screen(window);
        framed = in_window_units(place.marginsAdded(qv_test::frame_extents(window).value_or(QMargins())), window);
        return same_place(in_window_units(place, window), window.geometry(), window) && free_area(window).contains(framed);
    };
    if (!qv_test::wait_until(settled))
        return ::testing::AssertionFailure() << name << "'s frame " << text_of(framed) << " (the program has it at "
                                             << text_of(window.geometry()) << " within its frame), the screen's free area "
                                             << text_of(free_area(window));
    if (frame != nullptr)
        *frame = framed;
    return ::testing::AssertionSuccess();
}

// How far off the middle of its owner's frame a dialog may stand: the
// rounding of a centre and a frame the window manager draws a pixel or two
// wider than the one it names.
constexpr int kOffCentre = 4;

// Where a window of the frame's size stands centred over the owner's frame,
// moved within the free area where that lies beyond an edge.
inline QRect centred_place(const QRect& owner, const QSize& frame, const QRect& free)
{
    QRect place(QPoint(), frame);
    place.moveCenter(owner.center());
    place.moveLeft(std::max(free.left(), std::min(place.left(), free.right() + 1 - place.width())));
    place.moveTop(std::max(free.top(), std::min(place.top(), free.bottom() + 1 - place.height())));
    return place;
}

// Whether the dialog stands centred over its owner's frame, both framed
// by the window manager, once it has settled (waited for).
inline ::testing::AssertionResult centred_over(QWidget& dialog, QWidget& owner)
{
    QRect ownerFrame;
    if (!framed_within_screen(owner, &ownerFrame))
        return ::testing::AssertionFailure() << "the owner has no frame within the screen";
    if (!framed_within_screen(dialog))
        return ::testing::AssertionFailure() << "the dialog has no frame within the screen";
    QRect frame;
    QRect expected;
    const bool centred = qv_test::wait_until([&] {
        const QRect place = qv_test::place_on_screen(dialog);
        frame = in_window_units(place.marginsAdded(qv_test::frame_extents(dialog).value_or(QMargins())), dialog);
        expected = centred_place(ownerFrame, frame.size(), free_area(dialog));
        return std::abs(frame.left() - expected.left()) <= kOffCentre
               && std::abs(frame.top() - expected.top()) <= kOffCentre;
    });
    if (centred)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dialog.metaObject()->className() << " \""
                                         << dialog.windowTitle().toStdString() << "\": frame " << text_of(frame)
                                         << ", over " << text_of(ownerFrame) << " it would stand at "
                                         << text_of(expected);
}

// Waits until the window manager has handled what it was sent before (the
// framing of a window, the places it reports): it answers the request for
// the frame of a window of the test's own in turn.
inline bool window_manager_caught_up()
{
    xcb_connection_t* c = qv_test::qt_connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    static const xcb_window_t probe = [&] {
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        return window;
    }();
    const auto atom = [c](const char* name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
            &std::free);
        return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    };
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    xcb_delete_property(c, probe, extents);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    return qv_test::wait_until([&] {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
            &std::free);
        return reply != nullptr && xcb_get_property_value_length(reply.get()) >= 16;
    });
}

// Every button the window shows lies within the screen, whole.
inline void expect_buttons_on_screen(QWidget& window)
{
    int buttons = 0;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !button->isVisibleTo(&window))
            continue;
        ++buttons;
        const std::string name = button->text().isEmpty() ? button->toolTip().toStdString() : button->text().toStdString();
        EXPECT_TRUE(free_area(window).contains(place_of(*button)))
            << "\"" << name << "\" at " << text_of(place_of(*button));
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << "\"" << name << "\" is cut off";
    }
    EXPECT_GT(buttons, 0);
}

} // namespace shell_test
