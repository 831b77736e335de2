// Screens of the canvas window: a page with its grid, demo objects, a
// selection with its markers and a rubber band being dragged; the canvas
// popup menu; the property dialog of a demo object.

#include "gallery.h"
#include "menu_frame.h"

#include "canvas/diagram_entity_container.h"
#include "canvas/widgets/demo_entity.h"
#include "canvas/widgets/demo_property_dlg.h"
#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/diagram_menu.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <memory>

namespace {

// A canvas window that owns its document, with a few demo objects.
class DemoCanvas : public QWidget {
public:
    DemoCanvas()
    {
        setWindowTitle(QStringLiteral("Canvas"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_doc.SetVirtualSize({900, 640});
        m_doc.SetGridSize(16);
        m_editor = new CDiagramEditor(this);
        m_editor->Create(&m_doc);
        m_editor->SetBackgroundColor(0xFFFFFF);
        m_editor->SetMargins(16, 16, 16, 16);
        m_editor->ShowMargins(true);
        layout->addWidget(m_editor);
        struct Item {
            int l, t, r, b;
            const char* title;
            std::uint32_t fill;
            bool selected;
        };
        const Item items[] = {
            {48, 48, 240, 96, "Pump 1", 0xF0E0C0, false},
            {48, 128, 240, 176, "Pump 2", 0xF0E0C0, true},
            {304, 48, 560, 176, "Tank level", 0xC0F0C0, true},
            {304, 224, 432, 272, "Start", 0xC0C0F0, false},
            {464, 224, 592, 272, "Stop", 0xC0C0F0, false},
            {624, 336, 832, 432, "Alarm list", 0xE0E0E0, false},
        };
        for (const Item& item : items) {
            auto obj = std::make_unique<CDemoEntity>();
            obj->SetRect(item.l, item.t, item.r, item.b);
            obj->SetTitle(item.title);
            obj->SetFillColor(item.fill);
            CDemoEntity* raw = obj.get();
            m_doc.Add(std::move(obj));
            raw->Select(item.selected);
        }
        resize(760, 520);
    }

    // The window goes before the document it shows.
    ~DemoCanvas() override { delete m_editor; }

    CDiagramEditor* editor() const { return m_editor; }

private:
    CDiagramEntityContainer m_doc;
    CDiagramEditor* m_editor = nullptr;
};

void send_mouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

QV_SCREEN(make_canvas_window, "canvas-window")
{
    auto canvas = std::make_unique<DemoCanvas>();
    canvas->show();
    QApplication::processEvents();
    // A rubber band dragged over empty canvas, the button still down.
    QWidget* view = canvas->editor()->viewport();
    send_mouse(view, QEvent::MouseButtonPress, {600, 470}, Qt::LeftButton);
    send_mouse(view, QEvent::MouseMove, {700, 320}, Qt::LeftButton);
    // The press cleared the selection; the picture shows one with its markers.
    CDiagramEntityContainer* doc = canvas->editor()->GetDiagramEntityContainer();
    doc->GetAt(1)->Select(true);
    doc->GetAt(2)->Select(true);
    return canvas;
}

QV_SCREEN(make_canvas_popup, "canvas-popup-menu")
{
    // One object selected and nothing copied yet: Paste, Group and Ungroup are greyed.
    DemoCanvas canvas;
    canvas.editor()->GetDiagramEntityContainer()->GetAt(1)->Select(false);
    static CDiagramMenu menu;
    QMenu* popup = menu.GetPopupMenu(canvas.editor());
    return menu_frame(popup, "Canvas menu");
}

QV_SCREEN(make_canvas_property_dialog, "canvas-property-dialog")
{
    // The object outlives the dialog the gallery is given.
    static CDemoEntity obj;
    obj.SetRect(304, 224, 432, 272);
    obj.SetTitle("Start");
    obj.SetFillColor(0xC0C0F0);
    auto dialog = std::make_unique<CDemoPropertyDlg>();
    dialog->SetEntity(&obj);
    dialog->Create(245, nullptr);
    dialog->show();
    // An edit not applied yet: Apply is enabled.
    dialog->OnPageModified(true);
    return dialog;
}
