#pragma once
// One entry of a canvas window's popup menu, as the menu shows it and as a
// screen reader offers it among an object's actions: the command it sends
// and its caption with its access-key mark. Command 0 is a separator.

#include <QString>

#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace qv {

struct CanvasMenuEntry {
    unsigned command = 0;
    QString caption;
};

using CanvasMenuEntries = std::vector<CanvasMenuEntry>;

// A popup menu of the entries; each action carries its command as data.
std::unique_ptr<QMenu> make_canvas_menu(const CanvasMenuEntries& entries, QWidget* parent);

// The entries of a menu already built: its enabled actions, separators left out.
CanvasMenuEntries enabled_menu_entries(const QMenu& menu);

// The entry's name as an action of a screen reader: the caption as it reads.
QString menu_entry_name(const CanvasMenuEntry& entry);

// The command of the entry with that name; 0 when none has it.
unsigned command_named(const CanvasMenuEntries& entries, const QString& name);

} // namespace qv
