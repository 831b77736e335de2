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
//   every save type, a checkpoint or the save before its end), the settings
//   and Recent pages are written and, where the session allows questions,
//   the questions of the end are asked there and then (a page answered Yes
//   is saved); a Cancel cancels the session's end. Where it allows none, the
//   work is kept instead. Either way the recovery copy of every page still
//   changed is written (a page answered No keeps its changes for now), and
//   the program's state goes into the session's record under the name of
//   this save (session_state.h), also when the save was cancelled or failed:
//   the restart command the program gives the session always names a record
//   that was written, the one of this save or, when that cannot be written,
//   the last one (none: the program alone). The program answers success only
//   when the answers allowed it and all of that was written; otherwise it
//   tells the session that the save failed (Qt answers the save with failure
//   once a handler cancelled, and cancels a shutdown where the session allows
//   error questions). The program runs on with its windows. When the session
//   then really ends (Qt's Quit to the application, also without a save
//   before it, as "Shutdown Immediately"), an edit not yet applied in the
//   shown property dialog is applied to its page (an undoable step; not at a
//   save, which may be a checkpoint the user works on after), the copies are
//   written and stay for the next start, and the record of the last save is
//   brought up to date.
//
//   What a No means depends on the save it was given in, which Qt does not
//   tell: at the save before the session's end it drops the page's changes,
//   at a checkpoint it only keeps the file as it is (the user works on). The
//   session tells them apart by what it sends next: after the save of its
//   end, the end itself (or "shutdown cancelled"), after a checkpoint "save
//   complete". So the pages answered No that have not changed since (and an
//   edit of the property dialog declined then) are dropped only at an end
//   that is the session's very next message after that save
//   (session_connection.h counts the messages); an end that comes later
//   (after "save complete", "shutdown cancelled", another save or any other
//   message) keeps them as any changed page, and so does the record of the
//   save itself, which names their copies until the end drops them. The
//   program then ends without a question; when something else cancels the
//   session's end, it keeps running.
//
// The session restarts the program with the record's name (-session NAME);
// a save that comes while the program starts records what the start brings
// (the record it restarts from, or what is open), and the start, once over,
// brings the record up to date.
//
// Before the program ends, the dialogs that wait for an answer (the About
// box, a file dialog, the variables manager, a question) are cancelled, the
// innermost first, and open menus are closed (a question that came unasked,
// the reload question, is put off, not answered: should the end be
// cancelled, it is asked again); it ends from its own event
// loop once those have returned, so no code that opened them reads a page
// that has gone. A signal while the questions of an end are open adds
// nothing to them. The session's questions take the place of those of an
// end under way (the user's Exit, a signal's); once they are answered, that
// end, or a signal that came while they were open, ends the program without
// asking again. A question that came unasked gives way to the session's
// questions and the end's (question_keys.h), and none comes while the
// session's save waits for its turn to ask. A request during the start-up is
// acted on once the main window is shown.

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
    // The name of the record the session restarted the program with; "" for
    // a start of its own.
    const std::string& RestartedFrom() const { return m_restartedFrom; }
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
    // The end of each step of a save: notes when it was answered, sets the
    // commands that restart the program with the last record written and
    // that discard it (Qt's own restart command names a record under the new
    // key whether or not one was written, and the program as it was started,
    // which may be a path relative to a folder the session does not start it
    // in), and tells the session of a failure.
    void Answer(QSessionManager& manager, bool success);
    // Records the program's state under the name of this save (the record
    // of the program's end stands once it has come); false when the record
    // cannot be written.
    bool RecordState(QSessionManager& manager);
    // Writes the record of the program's state under the name.
    bool WriteRecord(const std::string& name);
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
    // The session ends: whether it is its answer to the save of the No's.
    bool EndAnswersTheSave() const;

    CQuillvaneApp& m_app;
    qv::SignalEvents m_signals;
    QMetaObject::Connection m_session;
    QMetaObject::Connection m_sessionState;
    // The key of the save whose commit step ran (a save of type Local has
    // none), and its answer.
    QString m_committedKey;
    bool m_committedAnswer = true;
    // The record the session restarted the program with ("" for none).
    std::string m_restartedFrom;
    // The name of the session's record: of the last save whose record was
    // written, or the one the program was restarted with; "" while the
    // session knows none.
    std::string m_recordName;
    // How many of the session's messages had come when the last save was answered.
    std::uint64_t m_savedAt = 0;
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
