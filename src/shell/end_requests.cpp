#include "shell/end_requests.h"

#include "shell/main_frame.h"
#include "shell/quillvane_app.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <csignal>

namespace {

// How often a signal's end looks again whether the dialogs in its way have closed.
constexpr int kRetryMs = 50;

// Closes the open menus and cancels the dialogs that wait for an answer, the
// innermost first. One that stays open (it asks a question of its own first)
// is left; the next try cancels that question.
void cancel_waiting_windows()
{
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

} // namespace

std::vector<int> CEndRequests::Signals()
{
    return {SIGTERM, SIGHUP, SIGINT};
}

CEndRequests::CEndRequests(CQuillvaneApp& app)
    : m_app(app), m_signals(Signals(), [this](int signal) { OnSignal(signal); })
{
    m_retry.setInterval(kRetryMs);
    QObject::connect(&m_retry, &QTimer::timeout, [this] { TryEnd(); });
#if QT_CONFIG(sessionmanager)
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_session = QObject::connect(gui, &QGuiApplication::commitDataRequest, [this](QSessionManager& manager) {
            if (CommitData([&manager] { return manager.allowsInteraction(); }))
                manager.release();
            else
                manager.cancel();
        });
    }
#endif
}

CEndRequests::~CEndRequests()
{
    QObject::disconnect(m_session);
}

void CEndRequests::StartUpFinished()
{
    m_startedUp = true;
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
    Exit();
}

bool CEndRequests::CommitData(const std::function<bool()>& allowsInteraction)
{
    if (!m_startedUp || m_exiting || m_ended)
        return true;
    CMainFrame* frame = m_app.GetMainFrame();
    if (frame == nullptr || frame->IsAskingToClose() || !frame->isVisible())
        return true;
    // Written first: whatever the session does next, they are kept.
    m_app.SaveSettings();
    if (!allowsInteraction())
        return true;
    // The session waits for the answers: they are asked here and now, over
    // the loops of the dialogs cancelled on the way. The windows close as a
    // signal closes them, once those dialogs have returned: the code that
    // opened them may still read the pages (the channel picker's caller reads
    // the page's symbols).
    m_retry.stop();
    m_waiting = false;
    cancel_waiting_windows();
    if (!frame->AskToClosePages())
        return false;
    m_waiting = true;
    TryEnd();
    return true;
}

bool CEndRequests::Exit()
{
    CMainFrame* frame = m_app.GetMainFrame();
    if (frame == nullptr)
        return true;
    m_exiting = true;
    // As File > Exit: every modified page is asked about; when all answered,
    // the program's event loop ends and the exit writes the settings.
    const bool closed = frame->close();
    m_exiting = false;
    m_ended = closed;
    return closed;
}
