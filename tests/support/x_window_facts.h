#pragma once
// What the X server knows of the program's top-level windows, read through
// Qt's own xcb connection (so a read is answered after every request Qt sent
// before it): the owner a window names for the window manager, the stacking
// order, the frame a window manager put on a window, the window it names
// active and where the keyboard focus is. For tests that run
// on Qt's xcb platform (x_test_main.h).

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace qv_test {

namespace x_window_facts_detail {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace x_window_facts_detail

inline xcb_connection_t* qt_connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The window that a top-level window names as its owner; 0 for none.
inline xcb_window_t transient_for(QWidget& window)
{
    using x_window_facts_detail::FreeReply;
    xcb_connection_t* c = qt_connection();
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        c, 0, static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Whether the X server stacks the first top-level window above the second.
inline bool stacked_above(QWidget& upper, QWidget& lower)
{
    using x_window_facts_detail::FreeReply;
    xcb_connection_t* c = qt_connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (tree == nullptr)
        return false;
    // The root's children, the bottom one first.
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    const xcb_window_t* last = first + xcb_query_tree_children_length(tree.get());
    const xcb_window_t* up = std::find(first, last, static_cast<xcb_window_t>(upper.winId()));
    const xcb_window_t* down = std::find(first, last, static_cast<xcb_window_t>(lower.winId()));
    return up != last && down != last && up > down;
}

// The window's place on the screen as the X server has it, without a frame.
inline QRect place_on_screen(QWidget& window)
{
    using x_window_facts_detail::FreeReply;
    xcb_connection_t* c = qt_connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> size(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeReply> place(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr));
    if (size == nullptr || place == nullptr)
        return QRect();
    return QRect(place->dst_x, place->dst_y, size->width, size->height);
}

// The frame that the window manager names for the window
// (_NET_FRAME_EXTENTS); none before it has put one on.
inline std::optional<QMargins> frame_extents(QWidget& window)
{
    using x_window_facts_detail::FreeReply;
    xcb_connection_t* c = qt_connection();
    const char name[] = "_NET_FRAME_EXTENTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr));
    if (atom == nullptr || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> extents(xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (extents == nullptr || extents->format != 32 || xcb_get_property_value_length(extents.get()) < 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}

// The window that the window manager names the active one
// (_NET_ACTIVE_WINDOW); 0 for none.
inline xcb_window_t net_active_window()
{
    using x_window_facts_detail::FreeReply;
    xcb_connection_t* c = qt_connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_ACTIVE_WINDOW";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr));
    if (atom == nullptr || atom->atom == XCB_ATOM_NONE)
        return 0;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Whether the X server's keyboard focus is in the window (on it or on a
// window inside it): where the keys the user types go.
inline bool input_focus_in(xcb_window_t window)
{
    using x_window_facts_detail::FreeReply;
    xcb_connection_t* c = qt_connection();
    const std::unique_ptr<xcb_get_input_focus_reply_t, FreeReply> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (focus == nullptr)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    for (xcb_window_t w = focus->focus; w != XCB_WINDOW_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT && w != root;) {
        if (w == window)
            return true;
        const std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (tree == nullptr)
            return false;
        w = tree->parent;
    }
    return false;
}

} // namespace qv_test
