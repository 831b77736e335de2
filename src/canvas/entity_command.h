#pragma once
// The object commands the canvas passes to its objects (from their popup menu
// or its edit commands), and the entries of an object's popup menu. The canvas
// passes every command from 100 to 200 on; the base object acts on 100 to 108.

#include <string>
#include <utility>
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
// of its caption; command 0 is a separator. An entry of a menu the language
// bundle carries as a section of its own ("menu 106") names that section
// instead, and its caption is the section's text keyed by the command.
struct PopupMenuItem {
    PopupMenuItem(unsigned command_ = 0, int text_id_ = 0, std::string menu_section_ = {})
        : command(command_), text_id(text_id_), menu_section(std::move(menu_section_))
    {
    }

    unsigned command = 0;
    int text_id = 0;
    std::string menu_section;

    friend bool operator==(const PopupMenuItem&, const PopupMenuItem&) = default;
};

using PopupMenuItems = std::vector<PopupMenuItem>;

// The caption of an entry ("???" for a caption the bundle lacks).
std::string popup_menu_caption(const PopupMenuItem& item);

} // namespace qv
