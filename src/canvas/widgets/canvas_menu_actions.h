#pragma once
// The canvas's popup menus as the actions a screen reader offers: every
// command of an object's menu is an action of the object, every command of
// the canvas's own menu that can run now an action of the canvas. An action
// is named as its entry reads and runs as the entry does, from the event
// loop once the caller has its answer (a command may ask a question first).

#include <QStringList>

class CDiagramEditor;
class CDiagramEntity;

namespace qv {

QStringList object_menu_action_names(const CDiagramEditor& canvas, const CDiagramEntity& obj);
// Selects the object alone and runs the command of its menu entry of that
// name (when the object is still on the canvas then); false, and nothing
// runs, when its menu has no such entry.
bool run_object_menu_action(CDiagramEditor& canvas, CDiagramEntity* obj, const QString& name);
// The menu key that runs the same command on the selected object; "" for none.
QString object_menu_action_key(const CDiagramEditor& canvas, const CDiagramEntity& obj, const QString& name);

QStringList page_menu_action_names(CDiagramEditor& canvas);
// Runs the command of the canvas menu's enabled entry of that name; false,
// and nothing runs, when there is none.
bool run_page_menu_action(CDiagramEditor& canvas, const QString& name);

} // namespace qv
