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
// - a question that comes unasked (ask_unasked below: the reload offer) is
//   not answered by a key pressed less than reaction_time() after it
//   reached the screen either: nobody reacts to a window they did not ask
//   for that fast, so the key was aimed at the window the user was typing
//   into (the page's canvas, an open menu). While assistive technology
//   listens the time is longer: a screen reader begins to speak the
//   question only some hundred milliseconds after it shows. Both times are
//   the window system's, on the clock of its input: on X11 the key's own
//   time stamp and the server's time once the question's window is mapped
//   and exposed (a property change on it, whose notice carries the time),
//   so neither a busy program nor a late map lets a key typed too soon
//   through. Until the time of the map is known every key is too soon. A
//   key delivered again by assistive technology is a key like any other: it
//   carries the time of the press, or else is dated by the window system's
//   press of that key; with neither it is too soon. Elsewhere (Wayland,
//   offscreen) the question's first expose is timed on the clock of the
//   record of key presses, and the key by its own time carried over to that
//   clock (key_presses.h);
// - nor is a question that comes unasked answered by a plain letter, which
//   is typing meant for another window: only Alt with a button's access key,
//   Enter or Space on the button with the focus, and Escape (the cautious
//   answer) answer it. A question that the user's own command brings (the
//   save question of Ctrl+W) takes the keys typed after its show, letters
//   too, so typing ahead answers it;
// - on X11, a mouse press on another window of the program as a question
//   that comes unasked is about to show or is open (a click into a property
//   dialog that it blocks, which Qt would drop) aims the user's input at
//   that window: the question is put off (closed with the cautious answer,
//   to be asked again later), the window gets the keys, and the keys typed
//   after the press land in it in their order, none lost;
// - after that a key press answers it as usual, except a repeat of a key
//   held down since before: a repeat counts only when the question took the
//   key's own press.
// A key that does not answer the question is dropped; so is its offer to the
// shortcuts, which would otherwise press a button by its access key.
//
// A question that comes unasked gives way to every other question: it is
// only an offer, and the user may be asked it again. Whatever the events
// handled while it is about to show or open bring up (the session's save
// question, the end's question after a signal, a message that tells of a
// failure, a dialog) shows as it would without it: the unasked question is
// put off (closed with the cautious answer if it is open, to be asked again
// later). Nor does a question that the program closes itself (the end
// cancels the dialogs in its way) count as answered: it is put off too. An
// answer the user gave stands, whatever comes after it.
//
// "Reported until then" is exact on X11: a message the program sends to a
// window of its own through the X server comes back behind every event the
// server reported before it, and the wait ends when it has been handled.
// Elsewhere the events already queued are handled once.

#include "foundation/widgets/assistive_listening.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDialog;

namespace qv {

class AimWatch;
class OtherQuestionWatch;
class QuestionTurn;

// The least time between a question's reaching the screen and a key press
// that answers it; the least while assistive technology listens.
inline constexpr std::chrono::milliseconds kReactionTime{300};
inline constexpr std::chrono::milliseconds kHeardReactionTime{1000};

// The least time now: kHeardReactionTime while assistive technology listens.
std::chrono::milliseconds reaction_time();

// Handles the input the window system has reported up to now, where it was
// aimed (timers wait).
void handle_reported_input();

// Marks the question shown while one lives as come unasked (see above): the
// first question that comes in the scope, as the questions it gives way to
// come later. It is opened only by ask_unasked, and ends before the answer
// reaches the caller: whatever acts on the answer (the reload after Yes, a
// message that raises) runs after it, as after any answer.
class UnaskedQuestion {
public:
    ~UnaskedQuestion();
    UnaskedQuestion(const UnaskedQuestion&) = delete;
    UnaskedQuestion& operator=(const UnaskedQuestion&) = delete;

private:
    explicit UnaskedQuestion(std::function<bool()> mayAsk);
    friend bool asked_unasked(const std::function<bool()>& mayAsk, const std::function<void()>& ask);
    friend void put_off_unasked_questions();
    friend void show_taking_new_keys(QDialog& question, QuestionTurn& turn);
    friend class QuestionTurn;
    friend class AimWatch;
    friend class OtherQuestionWatch;

    // Whether the question still waits for the user: neither answered nor put off.
    bool Waits() const { return !m_answered && !m_putOff; }
    // Its question is about to show.
    void Asking(QDialog& question);
    // Puts the question off, closing it if it is open, unless the user has
    // answered it.
    void PutOff();
    // Another question comes: puts this one off, and hands the keys held for
    // a window aimed at to it now.
    void GiveWay();

    std::function<bool()> m_mayAsk;
    UnaskedQuestion* m_outer;
    // Its question has come (the first in the scope); the question, once shown.
    bool m_claimed = false;
    QPointer<QDialog> m_question;
    // Put off (by the program), or answered (closed otherwise: by the user).
    bool m_putOff = false;
    bool m_answered = false;
    std::unique_ptr<AimWatch> m_aim;
    std::unique_ptr<OtherQuestionWatch> m_others;
};

// Runs ask, which shows a question, as one that comes unasked: it shows only
// if mayAsk still holds once the input reported until then has been handled
// (where the keys typed meanwhile may have opened a menu or another window),
// and a press on another window, another question or its close by the
// program puts it off. So does an UnaskedQuestionsWait. False when it was put
// off (its answer the cautious one; ask again later).
bool asked_unasked(const std::function<bool()>& mayAsk, const std::function<void()>& ask);

// The answer of the question ask shows, asked unasked; none when it was put off.
template <class Ask>
auto ask_unasked(const std::function<bool()>& mayAsk, Ask&& ask) -> std::optional<decltype(ask())>
{
    std::optional<decltype(ask())> answer;
    if (!asked_unasked(mayAsk, [&] { answer = ask(); }))
        return std::nullopt;
    return answer;
}

// Puts off every question that comes unasked and still waits for its answer,
// closing the open one: the program closes the windows in its way (its end),
// which is not the user's answer. An answer the user gave stands.
void put_off_unasked_questions();

// While one lives, a question that would come unasked is put off at once:
// the program is about to ask questions of its own (the session's save waits
// for the session to let it ask), which the user would otherwise find held
// up behind it.
class UnaskedQuestionsWait {
public:
    UnaskedQuestionsWait();
    ~UnaskedQuestionsWait();
    UnaskedQuestionsWait(const UnaskedQuestionsWait&) = delete;
    UnaskedQuestionsWait& operator=(const UnaskedQuestionsWait&) = delete;
};

// Held by every question from before it shows (before the input reported
// until then is handled) until it has closed. In an UnaskedQuestion scope the
// first is the scope's question; any other is one the events brought up
// meanwhile, shown as a question asked.
class QuestionTurn {
public:
    QuestionTurn();
    QuestionTurn(const QuestionTurn&) = delete;
    QuestionTurn& operator=(const QuestionTurn&) = delete;

    // Whether it is a question that comes unasked.
    bool Unasked() const { return m_scope != nullptr; }
    // Whether it may show now: a question asked may. One that comes unasked
    // may unless it was put off meanwhile or its scope's check fails now
    // (then it is put off).
    bool MayShow();
    // Whether it came unasked and was put off by a press on another window,
    // which now has the keys.
    bool AimedElsewhere() const;

private:
    friend void show_taking_new_keys(QDialog& question, QuestionTurn& turn);

    UnaskedQuestion* m_scope = nullptr;
};

// Shows the question as an application-modal window that takes only the
// keys pressed after it was shown. Its window is made for it alone: its
// owner's widgets stay as they are. It may be closed, or gone with its owner,
// when this returns: the events reported up to then have been handled.
void show_taking_new_keys(QDialog& question, QuestionTurn& turn);

// When a question shown so reached the screen, on the clock its keys are
// compared on; none before that is known (or for another dialog).
std::optional<std::chrono::milliseconds> question_shown_at(const QDialog& question);

} // namespace qv
