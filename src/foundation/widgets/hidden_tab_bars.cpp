/*
 * Gives each QTabWidget an accessible interface of its own. Its children are the tab widget's
 * child widgets that are not windows, less the tab bar while that bar is not visible. The list is
 * built anew on every query, so showing or hiding the bar changes the count, the indices and the
 * lookups together. The flag keeps the factory to one installation.
 */
#include "foundation/widgets/hidden_tab_bars.h"

#include <QAccessibleWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// A tab widget as Qt shows it (a client with its child widgets as its
// children), less its tab bar while the eye does not see it.
class TabWidgetAccessible : public QAccessibleWidget {
public:
    explicit TabWidgetAccessible(QTabWidget* tabs) : QAccessibleWidget(tabs, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = Children();
        // An index out of range gives null.
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                      : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A child that is no widget gives -1, the same as a widget that indexOf does not find.
        if (child == nullptr || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(Children().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> Children() const
    {
        const auto* tabs = static_cast<const QTabWidget*>(widget());
        QList<QWidget*> children;
        for (QObject* object : tabs->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            // A hidden tab bar is skipped, and so is a child that is its own window; a visible bar
            // stays in the list.
            if (w != nullptr && !w->isWindow() && !(w == tabs->tabBar() && !w->isVisible()))
                children.append(w);
        }
        return children;
    }
};

QAccessibleInterface* tab_widget_factory(const QString& className, QObject* object)
{
    auto* tabs = qobject_cast<QTabWidget*>(object);
    // Any other object or class name gets null, which leaves the interface to the other factories.
    if (tabs == nullptr || className != QLatin1String("QTabWidget"))
        return nullptr;
    return new TabWidgetAccessible(tabs);
}

bool g_installed = false;

} // namespace

void qv::leave_hidden_tab_bars_out()
{
    // The factory is never removed, so a second call would only add it twice.
    if (g_installed)
        return;
    QAccessible::installFactory(tab_widget_factory);
    g_installed = true;
}

bool qv::hidden_tab_bars_left_out()
{
    return g_installed;
}
