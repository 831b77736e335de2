/*
 * Builds the canvas popup menu once, on the first request, and on each request greys its entries
 * from the editor's current state. Each entry stores its command id as action data, and
 * FindCommand finds entries by that id. GetPopupMenu adds the entries before EnableEditCommands
 * runs, because that method uses each lookup's result without a null check.
 */
#include "canvas/widgets/diagram_menu.h"

#include "canvas/diagram_entity_container.h"
#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/edit_commands.h"
#include "foundation/lang_strings.h"

#include <QAction>
#include <QMenu>

namespace {

// Ids of the language texts used as the entry captions.
constexpr int kTextCut = 22112;
constexpr int kTextCopy = 22113;
constexpr int kTextPaste = 22120;
constexpr int kTextGroup = 22121;
constexpr int kTextUngroup = 22122;

} // namespace

CDiagramMenu::CDiagramMenu() = default;

CDiagramMenu::~CDiagramMenu() = default;

QMenu* CDiagramMenu::Menu()
{
    if (m_menu == nullptr)
        m_menu = std::make_unique<QMenu>();
    return m_menu.get();
}

QAction* CDiagramMenu::AddCommand(unsigned command, int textId)
{
    QAction* action = Menu()->addAction(QString::fromStdString(lang_text(textId)));
    action->setData(command);
    return action;
}

QAction* CDiagramMenu::FindCommand(unsigned command) const
{
    if (m_menu == nullptr)
        return nullptr;
    for (QAction* action : m_menu->actions()) {
        // A separator's empty data reads as 0, so separators are skipped rather than matched as
        // command 0.
        if (!action->isSeparator() && action->data().toUInt() == command)
            return action;
    }
    return nullptr;
}

QMenu* CDiagramMenu::GetPopupMenu(CDiagramEditor* editor)
{
    // The guard keeps repeated popups from appending the entries again.
    if (!m_built) {
        AddCommand(CommandEditCut, kTextCut);
        AddCommand(CommandEditCopy, kTextCopy);
        AddCommand(CommandEditPaste, kTextPaste);
        Menu()->addSeparator();
        AddCommand(CommandEditGroup, kTextGroup);
        AddCommand(CommandEditUngroup, kTextUngroup);
        m_built = true;
    }
    EnableEditCommands(editor);
    return Menu();
}

void CDiagramMenu::EnableEditCommands(CDiagramEditor* editor)
{
    // A null editor counts as nothing selected and no container, so every entry is greyed.
    const int selected = editor != nullptr ? editor->GetSelectCount() : 0;
    CDiagramEntityContainer* objs = editor != nullptr ? editor->GetDiagramEntityContainer() : nullptr;
    FindCommand(CommandEditCut)->setEnabled(selected > 0);
    FindCommand(CommandEditCopy)->setEnabled(selected > 0);
    FindCommand(CommandEditPaste)->setEnabled(objs != nullptr && objs->ObjectsInPaste() != 0);
    FindCommand(CommandEditGroup)->setEnabled(selected >= 2);
    FindCommand(CommandEditUngroup)->setEnabled(selected >= 2);
}
