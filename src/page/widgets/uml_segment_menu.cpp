/*
 * Turns the segment's popup items, in the segment's order, into canvas menu entries captioned from
 * dialog_text by command number; an item with command 0 gets an empty caption.
 */
#include "page/widgets/uml_segment_menu.h"

#include "foundation/widgets/dialog_text.h"
#include "page/uml_line_segment.h"

#include <string>

namespace {

constexpr const char* kMenuSection = "menu 108";

} // namespace

qv::CanvasMenuEntries segment_menu_entries(const CUMLLineSegment& segment)
{
    qv::CanvasMenuEntries entries;
    for (const qv::PopupMenuItem& item : segment.GetPopupMenuItems())
        entries.push_back({item.command, item.command != 0 ? dialog_text(kMenuSection, std::to_string(item.command))
                                                             : QString()});
    return entries;
}
