#pragma once
// No key pressed before a question was shown answers it. A question that
// comes unasked (a project file changed on disk, a signal, the session's end,
// an edit not applied when the selection moves) would otherwise take keys
// that the user typed for another window, or the repeats of a key held down:
// - the input the window system has reported when the question is about to
//   open is handled first, where it was aimed, as if the question had come a
//   moment later: keys typed into a field land in it. Timers wait meanwhile,
//   so that no other question comes in between;
// - once the question is shown, the key events reported until then are
//   dropped, whichever window they were queued for (the question's, or none,
//   to go to the window with the keys);
// - a question that comes unasked (UnaskedQuestion below: the reload offer)
//   is not answered by a key pressed less than kReactionTime after it
//   reached the screen either: nobody reacts to a window they did not ask
//   for that fast, so the key was aimed at the window the user was typing
//   into (the page's canvas, an open menu). Both times are the window
//   system's, on the clock of its input: on X11 the key's own time stamp
//   and the server's time once the question's window is mapped and exposed
//   (a property change on it, whose notice carries the time), so neither a
//   busy program nor a late map lets a key typed too soon through. Until
//   the time of the map is known every key is too soon. A key delivered
//   again by assistive technology is a key like any other: it carries the
//   time of the press, or else is dated by the window system's press of
//   that key. Elsewhere (Wayland, offscreen) the question's first expose is
//   timed on the clock of the record of key presses, and the key by its own
//   time carried over to that clock (key_presses.h). A question that the user's own command brings (the save
//   question of Ctrl+W) takes the keys typed after its show, so typing
//   ahead answers it;
// - after that a key press answers it as usual (Y, N, Enter, Escape, Tab,
//   Alt with a letter), except a repeat of a key held down since before: a
//   repeat counts only when the question took the key's own press.
// A key that does not answer the question is dropped; so is its offer to the
// shortcuts, which would otherwise press a button by its access key.
//
// "Reported until then" is exact on X11: a message the program sends to a
// window of its own through the X server comes back behind every event the
// server reported before it, and the wait ends when it has been handled.
// Elsewhere the events already queued are handled once.

#include <chrono>
#include <functional>
#include <optional>

class QDialog;

namespace qv {

// The least time between a question's reaching the screen and a key press
// that answers it.
inline constexpr std::chrono::milliseconds kReactionTime{300};

// Handles the input the window system has reported up to now, where it was
// aimed (timers wait).
void handle_reported_input();

// While one lives, the questions shown come unasked: a key pressed less
// than kReactionTime after one reached the screen does not answer it. Such a
// question shows only if the scope's check still holds once the input
// reported until then has been handled (where the keys typed meanwhile may
// have opened a menu or another window): else it is put off, not shown, and
// its answer is the cautious one.
class UnaskedQuestion {
public:
    explicit UnaskedQuestion(std::function<bool()> mayAsk);
    ~UnaskedQuestion();
    UnaskedQuestion(const UnaskedQuestion&) = delete;
    UnaskedQuestion& operator=(const UnaskedQuestion&) = delete;

    // Whether a question was put off in the scope.
    bool PutOff() const { return m_putOff; }

    static bool Active();
    // Whether the question about to show may (the innermost scope's check);
    // notes a question put off. True outside a scope.
    static bool MayShow();

private:
    std::function<bool()> m_mayAsk;
    UnaskedQuestion* m_outer;
    bool m_putOff = false;
};

// Shows the question as an application-modal window that takes only the
// keys pressed after it was shown. Its window is made for it alone: its
// owner's widgets stay as they are. It may be closed, or gone with its owner,
// when this returns: the events reported up to then have been handled.
void show_taking_new_keys(QDialog& question);

// When a question shown so reached the screen, on the clock its keys are
// compared on; none before that is known (or for another dialog).
std::optional<std::chrono::milliseconds> question_shown_at(const QDialog& question);

} // namespace qv
