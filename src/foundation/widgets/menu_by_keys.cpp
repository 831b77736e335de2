#include "foundation/widgets/menu_by_keys.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace qv {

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
