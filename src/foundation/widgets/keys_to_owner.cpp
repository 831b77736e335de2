#include "foundation/widgets/keys_to_owner.h"

#include "foundation/widgets/dialog_owner.h"

#include <QApplication>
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

// The application's filter: it sees every top-level window hide.
class KeysWatch : public QObject {
public:
    explicit KeysWatch(QObject& application) : QObject(&application)
    {
        setObjectName(QLatin1String(kName));
        application.installEventFilter(this);
    }

    static constexpr char kName[] = "qv_keys_to_owner";

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window the program hides (not one the user minimises).
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || QApplication::activeWindow() != window || !is_working_window(*window))
            return false;
        QWidget* owner = qv::owner_window(*window);
        if (owner == nullptr)
            return false;
        // Once the hide is done: a window that closes with it (the dialog
        // whose question it was) hands them on in turn.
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
                to->activateWindow();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void qv::hand_keys_to_owners()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr
        && application->findChild<KeysWatch*>(QLatin1String(KeysWatch::kName), Qt::FindDirectChildrenOnly) == nullptr)
        new KeysWatch(*application);
}
