// Screens of the class diagrams: the page canvas on the class-diagram sample
// page at its top level (a class selected) and inside its package Drives,
// and the popup menus of a class and of a package.

#include "gallery.h"
#include "menu_frame.h"
#include "page_canvas_frame.h"

#include "page/uml_entity_container.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_package.h"

#include "foundation/lang_strings.h"

#include <QApplication>
#include <QMenu>

#include <memory>
#include <string>

namespace {

// The page canvas on the class-diagram sample.
std::unique_ptr<PageCanvasFrame> class_diagram_canvas()
{
    return std::make_unique<PageCanvasFrame>("classes.qvb", "Classes", QSize(860, 740));
}

// A popup menu of an object's entries, as the canvas shows it.
std::unique_ptr<QWidget> object_menu(const CDiagramEntity& object, const char* title)
{
    static QMenu menu;
    menu.clear();
    for (const qv::PopupMenuItem& item : object.GetPopupMenuItems()) {
        if (item.command == 0)
            menu.addSeparator();
        else
            menu.addAction(QString::fromStdString(qv::popup_menu_caption(item)));
    }
    return menu_frame(&menu, title);
}

} // namespace

QV_SCREEN(make_class_diagram_canvas, "class-diagram-canvas")
{
    auto canvas = class_diagram_canvas();
    if (CUMLEntity* motor = canvas->page().FindEntityByTitle("Motor"))
        motor->Select(true);
    canvas->show();
    QApplication::processEvents();
    return canvas;
}

QV_SCREEN(make_class_diagram_package, "class-diagram-package")
{
    auto canvas = class_diagram_canvas();
    if (CUMLEntity* drives = canvas->page().FindEntityByTitle("Drives"))
        canvas->editor()->SetCurrentPackage(drives->GetName());
    canvas->show();
    QApplication::processEvents();
    return canvas;
}

QV_SCREEN(make_class_popup_menu, "class-popup-menu")
{
    static CUMLEntityClass cls;
    return object_menu(cls, "Class menu");
}

QV_SCREEN(make_package_popup_menu, "package-popup-menu")
{
    static CUMLEntityPackage package;
    return object_menu(package, "Package menu");
}
