#pragma once
// Requests from outside to end the program:
// - SIGTERM (a logout, "kill"), SIGHUP (its terminal closed) and SIGINT
//   (Ctrl+C in its terminal), handled on the main thread from the event
//   loop, take the way of File > Exit: the questions of the end are asked
//   (the edits not yet applied in the shown property dialog, each modified
//   page), and the program ends when the answers allow it, its settings and
//   Recent pages written; a Cancel keeps it running;
// - the desktop session's end comes in two steps. When the session asks
//   the program to save (its commitDataRequest and saveStateRequest, for
//   every save type), the settings and Recent pages are written and, where
//   the session allows questions, the questions of the end are asked there
//   and then (a page answered Yes is saved); a Cancel cancels the session's
//   end. Where it allows none, the work is kept instead: the recovery copy of
//   every changed page is written. Then the program's state goes into the
//   session's record under the name that the session restarts it with
//   (session_state.h), and the program answers success only when all of that
//   was written; otherwise it tells the session that the save failed (Qt
//   answers the save with failure once a handler cancelled, and cancels a
//   shutdown where the session allows error questions). The program runs on
//   with its windows. When the session then really ends (Qt's Quit to the
//   application, also without a save before it, as "Shutdown Immediately"),
//   an edit not yet applied in the shown property dialog is applied to its
//   page (an undoable step; not at a save, which may be a checkpoint the user
//   works on after), the copies are written and stay for the next start, and
//   the record of the last save is brought up to date; the pages whose
//   changes the user dropped with No since are not kept, nor an edit the user
//   declined then. The program then ends without a question; when something
//   else cancels the session's end, it keeps running.
//
// Before the program ends, the dialogs that wait for an answer (the About
// box, a file dialog, the variables manager, a question) are cancelled, the
// innermost first, and open menus are closed; it ends from its own event
// loop once those have returned, so no code that opened them reads a page
// that has gone. A signal while the questions of an end are open adds
// nothing to them. The session's questions take the place of those of an
// end under way (the user's Exit, a signal's); once they are answered, that
// end, or a signal that came while they were open, ends the program without
// asking again. A request during the start-up is acted on once the main
// window is shown.

#include "foundation/qt/signal_events.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQuillvaneApp;
class CQuillvaneDoc;
class QSessionManager;

class CEndRequests {
public:
    // SIGTERM, SIGHUP and SIGINT.
    static std::vector<int> Signals();

    // Watches the signals and the session from now on (a request waits for
    // StartUpFinished).
    explicit CEndRequests(CQuillvaneApp& app);
    ~CEndRequests();

    CEndRequests(const CEndRequests&) = delete;
    CEndRequests& operator=(const CEndRequests&) = delete;

    // The main window is shown: a request that came before is acted on now.
    void StartUpFinished();
    // The program was restarted by the session from the record of that name.
    void SetRecordName(const std::string& name) { m_recordName = name; }
    // The level of the event loop that runs the program (the program ends
    // from it, not from the loop of a dialog that is closing).
    void SetEventLoopLevel(int level) { m_loopLevel = level; }

    // A signal came: asks to end the program.
    void OnSignal(int signal);

    // How many signals have been handled (signals arriving together count once).
    int SignalsHandled() const { return m_signalsHandled; }

private:
    // Whether the program's end has been asked for and is not over (the
    // questions are open, or it waits for dialogs to close), or has come.
    bool EndUnderWay() const;
    // The session asks whether it may end: false when its end is to be
    // cancelled. allowsInteraction asks the session whether questions may be
    // shown (it may wait for its turn).
    bool CommitData(const std::function<bool()>& allowsInteraction);
    // The session asks the program to save its state: asks or keeps the work
    // as CommitData does when that step did not come with this request, then
    // records the state. False when the session is to hear that it failed
    // (or the user cancelled).
    bool SaveState(QSessionManager& manager);
    // Sets the commands that restart the program with the record of this
    // save and that discard the record (Qt's own restart command names the
    // program as it was started, which may be a path relative to a folder
    // the session does not start it in).
    static void SetCommands(QSessionManager& manager);
    // Records the program's state under the name of this save; false when
    // the record cannot be written.
    bool RecordState(QSessionManager& manager);
    // Writes the record of the program's state under m_recordName.
    bool WriteRecord();
    // Writes the recovery copy of every changed page; false when one cannot
    // be written.
    bool KeepWork();
    // The session ends: the work is kept for the next start, except the
    // pages the user answered No about since.
    void KeepWorkAtTheEnd();
    // The session ends; false when the program has ended already.
    bool OnSessionEnd();
    // Cancels the dialogs and menus in the way, then ends the program once
    // its own event loop runs again; until then it tries again shortly.
    void TryEnd();
    // File > Exit; false when an answer kept the program running.
    bool Exit();

    // A page as it stood when the user answered No to its save question.
    struct Dropped {
        const CQuillvaneDoc* document;
        std::uint64_t changes;
    };
    // The pages whose changes the user dropped with No in the session's
    // questions and that have not changed since.
    bool IsDropped(CQuillvaneDoc& document) const;

    CQuillvaneApp& m_app;
    qv::SignalEvents m_signals;
    QMetaObject::Connection m_session;
    QMetaObject::Connection m_sessionState;
    // The key of the save whose commit step ran (a save of type Local has none).
    QString m_committedKey;
    // The name of the session's record: of the last save, or the one the
    // program was restarted with; "" while the session knows none.
    std::string m_recordName;
    std::vector<Dropped> m_dropped;
    // The user answered No to applying the property dialog's edit then.
    bool m_editDropped = false;
    // Catches the Quit that the session's end sends to the application.
    std::unique_ptr<QObject> m_quitWatch;
    QTimer m_retry;
    int m_loopLevel = 0;
    int m_signalsHandled = 0;
    bool m_startedUp = false;
    // An end waits for the dialogs in its way to close.
    bool m_waiting = false;
    // The end that waits asks nothing: the session's end, or one whose
    // questions the session has asked.
    bool m_unasked = false;
    // The session's questions are open; a signal came while they were.
    bool m_sessionAsking = false;
    bool m_signalWhileSessionAsked = false;
    // Exit runs (its questions are open).
    bool m_exiting = false;
    // The main window has closed for the program's end.
    bool m_ended = false;
};
