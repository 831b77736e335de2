#include "foundation/widgets/question_keys.h"

#include "foundation/widgets/key_presses.h"

#include <QAbstractNativeEventFilter>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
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

// The innermost UnaskedQuestion scope open.
UnaskedQuestion* g_unasked = nullptr;

constexpr const char* kGuardName = "qv_new_keys_only";
// The property whose change on the question's window tells the X server's
// time once it is on the screen.
constexpr const char* kShownAtom = "_QV_SHOWN";

// Whether a time on the window system's 32-bit clock of input (which wraps
// after 49 days) comes less than kReactionTime after another.
bool within_reaction(std::uint32_t at, std::uint32_t from)
{
    return static_cast<std::int32_t>(at - from) < static_cast<std::int32_t>(kReactionTime.count());
}

// Drops the key presses that reach the question until it is opened, those
// of the keyboard for kReactionTime after it reached the screen when it
// comes unasked, and the repeats of keys it did not see pressed. Watches the
// question's window, which every key from the window system passes first,
// and on X11 the server's own events, for their times. A key that is dropped
// is also kept from the shortcuts (Alt with a letter): its shortcut override
// is accepted, so that the press itself comes, and goes no further.
class NewKeysOnly : public QObject, public QAbstractNativeEventFilter {
public:
    explicit NewKeysOnly(QDialog& question) : QObject(&question), m_unasked(UnaskedQuestion::Active())
    {
        setObjectName(QLatin1String(kGuardName));
        m_window = question.windowHandle();
        if (m_window == nullptr)
            return;
        m_window->installEventFilter(this);
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_x11 = x11 != nullptr ? x11->connection() : nullptr;
        if (m_x11 != nullptr) {
            m_windowId = static_cast<xcb_window_t>(m_window->winId());
            m_shownAtom = intern(m_x11, ask_atom(m_x11, kShownAtom));
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        if (m_window->isExposed())
            Shown();
    }
    void Open() { m_open = true; }

    std::optional<std::chrono::milliseconds> ShownAt() const
    {
        if (!m_shownAt)
            return std::nullopt;
        return std::chrono::milliseconds(*m_shownAt);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose && m_window->isExposed())
            Shown();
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
        if (m_open && !TooSoon(key) && (!IsRepeat(key, id) || m_down.count(id) != 0)) {
            if (type == QEvent::KeyPress)
                m_down.insert(id);
            return false;
        }
        event->accept();
        return true;
    }

    // The server's events, before Qt reads them: the time of the property
    // change that dates the question's map, and of each key press since the
    // question was made.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (!m_shownAt && m_shownAtom != XCB_ATOM_NONE && change->atom == m_shownAtom
                && change->window == m_windowId)
                m_shownAt = change->time;
            break;
        }
        case XCB_KEY_PRESS: {
            const auto* press = static_cast<const xcb_key_press_event_t*>(message);
            m_pressedAt[press->detail] = press->time;
            break;
        }
        default: break;
        }
        return false;
    }

private:
    // The question's window is on the screen: on X11 a change of a property
    // of its own asks the server for the time (its notice comes behind the
    // map's); elsewhere it is the time now on the record's clock.
    void Shown()
    {
        if (m_asked || m_shownAt)
            return;
        m_asked = true;
        if (m_x11 == nullptr || m_shownAtom == XCB_ATOM_NONE) {
            m_shownAt = static_cast<std::uint32_t>(key_clock_now().count());
            return;
        }
        xcb_change_property(m_x11, XCB_PROP_MODE_APPEND, m_windowId, m_shownAtom, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_x11);
    }

    // The key on the keyboard where the window system names it, else Qt's key.
    using Key = std::pair<quint32, int>;
    static Key IdOf(const QKeyEvent& key)
    {
        return key.nativeScanCode() != 0 ? Key(key.nativeScanCode(), 0) : Key(0, key.key());
    }

    // A repeat of a held key: so marked, or, from the X server, a press at
    // the very time of the key's release (the server repeats a key as a
    // release and a press at once, and Qt marks the pair only when it has
    // read both when it handles the release). Keys delivered again without
    // their times say nothing so.
    bool IsRepeat(const QKeyEvent& key, const Key& id) const
    {
        return key.isAutoRepeat()
               || (key.nativeScanCode() != 0 && key.timestamp() != 0
                   && m_lastRelease == std::make_pair(id, key.timestamp()));
    }

    // When the key was pressed, on the clock of ShownAt: on X11 its own time
    // stamp or, delivered again without one, the time of the server's last
    // press of that key; none when the server reported no such press since
    // the question was made. Elsewhere its time carried over to the record's
    // clock (key_presses.h).
    std::optional<std::uint32_t> PressedAt(const QKeyEvent& key) const
    {
        if (m_x11 == nullptr)
            return static_cast<std::uint32_t>(pressed_at(key).count());
        if (key.timestamp() != 0)
            return static_cast<std::uint32_t>(key.timestamp());
        const auto press = m_pressedAt.find(key.nativeScanCode());
        if (press == m_pressedAt.end())
            return std::nullopt;
        return press->second;
    }

    // A press of the keyboard (not one a program makes) that came before
    // the user could have seen the question: before its window reached the
    // screen or less than kReactionTime after.
    bool TooSoon(const QKeyEvent& key) const
    {
        if (!m_unasked || !pressed_on_keyboard(key))
            return false;
        const std::optional<std::uint32_t> pressed = PressedAt(key);
        return !m_shownAt || !pressed || within_reaction(*pressed, *m_shownAt);
    }

    const bool m_unasked;
    QWindow* m_window = nullptr;
    xcb_connection_t* m_x11 = nullptr;
    xcb_window_t m_windowId = 0;
    xcb_atom_t m_shownAtom = XCB_ATOM_NONE;
    bool m_open = false;
    bool m_asked = false;
    std::optional<std::uint32_t> m_shownAt;
    std::map<quint32, std::uint32_t> m_pressedAt;
    std::set<Key> m_down;
    std::pair<Key, quint64> m_lastRelease;
};

NewKeysOnly* guard_of(const QDialog& question)
{
    return dynamic_cast<NewKeysOnly*>(
        question.findChild<QObject*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly));
}

} // namespace

UnaskedQuestion::UnaskedQuestion(std::function<bool()> mayAsk) : m_mayAsk(std::move(mayAsk)), m_outer(g_unasked)
{
    g_unasked = this;
}

UnaskedQuestion::~UnaskedQuestion()
{
    g_unasked = m_outer;
}

bool UnaskedQuestion::Active()
{
    return g_unasked != nullptr;
}

bool UnaskedQuestion::MayShow()
{
    if (g_unasked == nullptr || !g_unasked->m_mayAsk || g_unasked->m_mayAsk())
        return true;
    g_unasked->m_putOff = true;
    return false;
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

std::optional<std::chrono::milliseconds> question_shown_at(const QDialog& question)
{
    const NewKeysOnly* guard = guard_of(question);
    return guard != nullptr ? guard->ShownAt() : std::nullopt;
}

} // namespace qv
