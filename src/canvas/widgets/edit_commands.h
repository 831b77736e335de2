#pragma once
// Command ids of the canvas window's edit commands, as the menus, toolbars and
// the canvas popup menu send them. The object commands (100 to 200) are in
// canvas/entity_command.h.

enum CanvasEditCommand : unsigned {
    CommandEditCopy = 57634,
    CommandEditCut = 57635,
    CommandEditPaste = 57637,
    CommandEditGroup = 57645,
    CommandEditUngroup = 57646,
};
