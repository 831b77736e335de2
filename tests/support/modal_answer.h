#pragma once
// Answers modal dialogs in tests once they are actually open: a timer looks
// for a shown modal dialog while the test waits inside the code that opens
// it (also one opened from inside another modal dialog), so nothing depends
// on when the event loop first gets round to a posted call.
//
// An answer is a scope object with a deadline, so a dialog never holds the
// program up until ctest ends it:
// - the expected dialog not open when the scope ends (the code returned
//   without opening it), or not within the deadline, fails the case;
// - a dialog that the action leaves open past the deadline fails the case and
//   is rejected;
// - a dialog that no live answer waits for fails the case, naming it and what
//   was expected, and is rejected.
//
//     qv_test::ModalAnswer<CFooDlg> answer([](CFooDlg& dialog) { dialog.accept(); });
//     editor.OnFoo();                       // opens CFooDlg and returns after it
//     EXPECT_EQ(answer.Seen(), 1);
//
// Several answers may live at once: each acts once on the first dialog of its
// type that opens after it was armed (so an answer armed inside the action on
// one dialog acts on a dialog opened above it); a dialog open when it was armed
// is not its own.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "support/wait_until.h"

namespace qv_test {

// The active modal window when it is shown, else null.
inline QWidget* open_modal_widget()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->isVisible() ? modal : nullptr;
}

namespace modal_answer_detail {

// A window as a failure message names it: its class and its title.
inline std::string describe(const QWidget* window)
{
    std::string text = window->metaObject()->className();
    if (!window->windowTitle().isEmpty())
        text += " \"" + window->windowTitle().toStdString() + "\"";
    return text;
}

// Closes a dialog as its Cancel button would.
inline void close_window(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// What ModalAnswer<Dialog> does, for any dialog type.
class Watch {
public:
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // How many dialogs the answer acted on since it was last armed (0 or 1).
    int Seen() const { return m_seen; }

    // A new round that expects no dialog: one that opens and no other
    // answer waits for fails the case and is rejected. The last round is
    // checked first.
    void ExpectNone(std::source_location where = std::source_location::current())
    {
        Finish();
        Start(Phase::Guarding, {}, where);
    }

protected:
    enum class Phase {
        Idle,     // not armed: looks at nothing
        Waiting,  // for its dialog
        Acting,   // the action runs
        Watching, // acted; the dialog is still open
        Guarding, // done (or failed, or expecting none): refuses dialogs nobody waits for
    };

    Watch(const QMetaObject& type, std::chrono::milliseconds deadline) : m_type(type), m_deadline(deadline)
    {
        live().push_back(this);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
    }
    ~Watch()
    {
        Finish();
        live().erase(std::find(live().begin(), live().end(), this));
    }

    void Arm(std::function<void(QWidget&)> act, std::source_location where)
    {
        Finish();
        Start(Phase::Waiting, std::move(act), where);
    }

private:
    static std::vector<Watch*>& live()
    {
        static std::vector<Watch*> watches;
        return watches;
    }
    // Rounds are numbered as they are armed.
    static unsigned& rounds()
    {
        static unsigned armed = 0;
        return armed;
    }

    std::string Expected() const { return m_type.className(); }

    void Fail(const std::string& message) const
    {
        ADD_FAILURE_AT(m_where.file_name(), static_cast<int>(m_where.line())) << message;
    }

    void Start(Phase phase, std::function<void(QWidget&)> act, std::source_location where)
    {
        m_phase = phase;
        m_round = ++rounds();
        m_act = std::move(act);
        m_where = where;
        m_seen = 0;
        m_dialog = nullptr;
        m_openBefore.clear();
        // The windows open now are not the ones this round answers.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isModal() && window->isVisible())
                m_openBefore.emplace_back(window);
        m_clock.start();
        m_timer.start();
    }

    // Checks the round that ends, and stops looking.
    void Finish()
    {
        m_timer.stop();
        if (m_phase == Phase::Waiting) {
            Fail("the expected dialog " + Expected() + " did not open");
        } else if (m_phase == Phase::Watching && IsOpen(m_dialog)) {
            Fail("the dialog " + describe(m_dialog) + " was still open when its answer ended; it is rejected");
            close_window(m_dialog);
        }
        m_phase = Phase::Idle;
    }

    static bool IsOpen(const QPointer<QWidget>& window) { return window != nullptr && window->isVisible(); }

    // Whether the window opened after the round began (one open then that has
    // closed since may open again as a new one).
    bool IsNew(const QWidget* window) const
    {
        return std::none_of(m_openBefore.begin(), m_openBefore.end(),
                            [window](const QPointer<QWidget>& before) { return before == window && IsOpen(before); });
    }

    bool Matches(QWidget* window) const { return m_type.cast(window) != nullptr; }

    bool Handles(const QWidget* window) const
    {
        return (m_phase == Phase::Acting || m_phase == Phase::Watching) && m_dialog == window;
    }

    // Whether the answer waits for a dialog like this newly opened window.
    bool WaitsFor(QWidget* window) const { return m_phase == Phase::Waiting && Matches(window) && IsNew(window); }

    // Whether a live answer acts on the window or waits for one of its type.
    static bool Claimed(QWidget* window)
    {
        return std::any_of(live().begin(), live().end(),
                           [window](const Watch* watch) { return watch->Handles(window) || watch->WaitsFor(window); });
    }

    // Whether the window is another answer's: one acts on it, or one armed
    // earlier waits for a dialog of its type (answers of one type take the
    // dialogs in the order they were armed).
    bool BelongsToAnother(QWidget* window) const
    {
        return std::any_of(live().begin(), live().end(), [this, window](const Watch* watch) {
            return watch != this &&
                   (watch->Handles(window) || (watch->m_round < m_round && watch->WaitsFor(window)));
        });
    }

    bool DeadlinePassed() const { return m_clock.elapsed() >= m_deadline.count(); }

    void Look()
    {
        QWidget* modal = open_modal_widget();
        const bool opened = modal != nullptr && IsNew(modal);
        switch (m_phase) {
        case Phase::Waiting:
            if (opened && Matches(modal) && !BelongsToAnother(modal)) {
                Act(modal);
            } else if (opened && !Claimed(modal)) {
                Fail("expected the dialog " + Expected() + ", but " + describe(modal) + " opened; it is rejected");
                m_phase = Phase::Guarding;
                close_window(modal);
            } else if (DeadlinePassed()) {
                std::string message = "the expected dialog " + Expected() + " did not open within " +
                                      std::to_string(m_deadline.count()) + " ms";
                if (opened) {
                    message += "; " + describe(modal) + " is open instead and is rejected";
                    close_window(modal);
                }
                Fail(message);
                m_phase = Phase::Guarding;
            }
            break;
        case Phase::Watching:
            if (!IsOpen(m_dialog)) {
                m_phase = Phase::Guarding;
            } else if (DeadlinePassed()) {
                Fail("the dialog " + describe(m_dialog) + " stayed open after its answer; it is rejected");
                m_phase = Phase::Guarding;
                close_window(m_dialog);
            } else {
                Guard(modal, opened);
            }
            break;
        case Phase::Guarding:
            Guard(modal, opened);
            break;
        case Phase::Idle:
        case Phase::Acting:
            break;
        }
    }

    void Guard(QWidget* modal, bool opened)
    {
        if (!opened || Claimed(modal))
            return;
        Fail("no answer waits for the dialog " + describe(modal) + "; it is rejected");
        close_window(modal);
    }

    void Act(QWidget* dialog)
    {
        m_timer.stop();
        m_phase = Phase::Acting;
        m_dialog = dialog;
        ++m_seen;
        m_act(*dialog);
        m_clock.start();
        m_phase = IsOpen(m_dialog) ? Phase::Watching : Phase::Guarding;
        m_timer.start();
    }

    const QMetaObject& m_type;
    std::chrono::milliseconds m_deadline;
    std::source_location m_where;
    Phase m_phase = Phase::Idle;
    unsigned m_round = 0;
    std::function<void(QWidget&)> m_act;
    std::vector<QPointer<QWidget>> m_openBefore;
    QPointer<QWidget> m_dialog;
    QElapsedTimer m_clock;
    QTimer m_timer;
    int m_seen = 0;
};

} // namespace modal_answer_detail

// Acts once on the first dialog of the type that opens while it lives (see
// above). Made without an action it waits for nothing until Arm is called.
template <class Dialog>
class ModalAnswer : public modal_answer_detail::Watch {
public:
    using Action = std::function<void(Dialog&)>;

    ModalAnswer() : Watch(Dialog::staticMetaObject, kWaitDeadline) {}
    // Armed at once; a deadline shorter than kWaitDeadline is for tests of this helper.
    explicit ModalAnswer(Action act, std::chrono::milliseconds deadline = kWaitDeadline,
                         std::source_location where = std::source_location::current())
        : Watch(Dialog::staticMetaObject, deadline)
    {
        Arm(std::move(act), where);
    }

    // A new round that waits for the next dialog of the type (the last round
    // is checked first).
    void Arm(Action act, std::source_location where = std::source_location::current())
    {
        Watch::Arm([act = std::move(act)](QWidget& dialog) { act(*qobject_cast<Dialog*>(&dialog)); }, where);
    }
};

} // namespace qv_test
