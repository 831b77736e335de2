/*
 * Replaces, once per process, the accessible interface Qt gives a stacked widget with a plain
 * client widget interface.
 */
#include "foundation/widgets/stacks_as_layout.h"

#include <QAccessibleWidget>
#include <QStackedWidget>

namespace {

QAccessibleInterface* stack_factory(const QString& className, QObject* object)
{
    auto* stack = qobject_cast<QStackedWidget*>(object);
    // Only the exact class name matches; other objects fall through to other factories.
    if (stack == nullptr || className != QLatin1String("QStackedWidget"))
        return nullptr;
    // Qt's own widget interface: the child widgets (the pages) as children.
    return new QAccessibleWidget(stack, QAccessible::Client);
}

bool g_installed = false;

} // namespace

void qv::show_stacks_as_layout()
{
    if (g_installed)
        return;
    QAccessible::installFactory(stack_factory);
    g_installed = true;
}
