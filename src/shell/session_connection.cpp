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

// The sockets of the open connections to session managers.
std::set<int>& session_sockets()
{
    static std::set<int> sockets;
    return sockets;
}

std::uint64_t g_messages = 0;

// Counts each wake of a session connection's socket (one message each).
class MessageCount : public QObject {
public:
    explicit MessageCount(QCoreApplication& application) : QObject(&application)
    {
        application.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::SockAct)
            return false;
        if (auto* notifier = qobject_cast<QSocketNotifier*>(watched);
            notifier != nullptr && session_sockets().count(static_cast<int>(notifier->socket())) != 0)
            ++g_messages;
        return false;
    }
};

QPointer<MessageCount> g_count;

// Told by the ICE library of each connection that opens or closes (and, as
// it is added, of those open already).
void watch_connection(IceConn connection, IcePointer, Bool opening, IcePointer*)
{
    if (opening)
        session_sockets().insert(IceConnectionNumber(connection));
    else
        session_sockets().erase(IceConnectionNumber(connection));
}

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

void count_session_messages()
{
    static const bool watched = IceAddConnectionWatch(watch_connection, nullptr) != 0;
    if (!watched)
        qv::trace_message("The session manager's messages cannot be counted.");
    if (QCoreApplication* application = QCoreApplication::instance(); application != nullptr && g_count == nullptr)
        g_count = new MessageCount(*application);
}

bool counts_session_messages()
{
    return g_count != nullptr;
}

std::uint64_t session_messages()
{
    return g_messages;
}

} // namespace qv
