#include "foundation/widgets/keys_to_owner.h"

#include "foundation/widgets/dialog_owner.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

// Whether the window is of the kind a user works in: no popup (a menu hands
// the keys back itself), tool tip or splash screen.
bool is_working_window(const QWidget& window)
{
    switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

// Whether the window can take the keys: shown, not minimised, one a user
// works in.
bool can_take_keys(const QWidget& window)
{
    return window.isVisible() && !window.isMinimized() && is_working_window(window);
}

// Whether a modal window other than the one closing stands over the window,
// so that the window cannot have the keys.
bool blocked_by_another_modal(const QWidget* window, const QWidget& closing)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == &closing || modal == window || !modal->isVisible())
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    for (const QWidget* owner = qv::owner_window(*modal); owner != nullptr; owner = qv::owner_window(*owner))
        if (owner == window)
            return true;
    return false;
}

// Gives the window the keys: the window system's activation, and Qt's own
// where no activation of the window system will come to tell it: Qt's window
// of the keys is that window already, or Qt's active window is stale (one a
// modal window blocks, whose keys the window system gave that modal one
// without Qt taking them).
void give_keys(QWidget& to, bool stale = false)
{
    to.activateWindow();
    if (QApplication::activeWindow() != &to && (stale || QGuiApplication::focusWindow() == to.windowHandle()))
        QApplication::setActiveWindow(&to);
}

// The application's filter: it sees every top-level window hide.
class KeysWatch : public QObject {
public:
    explicit KeysWatch(QObject& application) : QObject(&application)
    {
        setObjectName(QLatin1String(kName));
        application.installEventFilter(this);
        // The window system's activation of a window may come after the
        // window closed (it closed at once, or the program was slow): it
        // leaves the keys with a window nobody sees, and they go on to its
        // owner as at its close.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            if (now != nullptr && !now->isVisible() && now == m_closed.data())
                HandOn(m_closedWidget.data());
        });
    }

    static constexpr char kName[] = "qv_keys_to_owner";

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window the program hides (not one the user minimises).
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow())
            return false;
        if (window->windowType() == Qt::Popup) {
            ActivateAfterPopup();
            return false;
        }
        if (!is_working_window(*window))
            return false;
        m_closed = window->windowHandle();
        m_closedWidget = window;
        // Closed with the keys; Qt may have taken its activation already, so
        // that none is active as it hides, or never have had it: a window
        // the window system activated while a modal one stood over it hands
        // the activation on to that one, and one that closed before taking it
        // leaves Qt with a window that a modal one still blocks (the window
        // system's keys are with that modal one already and tell Qt nothing).
        QWidget* active = QApplication::activeWindow();
        const bool stale = active != nullptr && blocked_by_another_modal(active, *window);
        if (active == nullptr || stale) {
            // At once, before what follows the close asks for another window.
            if (QWidget* owner = qv::owner_window(*window); owner != nullptr && can_take_keys(*owner))
                give_keys(*owner, stale);
            return false;
        }
        if (active == window)
            HandOn(window);
        return false;
    }

private:
    // A popup closed (a completion list, a drop-down's list, a menu). Qt
    // takes no activation of a window while a popup is open: when a dialog
    // closed over its own open popup (Enter in a name field whose completion
    // list shows, a key handed to a screen reader first and handled later),
    // the window the window system gave the keys to meanwhile was never made
    // active. It has the keys but no window is told active, nor its focused
    // element: a screen reader says nothing. Once the popup is gone, that
    // window is made active, as its activation would have.
    void ActivateAfterPopup()
    {
        QMetaObject::invokeMethod(
            this,
            [] {
                QWindow* keys = QGuiApplication::focusWindow();
                if (keys == nullptr || QApplication::activeWindow() != nullptr
                    || QApplication::activePopupWidget() != nullptr)
                    return;
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window->windowHandle() == keys && can_take_keys(*window)) {
                        QApplication::setActiveWindow(window);
                        return;
                    }
            },
            Qt::QueuedConnection);
    }

    // Hands the keys of the closed window on to its owner: once the hide is
    // done, as a window that closes with it (the dialog whose question it
    // was) hands them on in turn.
    void HandOn(QWidget* window)
    {
        QWidget* owner = window != nullptr ? qv::owner_window(*window) : nullptr;
        if (owner == nullptr)
            return;
        QMetaObject::invokeMethod(
            this,
            [closed = QPointer<QWidget>(window), owner = QPointer<QWidget>(owner)] {
                QWidget* to = owner.data();
                while (to != nullptr && !can_take_keys(*to))
                    to = qv::owner_window(*to);
                QWidget* active = QApplication::activeWindow();
                // Another window took them meanwhile (a dialog opened next).
                if (to == nullptr || (active != nullptr && active != to && active != closed.data()
                                      && active->isVisible()))
                    return;
                give_keys(*to);
            },
            Qt::QueuedConnection);
    }

    // The window that closed last, and its own window system window.
    QPointer<QWindow> m_closed;
    QPointer<QWidget> m_closedWidget;
};

} // namespace

void qv::hand_keys_to_owners()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr
        && application->findChild<KeysWatch*>(QLatin1String(KeysWatch::kName), Qt::FindDirectChildrenOnly) == nullptr)
        new KeysWatch(*application);
}
