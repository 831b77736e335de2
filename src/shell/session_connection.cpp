#include "shell/session_connection.h"

#include "foundation/debug_assert.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>

#include <set>

// Last: the macros of its headers (Bool, Status, True, False) clash with Qt's
// names (a source that includes X11 headers is compiled alone).
#include <X11/ICE/ICElib.h>

namespace {

int g_breaks = 0;

// Turns off the socket notifier of a broken connection when it next reports
// its socket: the socket stays open, at its end, until the session library
// closes the connection as the program ends.
class BrokenSocketMute : public QObject {
public:
    explicit BrokenSocketMute(QCoreApplication& application) : QObject(&application)
    {
        application.installEventFilter(this);
    }

    void Add(int socket) { m_sockets.insert(socket); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::SockAct)
            return false;
        auto* notifier = qobject_cast<QSocketNotifier*>(watched);
        if (notifier == nullptr || m_sockets.count(static_cast<int>(notifier->socket())) == 0)
            return false;
        notifier->setEnabled(false);
        return true;
    }

private:
    std::set<int> m_sockets;
};

QPointer<BrokenSocketMute> g_mute;

// Called by the session library when a connection's socket fails (the
// manager has gone); it never uses the connection's socket again.
void on_broken_connection(IceConn connection)
{
    ++g_breaks;
    qv::trace_message("The connection to the session manager broke; the program runs on without a session.");
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    if (g_mute == nullptr)
        g_mute = new BrokenSocketMute(*application);
    g_mute->Add(IceConnectionNumber(connection));
}

} // namespace

namespace qv {

void install_session_break_handler()
{
    IceSetIOErrorHandler(on_broken_connection);
}

bool has_session_break_handler()
{
    // The library tells its handler only by replacing it.
    const IceIOErrorHandler installed = IceSetIOErrorHandler(nullptr);
    IceSetIOErrorHandler(installed);
    return installed == on_broken_connection;
}

int session_breaks()
{
    return g_breaks;
}

} // namespace qv
