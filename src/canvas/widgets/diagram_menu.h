#pragma once
// The popup menu of the empty canvas: Cut, Copy, Paste, Group and Ungroup,
// each greyed while it has nothing to work on. The page canvas derives its own
// menu from it.

#include <memory>

class CDiagramEditor;
class QAction;
class QMenu;

class CDiagramMenu {
public:
    CDiagramMenu();
    virtual ~CDiagramMenu();

    CDiagramMenu(const CDiagramMenu&) = delete;
    CDiagramMenu& operator=(const CDiagramMenu&) = delete;

    // The menu, built on the first call, with its entries enabled or greyed
    // for the canvas as it is now. Each entry carries its command id as data.
    virtual QMenu* GetPopupMenu(CDiagramEditor* editor);

protected:
    // The menu object (empty until the first GetPopupMenu builds it).
    QMenu* Menu();
    bool IsBuilt() const { return m_built; }
    // Appends an entry with the language text as caption.
    QAction* AddCommand(unsigned command, int textId);
    // The entry of a command, or null.
    QAction* FindCommand(unsigned command) const;
    // Cut and Copy greyed while nothing is selected, Paste while nothing waits
    // to be pasted, Group and Ungroup while fewer than two objects are selected.
    void EnableEditCommands(CDiagramEditor* editor);

private:
    std::unique_ptr<QMenu> m_menu;
    bool m_built = false;
};
