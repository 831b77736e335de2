/*
 * Converts between entry lists and Qt menus. A built menu stores each command as its action's
 * data, and reading the menu back takes the commands from that data, so the two round-trip.
 * command_named returns the first entry whose name matches.
 */
#include "canvas/widgets/canvas_menu_entry.h"

#include "foundation/widgets/accessible_names.h"

#include <QAction>
#include <QMenu>

namespace qv {

std::unique_ptr<QMenu> make_canvas_menu(const CanvasMenuEntries& entries, QWidget* parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    for (const CanvasMenuEntry& entry : entries) {
        // Command 0 becomes a separator and gets no action.
        if (entry.command == 0) {
            menu->addSeparator();
            continue;
        }
        menu->addAction(entry.caption)->setData(entry.command);
    }
    return menu;
}

CanvasMenuEntries enabled_menu_entries(const QMenu& menu)
{
    CanvasMenuEntries entries;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator() && action->isEnabled() && action->isVisible())
            entries.push_back({action->data().toUInt(), action->text()});
    return entries;
}

QString menu_entry_name(const CanvasMenuEntry& entry)
{
    return caption_as_name(entry.caption);
}

unsigned command_named(const CanvasMenuEntries& entries, const QString& name)
{
    for (const CanvasMenuEntry& entry : entries)
        if (entry.command != 0 && menu_entry_name(entry) == name)
            return entry.command;
    return 0;
}

} // namespace qv
