#include "foundation/widgets/current_item_told.h"

#include "foundation/widgets/application_rule.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QFocusEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTreeView>

namespace {

constexpr const char* kRuleName = "qv_current_item_told";

// The row of the current item as a screen reader counts a view's rows: a
// tree's rows are those shown, its expanded branches' items among them.
int shown_row(const QAbstractItemView& view, const QModelIndex& current)
{
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    if (tree == nullptr)
        return current.row();
    int row = 0;
    for (QModelIndex above = tree->indexAbove(current); above.isValid(); above = tree->indexAbove(above))
        ++row;
    return row;
}

// Tells the view's current item focused, if the view still has the keys.
void tell_current_item(QAbstractItemView& view)
{
    const QModelIndex current = view.currentIndex();
    if (!QAccessible::isActive() || !view.hasFocus() || !current.isValid())
        return;
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTableInterface* table = shown != nullptr ? shown->tableInterface() : nullptr;
    QAccessibleInterface* cell = table != nullptr ? table->cellAt(shown_row(view, current), current.column()) : nullptr;
    if (cell == nullptr)
        return;
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// Watches the application: the focus event reaches the view before Qt
// tells the view focused, so the item is told once the event is handled.
class CurrentItemTold : public qv::ApplicationRule {
public:
    using ApplicationRule::ApplicationRule;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !QAccessible::isActive())
            return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (view == nullptr || static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
            || view->window()->windowType() == Qt::Popup)
            return false;
        QMetaObject::invokeMethod(
            view,
            [view = QPointer<QAbstractItemView>(view)] {
                if (view != nullptr)
                    tell_current_item(*view);
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

bool qv::tells_current_items()
{
    return ApplicationRule::Installed(kRuleName);
}

void qv::tell_current_items()
{
    ApplicationRule::Install<CurrentItemTold>(kRuleName);
}
