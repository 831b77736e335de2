#include "foundation/widgets/dialog_tab_keys.h"

#include "foundation/widgets/application_rule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

namespace {

constexpr const char* kRuleName = "qv_dialog_tab_keys";

// The tab a key asks for, from the current one: 1 the next, -1 the one
// before, 0 when the key turns no tabs.
int tab_step(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    switch (key.key()) {
    case Qt::Key_Tab:
        return ctrl ? 1 : ctrlShift ? -1 : 0;
    case Qt::Key_Backtab:
        return ctrl || ctrlShift ? -1 : 0;
    case Qt::Key_PageDown:
        return ctrl ? 1 : 0;
    case Qt::Key_PageUp:
        return ctrl ? -1 : 0;
    default:
        return 0;
    }
}

// The tab step brings up from the current one, round the ends, over tabs
// that cannot be chosen; -1 when there is no other.
int tab_after(const QTabWidget& tabs, int step)
{
    const int count = tabs.count();
    int index = tabs.currentIndex();
    for (int pass = 1; pass < count; ++pass) {
        index = (index + step + count) % count;
        if (tabs.isTabEnabled(index) && tabs.isTabVisible(index))
            return index;
    }
    return -1;
}

// The tab widget of the window whose tabs the keys turn: the innermost one
// that holds the focus, else the outermost; null when none has another page.
QTabWidget* tabs_to_turn(QWidget& window)
{
    QWidget* focus = QApplication::focusWidget();
    QTabWidget* chosen = nullptr;
    // Parents come before their children in the list.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (tabs->window() != &window || !tabs->isVisible() || !tabs->isEnabled() || tab_after(*tabs, 1) < 0)
            continue;
        if (chosen == nullptr || (focus != nullptr && tabs->isAncestorOf(focus)))
            chosen = tabs;
    }
    return chosen;
}

// Whether the window's owner lies in a page area: Qt's area takes Ctrl+Tab
// from every window whose chain of owners passes through it.
bool owned_in_page_area(const QWidget& window)
{
    for (const QWidget* owner = window.parentWidget(); owner != nullptr; owner = owner->parentWidget())
        if (qobject_cast<const QMdiArea*>(owner) != nullptr)
            return true;
    return false;
}

// The top-level widget that the window system's window shows.
QWidget* widget_of(const QWindow& shown)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowHandle() == &shown)
            return window;
    return nullptr;
}

// Watches the application: a key reaches it first as the window system
// delivers it to a window, and only after that for the window's controls.
class DialogTabKeys : public qv::ApplicationRule {
public:
    using ApplicationRule::ApplicationRule;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWindowType())
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        const int step = tab_step(key);
        if (step == 0)
            return false;
        QWidget* window = widget_of(*static_cast<QWindow*>(watched));
        if (window == nullptr)
            return false;
        if (QTabWidget* tabs = tabs_to_turn(*window)) {
            // The stacked pages hand a focus on the page that goes to the new one.
            tabs->setCurrentIndex(tab_after(*tabs, step));
            event->accept();
            return true;
        }
        if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && owned_in_page_area(*window)) {
            event->accept();
            return true;
        }
        return false;
    }
};

} // namespace

bool qv::turns_tabs_by_keys()
{
    return ApplicationRule::Installed(kRuleName);
}

void qv::turn_tabs_by_keys()
{
    ApplicationRule::Install<DialogTabKeys>(kRuleName);
}
