/*
 * Turns a popup menu entry into its caption from the language bundle.
 */
#include "canvas/entity_command.h"

#include "foundation/lang_strings.h"

namespace qv {

std::string popup_menu_caption(const PopupMenuItem& item)
{
    if (item.menu_section.empty())
        return lang_text(item.text_id);
    std::string caption = "???";
    lang_section_text(item.menu_section, std::to_string(item.command), caption);
    return caption;
}

} // namespace qv
