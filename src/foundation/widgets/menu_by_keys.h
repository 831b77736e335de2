#pragma once
// A popup menu opened by the keyboard (the Menu key, Shift+F10) shows its
// first enabled entry active once it is open, as menus opened from the
// keyboard do: the keys start from it and a screen reader says it at once,
// where a menu with no active entry is told as nothing but the window. A
// move of the window system's focus told while it is open (the menu taking
// the keyboard) is followed by its active entry told again: the last thing a
// reader hears is the entry that has the keys. A menu opened by the mouse
// has no active entry, as before.
//
//     const qv::MenuByKeys keys(menu, event->reason() == QContextMenuEvent::Keyboard);
//     menu.exec(at);

#include <QMetaObject>
#include <Qt>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace qv {

// Whether the key opens the menu of where the keys are: the Menu key, or
// Shift+F10.
bool is_menu_key(int key, Qt::KeyboardModifiers modifiers);

// Shift+F10 pressed in the window asks the window's focused control (or the
// window) for its menu, as the Menu key does (Qt asks by the Menu key alone):
// a context menu request by the keyboard, at the control. False for another
// key, which the window handles as before.
bool ask_menu_by_shift_f10(QWidget& window, const QKeyEvent& event);

// The first entry of the menu the keys can choose: enabled, shown, no
// separator; null when none.
QAction* first_key_entry(const QMenu& menu);

// For its scope, the menu's showing (by keys) makes its first entry active.
class MenuByKeys {
public:
    MenuByKeys(QMenu& menu, bool byKeys);
    ~MenuByKeys();
    MenuByKeys(const MenuByKeys&) = delete;
    MenuByKeys& operator=(const MenuByKeys&) = delete;

private:
    QMetaObject::Connection m_shown;
    QMetaObject::Connection m_moved;
};

} // namespace qv
