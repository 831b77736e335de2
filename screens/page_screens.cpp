// Screens of the page editor: the page canvas on the sample page with its link
// and a second link crossing it, the page popup menu, the popup menu of a
// link, the page properties dialog and the link dialog.

#include "gallery.h"
#include "menu_frame.h"
#include "page_canvas_frame.h"

#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "page/widgets/uml_editor.h"
#include "page/widgets/uml_editor_property_dialog.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "page/widgets/uml_menu.h"
#include "page/widgets/uml_segment_menu.h"
#include "widgets/widget_factories.h"

#include <QApplication>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

// One segment of a chain: its start and end points.
struct Leg {
    int x1, y1, x2, y2;
};

// Adds a link as a chain of segments from a side of one element to a side of
// another, joined end to start.
std::vector<CUMLLineSegment*> add_chain(CUMLEntityContainer& page, const std::vector<Leg>& legs,
                                        const std::string& from, int fromSide, int fromOffset,
                                        const std::string& to, int toSide, int toOffset)
{
    std::vector<CUMLLineSegment*> chain;
    for (const Leg& leg : legs) {
        auto segment = std::make_unique<CUMLLineSegment>();
        segment->SetRect(leg.x1, leg.y1, leg.x2, leg.y2);
        chain.push_back(segment.get());
        page.Add(std::move(segment));
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i == 0) {
            chain[i]->SetLink(LinkStart, from);
            chain[i]->SetLinkType(LinkStart, fromSide);
            chain[i]->SetLinkOffset(LinkStart, fromOffset);
        } else {
            chain[i]->SetLink(LinkStart, chain[i - 1]->GetName());
            chain[i]->SetLinkType(LinkStart, LinkEnd);
        }
        if (i + 1 == chain.size()) {
            chain[i]->SetLink(LinkEnd, to);
            chain[i]->SetLinkType(LinkEnd, toSide);
            chain[i]->SetLinkOffset(LinkEnd, toOffset);
        } else {
            chain[i]->SetLink(LinkEnd, chain[i + 1]->GetName());
            chain[i]->SetLinkType(LinkEnd, LinkStart);
        }
    }
    return chain;
}

// The page canvas on the sample page, with a second link, from the input
// box's top to the multi-text label's top, crossing the sample's link
// between the label and the monitor.
class PageCanvas : public PageCanvasFrame {
public:
    PageCanvas()
        : PageCanvasFrame("sample.qvb", "Page", QSize(740, 560), [](CUMLEntityContainer& page) {
              const std::vector<CUMLLineSegment*> chain =
                  add_chain(page, {{550, 60, 550, 30}, {550, 30, 220, 30}, {220, 30, 220, 125},
                                   {220, 125, 110, 125}, {110, 125, 110, 150}},
                            "QvbI3", LinkTop, 90, "QvbI4", LinkTop, 90);
              chain.front()->SetLinkStyle(CUMLLineSegment::StyleOpenArrowEnd);
              chain.front()->SetTitle("Reset");
          })
    {
    }
};

} // namespace

QV_SCREEN(make_page_canvas, "page-canvas")
{
    auto canvas = std::make_unique<PageCanvas>();
    // The monitor selected, with its markers.
    if (CUMLEntity* monitor = canvas->page().FindEntityByName("QvbI2"))
        monitor->Select(true);
    canvas->show();
    QApplication::processEvents();
    return canvas;
}

QV_SCREEN(make_page_popup_menu, "page-popup-menu")
{
    // One element selected, nothing copied yet: Paste, Group and Ungroup are greyed.
    PageCanvas canvas;
    if (CUMLEntity* label = canvas.page().FindEntityByName("QvbI1"))
        label->Select(true);
    static CUMLMenu menu;
    return menu_frame(menu.GetPopupMenu(canvas.editor()), "Page menu");
}

QV_SCREEN(make_link_popup_menu, "link-popup-menu")
{
    CUMLLineSegment segment;
    const std::unique_ptr<QMenu> menu = qv::make_canvas_menu(segment_menu_entries(segment), nullptr);
    return menu_frame(menu.get(), "Link menu");
}

QV_SCREEN(make_page_properties_dialog, "page-properties-dialog")
{
    PageCanvas canvas;
    auto dialog = std::make_unique<CUMLEditorPropertyDialog>();
    dialog->FillFrom(*canvas.editor());
    return dialog;
}

QV_SCREEN(make_link_property_dialog, "link-property-dialog")
{
    // The dialog of the sample's link, which carries a title; the page
    // outlives the dialog the gallery is given.
    register_widget_factories();
    static auto* page = new CUMLEntityContainer;
    page->Load(qv_screens::source_folder() + "/samples/pages/sample.qvb");
    CUMLLineSegment* link = nullptr;
    for (int i = 0; i < page->GetSize() && link == nullptr; ++i)
        link = dynamic_cast<CUMLLineSegment*>(page->GetAt(i));
    link->SetStartLabel("0..1");
    link->SetEndLabel("1");
    auto dialog = std::make_unique<CUMLLinkPropertyDialog>();
    dialog->SetEntity(link);
    dialog->Create(CUMLLinkPropertyDialog::kTemplate, nullptr);
    dialog->show();
    return dialog;
}
