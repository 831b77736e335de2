#pragma once
// The controls of a window that a screen reader would announce without a
// name, on every page of its tabs, as Qt's accessibility interfaces (what the
// accessibility bus reads) report them: a control whose name is empty. A
// drop-down list is named on Linux by its value, and by the label linked to
// it (its label relation), so it needs that link.

#include "foundation/widgets/accessible_names.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace qv_test {

// Whether the widget is a control a screen reader announces on its own (see
// accessible_names.h); the text field of a spin box belongs to the spin box
// (Qt shows it as no object of its own).
inline bool announced_control(const QWidget& w)
{
    return qv::is_announced_control(w) && qobject_cast<const QAbstractSpinBox*>(w.parentWidget()) == nullptr;
}

// The name a screen reader hears for the widget.
inline std::string accessible_name(QWidget& w)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&w);
    return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : std::string();
}

// Whether a screen reader hears a name for the control.
inline bool named_for_screen_reader(QWidget& w)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&w);
    if (accessible == nullptr)
        return false;
    if (qobject_cast<const QComboBox*>(&w) != nullptr)
        return !accessible->relations(QAccessible::Label).isEmpty();
    return !accessible->text(QAccessible::Name).trimmed().isEmpty();
}

// A control as a failure names it: its class, caption or tip, object name,
// and the classes of the widgets it lies in.
inline std::string control_path(const QWidget& w)
{
    std::string text = w.metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w); button != nullptr && !button->text().isEmpty())
        text += " \"" + button->text().toStdString() + "\"";
    if (!w.toolTip().isEmpty())
        text += " (tip \"" + w.toolTip().toStdString() + "\")";
    if (!w.objectName().isEmpty())
        text += " " + w.objectName().toStdString();
    text += " in";
    for (const QWidget* up = w.parentWidget(); up != nullptr; up = up->parentWidget()) {
        text += std::string(" ") + up->metaObject()->className();
        if (up->isWindow())
            break;
    }
    return text;
}

// Brings up every stacked page (a tab) on the way from the window to w.
inline void bring_up(QWidget& w, const QWidget& window)
{
    for (QWidget* up = &w; up != nullptr && up != &window; up = up->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(up->parentWidget());
        if (stack == nullptr)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs != nullptr && tabs->indexOf(up) >= 0)
            tabs->setCurrentWidget(up);
        else
            stack->setCurrentWidget(up);
    }
}

// Calls look once the window is up, then again as each page of its tabs and
// stacks comes up; the window is left on its last pages.
template <class Look>
void for_each_page(QWidget& window, Look look)
{
    handle_due_events();
    look();
    for (QStackedWidget* stack : window.findChildren<QStackedWidget*>()) {
        if (stack->window() != &window)
            continue;
        for (int page = 0; page < stack->count(); ++page) {
            bring_up(*stack->widget(page), window);
            handle_due_events();
            look();
        }
    }
}

// The window's controls that a screen reader announces and are shown now.
inline std::vector<QWidget*> shown_controls(QWidget& window)
{
    std::vector<QWidget*> shown;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->window() == &window && w->isVisible() && announced_control(*w))
            shown.push_back(w);
    return shown;
}

// The unnamed controls of the window as each page of its tabs comes up, each
// once, described by control_path; the window is left on its last pages.
inline std::vector<std::string> unnamed_controls(QWidget& window)
{
    std::set<const QWidget*> seen;
    std::vector<std::string> found;
    for_each_page(window, [&] {
        for (QWidget* w : shown_controls(window))
            if (!named_for_screen_reader(*w) && seen.insert(w).second)
                found.push_back(control_path(*w));
    });
    return found;
}

} // namespace qv_test
