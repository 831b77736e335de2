#include "foundation/widgets/menu_by_keys.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace qv {

bool is_menu_key(int key, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    return (key == Qt::Key_Menu && modifiers == Qt::NoModifier) || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

bool ask_menu_by_shift_f10(QWidget& window, const QKeyEvent& event)
{
    if (event.key() != Qt::Key_F10 || !is_menu_key(event.key(), event.modifiers()))
        return false;
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus != nullptr && focus->window() == window.window() ? focus : &window;
    // At the control's middle, as Qt places a menu asked for by the Menu key.
    const QPoint at = target->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), event.modifiers());
    QApplication::sendEvent(target, &request);
    return true;
}

QAction* first_key_entry(const QMenu& menu)
{
    for (QAction* action : menu.actions())
        if (!action->isSeparator() && action->isVisible() && action->isEnabled())
            return action;
    return nullptr;
}

MenuByKeys::MenuByKeys(QMenu& menu, bool byKeys)
{
    if (!byKeys)
        return;
    // Before the menu is shown, Qt lays it out and takes no active entry:
    // the entry is made active once the menu's loop runs, before any key.
    m_shown = QObject::connect(&menu, &QMenu::aboutToShow, &menu, [shown = QPointer<QMenu>(&menu)] {
        QMetaObject::invokeMethod(
            shown.data(),
            [shown] {
                QMenu* open = shown.data();
                if (open == nullptr || !open->isVisible() || open->activeAction() != nullptr)
                    return;
                if (QAction* first = first_key_entry(*open))
                    open->setActiveAction(first);
            },
            Qt::QueuedConnection);
    });
}

MenuByKeys::~MenuByKeys()
{
    QObject::disconnect(m_shown);
}

} // namespace qv
