#pragma once
// Requests from outside to end the program take the way of File > Exit: each
// modified page is asked about, the settings and Recent pages are written,
// and the program ends when the answers allow it (Cancel keeps it running).
// The requests:
// - SIGTERM (a logout, "kill"), SIGHUP (its terminal closed), SIGINT (Ctrl+C
//   in its terminal), handled on the main thread from the event loop;
// - the desktop session's end (the session manager's request to commit the
//   data): asked where the session allows questions, and the session's end
//   is cancelled when the user cancels. Where it allows none, the settings and
//   Recent pages are written and the pages are left as they are.
//
// The dialogs that wait for an answer when a request comes (the About box, a
// file dialog, the variables manager, a question) are cancelled first, the
// innermost first, and open menus are closed; a signal's questions come once
// those have closed, from the main event loop. The session's questions come
// at once, since the session waits for them, but there too the windows close
// only once the cancelled dialogs have returned. A request that comes while
// the exit questions are open adds nothing to them. A signal during the
// start-up is acted on once the main window is shown.

#include "foundation/qt/signal_events.h"

#include <QMetaObject>
#include <QTimer>

#include <functional>
#include <vector>

class CQuillvaneApp;

class CEndRequests {
public:
    // SIGTERM, SIGHUP and SIGINT.
    static std::vector<int> Signals();

    // Watches the signals from now on (a request waits for StartUpFinished).
    explicit CEndRequests(CQuillvaneApp& app);
    ~CEndRequests();

    CEndRequests(const CEndRequests&) = delete;
    CEndRequests& operator=(const CEndRequests&) = delete;

    // The main window is shown: a request that came before is acted on now.
    void StartUpFinished();
    // The level of the event loop that runs the program (questions are asked
    // from it, not from the loop of a dialog that is closing).
    void SetEventLoopLevel(int level) { m_loopLevel = level; }

    // A signal came: asks to end the program.
    void OnSignal(int signal);
    // The session ends: false when it is to be cancelled. allowsInteraction
    // asks the session whether questions may be shown (it may wait for its turn).
    bool CommitData(const std::function<bool()>& allowsInteraction);

    // How many signals have been handled (signals arriving together count once).
    int SignalsHandled() const { return m_signalsHandled; }

private:
    // Whether the program's end has been asked for and is not over (the
    // questions are open, or it waits for dialogs to close), or has come.
    bool EndUnderWay() const;
    // Cancels the dialogs and menus in the way, then runs Exit once the
    // program's own event loop runs again; until then it tries again shortly.
    void TryEnd();
    // File > Exit; false when an answer kept the program running.
    bool Exit();

    CQuillvaneApp& m_app;
    qv::SignalEvents m_signals;
    QMetaObject::Connection m_session;
    QTimer m_retry;
    int m_loopLevel = 0;
    int m_signalsHandled = 0;
    bool m_startedUp = false;
    // A signal's end waits for the dialogs in its way to close.
    bool m_waiting = false;
    // Exit runs (its questions are open), or has closed the main window.
    bool m_exiting = false;
    bool m_ended = false;
};
