#include "page/widgets/uml_menu.h"

#include "canvas/diagram_entity_container.h"
#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/edit_commands.h"
#include "foundation/widgets/dialog_text.h"
#include "page/widgets/page_commands.h"

#include <QAction>
#include <QMenu>

#include <string>

namespace {

constexpr const char* kMenuSection = "menu 101";

} // namespace

CUMLMenu::CUMLMenu() = default;

CUMLMenu::~CUMLMenu() = default;

QAction* CUMLMenu::AddEntry(unsigned command)
{
    QAction* action = Menu()->addAction(dialog_text(kMenuSection, std::to_string(command)));
    action->setData(command);
    return action;
}

QMenu* CUMLMenu::GetPopupMenu(CDiagramEditor* editor)
{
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
        m_loaded = true;
    }
    EnableEditCommands(editor);
    CDiagramEntityContainer* objs = editor != nullptr ? editor->GetDiagramEntityContainer() : nullptr;
    FindCommand(CommandEditUndo)->setEnabled(objs != nullptr && objs->IsUndoPossible() != 0);
    FindCommand(CommandEditSelectAll)->setEnabled(objs != nullptr);
    FindCommand(CommandInsertLink)->setEnabled(objs != nullptr);
    FindCommand(CommandPageProperties)->setEnabled(objs != nullptr);
    return Menu();
}
