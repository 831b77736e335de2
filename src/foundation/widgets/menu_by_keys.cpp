#include "foundation/widgets/menu_by_keys.h"

#include "foundation/widgets/assistive_listening.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace qv {

namespace {

// Tells a screen reader the menu's active entry focused, as the menu itself
// tells it when the entry becomes active.
void tell_active_entry(QMenu& menu)
{
    QAction* active = menu.activeAction();
    const int at = active != nullptr ? static_cast<int>(menu.actions().indexOf(active)) : -1;
    if (at < 0 || !assistive_technology_listens())
        return;
    QAccessibleEvent focus(&menu, QAccessible::Focus);
    focus.setChild(at);
    QAccessible::updateAccessibility(&focus);
}

} // namespace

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
    const QPointer<QMenu> shown(&menu);
    // Before the menu is shown, Qt lays it out and takes no active entry:
    // the entry is made active once the menu's loop runs, before any key.
    m_shown = QObject::connect(&menu, &QMenu::aboutToShow, &menu, [shown] {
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
    // The window system moves the focus among the program's windows as the
    // menu takes the keyboard (its own window, none for a moment, the window
    // behind it again), each move told as a window's activation: a reader
    // would take the last for the menu's close. Once such a move is told,
    // the entry that has the keys is told again, last.
    m_moved = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &menu, [shown] {
        QMetaObject::invokeMethod(
            shown.data(),
            [shown] {
                if (QMenu* open = shown.data(); open != nullptr && open->isVisible())
                    tell_active_entry(*open);
            },
            Qt::QueuedConnection);
    });
}

MenuByKeys::~MenuByKeys()
{
    QObject::disconnect(m_shown);
    QObject::disconnect(m_moved);
}

} // namespace qv
