#pragma once
// Mouse, wheel and key events delivered straight to a widget, as the window
// system would deliver them, for tests of windows on the offscreen platform.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace qv_test {

inline void send_mouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                       Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

inline void mouse_press(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send_mouse(target, QEvent::MouseButtonPress, pos, button, button, modifiers);
}

inline void mouse_move(QWidget* target, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send_mouse(target, QEvent::MouseMove, pos, Qt::NoButton, buttons, modifiers);
}

inline void mouse_release(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send_mouse(target, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
}

// Press, release and a second press reported as a double click, then its release.
inline void mouse_double_click(QWidget* target, QPoint pos)
{
    mouse_press(target, pos);
    mouse_release(target, pos);
    send_mouse(target, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    mouse_release(target, pos);
}

inline void mouse_click(QWidget* target, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse_press(target, pos, Qt::LeftButton, modifiers);
    mouse_release(target, pos, Qt::LeftButton, modifiers);
}

// A left-button drag from one point to another through one move.
inline void mouse_drag(QWidget* target, QPoint from, QPoint to)
{
    mouse_press(target, from);
    mouse_move(target, to);
    mouse_release(target, to);
}

inline void wheel(QWidget* target, QPoint pos, int delta)
{
    QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

inline void key_press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace qv_test
