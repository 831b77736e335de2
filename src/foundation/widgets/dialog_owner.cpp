#include "foundation/widgets/dialog_owner.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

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

} // namespace

QWidget* qv::dialog_owner()
{
    QWidget* active = QApplication::activeWindow();
    if (can_own_dialogs(active))
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) != nullptr)
            return window;
    }
    return nullptr;
}
