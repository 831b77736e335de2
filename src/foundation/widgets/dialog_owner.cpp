#include "foundation/widgets/dialog_owner.h"

#include "foundation/widgets/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWindow>
#include <QWidget>

#include <algorithm>

namespace {

bool can_own_dialogs(const QWidget* window)
{
    if (window == nullptr || !window->isVisible() || window->testAttribute(Qt::WA_DeleteOnClose))
        return false;
    switch (window->windowType()) {
    case Qt::SplashScreen:
    case Qt::Popup:
    case Qt::ToolTip:
        return false;
    default:
        return true;
    }
}

QPointer<QWidget> g_named_owner;

} // namespace

qv::ScopedDialogOwner::ScopedDialogOwner(QWidget* owner) : m_previous(g_named_owner)
{
    g_named_owner = owner != nullptr ? owner->window() : nullptr;
}

qv::ScopedDialogOwner::~ScopedDialogOwner()
{
    g_named_owner = m_previous;
}

QWidget* qv::dialog_owner()
{
    if (can_own_dialogs(g_named_owner))
        return g_named_owner;
    QWidget* active = QApplication::activeWindow();
    if (can_own_dialogs(active))
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) != nullptr)
            return window;
    }
    return nullptr;
}

QWidget* qv::owner_window(const QWidget& dialog)
{
    if (dialog.parentWidget() != nullptr)
        return dialog.parentWidget()->window();
    const QWindow* handle = dialog.windowHandle();
    const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr;
    if (owner == nullptr)
        return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowHandle() == owner)
            return window;
    return nullptr;
}

namespace {

using qv::own_frame;

// Set on a dialog the rule placed, to tell its place from one the dialog's
// code chose.
constexpr char kCentredAt[] = "qv_centred_over_owner";

void centre(QWidget& dialog)
{
    const QWidget* owner = qv::owner_window(dialog);
    QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const bool overOwner = owner != nullptr && owner->isVisible() && !owner->geometry().isEmpty();
    const QRect over = overOwner ? owner->frameGeometry() : room;
    // The dialog's frame: its own once the window manager has put it on,
    // else its owner's, drawn alike.
    QMargins margins = own_frame(dialog);
    if (margins.isNull() && overOwner)
        margins = own_frame(*owner);
    QRect frame(QPoint(), dialog.size().grownBy(margins));
    frame.moveCenter(over.center());
    // Its frame stays on the screen, the title bar above all.
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
    // Once the window manager has put the frame on, the window is placed
    // inside it: Qt's widget may not know that frame yet, and its move would
    // put the window where the frame should go.
    QWindow* handle = dialog.windowHandle();
    if (handle != nullptr && handle->handle() != nullptr && !own_frame(dialog).isNull()) {
        handle->setPosition(frame.topLeft() + QPoint(margins.left(), margins.top()));
        dialog.setAttribute(Qt::WA_Moved);
    } else {
        dialog.move(frame.topLeft());
    }
    dialog.setProperty(kCentredAt, true);
}

// Centres the dialog again as it takes its size while it is being shown (a
// message box sizes itself then, and the rule of the screen cuts it), and
// once more when the window manager has put its frame on (the frame the
// place was reckoned with was a guess until then); goes then, or when the
// dialog hides first.
class CentreUntilFramed : public QObject {
public:
    static constexpr char kName[] = "qv_centre_until_framed";

    explicit CentreUntilFramed(QWidget& dialog) : QObject(&dialog)
    {
        setObjectName(QLatin1String(kName));
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto& dialog = *static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        if (m_done)
            return false;
        if (type == QEvent::Hide) {
            m_done = true;
            deleteLater();
        } else if (type == QEvent::Resize && !event->spontaneous()) {
            centre(dialog);
        } else if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint) && dialog.isVisible()
                   && !own_frame(dialog).isNull()) {
            // Once the event is handled (a move within it would be undone).
            m_done = true;
            QMetaObject::invokeMethod(
                this,
                [this, shown = QPointer<QWidget>(&dialog)] {
                    if (shown != nullptr && shown->isVisible())
                        centre(*shown);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

void qv::centre_on_owner(QWidget& dialog)
{
    if (!dialog.isVisible() && !dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    centre(dialog);
    if (dialog.findChild<CentreUntilFramed*>(QLatin1String(CentreUntilFramed::kName), Qt::FindDirectChildrenOnly)
        == nullptr)
        new CentreUntilFramed(dialog);
}

bool qv::placed_by_itself(const QWidget& dialog)
{
    return dialog.testAttribute(Qt::WA_Moved) && !dialog.property(kCentredAt).toBool();
}
