#pragma once
// The window a dialog opened now stands over, for a dialog opened by code
// that has no window at hand (a message, a question, a chooser that a page's
// button reaches through a hook): the active window, where it may own
// dialogs, else the main window.
//
// When a dialog closes, the window manager gives the activation to the
// dialog's owner (WM_TRANSIENT_FOR): a dialog owned by the window it was
// opened from hands the keys back to it, one owned by another window (the
// main window under a modeless property dialog) to that other window.

#include <QPointer>
#include <QWidget>

namespace qv {

// Places a dialog centred over the frame of the window it stands over (on
// that window's screen while it is not shown, on the primary screen without
// one), its frame kept within that screen's free area, at an explicit
// position; again as it takes its size while it is shown, and once the
// window manager has put the frame on; again whenever the owner's place or
// size is told anew while it shows (an owner framed and placed by the window
// manager after the dialog, as at the start-up). It is placed from what is
// known for sure: the size the program gave it, not a size the window system
// told of the window it made, and its own frame once framed (until then that
// of the last dialog framed, or its owner's where shown normal). Left to
// itself a dialog's position is a guess the window manager may overrule: one
// shown before its owner is mapped and placed (the offer of recovery copies
// after the splash, a session's save question) then lands at the screen's
// corner. The rule of the screen (screen_fit.h) places so every message,
// question and modal dialog the program does not place itself.
void centre_on_owner(QWidget& dialog);

// Places a dialog with its frame's top-left corner at the given place (where
// an earlier dialog's frame stood), moved only as far as its frame needs to
// lie within the free area of its owner's screen (its size, not the place,
// decides how far); again as it takes its size while it is shown, and once
// the window manager has put the frame on: until then the place Qt has for
// the window may be a guess (a report made while the window manager frames
// it may name the screen's corner), which the rule of the screen does not
// move it from.
void place_frame_at(QWidget& dialog, const QPoint& frameTopLeft);

// Whether the dialog is being placed by centre_on_owner or place_frame_at
// until the window manager has framed it: those keep its frame within the
// screen, and the rule of the screen leaves its place to them.
bool placed_until_framed(const QWidget& dialog);

// Whether the dialog's code gave it a place of its own, not one
// centre_on_owner gave it.
bool placed_by_itself(const QWidget& dialog);

// The window a dialog stands over: its parent's window, else the window its
// window-system window names as its owner (screen_fit.h gives one to a dialog
// opened without a parent); null for none.
QWidget* owner_window(const QWidget& dialog);

// The active window when it may own dialogs (shown, not a splash screen, a
// popup or a tool tip, not about to go), else the main window; null when
// there is neither.
QWidget* dialog_owner();

// While it lives, dialogs opened by code without a window at hand stand over
// the given window: a button that opens dialogs through hooks names its own
// window, so that a dialog opened after another closed (the channel picker
// after the variables manager) does not stand over whatever window the
// window manager made active meanwhile.
class ScopedDialogOwner {
public:
    explicit ScopedDialogOwner(QWidget* owner);
    ~ScopedDialogOwner();
    ScopedDialogOwner(const ScopedDialogOwner&) = delete;
    ScopedDialogOwner& operator=(const ScopedDialogOwner&) = delete;

private:
    QPointer<QWidget> m_previous;
};

} // namespace qv
