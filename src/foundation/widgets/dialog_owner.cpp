#include "foundation/widgets/dialog_owner.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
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

namespace {

void centre(QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const QRect over =
        owner != nullptr && owner->isVisible() && !owner->geometry().isEmpty() ? owner->frameGeometry() : room;
    QRect frame(QPoint(), dialog.frameGeometry().size());
    frame.moveCenter(over.center());
    // Its title bar stays on the screen.
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() - frame.width())));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height())));
    dialog.move(frame.topLeft());
}

// Centres the dialog again as it takes its size while it is being shown (a
// message box sizes itself then), before its window is mapped; goes once
// it is shown.
class CentreWhileShown : public QObject {
public:
    explicit CentreWhileShown(QWidget& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            centre(*static_cast<QWidget*>(watched));
        else if (event->type() == QEvent::Show)
            deleteLater();
        return false;
    }
};

} // namespace

void qv::centre_on_owner(QWidget& dialog)
{
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    centre(dialog);
    if (!dialog.isVisible())
        new CentreWhileShown(dialog);
}
