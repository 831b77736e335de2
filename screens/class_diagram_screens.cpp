// Screens of the class diagrams: the page canvas on the class-diagram sample
// page at its top level (a class selected) and inside its package Drives,
// and the popup menus of a class and of a package.

#include "gallery.h"
#include "menu_frame.h"

#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "uml/class_diagram_setup.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_package.h"
#include "widgets/widget_factories.h"

#include "foundation/lang_strings.h"

#include <QApplication>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace {

// The page canvas on the class-diagram sample, owning the page.
class ClassDiagramCanvas : public QWidget {
public:
    ClassDiagramCanvas()
    {
        register_widget_factories();
        register_class_diagrams();
        setWindowTitle(QStringLiteral("Classes"));
        m_page.Load(qv_screens::source_folder() + "/samples/pages/classes.qvb");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_editor = new CUMLEditor(this);
        m_editor->Create(&m_page);
        m_editor->ApplyBackground();
        layout->addWidget(m_editor);
        resize(860, 740);
    }

    ~ClassDiagramCanvas() override { delete m_editor; }

    CUMLEditor* editor() const { return m_editor; }
    CUMLEntityContainer& page() { return m_page; }

private:
    CUMLEntityContainer m_page;
    CUMLEditor* m_editor = nullptr;
};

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
    auto canvas = std::make_unique<ClassDiagramCanvas>();
    if (CUMLEntity* motor = canvas->page().FindEntityByTitle("Motor"))
        motor->Select(true);
    canvas->show();
    QApplication::processEvents();
    return canvas;
}

QV_SCREEN(make_class_diagram_package, "class-diagram-package")
{
    auto canvas = std::make_unique<ClassDiagramCanvas>();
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
