#pragma once
// The popup menu of the empty page canvas: Undo, Cut, Copy, Paste, Select
// all, Group, Ungroup, Insert link, Page properties and Back to the
// enclosing package (with its key, Backspace), with the captions of
// the language bundle's menu 101. Each entry carries its command id as data;
// the canvas carries the chosen command out. Cut and Copy are greyed while no
// object is selected, Paste while nothing waits to be pasted, Group and
// Ungroup while fewer than two objects are selected, Undo while there is
// nothing to undo, Back while the canvas shows no package's inside.

#include "canvas/widgets/diagram_menu.h"

#include <QString>

// The caption of a command of this menu, from the bundle's menu 101.
QString page_menu_caption(unsigned command);

class CUMLMenu : public CDiagramMenu {
public:
    CUMLMenu();
    ~CUMLMenu() override;

    // The menu (built on the first call) with its entries greyed or enabled
    // for the canvas as it is now.
    QMenu* GetPopupMenu(CDiagramEditor* editor) override;

private:
    QAction* AddEntry(unsigned command);

    bool m_loaded = false;
};
