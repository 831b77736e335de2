#pragma once
// The page view's command table: one row per command with its numeric id, its
// enable rule, its check rule and what it does. The rules read a snapshot of
// the view (ViewState), so the whole table can be evaluated without a window.

#include <memory>
#include <string>
#include <vector>

class CDiagramEntity;
class CQuillvaneView;

namespace qv {

// When a command is enabled.
enum class EnableRule {
    Always,           // the command has no update rule
    One,              // exactly one element selected
    Some,             // at least one
    Several,          // more than one
    OneClass,         // exactly one selected and it is a class or class-template shape
    CanReverseLink,   // one link segment selected
    PasteWaiting,     // the paste list holds elements
    UndoPossible,     // an undo snapshot exists
    HasPath,          // the page's document has a file
    GeneratedPageExists,
    CanPreviewApplet,
    InPackage,        // the canvas shows the inside of a package
};

// When a command shows checked.
enum class CheckRule {
    None,
    Waiting,   // an element of the command's kind waits to be placed
    GridShown,
    SnapOn,
};

// What the rules look at.
struct ViewState {
    int selectCount = 0;
    // Type name of the element waiting to be placed; empty for none.
    std::string waitingType;
    // Type name of the one selected element (with selectCount 1).
    std::string selectedType;
    bool canReverseLink = false;
    bool pasteWaiting = false;
    bool undoPossible = false;
    bool hasPath = false;
    bool generatedPageExists = false;
    bool canPreviewApplet = false;
    bool inPackage = false;
    bool gridShown = false;
    bool snapOn = false;
};

struct CommandState {
    bool enabled = false;
    bool checked = false;

    bool operator==(const CommandState&) const = default;
};

struct ViewCommand {
    unsigned id;
    EnableRule enable;
    CheckRule check;
    // The element type an insert command creates (its Waiting check and the
    // element made by `create`); null for other commands.
    const char* insertType;
    // What the command does.
    void (*action)(CQuillvaneView& view);
};

// Every row of the table, in id order.
const std::vector<ViewCommand>& view_commands();
// The row of a command; null when the view does not handle it.
const ViewCommand* find_view_command(unsigned id);

// The state the command's rules give for that view.
CommandState command_state(const ViewCommand& command, const ViewState& state);

// A new element of an insert command's type; null for a type no class of the
// program makes (yet).
std::unique_ptr<CDiagramEntity> create_insert_element(const char* type);

} // namespace qv
