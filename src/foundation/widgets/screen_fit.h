#pragma once
// Every top-level window of a program keeps within the free area of its
// screen, its frame included: on a small screen no part of it lies beyond an
// edge. One rule for all windows, installed by each program's start-up.
//
// A window keeps the size it chose (from its layout, its font, or fixed) where
// that fits. One larger than the free area less its frame is cut to it, and a
// window whose frame lies beyond an edge is moved inside. A window whose
// layout cannot shrink so far (large text, a small screen) gets a scroll area
// for its content, its trailing row of buttons below it and always in view
// (whatever its top layout: a box, a grid, a form; Qt's own dialogs among
// them; the content keeps its Tab order, and a control that takes the focus
// is scrolled into view). It is cut on each show, before it places itself (a
// dialog over its owner); cut and moved once the show is done (a window may
// also size itself after its show event), and again once the window manager
// has put the frame on: a window without an owner has no frame when it is
// first shown (the frame of an owned window is taken to be its owner's until
// then). A window that the program makes larger while it is shown (a dialog
// showing more of itself) is fitted again; one that the user moves or sizes is
// left where it is put. A dialog that places itself until it is framed
// (dialog_owner.h: centred over its owner, or where an earlier dialog stood)
// is cut, not moved: its own placing keeps its frame within the screen and
// does not take for its place one that Qt was told while the window manager
// framed it (the screen's corner, where the frame is made).
//
// Where the window system places the windows itself (Wayland), no window is
// moved; where it also tells no work area (the free area is the whole output,
// the desktop's panels in it), room is kept for panels and a title bar.
//
// A dialog opened without an owner stands over the window that
// qv::dialog_owner() names (dialog_owner.h), as though opened with it. A
// message, a question or another modal dialog that does not place itself is
// centred over its owner until framed (qv::centre_on_owner), like a window
// opened from a message.

#include <memory>

class QMargins;
class QObject;
class QSize;
class QWidget;

namespace qv {

// The window's own frame once the window manager has put it on; else none.
QMargins own_frame(const QWidget& window);

// The frame the window has, or is taken to get until the window manager has
// put it on: that of the last window of its kind framed while shown normal,
// else its owner's where the owner is shown normal (a maximised window's
// frame has no edges, which a dialog's has); else none.
QMargins expected_frame(const QWidget& window);

// The room a window has on the screen it opens on (its owner's while it has
// one, else its own): the free area less its frame (expected_frame; without
// one, that of a usual title bar), as the rule below cuts it to. Invalid when no screen is known.
QSize window_room(const QWidget& window);

class WindowsWithinScreen {
public:
    // Watches, for the life of the object, every top-level window of the
    // application (menus and tool tips place themselves). Made after the
    // QApplication, gone before it.
    WindowsWithinScreen();
    ~WindowsWithinScreen();

    WindowsWithinScreen(const WindowsWithinScreen&) = delete;
    WindowsWithinScreen& operator=(const WindowsWithinScreen&) = delete;

private:
    std::unique_ptr<QObject> m_watch;
};

} // namespace qv
