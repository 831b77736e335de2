/*
 * Builds the page canvas's popup menu once and, on every request, enables or greys its entries for
 * the editor passed in. Captions come from dialog_text under the menu's section, keyed by the
 * command number as text. Each action stores its command id as data.
 */
#include "page/widgets/uml_menu.h"

#include "canvas/diagram_entity_container.h"
#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/edit_commands.h"
#include "foundation/widgets/dialog_text.h"
#include "page/widgets/page_commands.h"
#include "page/widgets/uml_editor.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <string>

namespace {

constexpr const char* kMenuSection = "menu 101";

} // namespace

// The key is the decimal command number, so each command needs its own entry in the section.
QString page_menu_caption(unsigned command)
{
    return dialog_text(kMenuSection, std::to_string(command));
}

CUMLMenu::CUMLMenu() = default;

CUMLMenu::~CUMLMenu() = default;

// The command id goes into the action's data, so the chosen entry tells the canvas which command
// to carry out.
QAction* CUMLMenu::AddEntry(unsigned command)
{
    QAction* action = Menu()->addAction(page_menu_caption(command));
    action->setData(command);
    return action;
}

QMenu* CUMLMenu::GetPopupMenu(CDiagramEditor* editor)
{
    // Entries are added only on the first call; later calls reuse the built menu and only change
    // which entries are enabled.
    if (!m_loaded) {
        AddEntry(CommandEditUndo);
        Menu()->addSeparator();
        AddEntry(CommandEditCut);
        AddEntry(CommandEditCopy);
        AddEntry(CommandEditPaste);
        AddEntry(CommandEditSelectAll);
        Menu()->addSeparator();
        AddEntry(CommandEditGroup);
        AddEntry(CommandEditUngroup);
        Menu()->addSeparator();
        AddEntry(CommandInsertLink);
        AddEntry(CommandPageProperties);
        Menu()->addSeparator();
        QAction* up = AddEntry(CommandPackageUp);
        up->setShortcut(QKeySequence(Qt::Key_Backspace));
        up->setShortcutVisibleInContextMenu(true);
        m_loaded = true;
    }
    // The general edit state is set first; the setEnabled calls below then decide Undo, Select
    // all, Insert link, Page properties and Back on their own.
    EnableEditCommands(editor);
    CDiagramEntityContainer* objs = editor != nullptr ? editor->GetDiagramEntityContainer() : nullptr;
    FindCommand(CommandEditUndo)->setEnabled(objs != nullptr && objs->IsUndoPossible() != 0);
    FindCommand(CommandEditSelectAll)->setEnabled(objs != nullptr);
    FindCommand(CommandInsertLink)->setEnabled(objs != nullptr);
    FindCommand(CommandPageProperties)->setEnabled(objs != nullptr);
    // Only a CUMLEditor can report being inside a package; any other editor, or a null one, leaves
    // Back greyed.
    const auto* page = dynamic_cast<const CUMLEditor*>(editor);
    FindCommand(CommandPackageUp)->setEnabled(page != nullptr && page->IsInPackage());
    return Menu();
}
