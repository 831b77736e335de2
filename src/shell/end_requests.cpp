#include "shell/end_requests.h"

#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "shell/quillvane_app.h"
#include "shell/quillvane_doc.h"
#include "shell/recovery.h"
#include "shell/session_connection.h"
#include "shell/session_state_window.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/debug_assert.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/question_keys.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QThread>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <csignal>
#include <optional>

namespace {

// How often an end looks again whether the dialogs in its way have closed.
constexpr int kRetryMs = 50;

// Closes the open menus and cancels the dialogs that wait for an answer, the
// innermost first. One that stays open (it asks a question of its own first)
// is left; the next try cancels that question. A question that came unasked
// is put off, not answered: should the end be cancelled, it is asked again.
void cancel_waiting_windows()
{
    qv::put_off_unasked_questions();
    QWidget* closed = nullptr;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (popup == closed)
            break;
        closed = popup;
        popup->close();
    }
    closed = nullptr;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == closed)
            break;
        closed = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

// Hands the Quit that the session's end sends to the application to a
// callback, which tells whether it took it; the rest goes its way.
class QuitWatch : public QObject {
public:
    explicit QuitWatch(std::function<bool()> onQuit) : m_onQuit(std::move(onQuit))
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::Quit && watched == QCoreApplication::instance() && m_onQuit();
    }

private:
    std::function<bool()> m_onQuit;
};

} // namespace

std::vector<int> CEndRequests::Signals()
{
    return {SIGTERM, SIGHUP, SIGINT};
}

CEndRequests::CEndRequests(CQuillvaneApp& app)
    : m_app(app), m_signals(Signals(), [this](int signal) { OnSignal(signal); }),
      m_quitWatch(std::make_unique<QuitWatch>([this] { return OnSessionEnd(); }))
{
    m_retry.setInterval(kRetryMs);
    QObject::connect(&m_retry, &QTimer::timeout, [this] { TryEnd(); });
#if QT_CONFIG(sessionmanager)
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Taken before any save of this run changes the session's key.
        if (gui->isSessionRestored())
            m_restartedFrom = qv::session_record_name(gui->sessionId(), gui->sessionKey());
        m_recordName = m_restartedFrom;
        // Qt answers the session once both have returned: success unless
        // one cancelled (the honest answer when the work was not kept), which
        // also cancels a shutdown where the session allows questions.
        // While the session's save waits to ask (its turn may take a while),
        // no question that comes unasked holds its questions up.
        m_session = QObject::connect(gui, &QGuiApplication::commitDataRequest, [this](QSessionManager& manager) {
            const qv::UnaskedQuestionsWait ownQuestionsFirst;
            m_committedKey = manager.sessionKey();
            const bool answered = CommitData([&manager] { return manager.allowsInteraction(); });
            // Recorded also when cancelled: the session keeps the command.
            m_committedAnswer = RecordState(manager) && answered;
            if (m_committedAnswer)
                manager.release();
            Answer(manager, m_committedAnswer);
        });
        m_sessionState = QObject::connect(gui, &QGuiApplication::saveStateRequest, [this](QSessionManager& manager) {
            const qv::UnaskedQuestionsWait ownQuestionsFirst;
            Answer(manager, SaveState(manager));
        });
    }
#endif
}

CEndRequests::~CEndRequests()
{
    QObject::disconnect(m_session);
    QObject::disconnect(m_sessionState);
}

void CEndRequests::StartUpFinished()
{
    m_startedUp = true;
    // What the start brought (the pages, the copies taken over from the run
    // the session ended) goes into the record the session restarts it with.
    if (!m_recordName.empty())
        WriteRecord(m_recordName);
    if (m_waiting)
        m_retry.start();
}

bool CEndRequests::EndUnderWay() const
{
    if (m_waiting || m_exiting || m_ended)
        return true;
    if (!m_startedUp)
        return false;
    // The user's own Exit asks its questions, or has closed the main window.
    const CMainFrame* frame = m_app.GetMainFrame();
    return frame == nullptr || frame->IsAskingToClose() || !frame->isVisible();
}

void CEndRequests::OnSignal(int)
{
    ++m_signalsHandled;
    if (m_sessionAsking)
        m_signalWhileSessionAsked = true;
    if (EndUnderWay())
        return;
    m_waiting = true;
    TryEnd();
}

void CEndRequests::TryEnd()
{
    if (!m_waiting)
        return;
    // Running while a dialog is cancelled: a question that the dialog asks
    // as it closes is cancelled by the next try.
    m_retry.start();
    cancel_waiting_windows();
    if (!m_startedUp || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr
        || QThread::currentThread()->loopLevel() > m_loopLevel)
        return;
    m_retry.stop();
    m_waiting = false;
    if (!m_unasked) {
        Exit();
    } else if (CMainFrame* frame = m_app.GetMainFrame()) {
        m_ended = true;
        frame->CloseUnasked();
    }
}

bool CEndRequests::CommitData(const std::function<bool()>& allowsInteraction)
{
    // Nothing is open yet, or the program ends without a question already.
    if (!m_startedUp || m_ended || m_unasked)
        return true;
    CMainFrame* frame = m_app.GetMainFrame();
    if (frame == nullptr || !frame->isVisible())
        return true;
    // Written first: whatever the session does next, they are kept.
    m_app.SaveSettings();
    m_dropped.clear();
    m_editDropped = false;
    // Without questions the work is kept in the recovery copies; the answer
    // says whether they were written.
    if (!allowsInteraction())
        return KeepWork();
    // The session waits for the answers: they are asked here and now, in
    // place of the open questions of an end under way (cancelled with the
    // dialogs in its way; the program ends once they have returned).
    const bool endUnderWay = m_waiting || m_exiting || frame->IsAskingToClose();
    if (endUnderWay) {
        m_retry.stop();
        m_waiting = false;
        cancel_waiting_windows();
    }
    m_signalWhileSessionAsked = false;
    m_sessionAsking = true;
    const bool answered = frame->AskToEnd();
    m_sessionAsking = false;
    // A page still modified was answered No: its changes go with the
    // session's end, as an edit of the property dialog answered No does.
    if (answered) {
        m_editDropped = CDiagramPropertyDlg::IsShownDialogValid() && CDiagramPropertyDlg::GetShownDialog()->HasUnaskedEdits();
        for (CChildFrame* child : frame->GetChildren()) {
            CQuillvaneDoc* document = child->GetDocument();
            if (document->IsModified())
                m_dropped.push_back({document, document->GetPage()->GetChangeCount()});
        }
    }
    // Until the session's next message tells whether the No's stand, the
    // pages still changed are kept as at a save without questions (the
    // session is told of a failure by the questions' answer only).
    if (!KeepWork())
        qv::trace_message("Not every recovery copy could be written at the session's save.");
    if (answered && (endUnderWay || m_signalWhileSessionAsked)) {
        m_unasked = true;
        m_waiting = true;
        TryEnd();
    }
    return answered;
}

bool CEndRequests::OnSessionEnd()
{
    if (m_ended)
        return false;
    if (m_startedUp) {
        const CMainFrame* frame = m_app.GetMainFrame();
        if (frame == nullptr || !frame->isVisible())
            return false;
    }
    // What the session allowed to be asked has been asked when it asked
    // whether it may end; the rest is kept for the next start. A No given
    // at a save that this end does not answer (a checkpoint, a shutdown
    // cancelled since) kept the file only.
    if (!EndAnswersTheSave()) {
        m_dropped.clear();
        m_editDropped = false;
    }
    KeepWorkAtTheEnd();
    m_unasked = true;
    m_waiting = true;
    TryEnd();
    return true;
}

bool CEndRequests::SaveState(QSessionManager& manager)
{
    // A save of type Local comes without the commit step: it asks, or keeps
    // the work, here.
    const bool committed = !m_committedKey.isEmpty() && m_committedKey == manager.sessionKey();
    m_committedKey.clear();
    // Asked and recorded at the commit step of this save.
    if (committed)
        return m_committedAnswer;
    const bool answered = CommitData([&manager] { return manager.allowsInteraction(); });
    return RecordState(manager) && answered;
}

void CEndRequests::Answer(QSessionManager& manager, bool success)
{
    m_savedAt = qv::session_messages();
    manager.setRestartCommand(qv::session_restart_command(m_recordName));
    manager.setDiscardCommand(qv::session_discard_command(m_recordName));
    if (!success)
        manager.cancel();
}

bool CEndRequests::RecordState(QSessionManager& manager)
{
    if (m_ended)
        return true;
    const std::string name = qv::session_record_name(manager.sessionId(), manager.sessionKey());
    if (!WriteRecord(name))
        return false;
    m_recordName = name;
    return true;
}

bool CEndRequests::WriteRecord(const std::string& name)
{
    std::optional<qv::SessionState> state;
    std::string error;
    // While the program starts, what the start is to bring: the record it
    // restarts from (its pages may not be open yet).
    if (!m_startedUp && !m_restartedFrom.empty())
        state = qv::read_session_state(m_restartedFrom, error);
    if (!state)
        state = qv::take_session_state(m_app);
    if (qv::write_session_state(name, *state, error))
        return true;
    qv::trace_message(("The session's record cannot be written: " + error).c_str());
    return false;
}

bool CEndRequests::KeepWork()
{
    return m_app.GetRecovery().WriteAllNow();
}

void CEndRequests::KeepWorkAtTheEnd()
{
    if (!m_startedUp || m_app.GetMainFrame() == nullptr)
        return;
    // An edit not yet applied in the property dialog goes into its page as an
    // undoable step, so the copy holds it; nothing is asked (a page that
    // refuses a value keeps the edit in the dialog, and it goes with it).
    qv::handle_reported_input();
    if (!m_editDropped && CDiagramPropertyDlg::IsShownDialogValid() &&
        CDiagramPropertyDlg::GetShownDialog()->HasUnaskedEdits()) {
        qv::SilentUserMessages silent;
        const qv::ScopedUserMessages quiet(silent);
        if (!CDiagramPropertyDlg::GetShownDialog()->OnApply())
            qv::trace_message("The property dialog's edit was refused; it goes with the session's end.");
    }
    // The changes the user dropped are not kept: the page counts as
    // unchanged, so its copy goes (it ends as it is).
    for (CChildFrame* child : m_app.GetMainFrame()->GetChildren())
        if (IsDropped(*child->GetDocument()))
            child->GetDocument()->GetPage()->SetModified(false);
    if (!KeepWork())
        qv::trace_message("Not every recovery copy could be written at the session's end.");
    m_app.GetRecovery().KeepCopiesAtEnd();
    if (!m_recordName.empty())
        WriteRecord(m_recordName);
}

bool CEndRequests::IsDropped(CQuillvaneDoc& document) const
{
    for (const Dropped& dropped : m_dropped)
        if (dropped.document == &document)
            return document.GetPage()->GetChangeCount() == dropped.changes;
    return false;
}

bool CEndRequests::EndAnswersTheSave() const
{
    // The message that ends the session is being handled: counted already.
    return qv::session_messages() == m_savedAt + 1;
}

bool CEndRequests::Exit()
{
    CMainFrame* frame = m_app.GetMainFrame();
    if (frame == nullptr)
        return true;
    m_exiting = true;
    // As File > Exit: the questions of the end; when all are answered, the
    // program's event loop ends and the exit writes the settings.
    const bool closed = frame->close();
    m_exiting = false;
    m_ended = m_ended || closed;
    return closed;
}
