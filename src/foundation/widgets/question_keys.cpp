#include "foundation/widgets/question_keys.h"

#include "foundation/widgets/assistive_listening.h"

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
#include <memory>
#include <set>
#include <utility>
#include <vector>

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
// How many UnaskedQuestionsWait live.
int g_waits = 0;

constexpr const char* kGuardName = "qv_new_keys_only";
// The property whose change on the question's window tells the X server's
// time once it is on the screen.
constexpr const char* kShownAtom = "_QV_SHOWN";

// Whether a time on the window system's 32-bit clock of input (which wraps
// after 49 days) comes less than the reaction time after another.
bool within_reaction(std::uint32_t at, std::uint32_t from)
{
    return static_cast<std::int32_t>(at - from) < static_cast<std::int32_t>(reaction_time().count());
}

// A letter, digit or sign typed without Alt, Ctrl or Meta: typing.
bool plain_letter(const QKeyEvent& key)
{
    if ((key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0)
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() && !text.front().isSpace();
}

// The window of the program's own that the X server knows by the id; null
// for none.
QWindow* window_of(xcb_window_t id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows)
        if (window->handle() != nullptr && static_cast<xcb_window_t>(window->winId()) == id)
            return window;
    return nullptr;
}

// The X server's number of the XInput extension, through which Qt takes
// the mouse; 0 without it.
std::uint8_t xinput_opcode(xcb_connection_t* connection)
{
    static const std::uint8_t opcode = [connection] {
        const char name[] = "XInputExtension";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
        const std::uint8_t found = reply != nullptr && reply->present != 0 ? reply->major_opcode : 0;
        std::free(reply);
        return found;
    }();
    return opcode;
}

// The window where the server reports a press of a mouse button (not of
// the wheel): a core event, or an XInput 2 one (whose first 32 bytes are
// laid out as on the wire: its type at 8, button at 16, window at 24).
std::optional<xcb_window_t> pressed_window(const xcb_generic_event_t& event, std::uint8_t xinput)
{
    constexpr std::uint16_t kXIButtonPress = 4;
    const auto wheel = [](std::uint32_t button) { return button >= 4 && button <= 7; };
    const std::uint8_t kind = event.response_type & 0x7f;
    if (kind == XCB_BUTTON_PRESS) {
        const auto& press = reinterpret_cast<const xcb_button_press_event_t&>(event);
        return wheel(press.detail) ? std::nullopt : std::optional<xcb_window_t>(press.event);
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&event);
    if (kind != XCB_GE_GENERIC || xinput == 0 || bytes[1] != xinput)
        return std::nullopt;
    std::uint16_t type = 0;
    std::uint32_t button = 0;
    std::uint32_t window = 0;
    std::memcpy(&type, bytes + 8, sizeof type);
    std::memcpy(&button, bytes + 16, sizeof button);
    std::memcpy(&window, bytes + 24, sizeof window);
    if (type != kXIButtonPress || wheel(button))
        return std::nullopt;
    return window;
}

} // namespace

// Watches, while an UnaskedQuestion scope lives and its question waits for
// its answer, for a mouse press on another window of the program than the one
// with the keys (and the question): the user aims at that window. The
// question is then put off, closed if it is open, and the window gets the
// keys. The keys the server reports from the press on are held (whichever
// window they were queued for, the question's too) until the question is
// closed and the window has the keys, and then handled there in their order.
// The press is seen on X11 before Qt reads it, where a window blocked by the
// question would drop it.
class AimWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit AimWatch(UnaskedQuestion& scope) : m_scope(scope)
    {
        auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 == nullptr || x11->connection() == nullptr)
            return;
        m_xinput = xinput_opcode(x11->connection());
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool Aimed() const { return m_aimed; }

    // Once the question is closed: the keys held are handled in the window
    // aimed at, after every key the server reported until now.
    void Deliver()
    {
        if (!m_aimed || m_released)
            return;
        handle_reported_input();
        Release();
    }

    // Another question comes: the keys held so far go to the window aimed
    // at now, and none is held from now on (the question that comes takes the
    // keys typed once it shows).
    void Release()
    {
        if (!m_aimed || m_released)
            return;
        m_released = true;
        qApp->removeEventFilter(this);
        std::vector<std::unique_ptr<QEvent>> held = std::exchange(m_held, {});
        for (const std::unique_ptr<QEvent>& key : held)
            if (QWindow* window = m_aimedAt.data())
                QCoreApplication::sendEvent(window, key.get());
    }

protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || m_released)
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const std::uint8_t kind = event->response_type & 0x7f;
        if (!m_aimed) {
            // A press once the question is answered, or has given way, is the user's own business.
            if (!m_scope.Waits())
                return false;
            const std::optional<xcb_window_t> pressed = pressed_window(*event, m_xinput);
            if (QWindow* window = pressed ? window_of(*pressed) : nullptr; window != nullptr && AimsElsewhere(*window))
                Aim(*window);
        } else if ((kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) && m_aimedAt != nullptr) {
            // Queued for the question's window, which may be gone by the
            // time Qt reads it: the key is the aimed window's.
            auto* key = static_cast<xcb_key_press_event_t*>(message);
            key->event = static_cast<xcb_window_t>(m_aimedAt->winId());
        }
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride && pressed_on_keyboard(*event)) {
            // Its press is held: no shortcut takes it meanwhile.
            event->accept();
            return true;
        }
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !event->spontaneous() || !watched->isWindowType())
            return false;
        m_held.emplace_back(event->clone());
        return true;
    }

private:
    bool AimsElsewhere(const QWindow& window) const
    {
        if (!window.isVisible() || window.type() == Qt::Popup || window.type() == Qt::ToolTip
            || window.type() == Qt::SplashScreen || &window == QGuiApplication::focusWindow())
            return false;
        const QDialog* question = m_scope.m_question.data();
        return question == nullptr || question->windowHandle() != &window;
    }

    void Aim(QWindow& window)
    {
        m_aimed = true;
        m_aimedAt = &window;
        qApp->installEventFilter(this);
        m_scope.PutOff();
        window.requestActivate();
    }

    UnaskedQuestion& m_scope;
    std::uint8_t m_xinput = 0;
    bool m_aimed = false;
    // The keys held have gone to the window aimed at.
    bool m_released = false;
    QPointer<QWindow> m_aimedAt;
    std::vector<std::unique_ptr<QEvent>> m_held;
};

// Watches, while an UnaskedQuestion scope lives, for another modal window
// that shows (a question, a dialog, brought up by the events handled while
// the question is about to show or open): the question gives way to it.
class OtherQuestionWatch : public QObject {
public:
    explicit OtherQuestionWatch(UnaskedQuestion& scope) : m_scope(scope)
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || m_scope.m_answered || !watched->isWidgetType())
            return false;
        const auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isModal() && window != m_scope.m_question.data())
            m_scope.GiveWay();
        return false;
    }

private:
    UnaskedQuestion& m_scope;
};

// Drops the key presses that reach the question until it is opened, those
// of the keyboard for the reaction time after it reached the screen and
// plain letters when it comes unasked, and the repeats of keys it did not
// see pressed. Watches the question's window, which every key from the
// window system passes first, and on X11 the server's own events, for their
// times. A key that is dropped is also kept from the shortcuts (Alt with a
// letter): its shortcut override is accepted, so that the press itself
// comes, and goes no further.
class NewKeysOnly : public QObject, public QAbstractNativeEventFilter {
public:
    NewKeysOnly(QDialog& question, bool unasked) : QObject(&question), m_unasked(unasked)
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
        if (m_open && !TooSoon(key) && !(m_unasked && plain_letter(key))
            && (!IsRepeat(key, id) || m_down.count(id) != 0)) {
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
        // Not on the screen yet, as far as the window system has told.
        if (!m_shownAt)
            return true;
        const std::optional<std::uint32_t> pressed = PressedAt(key);
        // Pressed when, nobody can tell.
        if (!pressed)
            return true;
        return within_reaction(*pressed, *m_shownAt);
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

namespace {

NewKeysOnly* guard_of(const QDialog& question)
{
    return dynamic_cast<NewKeysOnly*>(
        question.findChild<QObject*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly));
}

} // namespace

std::chrono::milliseconds reaction_time()
{
    return assistive_technology_listens() ? kHeardReactionTime : kReactionTime;
}

UnaskedQuestion::UnaskedQuestion(std::function<bool()> mayAsk)
    : m_mayAsk(std::move(mayAsk)), m_outer(g_unasked), m_aim(std::make_unique<AimWatch>(*this)),
      m_others(std::make_unique<OtherQuestionWatch>(*this))
{
    g_unasked = this;
}

UnaskedQuestion::~UnaskedQuestion()
{
    g_unasked = m_outer;
}

void UnaskedQuestion::Asking(QDialog& question)
{
    m_question = &question;
    // Closed by anything but the program's put-off: by the user's answer.
    QObject::connect(&question, &QDialog::finished, m_others.get(), [this] {
        if (Waits())
            m_answered = true;
    });
}

void UnaskedQuestion::PutOff()
{
    if (!Waits())
        return;
    m_putOff = true;
    if (QDialog* question = m_question.data(); question != nullptr && question->isVisible())
        question->reject();
}

void UnaskedQuestion::GiveWay()
{
    m_aim->Release();
    PutOff();
}

bool asked_unasked(const std::function<bool()>& mayAsk, const std::function<void()>& ask)
{
    if (g_waits > 0)
        return false;
    const UnaskedQuestion scope(mayAsk);
    ask();
    scope.m_aim->Deliver();
    return !scope.m_putOff;
}

void put_off_unasked_questions()
{
    for (UnaskedQuestion* scope = g_unasked; scope != nullptr; scope = scope->m_outer)
        scope->GiveWay();
}

UnaskedQuestionsWait::UnaskedQuestionsWait()
{
    ++g_waits;
}

UnaskedQuestionsWait::~UnaskedQuestionsWait()
{
    --g_waits;
}

QuestionTurn::QuestionTurn()
{
    // The scope's question is the first to come in it.
    if (g_unasked != nullptr && !g_unasked->m_claimed) {
        g_unasked->m_claimed = true;
        m_scope = g_unasked;
    }
}

bool QuestionTurn::MayShow()
{
    if (m_scope == nullptr)
        return true;
    if (m_scope->Waits() && !m_scope->m_aim->Aimed() && (!m_scope->m_mayAsk || m_scope->m_mayAsk()))
        return true;
    m_scope->PutOff();
    return false;
}

bool QuestionTurn::AimedElsewhere() const
{
    return m_scope != nullptr && m_scope->m_aim->Aimed();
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

void show_taking_new_keys(QDialog& question, QuestionTurn& turn)
{
    question.setWindowModality(Qt::ApplicationModal);
    if (turn.m_scope != nullptr)
        turn.m_scope->Asking(question);
    // Its window is made as it shows, for it alone (asking for its id first
    // would make it a native widget, and with it every widget of its owner),
    // and is watched from then on: no event is handled in between.
    question.show();
    const QPointer<NewKeysOnly> keys = new NewKeysOnly(question, turn.Unasked());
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
