#include "page/widgets/uml_segment_menu.h"

#include "foundation/widgets/dialog_text.h"
#include "page/uml_line_segment.h"

#include <QAction>
#include <QMenu>

#include <string>

namespace {

constexpr const char* kMenuSection = "menu 108";

} // namespace

std::unique_ptr<QMenu> make_segment_menu(const CUMLLineSegment& segment, QWidget* parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    for (const qv::PopupMenuItem& item : segment.GetPopupMenuItems()) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(dialog_text(kMenuSection, std::to_string(item.command)));
        action->setData(item.command);
    }
    return menu;
}
