/*
 * Registers one accessibility factory, guarded to run once, that gives stacked widgets and MDI
 * areas Qt's plain widget interface in the client role.
 */
#include "foundation/widgets/panes_as_layout.h"

#include <QAccessibleWidget>
#include <QMdiArea>
#include <QStackedWidget>

namespace {

QAccessibleInterface* pane_factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Both the class name Qt asks under and the cast must match; anything else gets null, which
    // leaves it to other factories.
    const bool pane = (className == "QStackedWidget" && qobject_cast<QStackedWidget*>(object) != nullptr) ||
                      (className == "QMdiArea" && qobject_cast<QMdiArea*>(object) != nullptr);
    // Qt's own widget interface: the pane's child widgets as its children.
    return pane ? new QAccessibleWidget(widget, QAccessible::Client) : nullptr;
}

bool g_installed = false;

} // namespace

void qv::show_panes_as_layout()
{
    if (g_installed)
        return;
    QAccessible::installFactory(pane_factory);
    g_installed = true;
}
