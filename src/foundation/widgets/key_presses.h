#pragma once
// When the user last pressed a key, in any window of the program: an
// application-wide record, so that a question which comes unasked can wait
// while the user types. Every press of a key of the keyboard counts, a
// repeat of a held key too, one that a shortcut takes, and one that
// assistive technology delivers again; a key event that a program makes up
// (a test's) does not.

#include <chrono>
#include <functional>

class QEvent;
class QKeyEvent;

namespace qv {

using KeyClock = std::function<std::chrono::milliseconds()>;

// A pause this long after the last key press ends the typing.
inline constexpr std::chrono::milliseconds kTypingPause{1000};

// Records the key presses of the application from now on (once; the record
// goes with the application).
void record_key_presses();
bool key_presses_recorded();

// Whether a key was pressed less than kTypingPause ago.
bool user_is_typing();

// Whether the event is the press of a key of the keyboard (or the offer of
// it to the shortcuts), as the window system reports it or assistive
// technology delivers it again.
bool pressed_on_keyboard(const QEvent& event);

// When the key was pressed, on the record's clock: the window system's own
// time of the press, carried over by the least delay seen between a key's
// time and its handling, so that a press a busy program handles late keeps
// its time; the time now for a key without a time of its own.
std::chrono::milliseconds pressed_at(const QKeyEvent& key);

// The clock the record reads: a steady clock unless one is set (null sets
// it back). A new clock forgets the last press.
KeyClock key_clock();
void set_key_clock(KeyClock clock);
// The time on that clock.
std::chrono::milliseconds key_clock_now();

} // namespace qv
