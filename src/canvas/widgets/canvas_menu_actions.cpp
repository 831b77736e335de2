/*
 * Turns the canvas's popup menu entries into named accessible actions. A name is an entry's
 * caption as menu_entry_name reads it, and command_named resolves a name back to its command. The
 * command is then sent to CDiagramEditor::OnCommand from a queued call, guarded by a QPointer in
 * case the canvas is destroyed first. Object actions use ObjectMenuEntries; page actions use only
 * the enabled, visible entries of the page menu already built.
 */
#include "canvas/widgets/canvas_menu_actions.h"

#include "canvas/entity_command.h"
#include "canvas/widgets/canvas_menu_entry.h"
#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/element_faces.h"

#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>

namespace qv {

namespace {

QStringList names_of(const CanvasMenuEntries& entries)
{
    QStringList names;
    for (const CanvasMenuEntry& entry : entries)
        if (entry.command != 0)
            names << menu_entry_name(entry);
    return names;
}

bool shows(const CDiagramEditor& canvas, const CDiagramEntity* obj)
{
    // Compares pointers only, so an object that has been freed is never dereferenced here.
    const std::vector<CDiagramEntity*> shown = shown_objects(canvas);
    return std::find(shown.begin(), shown.end(), obj) != shown.end();
}

CanvasMenuEntries page_entries(CDiagramEditor& canvas)
{
    QMenu* menu = canvas.PageMenu();
    // Without a page menu there are no page actions, and running one returns false.
    return menu != nullptr ? enabled_menu_entries(*menu) : CanvasMenuEntries{};
}

} // namespace

QStringList object_menu_action_names(const CDiagramEditor& canvas, const CDiagramEntity& obj)
{
    return names_of(canvas.ObjectMenuEntries(obj));
}

bool run_object_menu_action(CDiagramEditor& canvas, CDiagramEntity* obj, const QString& name)
{
    if (obj == nullptr)
        return false;
    const unsigned command = command_named(canvas.ObjectMenuEntries(*obj), name);
    // 0 means no entry has that name.
    if (command == 0)
        return false;
    QMetaObject::invokeMethod(
        &canvas,
        [alive = QPointer<CDiagramEditor>(&canvas), obj, command] {
            CDiagramEditor* const live = alive.data();
            if (live == nullptr || !shows(*live, obj))
                return;
            // The command runs with this object selected and in view.
            live->SelectObjectInView(obj);
            live->OnCommand(command);
        },
        Qt::QueuedConnection);
    return true;
}

QString object_menu_action_key(const CDiagramEditor& canvas, const CDiagramEntity& obj, const QString& name)
{
    // The canvas's own keys for the selection (CDiagramEditor::OnKeyDown).
    switch (command_named(canvas.ObjectMenuEntries(obj), name)) {
    case CommandCut: return QKeySequence(Qt::CTRL | Qt::Key_X).toString(QKeySequence::NativeText);
    case CommandCopy: return QKeySequence(Qt::CTRL | Qt::Key_C).toString(QKeySequence::NativeText);
    case CommandDuplicate: return QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText);
    case CommandProperties: return QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText);
    // Commands without a canvas key give "".
    default: return {};
    }
}

QStringList page_menu_action_names(CDiagramEditor& canvas)
{
    return names_of(page_entries(canvas));
}

bool run_page_menu_action(CDiagramEditor& canvas, const QString& name)
{
    const unsigned command = command_named(page_entries(canvas), name);
    if (command == 0)
        return false;
    QMetaObject::invokeMethod(
        &canvas,
        [alive = QPointer<CDiagramEditor>(&canvas), command] {
            // Page commands need no object, only a canvas that still exists.
            if (CDiagramEditor* const live = alive.data(); live != nullptr)
                live->OnCommand(command);
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace qv
