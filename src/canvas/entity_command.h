#pragma once
// The object commands the canvas passes to its objects (from their popup menu
// or its edit commands), and the entries of an object's popup menu. The canvas
// passes every command from 100 to 200 on; the base object acts on 100 to 108.

#include <vector>

enum EntityCommand : unsigned {
    CommandCut = 100,
    CommandCopy = 101,
    CommandDuplicate = 102,
    CommandProperties = 103,
    CommandUp = 104,
    CommandDown = 105,
    CommandFront = 106,
    CommandBottom = 107,
    CommandSelectGroup = 108,
};

namespace qv {

// Lowest and highest command id the canvas hands to its objects.
inline constexpr unsigned kFirstObjectCommand = 100;
inline constexpr unsigned kLastObjectCommand = 200;

// One entry of an object's popup menu: the command and the language-text id
// of its caption; command 0 is a separator.
struct PopupMenuItem {
    unsigned command = 0;
    int text_id = 0;

    friend bool operator==(const PopupMenuItem&, const PopupMenuItem&) = default;
};

using PopupMenuItems = std::vector<PopupMenuItem>;

} // namespace qv
