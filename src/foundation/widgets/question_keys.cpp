#include "foundation/widgets/question_keys.h"

#include "foundation/widgets/key_presses.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

namespace qv {
namespace {

// Input is handled, and nothing that a timer would start (another question).
constexpr QEventLoop::ProcessEventsFlags kInputOnly = QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers;

// A window of the program's own, never shown, that notes when the message
// sent to it has come back. A tool tip is never blocked by a modal window, so
// the message reaches it while a question (the one being shown, or one that
// the handled input opened) is open.
class Fence : public QWindow {
public:
    Fence() { setFlags(Qt::ToolTip); }

    bool passed = false;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return QWindow::event(event);
        passed = true;
        return true;
    }
};

xcb_atom_t intern(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_intern_atom_cookie_t ask_atom(xcb_connection_t* connection, const char* name)
{
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

// Sends the window the window manager's close message through the X server:
// Qt hands it to the window as a close event, in order with the rest of the
// server's events. False when it could not be sent.
bool send_close_message(xcb_connection_t* connection, const QWindow& window)
{
    const xcb_intern_atom_cookie_t protocolsCookie = ask_atom(connection, "WM_PROTOCOLS");
    const xcb_intern_atom_cookie_t deleteCookie = ask_atom(connection, "WM_DELETE_WINDOW");
    const xcb_atom_t protocols = intern(connection, protocolsCookie);
    const xcb_atom_t deleteWindow = intern(connection, deleteCookie);
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE)
        return false;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = protocols;
    message.data.data32[0] = deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // No event mask: the message goes to the client that made the window.
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

// How many UnaskedQuestion scopes are open.
int g_unasked = 0;

// Drops the key presses that reach the question until it is opened, those
// of the keyboard for kReactionTime after that when it comes unasked, and
// the repeats of keys it
// did not see pressed. Watches the question's window, which every key from
// the window system passes first. A key that is dropped is also kept from
// the shortcuts (Alt with a letter): its shortcut override is accepted, so
// that the press itself comes, and goes no further.
class NewKeysOnly : public QObject {
public:
    explicit NewKeysOnly(QDialog& question) : QObject(&question), m_unasked(UnaskedQuestion::Active())
    {
        if (QWindow* window = question.windowHandle())
            window->installEventFilter(this);
    }

    void Open()
    {
        m_open = true;
        m_opened = key_clock_now();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const Key id = IdOf(key);
        if (type == QEvent::KeyRelease) {
            if (!key.isAutoRepeat())
                m_down.erase(id);
            m_lastRelease = {id, key.timestamp()};
            return false;
        }
        if (m_open && !TooSoon(*event) && (!IsRepeat(key, id) || m_down.count(id) != 0)) {
            if (type == QEvent::KeyPress)
                m_down.insert(id);
            return false;
        }
        event->accept();
        return true;
    }

private:
    // The key on the keyboard where the window system names it, else Qt's key.
    using Key = std::pair<quint32, int>;
    static Key IdOf(const QKeyEvent& key)
    {
        return key.nativeScanCode() != 0 ? Key(key.nativeScanCode(), 0) : Key(0, key.key());
    }

    // A repeat of a held key: so marked, or, from the X server, a press at
    // the very time of the key's release (the server repeats a key as a
    // release and a press at once, and Qt marks the pair only when it has
    // read both when it handles the release).
    bool IsRepeat(const QKeyEvent& key, const Key& id) const
    {
        return key.isAutoRepeat()
               || (key.nativeScanCode() != 0 && m_lastRelease == std::make_pair(id, key.timestamp()));
    }

    // A press of the keyboard (not one a program makes) that came before
    // the user could have seen the question.
    bool TooSoon(const QEvent& event) const
    {
        return m_unasked && pressed_on_keyboard(event) && key_clock_now() - m_opened < kReactionTime;
    }

    const bool m_unasked;
    bool m_open = false;
    std::chrono::milliseconds m_opened{};
    std::set<Key> m_down;
    std::pair<Key, quint64> m_lastRelease;
};

} // namespace

UnaskedQuestion::UnaskedQuestion()
{
    ++g_unasked;
}

UnaskedQuestion::~UnaskedQuestion()
{
    --g_unasked;
}

bool UnaskedQuestion::Active()
{
    return g_unasked > 0;
}

void handle_reported_input()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    Fence fence;
    if (connection != nullptr)
        fence.create();
    if (connection == nullptr || !send_close_message(connection, fence)) {
        QCoreApplication::processEvents(kInputOnly);
        return;
    }
    // The server passes the message on at once (should the connection
    // break, Qt ends the program).
    while (!fence.passed)
        QCoreApplication::processEvents(kInputOnly | QEventLoop::WaitForMoreEvents);
}

void show_taking_new_keys(QDialog& question)
{
    question.setWindowModality(Qt::ApplicationModal);
    // Its window is made as it shows, for it alone (asking for its id first
    // would make it a native widget, and with it every widget of its owner),
    // and is watched from then on: no event is handled in between.
    question.show();
    const QPointer<NewKeysOnly> keys = new NewKeysOnly(question);
    handle_reported_input();
    if (NewKeysOnly* opened = keys.data())
        opened->Open();
}

} // namespace qv
