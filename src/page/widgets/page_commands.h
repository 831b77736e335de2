#pragma once
// Command ids the page canvas and its popup menu use beyond the canvas
// window's edit commands (canvas/widgets/edit_commands.h): the ids the view's
// menus and toolbars send for the same commands.

enum PageCommand : unsigned {
    CommandInsertLink = 32772,
    CommandPageProperties = 32777,
    CommandVariablesManager = 32821,
    CommandEditSelectAll = 57642,
    CommandEditUndo = 57643,
    // Back to the package that holds the open one.
    CommandPackageUp = 32863,
    // Object commands the page canvas adds: a class shape imports a C++
    // header (198); a selected package opens (199).
    CommandImportHeader = 198,
    CommandOpenPackage = 199,
};
